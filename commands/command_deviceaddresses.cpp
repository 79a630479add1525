#include "commands/command_deviceaddresses.h"

#include "model/device.h"

command_deleteDevicesFromAddresses::command_deleteDevicesFromAddresses(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    // One device is named by what it was.
    setEditText(QStringLiteral("Delete : "), DeviceText::FullBefore);
}

command_dragNewDevicesToAddresses::command_dragNewDevicesToAddresses(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    const QString prefix = QStringLiteral("Drag : ");
    if (deviceCount() == 1) {
        setText(
            fullText(prefix, *liveDevice(0), " to address " + QString::number(firstAddress() + 1)));
    } else if (deviceCount() > 1) {
        setText(fullText(prefix, *liveDevice(0),
            " to addresses " + QString::number(firstAddress() + 1) + "..."
                + QString::number(lastAddress() + 1)));
    }
}

command_pasteDevicesAtAddresses::command_pasteDevicesAtAddresses(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    setEditText(QStringLiteral("Paste : "), DeviceText::Full);
}

command_changeDevicesProperites::command_changeDevicesProperites(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet, QWidget* prop)
    : command(count, oldDevices, newDevices, viewSet)
{
    propertyWidget = prop;
    setEditText(QStringLiteral("Change Property : "), DeviceText::Short);
}

command_uploadDeviceProperties::command_uploadDeviceProperties(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet, QWidget* prop)
    : command(count, oldDevices, newDevices, viewSet)
{
    propertyWidget = prop;
    setEditText(QStringLiteral("Upload Device : "), DeviceText::Full);
}

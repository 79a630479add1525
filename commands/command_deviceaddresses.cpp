#include "commands/command_deviceaddresses.h"

#include "model/device.h"

command_deleteDevicesFromAddresses::command_deleteDevicesFromAddresses(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    const QString prefix = QStringLiteral("Delete : ");
    if (deviceCount() == 1)
        setText(fullText(prefix, *oldDevice(0), liveDevice(0)->getAddress()));
    else if (deviceCount() > 1)
        setText(rangeText(prefix, firstAddress(), lastAddress()));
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
    const QString prefix = QStringLiteral("Paste : ");
    if (deviceCount() == 1)
        setText(fullText(prefix, *liveDevice(0), firstAddress()));
    else if (deviceCount() > 1)
        setText(rangeText(prefix, firstAddress(), lastAddress()));
}

command_changeDevicesProperites::command_changeDevicesProperites(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet, QWidget* prop)
    : command(count, oldDevices, newDevices, viewSet)
{
    propertyWidget = prop;
    const QString prefix = QStringLiteral("Change Property : ");
    if (deviceCount() == 1)
        setText(shortText(prefix, *liveDevice(0)));
    else if (deviceCount() > 1)
        setText(rangeText(prefix, firstAddress(), lastAddress()));
}

command_uploadDeviceProperties::command_uploadDeviceProperties(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet, QWidget* prop)
    : command(count, oldDevices, newDevices, viewSet)
{
    propertyWidget = prop;
    const QString prefix = QStringLiteral("Upload Device : ");
    if (deviceCount() == 1)
        setText(fullText(prefix, *liveDevice(0), firstAddress()));
    else if (deviceCount() > 1)
        setText(rangeText(prefix, firstAddress(), lastAddress()));
}

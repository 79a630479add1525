#include "commands/command_zonesandgroups.h"

#include "commands/undoviewcontext.h"
#include "model/device.h"

#include <QWidget>

namespace {

void resetViews(std::initializer_list<UndoItemViewTarget*> views)
{
    for (UndoItemViewTarget* view : views) {
        if (view)
            view->resetView();
    }
}

void refreshDeviceList(UndoDeviceListTarget* list)
{
    if (!list)
        return;
    list->selectionRoutine();
    list->scrollToSelections();
}

void focus(UndoItemViewTarget* view)
{
    if (view)
        view->focusView();
}

} // namespace

// --- drop on a zone ---------------------------------------------------------------------------

command_dragNewDevicesToZones::command_dragNewDevicesToZones(int count, Device** oldDevices,
    Device** newDevices, UndoViewContext* viewSet, Panel* panel, Zones** zones)
    : command(count, oldDevices, newDevices, viewSet)
{
    recordZones(panel, zones);
    if (deviceCount() == 0)
        return;
    const QString zone = QString::number(liveDevice(0)->getZone());
    if (deviceCount() == 1)
        setText(fullText(QStringLiteral("Drag :"), *liveDevice(0), " to zone " + zone));
    else
        setText(QStringLiteral("Drag : Devices") + " to zone " + zone);
}

void command_dragNewDevicesToZones::undo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Undo);
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    resetViews({ viewSet->tbl_allDevices(), zoneList, viewSet->lst_zoneDevices() });
    // The zone the devices had been dropped on.
    const int zone = snapshotDevice(0)->getZone();
    if (zoneList) {
        zoneList->selectZone(zone);
        zoneList->emitMouseClickedRow(zone);
    }
    for (int i = 0; i < deviceCount(); ++i)
        selectDeviceRow(liveDevice(i)->getLoop(), liveDevice(i)->getAddress());
    if (zoneList) {
        zoneList->scrollToSelections();
        zoneList->focusView();
    }
}

void command_dragNewDevicesToZones::redo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Redo);
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    UndoDeviceListTarget* zoneDevices = viewSet->lst_zoneDevices();
    resetViews({ viewSet->tbl_allDevices(), zoneList, zoneDevices });
    const int zone = liveDevice(0)->getZone();
    if (zoneList) {
        zoneList->selectZone(zone);
        zoneList->emitMouseClickedRow(zone);
    }
    for (int i = 0; i < deviceCount(); ++i) {
        const Device* device = liveDevice(i);
        selectDeviceRow(device->getLoop(), device->getAddress());
        if (zoneDevices)
            zoneDevices->selectDevice(device->getLoop(), device->getAddress());
    }
    refreshDeviceList(zoneDevices);
    if (zoneList) {
        zoneList->scrollToSelections();
        zoneList->focusView();
    }
}

// --- zone changed in the property panel --------------------------------------------------------

command_changeDevicesZones::command_changeDevicesZones(int count, Device** oldDevices,
    Device** newDevices, UndoViewContext* viewSet, QWidget* prop, Panel* panel, Zones** zones)
    : command(count, oldDevices, newDevices, viewSet)
{
    recordZones(panel, zones);
    propertyWidget = prop;
    const QString prefix = QStringLiteral("Change Zones : ");
    if (deviceCount() == 1)
        setText(shortText(prefix, *liveDevice(0)));
    else if (deviceCount() > 1)
        setText(rangeText(prefix, firstAddress(), lastAddress()));
}

void command_changeDevicesZones::undo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Undo);
    finish(Direction::Undo);
}

void command_changeDevicesZones::redo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Redo);
    finish(Direction::Redo);
}

void command_changeDevicesZones::finish(Direction direction)
{
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    UndoDeviceListTarget* zoneDevices = viewSet->lst_zoneDevices();
    resetViews({ viewSet->tbl_allDevices(), zoneList, zoneDevices });
    if (zoneList) {
        // Undo: the zone the devices return to; redo: the new zone.
        if (direction == Direction::Undo) {
            const int zone = oldDevice(0)->getZone();
            zoneList->zoneChanged(zone);
            zoneList->selectZone(zone);
        } else {
            zoneList->zoneChanged(liveDevice(0)->getZone());
            zoneList->selectZone(snapshotDevice(0)->getZone());
        }
    }
    for (int i = 0; i < deviceCount(); ++i) {
        const Device* device = liveDevice(i);
        selectDeviceRow(device->getLoop(), device->getAddress());
        if (zoneDevices)
            zoneDevices->selectDevice(device->getLoop(), device->getAddress());
    }
    refreshDeviceList(zoneDevices);
    if (propertyWidget)
        propertyWidget->setFocus(Qt::OtherFocusReason);
}

// --- removal from a zone -----------------------------------------------------------------------

command_removeDevicesFromZone::command_removeDevicesFromZone(int count, Device** oldDevices,
    Device** newDevices, UndoViewContext* viewSet, Panel* panel, Zones** zones)
    : command(count, oldDevices, newDevices, viewSet)
{
    recordZones(panel, zones);
    const QString prefix = QStringLiteral("Remove Zones : ");
    if (deviceCount() == 1)
        setText(fullText(prefix, *liveDevice(0), firstAddress()));
    else if (deviceCount() > 1)
        setText(rangeText(prefix, firstAddress(), lastAddress()));
}

void command_removeDevicesFromZone::undo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Undo);
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    UndoDeviceListTarget* zoneDevices = viewSet->lst_zoneDevices();
    resetViews({ viewSet->tbl_allDevices(), zoneList, zoneDevices });
    // The zone the devices were removed from.
    const int zone = oldDevice(0)->getZone();
    if (zoneList) {
        zoneList->zoneChanged(zone);
        zoneList->selectZone(zone);
    }
    for (int i = 0; i < deviceCount(); ++i) {
        const Device* device = liveDevice(i);
        selectDeviceRow(device->getLoop(), device->getAddress());
        if (zoneDevices)
            zoneDevices->selectDevice(device->getLoop(), device->getAddress());
    }
    refreshDeviceList(zoneDevices);
    focus(zoneDevices);
}

void command_removeDevicesFromZone::redo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Redo);
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    resetViews({ viewSet->tbl_allDevices(), zoneList, viewSet->lst_zoneDevices() });
    if (zoneList)
        zoneList->zoneChanged(oldDevice(0)->getZone());
    for (int i = 0; i < deviceCount(); ++i)
        selectDeviceRow(liveDevice(i)->getLoop(), liveDevice(i)->getAddress());
    focus(zoneList);
}

// --- drop on a group ---------------------------------------------------------------------------

command_dragNewDevicesToGroups::command_dragNewDevicesToGroups(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    if (deviceCount() == 1)
        setText(fullText(QStringLiteral("Drag :"), *liveDevice(0), QStringLiteral(" to group ")));
    else if (deviceCount() > 1)
        setText(QStringLiteral("Drag : Devices") + " to group ");
}

void command_dragNewDevicesToGroups::undo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Undo);
    finish();
}

void command_dragNewDevicesToGroups::redo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Redo);
    finish();
}

void command_dragNewDevicesToGroups::finish()
{
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    UndoDeviceListTarget* inputs = viewSet->lst_groupInputAllDevices();
    UndoDeviceListTarget* outputs = viewSet->lst_groupOutputAllDevices();
    resetViews({ viewSet->tbl_allDevices(), groupList, inputs, outputs });
    // The group the devices were dropped on: the first whose bit differs after and before.
    if (groupList) {
        groupList->selectChangedGroup(snapshotDevice(0)->getInputGroups(),
            oldDevice(0)->getInputGroups(), snapshotDevice(0)->getOutputGroups(),
            oldDevice(0)->getOutputGroups());
    }
    for (int i = 0; i < deviceCount(); ++i) {
        const Device* device = liveDevice(i);
        selectDeviceRow(device->getLoop(), device->getAddress());
        if (inputs)
            inputs->selectDevice(device->getLoop(), device->getAddress());
        if (outputs)
            outputs->selectDevice(device->getLoop(), device->getAddress());
    }
    refreshDeviceList(inputs);
    refreshDeviceList(outputs);
    if (groupList) {
        groupList->scrollToSelections();
        groupList->focusView();
    }
}

// --- removal from a group ----------------------------------------------------------------------

command_removeDevicesFromGroup::command_removeDevicesFromGroup(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet, int groupType)
    : command(count, oldDevices, newDevices, viewSet)
    , groupType(groupType)
{
    const QString prefix = QStringLiteral("Remove Grp : ");
    if (deviceCount() == 1) {
        setText(fullText(prefix, *liveDevice(0), firstAddress()));
    } else if (deviceCount() > 1) {
        setText(prefix + QString::number(firstAddress() + 1) + "..."
            + QString::number(lastAddress() + 1));
    }
}

void command_removeDevicesFromGroup::undo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Undo);
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    UndoDeviceListTarget* inputs = viewSet->lst_groupInputAllDevices();
    UndoDeviceListTarget* outputs = viewSet->lst_groupOutputAllDevices();
    resetViews({ viewSet->tbl_allDevices(), groupList, inputs, outputs });
    if (groupList) {
        groupList->showChangedGroup(snapshotDevice(0)->getInputGroups(),
            oldDevice(0)->getInputGroups(), snapshotDevice(0)->getOutputGroups(),
            oldDevice(0)->getOutputGroups());
    }
    for (int i = 0; i < deviceCount(); ++i) {
        const Device* device = liveDevice(i);
        selectDeviceRow(device->getLoop(), device->getAddress());
        if (inputs)
            inputs->selectDevice(device->getLoop(), device->getAddress());
        if (outputs)
            outputs->selectDevice(device->getLoop(), device->getAddress());
    }
    refreshDeviceList(inputs);
    refreshDeviceList(outputs);
    if (groupList)
        groupList->scrollToSelections();
    focus(groupType != 0 ? outputs : inputs);
}

void command_removeDevicesFromGroup::redo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Redo);
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    UndoDeviceListTarget* inputs = viewSet->lst_groupInputAllDevices();
    UndoDeviceListTarget* outputs = viewSet->lst_groupOutputAllDevices();
    resetViews({ viewSet->tbl_allDevices(), groupList, inputs, outputs });
    if (groupList) {
        groupList->selectChangedGroup(snapshotDevice(0)->getInputGroups(),
            oldDevice(0)->getInputGroups(), snapshotDevice(0)->getOutputGroups(),
            oldDevice(0)->getOutputGroups());
    }
    for (int i = 0; i < deviceCount(); ++i) {
        const Device* device = liveDevice(i);
        selectDeviceRow(device->getLoop(), device->getAddress());
        if (inputs)
            inputs->selectDevice(device->getLoop(), device->getAddress());
        if (outputs)
            outputs->selectDevice(device->getLoop(), device->getAddress());
    }
    if (groupList)
        groupList->scrollToSelections();
}

/*
 * Implements the device commands whose edits change zone or group membership: drops onto a zone or
 * a group, zone changes made in the property panel, and removal from a zone or a group. Each
 * constructor passes the devices to the base command and names the history entry from them, and
 * the zone commands also record the zones through recordZones. Each finishSteps runs as part of an
 * undo or redo; the zone commands reset the device table and zone views, select the affected zone
 * and move the focus, while the group commands call showGroupEdit. Each command reads the zone or
 * group from a different copy, whether old, live or snapshot.
 */
#include "commands/command_zonesandgroups.h"

#include "commands/undoviewcontext.h"
#include "commands/undoviewsteps.h"
#include "model/device.h"

#include <QWidget>

using UndoViewSteps::focusView;
using UndoViewSteps::refreshDeviceList;
using UndoViewSteps::resetViews;

// --- drop on a zone ---------------------------------------------------------------------------

command_dragNewDevicesToZones::command_dragNewDevicesToZones(int count, Device** oldDevices,
    Device** newDevices, UndoViewContext* viewSet, Panel* panel, Zones** zones)
    : command(count, oldDevices, newDevices, viewSet)
{
    // The zones are recorded before the device count is checked, so a command without devices
    // still holds them, but it gets no text.
    recordZones(panel, zones);
    if (deviceCount() == 0)
        return;
    // Named as the zone list names it: the stored index 0 is Zone 1.
    const QString zone = QString::number(liveDevice(0)->getZone() + 1);
    if (deviceCount() == 1)
        setText(fullText(QStringLiteral("Drag :"), *liveDevice(0), " to zone " + zone));
    else
        setText(QStringLiteral("Drag : Devices") + " to zone " + zone);
}

void command_dragNewDevicesToZones::finishSteps(Direction direction)
{
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    UndoDeviceListTarget* zoneDevices = viewSet->lst_zoneDevices();
    resetViews({ viewSet->tbl_allDevices(), zoneList, zoneDevices });
    // The zone the devices had been dropped on; after undo they are no longer in its list.
    const bool undoing = direction == Direction::Undo;
    // After an undo the live device is back to its old state, so the snapshot is used to get the
    // zone the devices were dropped on.
    const int zone = (undoing ? snapshotDevice(0) : liveDevice(0))->getZone();
    if (zoneList) {
        zoneList->selectZone(zone);
        zoneList->emitMouseClickedRow(zone);
    }
    if (undoing) {
        // After an undo the devices are no longer in the zone, so no device list is given a
        // selection.
        selectInDeviceLists({});
    } else {
        selectInDeviceLists({ zoneDevices });
        refreshDeviceList(zoneDevices);
    }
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
    setEditText(QStringLiteral("Change Zones : "), DeviceText::Short);
}

void command_changeDevicesZones::finishSteps(Direction direction)
{
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    UndoDeviceListTarget* zoneDevices = viewSet->lst_zoneDevices();
    resetViews({ viewSet->tbl_allDevices(), zoneList, zoneDevices });
    if (zoneList) {
        // Undo: the zone the devices return to; redo: the new zone.
        if (direction == Direction::Undo) {
            // On undo, both the changed zone and the selection are the zone the devices return to,
            // taken from the old copy.
            const int zone = oldDevice(0)->getZone();
            zoneList->zoneChanged(zone);
            zoneList->selectZone(zone);
        } else {
            // On redo, zoneChanged gets the live device's zone, while the selection follows the
            // snapshot taken after the edit.
            zoneList->zoneChanged(liveDevice(0)->getZone());
            zoneList->selectZone(snapshotDevice(0)->getZone());
        }
    }
    selectInDeviceLists({ zoneDevices });
    refreshDeviceList(zoneDevices);
    // The focus goes back to the property widget the edit came from, if there was one.
    if (propertyWidget)
        propertyWidget->setFocus(Qt::OtherFocusReason);
}

// --- removal from a zone -----------------------------------------------------------------------

command_removeDevicesFromZone::command_removeDevicesFromZone(int count, Device** oldDevices,
    Device** newDevices, UndoViewContext* viewSet, Panel* panel, Zones** zones)
    : command(count, oldDevices, newDevices, viewSet)
{
    recordZones(panel, zones);
    setEditText(QStringLiteral("Remove Zones : "), DeviceText::Full);
}

void command_removeDevicesFromZone::finishSteps(Direction direction)
{
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    UndoDeviceListTarget* zoneDevices = viewSet->lst_zoneDevices();
    resetViews({ viewSet->tbl_allDevices(), zoneList, zoneDevices });
    // The zone the devices were removed from.
    const int zone = oldDevice(0)->getZone();
    // Redo leaves the devices outside the zone, so nothing is selected and the focus goes to the
    // zone list. Undo selects the zone and the returned devices, and focuses the zone's device
    // list.
    if (direction == Direction::Redo) {
        if (zoneList)
            zoneList->zoneChanged(zone);
        selectInDeviceLists({});
        focusView(zoneList);
        return;
    }
    if (zoneList) {
        zoneList->zoneChanged(zone);
        zoneList->selectZone(zone);
    }
    selectInDeviceLists({ zoneDevices });
    refreshDeviceList(zoneDevices);
    focusView(zoneDevices);
}

// --- drop on a group ---------------------------------------------------------------------------

command_dragNewDevicesToGroups::command_dragNewDevicesToGroups(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    // With no devices, no text is set.
    if (deviceCount() == 1)
        setText(fullText(QStringLiteral("Drag :"), *liveDevice(0), QStringLiteral(" to group ")));
    else if (deviceCount() > 1)
        setText(QStringLiteral("Drag : Devices") + " to group ");
}

// The direction is unused: undo and redo run the same steps.
void command_dragNewDevicesToGroups::finishSteps(Direction)
{
    // The group the devices were dropped on: the first whose bit differs after and before.
    showGroupEdit(GroupMark::Select, true);
    focusView(viewSet->lst_groupsAll());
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
        // Addresses are shown 1-based; for example, first address 4 and last address 9 give
        // "5...10".
        setText(prefix + QString::number(firstAddress() + 1) + "..."
            + QString::number(lastAddress() + 1));
    }
}

void command_removeDevicesFromGroup::finishSteps(Direction direction)
{
    // Redo selects without the second flag and returns early. Undo announces the group instead and
    // then moves the focus.
    if (direction == Direction::Redo) {
        showGroupEdit(GroupMark::Select, false);
        return;
    }
    // The group the devices return to is announced; the focus goes to the list they left.
    showGroupEdit(GroupMark::Announce, true);
    // A non-zero groupType sends the focus to the output device list, and 0 sends it to the input
    // device list.
    focusView(groupType != 0 ? viewSet->lst_groupOutputAllDevices()
                             : viewSet->lst_groupInputAllDevices());
}

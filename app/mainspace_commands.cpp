// Edit signals of the views and pages into undo commands on the window's stack. The emitter has
// changed the live records already and hands over heap copies from before the change; each slot
// picks the command and its arguments, and recordEdit decides whether it goes on the stack. The
// slots change nothing in the configuration.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/commands.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/sounderoutput.h"
#include "model/zones.h"

#include <QUndoStack>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Dimensions::ZoneCount;

// The 36 zone records in zone order, for the commands that change zone membership.
std::array<Zones*, ZoneCount> allZones()
{
    std::array<Zones*, ZoneCount> zones {};
    for (unsigned z = 0; z < ZoneCount; ++z)
        zones[z] = zoneAt(z);
    return zones;
}

// The copies of an edit that makes no command: each freed once, even if listed twice.
template <typename Record> void freeCopies(int count, Record** copies)
{
    if (count < 1 || !copies)
        return;
    std::vector<Record*> freed;
    for (int i = 0; i < count; ++i) {
        if (!copies[i] || std::find(freed.cbegin(), freed.cend(), copies[i]) != freed.cend())
            continue;
        freed.push_back(copies[i]);
        delete copies[i];
    }
}

template <typename Record, typename Same>
bool anyChanged(int count, Record* const* copies, Record* const* live, Same same)
{
    for (int i = 0; i < count; ++i) {
        if (copies[i] && live[i] && !(copies[i]->*same)(*live[i]))
            return true;
    }
    return false;
}

// The one place that decides whether an edit goes on the stack: its command must be sound and
// undo must change something. Otherwise nothing is pushed (the stack, its redo entries and the
// unsaved state stay as they were) and the command is freed with the copies it owns.
template <typename Command> void recordEdit(Command* edit, bool changed)
{
    if (!edit->isObsolete() && changed)
        undoStack->push(edit);
    else
        delete edit;
}

template <typename Command, typename Record, typename... Extra>
void recordRecordsEdit(int count, Record** copies, Record** live, Extra... extra)
{
    if (!Command::canRecord(count, copies, live, undoViewContext)) {
        freeCopies(count, copies);
        return;
    }
    auto* edit = new Command(count, copies, live, undoViewContext, extra...);
    recordEdit(edit, edit->changesSomething());
}

} // namespace

void MainSpace::drag_devicesIntoAddresss(int index, Device** oldDevices, Device** newDevices)
{
    recordRecordsEdit<command_dragNewDevicesToAddresses>(index, oldDevices, newDevices);
}

void MainSpace::delete_devicesFromAddresses(int index, Device** oldDevices, Device** newDevices)
{
    recordRecordsEdit<command_deleteDevicesFromAddresses>(index, oldDevices, newDevices);
}

void MainSpace::paste_devicesToAddresses(int index, Device** oldDevices, Device** newDevices)
{
    recordRecordsEdit<command_pasteDevicesAtAddresses>(index, oldDevices, newDevices);
}

void MainSpace::change_devicesProperties(int index, Device** oldDevices, Device** newDevices)
{
    recordRecordsEdit<command_changeDevicesProperites>(
        index, oldDevices, newDevices, editedPropertyWidget);
}

void MainSpace::change_devicesZones(int index, Device** oldDevices, Device** newDevices)
{
    auto zones = allZones();
    recordRecordsEdit<command_changeDevicesZones>(
        index, oldDevices, newDevices, editedPropertyWidget, thePanel(), zones.data());
}

void MainSpace::change_devicesGroups(
    int index, Device** oldDevices, Device** newDevices, int groupState, bool buttonOrigin)
{
    recordRecordsEdit<command_changeDevicesGroups>(
        index, oldDevices, newDevices, groupState, buttonOrigin);
}

void MainSpace::change_panelProperties(Panel* old_panel, Panel* new_panel, QWidget* prop)
{
    // Every option of the panel is undone as a whole; the comparison is left to the command.
    recordEdit(new command_changePanelInfo(old_panel, new_panel, undoViewContext, prop), true);
}

void MainSpace::change_sounderProfileProperties(
    SounderProfile* old_profile, SounderProfile* new_profile, QWidget* prop)
{
    const bool changed = old_profile && new_profile && !old_profile->sameOutputs(*new_profile);
    recordEdit(
        new command_changeProfileInfo(old_profile, new_profile, undoViewContext, prop), changed);
}

void MainSpace::drag_devicesIntoZones(int index, Device** oldDevices, Device** newDevices)
{
    auto zones = allZones();
    recordRecordsEdit<command_dragNewDevicesToZones>(
        index, oldDevices, newDevices, thePanel(), zones.data());
}

void MainSpace::drag_devicesIntoGroups(int index, Device** oldDevices, Device** newDevices)
{
    recordRecordsEdit<command_dragNewDevicesToGroups>(index, oldDevices, newDevices);
}

void MainSpace::remove_devicesFromZone(int index, Device** oldDevices, Device** newDevices)
{
    auto zones = allZones();
    recordRecordsEdit<command_removeDevicesFromZone>(
        index, oldDevices, newDevices, thePanel(), zones.data());
}

void MainSpace::remove_devicesFromGroup(
    int index, Device** oldDevices, Device** newDevices, int groupType)
{
    recordRecordsEdit<command_removeDevicesFromGroup>(index, oldDevices, newDevices, groupType);
}

void MainSpace::change_zonesProperties(int index, Zones** oldZones, Zones** newZones, QWidget* prop)
{
    if (!command_changeZonesProperties::canRecord(index, oldZones, newZones, undoViewContext)) {
        freeCopies(index, oldZones);
        return;
    }
    const bool changed = anyChanged(index, oldZones, newZones, &Zones::sameSettings);
    recordEdit(new command_changeZonesProperties(index, oldZones, newZones, undoViewContext, prop),
        changed);
}

void MainSpace::change_groupsProperties(
    int index, Groups** oldGroups, Groups** newGroups, QWidget* prop)
{
    if (!command_changeGroupsProperties::canRecord(index, oldGroups, newGroups, undoViewContext)) {
        freeCopies(index, oldGroups);
        return;
    }
    const bool changed = anyChanged(index, oldGroups, newGroups, &Groups::sameSettings);
    recordEdit(
        new command_changeGroupsProperties(index, oldGroups, newGroups, undoViewContext, prop),
        changed);
}

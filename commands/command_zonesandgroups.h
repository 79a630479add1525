// Commands for moving devices into and out of zones and groups from the zone and group lists and
// the property panel. Each runs the base refresh steps first, then brings the zone or group list
// and their device lists to the devices that moved. GUI thread only.
#pragma once

#include "commands/command.h"

// Devices dropped on a row of the zone list.
class command_dragNewDevicesToZones : public command
{
public:
    // panel and zones (36 pointers, zone 0 first) are the configuration's; only the pointers are
    // kept. They decide which of zones 19 to 36 the zone list shows after undo and redo.
    command_dragNewDevicesToZones(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, Panel* panel, Zones** zones);

protected:
    void finishSteps(Direction direction) override;
};

// The zone of the selected devices changed in the property panel (prop: its zone box).
class command_changeDevicesZones : public command
{
public:
    command_changeDevicesZones(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, QWidget* prop, Panel* panel, Zones** zones);

protected:
    void finishSteps(Direction direction) override;
};

// Devices taken out of their zone in the zone's device list.
class command_removeDevicesFromZone : public command
{
public:
    command_removeDevicesFromZone(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, Panel* panel, Zones** zones);

protected:
    void finishSteps(Direction direction) override;
};

// Devices dropped on a row of the group list.
class command_dragNewDevicesToGroups : public command
{
public:
    command_dragNewDevicesToGroups(
        int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet);

protected:
    void finishSteps(Direction direction) override;
};

// Devices taken out of a group in its input (groupType 0) or output (1) device list.
class command_removeDevicesFromGroup : public command
{
public:
    command_removeDevicesFromGroup(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, int groupType);
    int getGroupType() const { return groupType; }

protected:
    void finishSteps(Direction direction) override;

private:
    int groupType;
};

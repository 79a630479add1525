// Commands for edits that place, remove or rewrite whole devices at loop addresses: delete, drop
// from the palette, paste, property-panel changes and device configurations read from the panel.
// They add only their history texts to the base. GUI thread only.
#pragma once

#include "commands/command.h"

// Devices deleted from the loop grid or list. One device is named by what it was.
class command_deleteDevicesFromAddresses : public command
{
public:
    command_deleteDevicesFromAddresses(
        int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet);
};

// New devices dropped from the palette onto loop addresses; named by the first device dropped.
class command_dragNewDevicesToAddresses : public command
{
public:
    command_dragNewDevicesToAddresses(
        int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet);
};

// Copied devices pasted onto loop addresses.
class command_pasteDevicesAtAddresses : public command
{
public:
    command_pasteDevicesAtAddresses(
        int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet);
};

// A property-panel edit of the selected devices; undo and redo return to the edited widget and
// to the scroll position of the form.
class command_changeDevicesProperites : public command
{
public:
    command_changeDevicesProperites(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, QWidget* prop);
};

// Device configurations read back from the panel: the copies taken when the read started and the
// live devices in the order their replies arrived.
class command_uploadDeviceProperties : public command
{
public:
    command_uploadDeviceProperties(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, QWidget* prop);
};

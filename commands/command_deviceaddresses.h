// Commands for edits that place, remove or rewrite whole devices at loop addresses: delete, drop
// from the palette, paste, property-panel changes and a read from the panel. The first four add
// only their history texts to the base; a read also carries the other records it changed. GUI
// thread only.
#pragma once

#include "commands/command.h"
#include "commands/editedrecords.h"
#include "model/recordsbefore.h"

#include <vector>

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

// A read from the panel, one step however many items it read: the device configurations read
// back (the copies taken when the read started and the live devices, as the read listed them),
// and the zones, groups, sounder profiles and panel (options, network, names, logo) that the read
// changed, each with its copy from before the read (taken over from others) and a copy taken
// here, after it. Undo puts back what the read changed as it was before the read, redo the
// panel's; what the panel reports of itself (zone count, identity words) and its clock setting
// stay as they are. A setting kept outside the undo history (the logo picture, the default-logo
// choice, the panels online, the Apollo tone and volume) is put back only when the read changed
// it and it still holds what the step left: one the engineer set after the read stays. A read
// without devices shows no device: undo and redo return to its page.
// Every undo and redo ends with the window told that the configuration was replaced. Pushed once
// the read has been applied, the step leaves the views as the engineer left them meanwhile: its
// first redo only tells the window.
class command_uploadDeviceProperties : public command
{
public:
    command_uploadDeviceProperties(int count, Device** oldDevices, Device** newDevices,
        UndoViewContext* viewSet, QWidget* prop, ChangedRecords others = {});
    ~command_uploadDeviceProperties() override;

    void undo() override;
    void redo() override;
    bool changesSomething() const override;
    int zoneCount() const { return int(m_zones.size()); }
    int groupCount() const { return int(m_groups.size()); }
    int profileCount() const { return int(m_profiles.size()); }
    bool keepsPanel() const { return m_panel.live != nullptr; }

protected:
    void finishSteps(Direction direction) override;

private:
    // The steps of an undo or a redo after the first: the base steps, the other records put
    // back, the device view that highlights the devices followed, the window told, the panel
    // on that view's highlight.
    void runReadSteps(Direction direction);
    // The pictures the views draw of the devices on both sides of the read made ready.
    void preparePictures() const;

    std::vector<EditedRecord<Zones>> m_zones;
    std::vector<EditedRecord<Groups>> m_groups;
    std::vector<EditedRecord<SounderProfile>> m_profiles;
    EditedRecord<Panel> m_panel; // live null: the read left the panel as it was
    bool m_pushed = false; // the first redo, which the push runs, has run
};

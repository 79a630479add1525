// The base of the editing commands that change devices. GUI thread only: commands are made,
// undone, redone and destroyed in the event loop.
#pragma once

#include "commands/editedrecords.h"
#include "model/dimensions.h"

#include <QString>
#include <QUndoCommand>
#include <QVector>

#include <array>
#include <initializer_list>
#include <vector>

class Device;
class Panel;
class QWidget;
class UndoDeviceListTarget;
class UndoViewContext;
class Zones;

// One edit of devices on the undo stack. The emitter has changed the live devices already, after
// taking a heap copy of each; the command keeps, for every device the edit touched, the live
// device, that copy (the state before the edit, owned from construction on) and a copy of the
// live device taken at construction (the state after the edit). Undo puts the before-copies back,
// redo the after-copies, and both then refresh the views that show the devices.
//
// Preconditions, checked by the constructor: a count of 1 to capacity, arrays of at least that
// many entries and a context. With the count in range the command owns the first count old
// copies whatever else is wrong. A device listed twice is kept once, with its first old copy (the
// one from before the edit); an entry without a live device or without an old copy is dropped. A
// command left with no device, or made without a context, is obsolete: QUndoStack::push drops it
// without running it. The main window asks canRecord first and makes no command when it fails.
class command : public QUndoCommand
{
public:
    static constexpr int capacity = 1000; // most devices one edit may hand over

    ~command() override;
    void undo() override;
    void redo() override;

    // Whether an edit of count devices with these arrays and this context makes a command.
    static bool canRecord(int count, Device* const* oldDevices, Device* const* newDevices,
        const UndoViewContext* viewSet);
    // Whether undo would change a record: false for an obsolete command and for an edit that
    // left every record as it was (see pushIfChanging in commands.h).
    virtual bool changesSomething() const;

    int deviceCount() const { return int(entries.size()); }
    Device* liveDevice(int i) const;
    const Device* oldDevice(int i) const;
    const Device* snapshotDevice(int i) const;
    int navigationIndex() const { return m_navigationIndex; }
    int scrollValue() const { return m_scrollValue; }
    int groupsRow() const { return m_groupsRow; }
    bool keepsPopups() const { return keepPopups; }
    QWidget* recordedPropertyWidget() const { return propertyWidget; }

protected:
    enum class Direction { Undo, Redo };

    // Whether an edit must hand over at least one device to be recorded. A kind of edit that
    // also carries other records (a read from the panel) may hand over none: its undo and redo
    // then return to the page of the edit and leave the device views alone.
    enum class Devices { Required, MayBeNone };

    command(int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet,
        Devices devices = Devices::Required);

    // Refresh steps, in the order runBaseSteps runs them.
    void restoreNavigation(); // back to the page on which the edit was made
    void resetLoopAndZoneViews();
    void selectZoneOfFirstDevice(); // the zone the first device has after the edit
    void restoreGroupsRow();
    void clearAllDeviceListSelections();
    void copyBackAndSelect(Direction direction);
    void showZoneRowsByCounts(); // only with a recorded panel
    // The scrolls of the loop grid and list, and the selection routine of the one shown.
    void refreshLoopViews();
    void focusLoopView(); // the grid when visible, else the list
    void refreshPropertyWidget(); // update, focus, scroll position back
    void closeGroupPopups(); // unless keepPopups
    void runBaseSteps(Direction direction);
    // Runs after the base steps of every undo and redo: the steps a kind of edit adds (the zone
    // and group commands bring their lists to the devices that moved). Nothing by default.
    virtual void finishSteps(Direction direction);
    // The device view shown that highlights the devices carries what the panel shows and edits,
    // and the panel shows it, unless show is false (see
    // UndoInfoPanelTarget::followShownDeviceView): once the base steps have selected them, and
    // again as the last step of every undo and redo, once every view highlights what it will.
    void followShownDeviceView(bool show = true);

    // Copies the source state of entry i into its live device (zone and group counts follow).
    void copyBack(int i, Direction direction);
    // The rows of the devices (loop x 240 + address), in order.
    QVector<int> deviceRows() const;
    // Every device's row added to the all-devices table's selection, whatever its filter, which
    // then scrolls to its selection's ends; and selected in each of lists, where shown. Each view
    // selects them all in one step.
    void selectInDeviceLists(std::initializer_list<UndoDeviceListTarget*> lists);

    // The group page after a drop on a group or a removal from one: the all-devices table, the
    // group list and both group device lists reset; on the group list the first group whose
    // membership the edit changed for the first device (Announce: also announced as
    // auto-selected); every device selected in the table and both lists, which refreshLists
    // brings to their selections; last the group list scrolled to its selection.
    enum class GroupMark { Select, Announce };
    void showGroupEdit(GroupMark mark, bool refreshLists);

    // Texts. Addresses are shown one-based; no loop is named.
    static QString fullText(const QString& prefix, const Device& codes, const QString& tail);
    static QString fullText(const QString& prefix, const Device& codes, int address);
    static QString shortText(const QString& prefix, const Device& device);
    static QString rangeText(const QString& prefix, int firstAddress, int lastAddress);
    // How setEditText names an edit of one device: fullText of the device after (Full) or before
    // (FullBefore) the edit with its address, or shortText of the device after it (Short).
    enum class DeviceText { Full, FullBefore, Short };
    // One device named as oneDevice says, more by the range of their addresses; no text without
    // a device.
    void setEditText(const QString& prefix, DeviceText oneDevice);
    int firstAddress() const;
    int lastAddress() const;

    void recordZones(Panel* zonePanel, Zones** zoneTable); // the zone commands' panel and zones

    using Entry = EditedRecord<Device>;
    std::vector<Entry> entries;
    Device* lastListed = nullptr; // the device the emitter listed last; it names the range's end
    std::array<Zones*, Dimensions::ZoneCount> zones {}; // read only when panel is set
    Panel* panel = nullptr;
    int m_navigationIndex = -1;
    UndoViewContext* viewSet = nullptr;
    QWidget* propertyWidget = nullptr;
    bool keepPopups = false;
    int m_scrollValue = 0; // vertical scroll position of the form's scroll area
    int m_groupsRow = 0; // current row of the group list, 0..63
};

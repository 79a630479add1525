// Commands for edits of the configuration's other records: the properties of a zone or a group
// in the property panel, the outputs of a sounder profile and the panel options. Each holds the
// live record, an owned copy from before the edit and a copy taken when the command is made;
// undo and redo copy one of them back, return to the page of the edit and refresh the views that
// show the record. GUI thread only.
#pragma once

#include "commands/editedrecords.h"
#include "model/panel.h"
#include "model/sounderprofile.h"

#include <QUndoCommand>

#include <vector>

class Groups;
class QWidget;
class UndoViewContext;
class Zones;

// An edit of the settings of zones or of groups in the property panel: one class for both kinds
// of record, the kind given by Kind (ZonePropertyKind, GroupPropertyKind below). Undo and redo put
// the settings back, return to the page of the edit, bring the zone or group list to the edited
// records and refresh the edited widget.
template <typename Kind> class command_recordProperties : public QUndoCommand
{
public:
    using Record = typename Kind::Record;
    static constexpr int capacity = Kind::capacity;

    ~command_recordProperties() override;
    void undo() override;
    void redo() override;

    static bool canRecord(int count, Record* const* oldRecords, Record* const* newRecords,
        const UndoViewContext* viewSet);
    bool changesSomething() const; // undo would change a record's settings

protected:
    // Takes the first count old copies (count 1..capacity) whatever else is wrong; a record
    // listed twice is kept once with its first copy. Without a record or a context the command
    // is obsolete and QUndoStack::push drops it.
    command_recordProperties(int count, Record** oldRecords, Record** newRecords,
        UndoViewContext* viewSet, QWidget* prop);
    int recordCount() const { return int(entries.size()); }

private:
    void run(bool undoing);

    using Entry = EditedRecord<Record>;
    std::vector<Entry> entries;
    int navigationIndex = -1;
    UndoViewContext* viewSet = nullptr;
    QWidget* propertyWidget = nullptr;
};

// Zones: name, dependency, delay options, tone profile and IS option. The zone's number and its
// device count stay as they are, since the count belongs to the devices.
struct ZonePropertyKind {
    using Record = Zones;
    static constexpr int capacity = 240;
    static const char* const what; // for the log
    static const char* const text; // the history entry
    static void restore(Zones& live, const Zones& source);
    static void resetViews(const UndoViewContext& viewSet);
    static void select(const UndoViewContext& viewSet, int num);
    static void showSelection(const UndoViewContext& viewSet);
};

// Groups: name, mode, latching flag, count, delay and sounder profile. The group's number and
// device counts are never copied back.
struct GroupPropertyKind {
    using Record = Groups;
    static constexpr int capacity = 64;
    static const char* const what;
    static const char* const text;
    static void restore(Groups& live, const Groups& source);
    static void resetViews(const UndoViewContext& viewSet);
    static void select(const UndoViewContext& viewSet, int num);
    static void showSelection(const UndoViewContext& viewSet);
};

class command_changeZonesProperties : public command_recordProperties<ZonePropertyKind>
{
public:
    command_changeZonesProperties(
        int count, Zones** oldZones, Zones** newZones, UndoViewContext* viewSet, QWidget* prop);
    int zoneCount() const { return recordCount(); }
};

class command_changeGroupsProperties : public command_recordProperties<GroupPropertyKind>
{
public:
    command_changeGroupsProperties(
        int count, Groups** oldGroups, Groups** newGroups, UndoViewContext* viewSet, QWidget* prop);
    int groupCount() const { return recordCount(); }
};

// An edit of the ten outputs of one sounder profile on the Argus or the Apollo profile page.
class command_changeProfileInfo : public QUndoCommand
{
public:
    // new_profile is the live profile; old_profile, the copy from before the edit, is owned from
    // here on (released with deleteLater). Without the live profile or a context the command is
    // obsolete.
    command_changeProfileInfo(SounderProfile* old_profile, SounderProfile* new_profile,
        UndoViewContext* viewSet, QWidget* prop);
    ~command_changeProfileInfo() override;
    void undo() override;
    void redo() override;
    bool changesSomething() const; // undo would change an output

private:
    void run(bool undoing);
    void refreshPropertyWidget();
    void closePopups();

    UndoViewContext* viewSet = nullptr;
    SounderProfile* liveProfile = nullptr; // not owned
    SounderProfile* oldProfile = nullptr; // owned
    SounderProfile snapshotProfile { -1 };
    int navigationIndex = -1;
    QWidget* propertyWidget = nullptr; // may be null
};

// An edit of the panel options on the panel page or the network page. Undo and redo copy the
// options back but leave alone what takes effect at once (logo picture, default-logo choice,
// online mask, Apollo panel-wide tone and volume) and what the panel reported about itself
// (zone count, identity words, clock).
class command_changePanelInfo : public QUndoCommand
{
public:
    command_changePanelInfo(
        Panel* old_panel, Panel* new_panel, UndoViewContext* viewSet, QWidget* prop);
    ~command_changePanelInfo() override;
    void undo() override;
    void redo() override;
    bool changesSomething() const; // undo would change an option it puts back

private:
    void run(bool undoing);
    void refreshPropertyWidget();
    void closePopups();

    UndoViewContext* viewSet = nullptr;
    Panel* livePanel = nullptr; // not owned
    Panel* oldPanel = nullptr; // owned
    Panel snapshotPanel;
    int navigationIndex = -1;
    QWidget* propertyWidget = nullptr; // null for options the page reports without a widget
};

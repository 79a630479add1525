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

// An edit of a zone's name, dependency, delay options, tone profile or IS option. Undo and redo
// restore those settings only: the zone's number and its device count stay as they are, since
// the count belongs to the devices.
class command_changeZonesProperties : public QUndoCommand
{
public:
    static constexpr int capacity = 240;

    // Takes the first count old copies (count 1..capacity) whatever else is wrong; a zone listed
    // twice is kept once with its first copy. Without a zone or a context the command is obsolete
    // and QUndoStack::push drops it.
    command_changeZonesProperties(
        int count, Zones** oldZones, Zones** newZones, UndoViewContext* viewSet, QWidget* prop);
    ~command_changeZonesProperties() override;
    void undo() override;
    void redo() override;

    static bool canRecord(
        int count, Zones* const* oldZones, Zones* const* newZones, const UndoViewContext* viewSet);
    int zoneCount() const { return int(entries.size()); }
    bool changesSomething() const; // undo would change a zone's settings

private:
    void run(bool undoing);
    void refreshPropertyWidget();

    using Entry = EditedRecord<Zones>;
    std::vector<Entry> entries;
    int navigationIndex = -1;
    UndoViewContext* viewSet = nullptr;
    QWidget* propertyWidget = nullptr;
};

// An edit of a group's name, mode, latching flag, count, delay or sounder profile. The group's
// number and device counts are never copied back.
class command_changeGroupsProperties : public QUndoCommand
{
public:
    static constexpr int capacity = 64;

    command_changeGroupsProperties(
        int count, Groups** oldGroups, Groups** newGroups, UndoViewContext* viewSet, QWidget* prop);
    ~command_changeGroupsProperties() override;
    void undo() override;
    void redo() override;

    static bool canRecord(int count, Groups* const* oldGroups, Groups* const* newGroups,
        const UndoViewContext* viewSet);
    int groupCount() const { return int(entries.size()); }
    bool changesSomething() const; // undo would change a group's settings

private:
    void run(bool undoing);
    void refreshPropertyWidget();

    using Entry = EditedRecord<Groups>;
    std::vector<Entry> entries;
    int navigationIndex = -1;
    UndoViewContext* viewSet = nullptr;
    QWidget* propertyWidget = nullptr;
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

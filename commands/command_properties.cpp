/*
 * Implements the undo commands for zone and group settings, sounder profile outputs and panel
 * options. Zones and groups share one template, and its Kind says how a record is put back, which
 * views are reset and how the edited record is selected and shown. Every constructor records the
 * current navigation page and takes an after-copy of each live record. Undo and redo both go
 * through run, which returns to that page, copies the before-copy or the after-copy into the live
 * record and then refreshes the views and the property widget. A command that could not record
 * anything is obsolete, and its run returns at once.
 */
#include "commands/command_properties.h"

#include "commands/commandslog.h"
#include "commands/undoviewcontext.h"
#include "commands/undoviewsteps.h"
#include "model/groups.h"
#include "model/zones.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

// Takes ownership of the first count old copies when count lies in 1..capacity and keeps one
// entry per live record, with its first copy; the others are freed.
template <typename Record>
std::vector<EditedRecord<Record>> takeRecords(
    int count, int capacity, Record** oldRecords, Record** newRecords, const char* what)
{
    // With a count outside 1..capacity or a null old array, no entries are kept, and the
    // constructor then makes the command obsolete. For example, an edit of 241 zones against a
    // capacity of 240 is logged and not recorded.
    if (count < 1 || count > capacity || !oldRecords) {
        qCWarning(lcCommands) << what << "edit of" << count << "records not recorded";
        return {};
    }
    // The lambda makes the after-copy: a new record built with 0 and filled from the live record
    // by copyFrom. It is a separate object, so later edits of the live record leave it as it is.
    return takeEditedRecords(count, oldRecords, newRecords, [](const Record& live) {
        auto snapshot = std::make_unique<Record>(0);
        snapshot->copyFrom(live);
        return snapshot;
    });
}

// The zone's editable settings from source; its number and device count stay.
void restoreZoneSettings(Zones& live, const Zones& source)
{
    // The number and device count are read before copyFrom and written back after it, so the live
    // zone keeps its own values whatever source holds for them.
    const int num = live.getNum();
    const int devices = live.getDevProp();
    live.copyFrom(source);
    live.setNum(num);
    live.setDevProp(devices);
}

// Whether undo would change one of entries: sameSettings compares what the command puts back.
template <typename Entry> bool anySettingsChanged(const std::vector<Entry>& entries)
{
    // Is true once any entry's before-copy and after-copy differ in sameSettings, and is false for
    // an empty list.
    return std::any_of(entries.cbegin(), entries.cend(),
        [](const Entry& e) { return !e.old->sameSettings(*e.snapshot); });
}

} // namespace

using UndoViewSteps::closeAllGroupPopups;
using UndoViewSteps::currentNavigationIndex;
using UndoViewSteps::resetViews;
using UndoViewSteps::restoreNavigation;

// --- zone and group properties -----------------------------------------------------------------

template <typename Kind>
bool command_recordProperties<Kind>::canRecord(
    int count, Record* const* oldRecords, Record* const* newRecords, const UndoViewContext* viewSet)
{
    // A static check that needs no command: it requires a context and at least one edited record
    // as anyEditedRecord judges it.
    return viewSet && anyEditedRecord(count, capacity, oldRecords, newRecords);
}

template <typename Kind>
command_recordProperties<Kind>::command_recordProperties(
    int count, Record** oldRecords, Record** newRecords, UndoViewContext* viewSet, QWidget* prop)
    : QUndoCommand(nullptr)
    , navigationIndex(currentNavigationIndex(viewSet))
    , viewSet(viewSet)
    , propertyWidget(prop)
{
    // navigationIndex was read in the initializer list, so the page it records is the one that was
    // current when the command was made.
    entries = takeRecords(count, capacity, oldRecords, newRecords, Kind::what);
    // An obsolete command's run returns before viewSet is used, so a null context is never
    // dereferenced.
    if (entries.empty() || !viewSet)
        setObsolete(true);
    setText(QString::fromLatin1(Kind::text));
}

template <typename Kind> command_recordProperties<Kind>::~command_recordProperties() = default;

template <typename Kind> bool command_recordProperties<Kind>::changesSomething() const
{
    // An obsolete command reports no change, whatever its entries hold.
    return !isObsolete() && anySettingsChanged(entries);
}

template <typename Kind> void command_recordProperties<Kind>::undo() { run(true); }

template <typename Kind> void command_recordProperties<Kind>::redo() { run(false); }

// The order matters: first return to the edit's page, then reset the views, then restore and
// select each record by its number. Scrolling, focusing and the widget refresh happen once, after
// all records are done.
template <typename Kind> void command_recordProperties<Kind>::run(bool undoing)
{
    if (isObsolete())
        return;
    restoreNavigation(*viewSet, navigationIndex);
    Kind::resetViews(*viewSet);
    for (Entry& e : entries) {
        // Undo copies from the owned before-copy, and redo from the after-copy taken at
        // construction.
        Kind::restore(*e.live, undoing ? *e.old : *e.snapshot);
        Kind::select(*viewSet, e.live->getNum());
    }
    Kind::showSelection(*viewSet);
    UndoViewSteps::refreshPropertyWidget(propertyWidget);
}

const char* const ZonePropertyKind::what = "zone property";
const char* const ZonePropertyKind::text = "Zone Property changed";

void ZonePropertyKind::restore(Zones& live, const Zones& source)
{
    restoreZoneSettings(live, source);
}

void ZonePropertyKind::resetViews(const UndoViewContext& viewSet)
{
    UndoViewSteps::resetViews(
        { viewSet.tbl_allDevices(), viewSet.lst_zoneDevices(), viewSet.lst_zoneMap() });
}

void ZonePropertyKind::select(const UndoViewContext& viewSet, int num)
{
    // The zone list may be absent, and then nothing is selected. emitMouseClickedRow follows
    // selectZone, so the row is signalled as clicked once it is selected.
    if (UndoZoneListTarget* zoneList = viewSet.lst_zoneMap()) {
        zoneList->selectZone(num);
        zoneList->emitMouseClickedRow(num);
    }
}

void ZonePropertyKind::showSelection(const UndoViewContext& viewSet)
{
    if (UndoZoneListTarget* zoneList = viewSet.lst_zoneMap()) {
        zoneList->scrollToSelections();
        zoneList->focusView();
    }
}

const char* const GroupPropertyKind::what = "group property";
const char* const GroupPropertyKind::text = "Group Property changed";

void GroupPropertyKind::restore(Groups& live, const Groups& source)
{
    // Groups::copyFrom leaves the number and both device counts alone.
    live.copyFrom(source);
}

void GroupPropertyKind::resetViews(const UndoViewContext& viewSet)
{
    UndoViewSteps::resetViews({ viewSet.tbl_allDevices(), viewSet.lst_groupInputAllDevices(),
        viewSet.lst_groupOutputAllDevices(), viewSet.lst_groupsAll() });
}

void GroupPropertyKind::select(const UndoViewContext& viewSet, int num)
{
    // As with zones, a missing group list skips the selection, and the clicked-row signal follows
    // the selection.
    if (UndoGroupListTarget* groupList = viewSet.lst_groupsAll()) {
        groupList->selectGroup(num);
        groupList->emitMouseClickedRow(num);
    }
}

void GroupPropertyKind::showSelection(const UndoViewContext& viewSet)
{
    if (UndoGroupListTarget* groupList = viewSet.lst_groupsAll()) {
        groupList->scrollToSelections();
        groupList->focusView();
    }
}

// The template's member definitions exist only in this file, so these two explicit instantiations
// are the only kinds other files can link against.
template class command_recordProperties<ZonePropertyKind>;
template class command_recordProperties<GroupPropertyKind>;

command_changeZonesProperties::command_changeZonesProperties(
    int count, Zones** oldZones, Zones** newZones, UndoViewContext* viewSet, QWidget* prop)
    : command_recordProperties(count, oldZones, newZones, viewSet, prop)
{
}

command_changeGroupsProperties::command_changeGroupsProperties(
    int count, Groups** oldGroups, Groups** newGroups, UndoViewContext* viewSet, QWidget* prop)
    : command_recordProperties(count, oldGroups, newGroups, viewSet, prop)
{
}

// --- sounder profile ---------------------------------------------------------------------------

command_changeProfileInfo::command_changeProfileInfo(SounderProfile* old_profile,
    SounderProfile* new_profile, UndoViewContext* viewSet, QWidget* prop)
    : QUndoCommand(nullptr)
    , viewSet(viewSet)
    , liveProfile(new_profile)
    , oldProfile(old_profile)
    , navigationIndex(currentNavigationIndex(viewSet))
    , propertyWidget(prop)
{
    // If any of the three is missing, no snapshot is taken and the command stays obsolete. A
    // non-null oldProfile is still owned and is released by the destructor.
    if (!liveProfile || !oldProfile || !viewSet) {
        qCWarning(lcCommands) << "sounder profile edit not recorded";
        setObsolete(true);
        return;
    }
    // The snapshot is what every redo puts back, so the command has to be made after the edit has
    // reached the live profile.
    snapshotProfile.copyFrom(*liveProfile);
    setText("Profile " + QString::number(liveProfile->getIndex()) + " Property Changed");
}

command_changeProfileInfo::~command_changeProfileInfo()
{
    // deleteLater defers the deletion of the old copy to the event loop instead of deleting it
    // here.
    if (oldProfile)
        oldProfile->deleteLater();
}

bool command_changeProfileInfo::changesSomething() const
{
    // oldProfile is dereferenced only when the command is not obsolete, and the constructor
    // guarantees it is non-null in that case.
    return !isObsolete() && !oldProfile->sameOutputs(snapshotProfile);
}

void command_changeProfileInfo::undo() { run(true); }

void command_changeProfileInfo::redo() { run(false); }

void command_changeProfileInfo::run(bool undoing)
{
    if (isObsolete())
        return;
    restoreNavigation(*viewSet, navigationIndex);
    liveProfile->copyFrom(undoing ? *oldProfile : snapshotProfile);
    // Both pages show the profile again, whichever tab was current when the edit was made (none
    // at all after the mimic's tab was pressed twice): a page left out would keep showing the
    // outputs that undo or redo just replaced.
    if (auto* page = viewSet->configurations_sounderProfiles())
        page->undoRedoCells(liveProfile->getIndex());
    // The Apollo page is reached through a member instead of an accessor, and it may be null like
    // the other page.
    if (auto* page = viewSet->m_configurations_sounderProfilesApollo)
        page->undoRedoCells(liveProfile->getIndex());
    refreshPropertyWidget();
    closePopups();
}

void command_changeProfileInfo::refreshPropertyWidget()
{
    UndoViewSteps::refreshPropertyWidget(propertyWidget);
}

void command_changeProfileInfo::closePopups() { closeAllGroupPopups(*viewSet); }

// --- panel options -----------------------------------------------------------------------------

command_changePanelInfo::command_changePanelInfo(
    Panel* old_panel, Panel* new_panel, UndoViewContext* viewSet, QWidget* prop)
    : QUndoCommand(nullptr)
    , viewSet(viewSet)
    , livePanel(new_panel)
    , oldPanel(old_panel)
    , navigationIndex(currentNavigationIndex(viewSet))
    , propertyWidget(prop)
{
    // This is the same guard as for profiles: without both panels and a context, no snapshot is
    // taken and run does nothing.
    if (!livePanel || !oldPanel || !viewSet) {
        qCWarning(lcCommands) << "panel edit not recorded";
        setObsolete(true);
        return;
    }
    // The after-copy is taken now, so the command has to be made once the edit has reached the
    // live panel.
    snapshotPanel.copyFrom(*livePanel);
    setText(QStringLiteral("Panel Property Changed"));
}

command_changePanelInfo::~command_changePanelInfo()
{
    if (oldPanel)
        oldPanel->deleteLater();
}

bool command_changePanelInfo::changesSomething() const
{
    if (isObsolete())
        return false;
    // The panel as undo would leave it, against the panel after the edit.
    Panel undone;
    // The panel is rebuilt the way undo would leave it: the snapshot, with only the undoable
    // options taken from the before-copy. An edit that touched only settings
    // copyUndoableOptionsFrom skips leaves this copy equal to the snapshot, so no change is
    // reported.
    undone.copyFrom(snapshotPanel);
    undone.copyUndoableOptionsFrom(*oldPanel);
    return !undone.sameOptions(snapshotPanel);
}

void command_changePanelInfo::undo() { run(true); }

void command_changePanelInfo::redo() { run(false); }

void command_changePanelInfo::run(bool undoing)
{
    if (isObsolete())
        return;
    // The focus is noted before navigation, so it can be told afterwards whether the page switch
    // moved it.
    QWidget* focusBefore = QApplication::focusWidget();
    restoreNavigation(*viewSet, navigationIndex);
    livePanel->copyUndoableOptionsFrom(undoing ? *oldPanel : snapshotPanel);
    // The widgets are told only after the options have been copied, so they show the restored
    // values.
    livePanel->emitUpdatePanelWidgets();
    refreshPropertyWidget();
    closePopups();
    // A step with no widget of its own gives the focus to none: a page switched to would have
    // passed it to the page's first box (a node name), which would then take the next Undo
    // and Redo keys as its own.
    QWidget* focusNow = QApplication::focusWidget();
    // The focus is moved only when the command has no widget of its own and the step moved the
    // focus. It goes to the top-level window of the widget that took it.
    if (!propertyWidget && focusNow && focusNow != focusBefore)
        focusNow->window()->setFocus(Qt::OtherFocusReason);
}

void command_changePanelInfo::refreshPropertyWidget()
{
    UndoViewSteps::refreshPropertyWidget(propertyWidget);
}

void command_changePanelInfo::closePopups() { closeAllGroupPopups(*viewSet); }

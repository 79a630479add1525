#include "commands/command_properties.h"

#include "commands/commandslog.h"
#include "commands/undoviewcontext.h"
#include "commands/undoviewsteps.h"
#include "model/groups.h"
#include "model/zones.h"
#include "projectfile/projectfileattributes.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int apolloProfilesPage = 7; // navigation index of the Apollo sounder-profile page

void updateAndFocus(QWidget* widget)
{
    if (!widget)
        return;
    widget->update();
    widget->setFocus(Qt::OtherFocusReason);
}

// Takes ownership of the first count old copies when count lies in 1..capacity and keeps one
// entry per live record, with its first copy; the others are freed.
template <typename Record>
std::vector<EditedRecord<Record>> takeRecords(
    int count, int capacity, Record** oldRecords, Record** newRecords, const char* what)
{
    if (count < 1 || count > capacity || !oldRecords) {
        qCWarning(lcCommands) << what << "edit of" << count << "records not recorded";
        return {};
    }
    return takeEditedRecords(count, oldRecords, newRecords, [](const Record& live) {
        auto snapshot = std::make_unique<Record>(0);
        snapshot->copyFrom(live);
        return snapshot;
    });
}

// The zone's editable settings from source; its number and device count stay.
void restoreZoneSettings(Zones& live, const Zones& source)
{
    const int num = live.getNum();
    const int devices = live.getDevProp();
    live.copyFrom(source);
    live.setNum(num);
    live.setDevProp(devices);
}

// The panel's undoable options from source. What takes effect at once and what the panel itself
// reported stay as they are; the logo is never copied.
void restorePanelOptions(Panel& live, const Panel& source)
{
    const int type = live.getType();
    const int clock = live.getClock();
    const quint32 uid0 = live.getUid(0);
    const quint32 uid1 = live.getUid(1);
    const quint32 uid2 = live.getUid(2);
    const quint16 online = live.network_onlin;
    const int apolloTone = live.getApolloTone();
    const int apolloVol = live.getApolloVol();
    live.copyFrom(source);
    live.setType(type);
    live.setClock(clock);
    live.setUid(0, uid0);
    live.setUid(1, uid1);
    live.setUid(2, uid2);
    live.network_onlin = online;
    live.setApolloTone(apolloTone);
    live.setApolloVol(apolloVol);
}

// Whether two panels hold the same texts and the same value in every option the project file
// keeps.
bool samePanelOptions(const Panel& a, const Panel& b)
{
    if (a.getCompany() != b.getCompany() || a.getSystemName() != b.getSystemName()
        || a.getAddress() != b.getAddress())
        return false;
    return std::all_of(
        panelAttributes.cbegin(), panelAttributes.cend(), [&](const PanelAttributeDef& def) {
            return def.getText ? def.getText(a) == def.getText(b)
                               : def.getNumber(a) == def.getNumber(b);
        });
}

// Whether undo would change one of entries: sameSettings compares what the command puts back.
template <typename Entry> bool anySettingsChanged(const std::vector<Entry>& entries)
{
    return std::any_of(entries.cbegin(), entries.cend(),
        [](const Entry& e) { return !e.old->sameSettings(*e.snapshot); });
}

} // namespace

using UndoViewSteps::closeAllGroupPopups;
using UndoViewSteps::currentNavigationIndex;
using UndoViewSteps::resetViews;
using UndoViewSteps::restoreNavigation;

// --- zone properties ---------------------------------------------------------------------------

bool command_changeZonesProperties::canRecord(
    int count, Zones* const* oldZones, Zones* const* newZones, const UndoViewContext* viewSet)
{
    return viewSet && anyEditedRecord(count, capacity, oldZones, newZones);
}

command_changeZonesProperties::command_changeZonesProperties(
    int count, Zones** oldZones, Zones** newZones, UndoViewContext* viewSet, QWidget* prop)
    : QUndoCommand(nullptr)
    , navigationIndex(currentNavigationIndex(viewSet))
    , viewSet(viewSet)
    , propertyWidget(prop)
{
    entries = takeRecords(count, capacity, oldZones, newZones, "zone property");
    if (entries.empty() || !viewSet)
        setObsolete(true);
    setText(QStringLiteral("Zone Property changed"));
}

command_changeZonesProperties::~command_changeZonesProperties() = default;

bool command_changeZonesProperties::changesSomething() const
{
    return !isObsolete() && anySettingsChanged(entries);
}

void command_changeZonesProperties::undo() { run(true); }

void command_changeZonesProperties::redo() { run(false); }

void command_changeZonesProperties::run(bool undoing)
{
    if (isObsolete())
        return;
    restoreNavigation(*viewSet, navigationIndex);
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    resetViews({ viewSet->tbl_allDevices(), viewSet->lst_zoneDevices(), zoneList });
    for (Entry& e : entries) {
        restoreZoneSettings(*e.live, undoing ? *e.old : *e.snapshot);
        if (zoneList) {
            zoneList->selectZone(e.live->getNum());
            zoneList->emitMouseClickedRow(e.live->getNum());
        }
    }
    if (zoneList) {
        zoneList->scrollToSelections();
        zoneList->focusView();
    }
    refreshPropertyWidget();
}

void command_changeZonesProperties::refreshPropertyWidget() { updateAndFocus(propertyWidget); }

// --- group properties --------------------------------------------------------------------------

bool command_changeGroupsProperties::canRecord(
    int count, Groups* const* oldGroups, Groups* const* newGroups, const UndoViewContext* viewSet)
{
    return viewSet && anyEditedRecord(count, capacity, oldGroups, newGroups);
}

command_changeGroupsProperties::command_changeGroupsProperties(
    int count, Groups** oldGroups, Groups** newGroups, UndoViewContext* viewSet, QWidget* prop)
    : QUndoCommand(nullptr)
    , navigationIndex(currentNavigationIndex(viewSet))
    , viewSet(viewSet)
    , propertyWidget(prop)
{
    entries = takeRecords(count, capacity, oldGroups, newGroups, "group property");
    if (entries.empty() || !viewSet)
        setObsolete(true);
    setText(QStringLiteral("Group Property changed"));
}

command_changeGroupsProperties::~command_changeGroupsProperties() = default;

bool command_changeGroupsProperties::changesSomething() const
{
    return !isObsolete() && anySettingsChanged(entries);
}

void command_changeGroupsProperties::undo() { run(true); }

void command_changeGroupsProperties::redo() { run(false); }

void command_changeGroupsProperties::run(bool undoing)
{
    if (isObsolete())
        return;
    restoreNavigation(*viewSet, navigationIndex);
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    resetViews({ viewSet->tbl_allDevices(), viewSet->lst_groupInputAllDevices(),
        viewSet->lst_groupOutputAllDevices(), groupList });
    for (Entry& e : entries) {
        // Groups::copyFrom leaves the number and both device counts alone.
        e.live->copyFrom(undoing ? *e.old : *e.snapshot);
        if (groupList) {
            groupList->selectGroup(e.live->getNum());
            groupList->emitMouseClickedRow(e.live->getNum());
        }
    }
    if (groupList) {
        groupList->scrollToSelections();
        groupList->focusView();
    }
    refreshPropertyWidget();
}

void command_changeGroupsProperties::refreshPropertyWidget() { updateAndFocus(propertyWidget); }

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
    if (!liveProfile || !oldProfile || !viewSet) {
        qCWarning(lcCommands) << "sounder profile edit not recorded";
        setObsolete(true);
        return;
    }
    snapshotProfile.copyFrom(*liveProfile);
    setText("Profile " + QString::number(liveProfile->getIndex()) + " Property Changed");
}

command_changeProfileInfo::~command_changeProfileInfo()
{
    if (oldProfile)
        oldProfile->deleteLater();
}

bool command_changeProfileInfo::changesSomething() const
{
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
    if (auto* page = viewSet->configurations_sounderProfiles())
        page->undoRedoCells(liveProfile->getIndex());
    // An edit made on the Apollo page is shown there again too, or the page would keep showing
    // the outputs that undo or redo just replaced.
    if (navigationIndex == apolloProfilesPage) {
        if (auto* page = viewSet->m_configurations_sounderProfilesApollo)
            page->undoRedoCells(liveProfile->getIndex());
    }
    refreshPropertyWidget();
    closePopups();
}

void command_changeProfileInfo::refreshPropertyWidget() { updateAndFocus(propertyWidget); }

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
    if (!livePanel || !oldPanel || !viewSet) {
        qCWarning(lcCommands) << "panel edit not recorded";
        setObsolete(true);
        return;
    }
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
    undone.copyFrom(snapshotPanel);
    restorePanelOptions(undone, *oldPanel);
    return !samePanelOptions(undone, snapshotPanel);
}

void command_changePanelInfo::undo() { run(true); }

void command_changePanelInfo::redo() { run(false); }

void command_changePanelInfo::run(bool undoing)
{
    if (isObsolete())
        return;
    restoreNavigation(*viewSet, navigationIndex);
    restorePanelOptions(*livePanel, undoing ? *oldPanel : snapshotPanel);
    livePanel->emitUpdatePanelWidgets();
    refreshPropertyWidget();
    closePopups();
}

void command_changePanelInfo::refreshPropertyWidget() { updateAndFocus(propertyWidget); }

void command_changePanelInfo::closePopups() { closeAllGroupPopups(*viewSet); }

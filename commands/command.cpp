/*
 * Records one edit of devices and replays it on undo and redo. The constructor takes the edited
 * entries, then reads the view state of that moment: the navigation page, the form's scroll
 * position and the group list's row. Undo and redo differ only in whether copyBack restores the
 * old copy or the after-edit snapshot; both then drive the views of the UndoViewContext through
 * runBaseSteps in a fixed order, with the property panel held until the views are reselected and
 * refreshed. Subclasses add steps in finishSteps and name the edit with setEditText and the text
 * helpers; zone rows are updated only after recordZones has set the panel.
 */
#include "commands/command.h"

#include "commands/commandslog.h"
#include "commands/undoviewcontext.h"
#include "commands/undoviewsteps.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/panel.h"
#include "model/zones.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

// A null context fails before the arrays are read; the device check gets capacity as the bound for
// count.
bool command::canRecord(
    int count, Device* const* oldDevices, Device* const* newDevices, const UndoViewContext* viewSet)
{
    return viewSet && anyEditedRecord(count, capacity, oldDevices, newDevices);
}

command::command(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet, Devices devices)
    : QUndoCommand(nullptr)
    , viewSet(viewSet)
{
    // A count outside 1..capacity or a null oldDevices takes no entry; a count of 0 warns only
    // when devices are Required.
    if (count >= 1 && count <= capacity && oldDevices) {
        // Each kept entry gets its after-edit snapshot from this factory: a separate Device filled
        // from the live one by copyValues.
        entries = takeEditedRecords(count, oldDevices, newDevices, [](const Device& live) {
            auto snapshot = std::make_unique<Device>(-1, -1);
            snapshot->copyValues(live);
            return snapshot;
        });
        // Texts name the range in the emitter's order, so a device listed again at the end still
        // closes it.
        Device* last = newDevices ? newDevices[count - 1] : nullptr;
        // The last listed device may not be among the kept entries (a null newDevices array, or
        // its entry dropped). The last kept entry then ends the range: with entries at addresses 3
        // and 9 it is the device at 9, and the text reads 4...10.
        const bool kept = std::any_of(
            entries.cbegin(), entries.cend(), [last](const Entry& e) { return e.live == last; });
        if (kept)
            lastListed = last;
        else if (!entries.empty())
            lastListed = entries.back().live;
    } else if (count != 0 || devices == Devices::Required) {
        qCWarning(lcCommands) << "device edit of" << count << "devices not recorded";
    }
    if (!viewSet)
        qCWarning(lcCommands) << "device edit without views not recorded";
    // Returning here keeps the view state below from being read through a null viewSet; undo and
    // redo do nothing once isObsolete is true.
    if ((entries.empty() && devices == Devices::Required) || !viewSet) {
        setObsolete(true);
        return;
    }

    // The view state is read once, after the emitter's edit, and every undo and redo returns to
    // this same page, scroll position and group row.
    m_navigationIndex = UndoViewSteps::currentNavigationIndex(viewSet);
    // Without a scroll area m_scrollValue stays 0.
    if (viewSet->scrollArea())
        m_scrollValue = viewSet->scrollArea()->verticalScrollBar()->value();
    if (viewSet->lst_groupsAll())
        m_groupsRow = viewSet->lst_groupsAll()->currentGroup();
}

command::~command() = default;

// Each old copy is compared with its snapshot; an empty entry list gives false as well.
bool command::changesSomething() const
{
    return !isObsolete() && std::any_of(entries.cbegin(), entries.cend(), [](const Entry& e) {
        return !e.old->sameRecord(*e.snapshot);
    });
}

Device* command::liveDevice(int i) const
{
    // Indices outside 0..deviceCount() - 1 give null instead of reading past the vector.
    return i >= 0 && i < deviceCount() ? entries[size_t(i)].live : nullptr;
}

const Device* command::oldDevice(int i) const
{
    return i >= 0 && i < deviceCount() ? entries[size_t(i)].old.get() : nullptr;
}

const Device* command::snapshotDevice(int i) const
{
    return i >= 0 && i < deviceCount() ? entries[size_t(i)].snapshot.get() : nullptr;
}

void command::undo()
{
    if (isObsolete())
        return;
    // The direction only matters in copyBack, which picks the old copy for undo and the snapshot
    // for redo.
    runBaseSteps(Direction::Undo);
    finishSteps(Direction::Undo);
    followShownDeviceView();
}

void command::redo()
{
    if (isObsolete())
        return;
    runBaseSteps(Direction::Redo);
    finishSteps(Direction::Redo);
    followShownDeviceView();
}

// Subclasses that override it still get the base steps, which undo and redo run first.
void command::finishSteps(Direction) { }

void command::runBaseSteps(Direction direction)
{
    // Steps below read entries.front(), so with no entry only navigation and the pop-ups are
    // handled.
    if (entries.empty()) {
        // An edit of other records only: back to its page, no device to show.
        restoreNavigation();
        closeGroupPopups();
        return;
    }
    {
        // The property panel shows the outcome of the views' refresh once, at its end.
        InfoPageHold hold(viewSet->infoPanel());
        restoreNavigation();
        resetLoopAndZoneViews();
        // It reads the snapshot, not the live device, so it gives the after-edit zone even though
        // copyBack has not run yet.
        selectZoneOfFirstDevice();
        restoreGroupsRow();
        // The all-devices and group lists are cleared before copyBackAndSelect, so the group lists
        // end up selecting only these devices.
        clearAllDeviceListSelections();
        copyBackAndSelect(direction);
        // Which of zones 19 to 36 an 18-zone panel lists follows the counts the devices have now.
        showZoneRowsByCounts();
        refreshLoopViews();
        // The panel shows, when the hold ends, what the view shown that holds the devices
        // highlights: the property widget refreshed next is on show, and the page is not
        // switched to the zone's and back.
        followShownDeviceView();
    }
    // Focus, the property widget and the pop-ups are handled after the hold's scope has closed.
    focusLoopView();
    refreshPropertyWidget();
    closeGroupPopups();
}

void command::restoreNavigation() { UndoViewSteps::restoreNavigation(*viewSet, m_navigationIndex); }

void command::followShownDeviceView(bool show)
{
    // A context without an info panel skips this step.
    if (UndoInfoPanelTarget* panel = viewSet->infoPanel())
        panel->followShownDeviceView(deviceRows(), show);
}

void command::resetLoopAndZoneViews()
{
    UndoViewSteps::resetViews({ viewSet->tbl_loop1(), viewSet->lst_loop1(),
        viewSet->lst_zoneDevices(), viewSet->lst_zoneMap() });
}

void command::selectZoneOfFirstDevice()
{
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    if (!zoneList)
        return;
    // Safe to read front() only because runBaseSteps returns early on an empty list.
    const int zone = entries.front().snapshot->getZone();
    zoneList->selectZone(zone);
    // The zone number serves as the row for both the selection and the emitted click.
    zoneList->emitMouseClickedRow(zone);
}

void command::restoreGroupsRow()
{
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    if (!groupList)
        return;
    groupList->resetView();
    // m_groupsRow is the row read at construction.
    groupList->selectGroup(m_groupsRow);
    groupList->emitAutoSelectedRow(m_groupsRow);
}

void command::clearAllDeviceListSelections()
{
    if (auto* v = viewSet->tbl_allDevices())
        v->clearViewSelection();
    if (auto* v = viewSet->lst_groupInputAllDevices())
        v->clearViewSelection();
    if (auto* v = viewSet->lst_groupOutputAllDevices())
        v->clearViewSelection();
}

void command::copyBack(int i, Direction direction)
{
    Entry& e = entries[size_t(i)];
    // Undo restores the before-edit copy, redo the after-edit snapshot, into the same live device.
    e.live->assign(direction == Direction::Undo ? *e.old : *e.snapshot);
}

void command::copyBackAndSelect(Direction direction)
{
    UndoLoopGridTarget* grid = viewSet->tbl_loop1();
    UndoLoopListTarget* list = viewSet->lst_loop1();
    UndoDeviceListTarget* zoneDevices = viewSet->lst_zoneDevices();
    UndoDeviceListTarget* inputs = viewSet->lst_groupInputAllDevices();
    UndoDeviceListTarget* outputs = viewSet->lst_groupOutputAllDevices();
    // Each view selects all the devices in one step: a selection change per device would make
    // every view work out its selection again for each of up to 240 devices.
    QVector<int> addresses;
    QVector<int> rows;
    QVector<int> inputRows;
    QVector<int> outputRows;
    for (int i = 0; i < deviceCount(); ++i) {
        copyBack(i, direction);
        const Device* device = entries[size_t(i)].live;
        // Example: loop 1, address 5 gives row 245 for the zone and group lists, while the loop
        // grid and list get address 5 alone.
        const int row = Dimensions::flatIndex(device->getLoop(), device->getAddress());
        addresses << device->getAddress();
        rows << row;
        // A device goes into the input or output list's rows only if it takes groups of that kind,
        // so the two lists may select different devices.
        if (device->takesInputGroups())
            inputRows << row;
        if (device->takesOutputGroups())
            outputRows << row;
    }
    if (grid)
        grid->selectRestoredCells(addresses);
    if (list)
        list->selectRestoredCells(addresses);
    if (zoneDevices)
        zoneDevices->selectDeviceRows(rows);
    if (inputs)
        inputs->selectDeviceRows(inputRows);
    if (outputs)
        outputs->selectDeviceRows(outputRows);
}

void command::showZoneRowsByCounts()
{
    UndoZoneListTarget* zoneList = viewSet->lst_zoneMap();
    // panel is set only by recordZones; without it the zone table is not read.
    if (!panel || !zoneList)
        return;
    // On a small panel, rows from FirstExtraZone on are hidden unless the zone has devices; on a
    // larger panel an empty zone's row is shown and a row with devices is left as it is. Example:
    // zone row 20 with a count of 0 is hidden on a small panel and shown on a large one.
    const bool withoutExtraZones = Dimensions::isSmallPanel(panel->getType());
    zoneList->setWarningDelegate(withoutExtraZones);
    for (int row = Dimensions::FirstExtraZone; row < Dimensions::ZoneCount; ++row) {
        const Zones* zone = zones[size_t(row)];
        if (!zone)
            continue;
        const bool hasDevices = zone->getDevProp() != 0;
        if (withoutExtraZones)
            zoneList->setZoneRowHidden(row, !hasDevices);
        else if (!hasDevices)
            zoneList->setZoneRowHidden(row, false);
    }
}

void command::refreshLoopViews()
{
    // A hidden loop view (the other tab, another page) would draw the pictures of its highlight
    // for a report the panel does not keep: the panel shows the view shown that highlights the
    // devices (followShownDeviceView).
    if (auto* grid = viewSet->tbl_loop1()) {
        if (grid->isViewVisible())
            grid->selectionRoutine();
        // Scrolling runs whether the view is visible or not.
        grid->scrollToSelections();
    }
    if (auto* list = viewSet->lst_loop1()) {
        if (list->isViewVisible())
            list->selectionRoutine();
        list->scrollToSelections();
    }
}

void command::focusLoopView()
{
    UndoLoopGridTarget* grid = viewSet->tbl_loop1();
    // The list gets focus when the grid is hidden, even if the list is hidden too.
    if (grid && grid->isViewVisible())
        grid->focusView();
    else if (auto* list = viewSet->lst_loop1())
        list->focusView();
}

void command::refreshPropertyWidget()
{
    // With no recorded property widget the scroll position is not restored either.
    if (!propertyWidget)
        return;
    UndoViewSteps::refreshPropertyWidget(propertyWidget);
    if (QScrollArea* area = viewSet->scrollArea())
        area->verticalScrollBar()->setValue(m_scrollValue);
}

void command::closeGroupPopups()
{
    // keepPopups is set by commands that keep group pop-ups open (command_changeDevicesGroups).
    if (!keepPopups)
        UndoViewSteps::closeAllGroupPopups(*viewSet);
}

QVector<int> command::deviceRows() const
{
    QVector<int> rows;
    rows.reserve(deviceCount());
    // Rows follow the order of entries, so rows[i] belongs to entry i.
    for (const Entry& e : entries)
        rows << Dimensions::flatIndex(e.live->getLoop(), e.live->getAddress());
    return rows;
}

void command::selectInDeviceLists(std::initializer_list<UndoDeviceListTarget*> lists)
{
    const QVector<int> rows = deviceRows();
    // With no entries no view's selection is touched.
    if (rows.isEmpty())
        return;
    if (UndoDeviceListTarget* allDevices = viewSet->tbl_allDevices()) {
        // The rows are added, so whatever the table had selected stays selected.
        allDevices->addRowsToSelection(rows);
        allDevices->scrollToSelections();
    }
    for (UndoDeviceListTarget* list : lists) {
        if (list)
            list->selectDeviceRows(rows);
    }
}

void command::showGroupEdit(GroupMark mark, bool refreshLists)
{
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    UndoDeviceListTarget* inputs = viewSet->lst_groupInputAllDevices();
    UndoDeviceListTarget* outputs = viewSet->lst_groupOutputAllDevices();
    // Reset before marking, so the marks below and selectInDeviceLists start from empty
    // selections.
    UndoViewSteps::resetViews({ viewSet->tbl_allDevices(), groupList, inputs, outputs });
    if (groupList) {
        // The changed group is worked out from the first device alone, its after-edit against its
        // before-edit group bits; this needs at least one entry.
        const Device* after = snapshotDevice(0);
        const Device* before = oldDevice(0);
        const QBitArray inAfter = after->getInputGroups();
        const QBitArray inBefore = before->getInputGroups();
        const QBitArray outAfter = after->getOutputGroups();
        const QBitArray outBefore = before->getOutputGroups();
        if (mark == GroupMark::Announce)
            groupList->showChangedGroup(inAfter, inBefore, outAfter, outBefore);
        else
            groupList->selectChangedGroup(inAfter, inBefore, outAfter, outBefore);
    }
    selectInDeviceLists({ inputs, outputs });
    if (refreshLists) {
        UndoViewSteps::refreshDeviceList(inputs);
        UndoViewSteps::refreshDeviceList(outputs);
    }
    if (groupList)
        groupList->scrollToSelections();
}

void command::recordZones(Panel* zonePanel, Zones** zoneTable)
{
    // The panel is set even when zoneTable is null.
    panel = zonePanel;
    if (!zoneTable)
        return;
    // Copies ZoneCount pointers, so zoneTable must hold at least that many.
    for (size_t i = 0; i < zones.size(); ++i)
        zones[i] = zoneTable[i];
}

QString command::fullText(const QString& prefix, const Device& codes, const QString& tail)
{
    // Example: prefix "Add", type 3, sub 1, var 0, ser 2, part "X", address 5 gives "Add,3,1,0,2,X
    // at Address 6".
    return prefix + "," + QString::number(codes.getType()) + "," + QString::number(codes.getSub())
        + "," + QString::number(codes.getVar()) + "," + QString::number(codes.getSer()) + ","
        + codes.getPart() + tail;
}

QString command::fullText(const QString& prefix, const Device& codes, int address)
{
    return fullText(prefix, codes, " at Address " + QString::number(address + 1));
}

QString command::shortText(const QString& prefix, const Device& device)
{
    return prefix + "," + QString::number(device.getType()) + "," + QString::number(device.getSub())
        + "," + device.getPart() + " at Address " + QString::number(device.getAddress() + 1);
}

QString command::rangeText(const QString& prefix, int firstAddress, int lastAddress)
{
    // Example: addresses 0 and 9 give "Devices at Addresses 1...10" after the prefix.
    return prefix + "Devices at Addresses " + QString::number(firstAddress + 1) + "..."
        + QString::number(lastAddress + 1);
}

void command::setEditText(const QString& prefix, DeviceText oneDevice)
{
    // Several devices always get the range text, whatever oneDevice says; with none the text is
    // left unchanged.
    if (deviceCount() > 1) {
        setText(rangeText(prefix, firstAddress(), lastAddress()));
        return;
    }
    if (deviceCount() == 0)
        return;
    switch (oneDevice) {
    case DeviceText::Full:
        setText(fullText(prefix, *liveDevice(0), firstAddress()));
        break;
    case DeviceText::FullBefore:
        setText(fullText(prefix, *oldDevice(0), firstAddress()));
        break;
    case DeviceText::Short:
        setText(shortText(prefix, *liveDevice(0)));
        break;
    }
}

int command::firstAddress() const
{
    // With no entries it gives 0, the same as a device at address 0.
    return entries.empty() ? 0 : entries.front().live->getAddress();
}

// 0 when no device was listed last, as for an empty command.
int command::lastAddress() const { return lastListed ? lastListed->getAddress() : 0; }

/*
 * Replays a group edit made in a group pop-up with its own steps instead of runBaseSteps. Each
 * undo or redo copies the stored states back, reselects the devices in the loop, zone and group
 * views, then reopens a pop-up of the edited kind and marks in its grids the first group that
 * differs. The pop-up goes under its group button when the loop grid tab is current or the edit
 * came from a button; otherwise it goes at the row of the device named by shownDeviceLoop and
 * shownDeviceAddress in the loop list. On the group page the group list shows the first device's
 * changed group, and all group pop-ups close when it reports none gained.
 */
#include "commands/command_changedevicesgroups.h"

#include "commands/undoviewcontext.h"
#include "commands/undoviewsteps.h"
#include "commands/windowglobals.h"
#include "model/device.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWidget>

namespace {

constexpr int popupBelowRow = 30; // pixels from the device row's top to the pop-up
// The loop-list column whose left edge the pop-up starts at.
constexpr int popupColumn = UndoLoopListTarget::GroupsColumn;

} // namespace

using UndoViewSteps::closePopups;
using UndoViewSteps::refreshDeviceList;

command_changeDevicesGroups::command_changeDevicesGroups(int count, Device** oldDevices,
    Device** newDevices, UndoViewContext* viewSet, int groupState, bool buttonOrigin)
    : command(count, oldDevices, newDevices, viewSet)
    , groupState(groupState)
    , buttonOrigin(buttonOrigin)
{
    // The base class's closeGroupPopups then does nothing; run closes the pop-ups itself only in
    // the case described above.
    keepPopups = true;
    const QString prefix = QStringLiteral("Grp : ");
    // Example: several devices at addresses 4 to 11 give "Grp : Devices groups at 5...12"; with no
    // device no text is set.
    if (deviceCount() == 1) {
        setText(shortText(prefix, *liveDevice(0)));
    } else if (deviceCount() > 1) {
        setText(prefix + "Devices groups at " + QString::number(firstAddress() + 1) + "..."
            + QString::number(lastAddress() + 1));
    }
}

void command_changeDevicesGroups::undo()
{
    if (isObsolete())
        return;
    // run replaces runBaseSteps and finishSteps, so a subclass's finishSteps would not run here.
    run(Direction::Undo);
    followShownDeviceView();
}

void command_changeDevicesGroups::redo()
{
    if (isObsolete())
        return;
    run(Direction::Redo);
    followShownDeviceView();
}

void command_changeDevicesGroups::run(Direction direction)
{
    // The rows are computed once and reused for the zone list and the group device lists.
    const QVector<int> rows = deviceRows();
    {
        // The property panel shows the outcome of the loop views' refresh once, at its end: the
        // device whose groups the pop-up shows again.
        InfoPageHold hold(viewSet->infoPanel());
        restoreNavigation();

        // The loop grid is reset, but the loop list only loses its selection.
        if (auto* v = viewSet->tbl_loop1())
            v->resetView();
        if (auto* v = viewSet->lst_loop1())
            v->clearViewSelection();
        if (auto* v = viewSet->lst_zoneDevices())
            v->resetView();
        if (auto* v = viewSet->lst_zoneMap())
            v->resetView();

        selectZoneOfFirstDevice();

        QVector<int> addresses;
        for (int i = 0; i < deviceCount(); ++i) {
            copyBack(i, direction);
            addresses << liveDevice(i)->getAddress();
        }
        // Each view selects all the devices in one step.
        if (auto* v = viewSet->tbl_loop1())
            v->selectRestoredCells(addresses);
        if (auto* v = viewSet->lst_loop1())
            v->selectRestoredCells(addresses);
        if (auto* v = viewSet->lst_zoneDevices())
            v->selectDeviceRows(rows);

        refreshLoopViews();
    }
    // Focus moves after the hold has ended.
    focusLoopView();

    UndoDeviceListTarget* inputs = viewSet->lst_groupInputAllDevices();
    UndoDeviceListTarget* outputs = viewSet->lst_groupOutputAllDevices();
    // These four views start empty, and selectInDeviceLists then adds the devices to the table and
    // both group lists.
    UndoViewSteps::resetViews(
        { viewSet->tbl_allDevices(), viewSet->lst_groupsAll(), inputs, outputs });
    selectInDeviceLists({ inputs, outputs });

    const QTabWidget* tabs = viewSet->tab_tableList();
    // A button origin sends the pop-up under the button even when the loop list tab is current.
    if ((tabs && tabs->currentIndex() == UndoViewContext::LoopGridTab) || buttonOrigin) {
        showGroupPopupAtButton();
    } else {
        // The loop list scrolls to the right before the pop-up is placed from the groups column's
        // position.
        if (auto* list = viewSet->lst_loop1())
            list->scrollToRight();
        showGroupPopupAtDevice();
    }

    // The grids mark the first group in which the restored state of the device they show differs
    // from the other one.
    const int marked = shownEntry();
    const Device* live = liveDevice(marked);
    // Undo compares the restored old state with the snapshot; redo compares the restored snapshot
    // with the old copy.
    const Device* other = direction == Direction::Undo ? snapshotDevice(marked) : oldDevice(marked);
    if (auto* popup = viewSet->inputGroupsPopup())
        popup->selectChangedGroup(live->getInputGroups(), other->getInputGroups());
    if (auto* popup = viewSet->outputGroupsPopup())
        popup->selectChangedGroup(live->getOutputGroups(), other->getOutputGroups());

    UndoNavigationTarget* navigation = viewSet->wig_navigation();
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    // The group list steps run only while the navigation is on the groups tab.
    if (!navigation || navigation->get_index() != UndoNavigationTarget::GroupsTab || !groupList)
        return;
    const Device* after = snapshotDevice(0);
    const Device* before = oldDevice(0);
    // When a group was gained, the devices are selected in both group lists, which are refreshed;
    // otherwise every group pop-up is closed, including the one just opened.
    const bool gained = groupList->showChangedGroup(after->getInputGroups(),
        before->getInputGroups(), after->getOutputGroups(), before->getOutputGroups());
    if (gained) {
        for (UndoDeviceListTarget* list : { inputs, outputs }) {
            if (list)
                list->selectDeviceRows(rows);
        }
        refreshDeviceList(inputs);
        refreshDeviceList(outputs);
    } else {
        UndoViewSteps::closeAllGroupPopups(*viewSet);
    }
    groupList->scrollToSelections();
}

int command_changeDevicesGroups::shownEntry() const
{
    // Example: with the shown device at loop 0, address 12 being the third entry, it returns 2;
    // with no match it returns 0.
    for (int i = 0; i < deviceCount(); ++i) {
        const Device* device = liveDevice(i);
        if (device->getLoop() == shownDeviceLoop && device->getAddress() == shownDeviceAddress)
            return i;
    }
    return 0;
}

void command_changeDevicesGroups::showGroupPopupAtButton()
{
    // The scroll position is restored even when no pop-up opens below.
    if (QScrollArea* area = viewSet->scrollArea())
        area->verticalScrollBar()->setValue(m_scrollValue);

    QWidget* button = nullptr;
    UndoGroupPopupTarget* popup = nullptr;
    // Both-groups edits also use a one-grid pop-up here. A groupState outside the four values
    // leaves button null and returns.
    if (groupState == InputGrid || groupState == BothInputGrid) {
        closePopups({ viewSet->inputGroupsClickedPopup(), viewSet->outputGroupsPopup(),
            viewSet->outputGroupsClickedPopup() });
        button = viewSet->btn_deviceInputGroup();
        popup = viewSet->inputGroupsPopup();
    } else if (groupState == OutputGrid || groupState == BothOutputGrid) {
        closePopups({ viewSet->outputGroupsClickedPopup(), viewSet->inputGroupsPopup(),
            viewSet->inputGroupsClickedPopup() });
        button = viewSet->btn_deviceOutputGroup();
        popup = viewSet->outputGroupsPopup();
    }
    if (!button || !popup)
        return;

    // The popup's tablesWidth is used both to place it under the button and to keep it on screen.
    const int w = popup->tablesWidth();
    const QPoint place = UndoViewSteps::groupPopupUnderButton(button, w);
    popup->keepOnScreen(place.x(), place.y(), w, popup->popupHeight());
    // The grid shows the device the panel shows, before its checked cells are selected.
    popup->setLoopAddr(shownDeviceLoop, shownDeviceAddress);
    popup->showTables();
}

void command_changeDevicesGroups::showGroupPopupAtDevice()
{
    UndoGroupPopupTarget* popup = nullptr;
    int width = 0;
    // An unknown groupState returns before any pop-up is closed.
    switch (groupState) {
    case InputGrid:
        closePopups({ viewSet->inputGroupsPopup(), viewSet->outputGroupsPopup(),
            viewSet->outputGroupsClickedPopup(), viewSet->bothGroupsClickedPopup() });
        popup = viewSet->inputGroupsClickedPopup();
        // One-grid pop-ups are sized by popupWidth, the both-groups pop-up by tablesWidth.
        width = popup ? popup->popupWidth() : 0;
        break;
    case OutputGrid:
        closePopups({ viewSet->outputGroupsPopup(), viewSet->inputGroupsPopup(),
            viewSet->inputGroupsClickedPopup(), viewSet->bothGroupsClickedPopup() });
        popup = viewSet->outputGroupsClickedPopup();
        width = popup ? popup->popupWidth() : 0;
        break;
    case BothInputGrid:
    case BothOutputGrid:
        closePopups({ viewSet->inputGroupsPopup(), viewSet->outputGroupsPopup(),
            viewSet->inputGroupsClickedPopup(), viewSet->outputGroupsClickedPopup() });
        popup = viewSet->bothGroupsClickedPopup();
        width = popup ? popup->tablesWidth() : 0;
        break;
    default:
        return;
    }
    const UndoLoopListTarget* list = viewSet->lst_loop1();
    if (!popup || !list)
        return;

    // At the row of the device the panel shows, whose groups the grids show.
    const QPoint corner = list->screenTopLeft();
    // Example: list corner at (100, 200), column x 350 and row y 60 give (450, 290) with the
    // 30-pixel drop; the address serves as the row index.
    const int x = corner.x() + list->columnViewportX(popupColumn);
    const int y = corner.y() + list->rowViewportY(shownDeviceAddress) + popupBelowRow;
    popup->keepOnScreen(x, y, width, popup->popupHeight());
    popup->setLoopAddr(shownDeviceLoop, shownDeviceAddress);
    popup->showWithLabels();
}

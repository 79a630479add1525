#include "commands/command_changedevicesgroups.h"

#include "commands/undoviewcontext.h"
#include "commands/undoviewsteps.h"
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
    keepPopups = true;
    const QString prefix = QStringLiteral("Grp : ");
    if (deviceCount() == 1) {
        setText(shortText(prefix, *liveDevice(0)));
    } else if (deviceCount() > 1) {
        setText(prefix + "Devices groups at " + QString::number(firstAddress() + 1) + "..."
            + QString::number(lastAddress() + 1));
    }
}

void command_changeDevicesGroups::undo()
{
    if (!isObsolete())
        run(Direction::Undo);
}

void command_changeDevicesGroups::redo()
{
    if (!isObsolete())
        run(Direction::Redo);
}

void command_changeDevicesGroups::run(Direction direction)
{
    restoreNavigation();

    if (auto* v = viewSet->tbl_loop1())
        v->resetView();
    if (auto* v = viewSet->lst_loop1())
        v->clearViewSelection();
    if (auto* v = viewSet->lst_zoneDevices())
        v->resetView();
    if (auto* v = viewSet->lst_zoneMap())
        v->resetView();

    selectZoneOfFirstDevice();

    for (int i = 0; i < deviceCount(); ++i) {
        copyBack(i, direction);
        const Device* device = liveDevice(i);
        if (auto* v = viewSet->tbl_loop1())
            v->undoRedoCells(device->getAddress());
        if (auto* v = viewSet->lst_loop1())
            v->undoRedoCells(device->getAddress());
        if (auto* v = viewSet->lst_zoneDevices())
            v->selectDevice(device->getLoop(), device->getAddress());
    }

    refreshLoopViews();
    focusLoopView();

    UndoDeviceListTarget* inputs = viewSet->lst_groupInputAllDevices();
    UndoDeviceListTarget* outputs = viewSet->lst_groupOutputAllDevices();
    UndoViewSteps::resetViews(
        { viewSet->tbl_allDevices(), viewSet->lst_groupsAll(), inputs, outputs });
    selectInDeviceLists({ inputs, outputs });

    const QTabWidget* tabs = viewSet->tab_tableList();
    if ((tabs && tabs->currentIndex() == UndoViewContext::LoopGridTab) || buttonOrigin) {
        showGroupPopupAtButton();
    } else {
        if (auto* list = viewSet->lst_loop1())
            list->scrollToRight();
        showGroupPopupAtDevice();
    }

    // The grids mark the first group in which the restored state differs from the other one.
    const Device* live = liveDevice(0);
    const Device* other = direction == Direction::Undo ? snapshotDevice(0) : oldDevice(0);
    if (auto* popup = viewSet->inputGroupsPopup())
        popup->selectChangedGroup(live->getInputGroups(), other->getInputGroups());
    if (auto* popup = viewSet->outputGroupsPopup())
        popup->selectChangedGroup(live->getOutputGroups(), other->getOutputGroups());

    UndoNavigationTarget* navigation = viewSet->wig_navigation();
    UndoGroupListTarget* groupList = viewSet->lst_groupsAll();
    if (!navigation || navigation->get_index() != UndoNavigationTarget::GroupsTab || !groupList)
        return;
    const Device* after = snapshotDevice(0);
    const Device* before = oldDevice(0);
    const bool gained = groupList->showChangedGroup(after->getInputGroups(),
        before->getInputGroups(), after->getOutputGroups(), before->getOutputGroups());
    if (gained) {
        for (int i = 0; i < deviceCount(); ++i) {
            const Device* device = liveDevice(i);
            if (inputs)
                inputs->selectDevice(device->getLoop(), device->getAddress());
            if (outputs)
                outputs->selectDevice(device->getLoop(), device->getAddress());
        }
        refreshDeviceList(inputs);
        refreshDeviceList(outputs);
    } else {
        UndoViewSteps::closeAllGroupPopups(*viewSet);
    }
    groupList->scrollToSelections();
}

void command_changeDevicesGroups::showGroupPopupAtButton()
{
    if (QScrollArea* area = viewSet->scrollArea())
        area->verticalScrollBar()->setValue(m_scrollValue);

    QWidget* button = nullptr;
    UndoGroupPopupTarget* popup = nullptr;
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

    const int w = popup->tablesWidth();
    const QPoint place = UndoViewSteps::groupPopupUnderButton(button, w);
    popup->keepOnScreen(place.x(), place.y(), w, popup->popupHeight());
    popup->showTables();
    popup->setLoopAddr(liveDevice(0)->getLoop(), liveDevice(0)->getAddress());
}

void command_changeDevicesGroups::showGroupPopupAtDevice()
{
    UndoGroupPopupTarget* popup = nullptr;
    int width = 0;
    switch (groupState) {
    case InputGrid:
        closePopups({ viewSet->inputGroupsPopup(), viewSet->outputGroupsPopup(),
            viewSet->outputGroupsClickedPopup(), viewSet->bothGroupsClickedPopup() });
        popup = viewSet->inputGroupsClickedPopup();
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

    const QPoint corner = list->screenTopLeft();
    const int x = corner.x() + list->columnViewportX(popupColumn);
    const int y = corner.y() + list->rowViewportY(liveDevice(0)->getAddress()) + popupBelowRow;
    popup->keepOnScreen(x, y, width, popup->popupHeight());
    popup->showWithLabels();
    popup->setLoopAddr(liveDevice(0)->getLoop(), liveDevice(0)->getAddress());
}

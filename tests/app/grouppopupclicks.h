// Clicks at a grid of a device groups pop-up as the engineer gives them: on a cell's check box (a
// tick or an untick), on a cell beside its check box (the cell chosen for the menu, with Ctrl
// added to the others), and the menu's "Enable" or "Disable" chosen at a chosen cell; and the
// cells the grid shows ticked; the input groups pop-up of the device panel's button opened. Group g
// (from 0) is cell (g / 8, g % 8). Header only.
#pragma once

#include "model/dimensions.h"
#include "tests/common/checkindicatorprobe.h"
#include "views/customdelegatedevicegroup.h"
#include "views/customtablegroupsview.h"
#include "views/diaglogdevicegroups.h"

#include <QAction>
#include <QApplication>
#include <QBitArray>
#include <QMenu>
#include <QPushButton>
#include <QTest>

inline QModelIndex groupCell(const customTableGroupsView* grid, int group)
{
    return grid->model()->index(group / 8, group % 8);
}

// A click on the cell's check box: the group ticked or unticked.
inline void clickGroupCheck(customTableGroupsView* grid, int group)
{
    QTRY_VERIFY(grid->isVisible());
    const CheckIndicatorProbe<customDelegateDeviceGroup> probe;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        probe.checkRect(grid, groupCell(grid, group)).center());
}

// A click on the cell away from its check box (near its bottom right corner): the cell chosen,
// nothing ticked.
inline void clickGroupCell(
    customTableGroupsView* grid, int group, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QTRY_VERIFY(grid->isVisible());
    const QRect cell = grid->visualRect(groupCell(grid, group));
    const CheckIndicatorProbe<customDelegateDeviceGroup> probe;
    const QPoint at = cell.bottomRight() - QPoint(3, 3);
    QVERIFY(!probe.checkRect(grid, groupCell(grid, group)).contains(at));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, at);
}

// The grid's menu opened with a right click on a chosen cell, and its entry text clicked.
inline void chooseFromGroupMenu(customTableGroupsView* grid, int atGroup, const QString& text)
{
    const QRect cell = grid->visualRect(groupCell(grid, atGroup));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.bottomRight() - QPoint(3, 3));
    QMenu* menu = grid->contextMenu();
    QTRY_VERIFY(menu->isVisible());
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            entry = action;
    }
    QVERIFY(entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QTRY_VERIFY(!menu->isVisible());
}

// The groups the grid shows ticked.
inline QBitArray tickedGroups(const customTableGroupsView* grid)
{
    QBitArray ticked(Dimensions::GroupCount);
    for (int group = 0; group < Dimensions::GroupCount; ++group) {
        if (groupCell(grid, group).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ticked.setBit(group);
    }
    return ticked;
}

// The input groups pop-up opened with a click on the device panel's button; its grid, null when
// it did not open.
inline customTableGroupsView* openInputGroupsOfButton(
    QPushButton* button, DiaglogDeviceGroups* popup)
{
    [&] {
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());
        QTRY_VERIFY(popup->inputGrid()->isVisible());
    }();
    return QTest::currentTestFailed() ? nullptr : popup->inputGrid();
}

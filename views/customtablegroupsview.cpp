/*
 * Lays out and drives the group grid of the pop-up on top of customTableGroupsModel. The
 * constructor sets the selection mode, hides the headers and grid lines and sets the row height;
 * fitToContents then fixes the widget at the grid's size. The selection helpers mark cells from
 * the model's check state or from the bit that differs between two sets. The Enable and Disable
 * actions turn the selected cells into one proposeGroups call, and keys are routed back to the
 * main window.
 */
#include "views/customtablegroupsview.h"

#include "model/dimensions.h"
#include "views/columnwidths.h"
#include "views/customtablegroupsmodel.h"

#include <QAction>
#include <QBitArray>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace {
constexpr int Side = 8;
// Pixels added once to each dimension for the view's frame.
constexpr int Frame = 2;
using Dimensions::GroupCount;
static_assert(Side * Side == GroupCount, "the grid shows every group once");
} // namespace

customTableGroupsView::customTableGroupsView(QWidget* parent, QWidget* mainWindow)
    : QTableView(parent)
    , menu(new QMenu(this))
    , enable(new QAction(QStringLiteral("Enable"), this))
    , disable(new QAction(QStringLiteral("Disable"), this))
    , mainWindow(mainWindow)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(rowHeight);
    setShowGrid(false);
    ColumnWidths::keep(this, ColumnWidths::View::GroupGrid);
    connect(enable, &QAction::triggered, this, &customTableGroupsView::enableCell);
    connect(disable, &QAction::triggered, this, &customTableGroupsView::disableCell);
}

QSize customTableGroupsView::fitToContents()
{
    // A hidden header takes no room.
    const int headerWidth = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    const int headerHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    // Every column is taken as wide as column 0 and every row as tall as row 0. With 37 by 40 and
    // both headers hidden this gives 8 x 37 + 2 = 298 by 8 x 40 + 2 = 322.
    const QSize size(headerWidth + Side * QTableView::columnWidth(0) + Frame,
        headerHeight + Side * QTableView::rowHeight(0) + Frame);
    setFixedSize(size);
    return size;
}

void customTableGroupsView::selectCheckedCells()
{
    // The view is shown and focused even when it has no model, because this comes before the early
    // return.
    show();
    setFocus(Qt::OtherFocusReason);
    clearSelection();
    if (!model() || !selectionModel())
        return;
    for (int row = 0; row < Side; ++row) {
        for (int column = 0; column < Side; ++column) {
            const QModelIndex cell = model()->index(row, column);
            // Membership is read through the model's check-state role, so the selection matches
            // what the cells show.
            if (cell.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                selectionModel()->select(cell, QItemSelectionModel::Select);
        }
    }
}

void customTableGroupsView::selectChangedGroup(const QBitArray& a, const QBitArray& b)
{
    // Stays 0 when no bit differs, which selects the top-left cell.
    int changed = 0;
    for (int g = 0; g < GroupCount; ++g) {
        // A bit beyond an array's end counts as clear, so sets of unequal length can be compared.
        if ((g < a.size() && a.testBit(g)) != (g < b.size() && b.testBit(g))) {
            changed = g;
            break;
        }
    }
    clearSelection();
    if (model() && selectionModel())
        selectionModel()->select(
            model()->index(changed / Side, changed % Side), QItemSelectionModel::Select);
}

void customTableGroupsView::enableCell() { setSelectedCells(true); }

void customTableGroupsView::disableCell() { setSelectedCells(false); }

void customTableGroupsView::setSelectedCells(bool on)
{
    auto* groups = qobject_cast<customTableGroupsModel*>(model());
    if (!groups || !selectionModel())
        return;
    // Every cell chosen in one proposal: one edit of every device it goes to.
    QBitArray chosen(GroupCount);
    for (const QModelIndex& cell : selectionModel()->selectedIndexes())
        chosen.setBit(cell.row() * Side + cell.column());
    // An empty selection proposes nothing; the reset below still runs and repaints every cell from
    // the device.
    if (chosen.count(true) > 0)
        groups->proposeGroups(chosen, on);
    reset();
}

void customTableGroupsView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    menu->addAction(enable);
    menu->addAction(disable);
    menu->popup(event->globalPos());
}

void customTableGroupsView::keyPressEvent(QKeyEvent* event)
{
    // Focus goes to the main window's top-level widget. With no main window the keys still act,
    // but the focus stays here.
    QWidget* window = mainWindow ? mainWindow->window() : nullptr;
    switch (event->key()) {
    case Qt::Key_Y:
    case Qt::Key_Z:
        if (window)
            window->setFocus(Qt::OtherFocusReason);
        // The signal is sent after the focus has moved, so the receiver handles undo or redo with
        // the main window focused.
        emit undoRedoKeys(event);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (window)
            window->setFocus(Qt::OtherFocusReason);
        break;
    default:
        // Ignored keys go on to the parent widget.
        event->ignore();
        break;
    }
}

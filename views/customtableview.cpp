/*
 * Drives the loop grid: layout, clipboard actions, mouse selection, keys and catalogue drag and
 * drop, with most of the work done in LoopViewBase. The mouse handlers publish the view's
 * selection model in sharedSelectionModel and run the selection routine when a press or the cursor
 * lands on a new cell. The drag handlers keep the model's drag-hover cell and the focus in step
 * with the cursor. lastHoverCell remembers the hover cell, so the hover is set again only when the
 * cursor changes cell.
 */
#include "views/customtableview.h"

#include "commands/windowglobals.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

customTableView::customTableView(QWidget* parent)
    : LoopViewBase(Kind::Grid, parent)
{
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    // Cells are never edited in place; changes come through the menu, the keys and drops.
    setEditTriggers(NoEditTriggers);
    setAcceptDrops(true);
    setDragDropMode(DropOnly);
    setIconSize(QSize(50, 42));
    horizontalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(76);
    // Fixed sections leave their widths to updateGeometries.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(86);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The four entries of menuActions are taken as copy, cut, paste and delete, in that order.
    connect(menuActions[0], &QAction::triggered, this, &customTableView::copyCell);
    connect(menuActions[1], &QAction::triggered, this, &customTableView::cutCell);
    connect(menuActions[2], &QAction::triggered, this, &customTableView::pasteCell);
    connect(menuActions[3], &QAction::triggered, this, &customTableView::deleteCell);
}

void customTableView::updateGeometries()
{
    QHeaderView* header = horizontalHeader();
    const int columns = header->count();
    if (columns > 0) {
        // Example: a viewport 765 pixels wide over 10 columns gives 76 each and leaves 5 pixels at
        // the right. A narrow viewport stops at the header's minimum section size.
        const int width = qMax(header->minimumSectionSize(), viewport()->width() / columns);
        // Each size is set only where it differs, so a call that finds the widths already right
        // changes nothing.
        if (header->defaultSectionSize() != width)
            header->setDefaultSectionSize(width);
        for (int column = 0; column < columns; ++column) {
            if (header->sectionSize(column) != width)
                header->resizeSection(column, width);
        }
    }
    LoopViewBase::updateGeometries();
}

void customTableView::copyCell() { copySelection(); }

void customTableView::pasteCell() { pasteSelection(); }

void customTableView::deleteCell() { deleteSelection(); }

void customTableView::cutCell()
{
    // Copying comes first so the devices are taken before their cells are cleared.
    copySelection();
    deleteSelection();
}

void customTableView::undoRedoCells(int address) { addRestoredAddresses({ address }); }

void customTableView::selectRestoredCells(const QVector<int>& addresses)
{
    addRestoredAddresses(addresses);
}

void customTableView::selectionRoutine() { runSelectionRoutine(); }

void customTableView::scrollToSelections() { scrollToSelectedEnds(-1); }

void customTableView::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection already holds the clicked cell when it is
    // shared and the routine runs.
    QTableView::mousePressEvent(event);
    sharedSelectionModel = selectionModel();
    if (event->button() == Qt::RightButton)
        openContextMenu(event->globalPos());
    notePress(event->pos());
    runSelectionRoutine();
}

void customTableView::mouseReleaseEvent(QMouseEvent* event)
{
    // The release point is sent before the base handler sees the release.
    emitReleasePoint(event->pos(), event->button());
    QTableView::mouseReleaseEvent(event);
    afterRelease();
}

void customTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // The routine runs only when the cursor enters a valid cell other than the last one, not on
    // every movement within a cell.
    if (!index.isValid() || index == lastPressIndex)
        return;
    sharedSelectionModel = selectionModel();
    runSelectionRoutine();
    lastPressIndex = index;
}

void customTableView::keyPressEvent(QKeyEvent* event)
{
    keyPressWithPanel(event);
    // keyPressWithPanel sees every key; the edit keys act only when something is selected.
    if (selectionModel() && selectionModel()->hasSelection())
        handleEditKeys(event);
}

void customTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!selectionModel())
        return; // no model yet
    const QModelIndex index = indexAt(event->pos());
    // A selection of one cell or none is replaced by the cell under the cursor; a larger selection
    // is kept.
    if (selectionModel()->selectedIndexes().size() <= 1) {
        clearSelection();
        selectionModel()->select(index, QItemSelectionModel::Select);
    }
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    setDragHover(index);
    lastHoverCell = QPoint(index.row(), index.column());
    lastPressIndex = index;
}

void customTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!selectionModel())
        return; // no model yet
    event->acceptProposedAction();
    const QModelIndex index = indexAt(event->pos());
    // Outside every cell the index is invalid, and the cell reads (-1, -1).
    const QPoint cell(index.row(), index.column());
    if (cell != lastHoverCell) {
        setDragHover(index);
        lastHoverCell = cell;
    }
    // With one cell selected, the selection follows the cursor. Otherwise the view keeps the focus
    // only while the cursor is over a selected cell.
    if (selectionModel()->selectedIndexes().size() == 1) {
        setFocus(Qt::OtherFocusReason);
        clearSelection();
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else if (selectionModel()->isSelected(index)) {
        setFocus(Qt::OtherFocusReason);
    } else {
        clearFocus();
    }
}

void customTableView::dragLeaveEvent(QDragLeaveEvent*)
{
    if (!selectionModel())
        return;
    clearFocus();
    // A single-cell selection is cleared; a larger one stays.
    if (selectionModel()->selectedIndexes().size() == 1)
        clearSelection();
    clearDragHover();
    // The next drag marks its first cell again, wherever this one left.
    lastHoverCell = QPoint(-1, -1);
}

void customTableView::dropEvent(QDropEvent* event)
{
    handleDrop(event);
    // Reset after every drop, including a stamp-mode drop that had no drag before it.
    lastHoverCell = QPoint(-1, -1);
}

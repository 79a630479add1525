/*
 * The loop list's view: a row-selecting table whose mouse, key and drag events feed shared
 * selection, editing and drop handling, and which the undo commands drive to select restored
 * addresses. Presses and moves record the pointer's row and rerun the selection routine only when
 * that row changes. During a drag a selection of one row follows the pointer, while a larger one
 * is kept and only focus shows whether the pointer is over it. lastHoverRow is set back to -1 on
 * leave and on drop, so the next drag reports its first row again.
 */
#include "views/customlisttableview.h"

#include "commands/windowglobals.h"
#include "views/viewslog.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

customListTableView::customListTableView(QWidget* parent)
    : LoopViewBase(Kind::List, parent)
{
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    setShowGrid(false);
    setAcceptDrops(true);
    setIconSize(QSize(30, 30));
    // Narrow columns (the address is 30 pixels wide) must not be widened to the style's minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setDefaultSectionSize(30);
    setEditTriggers(DoubleClicked | AnyKeyPressed);

    // The menu actions 0 to 3 are wired, in that order, to copy, cut, paste and delete.
    connect(menuActions[0], &QAction::triggered, this, &customListTableView::copyVCell);
    connect(menuActions[1], &QAction::triggered, this, &customListTableView::cutVCell);
    connect(menuActions[2], &QAction::triggered, this, &customListTableView::pasteVCell);
    connect(menuActions[3], &QAction::triggered, this, &customListTableView::deleteVCell);
}

void customListTableView::copyVCell() { copySelection(); }

void customListTableView::pasteVCell() { pasteSelection(); }

void customListTableView::deleteVCell() { deleteSelection(); }

void customListTableView::cutVCell()
{
    copySelection();
    deleteSelection();
}

void customListTableView::undoRedoCells(int address) { addRestoredAddresses({ address }); }

void customListTableView::selectRestoredCells(const QVector<int>& addresses)
{
    addRestoredAddresses(addresses);
}

void customListTableView::selectionRoutine() { runSelectionRoutine(); }

void customListTableView::scrollToSelections() { scrollToSelectedEnds(-1); }

void customListTableView::scrollToRight() { scrollToSelectedEnds(LastColumn); }

void customListTableView::mousePressEvent(QMouseEvent* event)
{
    // The selection model is stored before the base press changes the selection.
    sharedSelectionModel = selectionModel();
    QTableView::mousePressEvent(event);
    // The menu opens after the base press, so it opens over the selection that press made.
    if (event->button() == Qt::RightButton)
        openContextMenu(event->globalPos());
    notePress(event->pos());
    // The pressed row becomes the last move row, so moves within it do not rerun the routine.
    lastMoveRow = lastPressIndex.row();
    runSelectionRoutine();
}

void customListTableView::mouseReleaseEvent(QMouseEvent* event)
{
    emitReleasePoint(event->pos(), event->button());
    QTableView::mouseReleaseEvent(event);
    afterRelease();
}

void customListTableView::mouseDoubleClickEvent(QMouseEvent*)
{
    // No double-click editing and no double-click signal: a name is edited by typing on it.
}

void customListTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    // rowAt gives -1 below the last row, so leaving the rows counts as one change of row.
    const int row = rowAt(event->pos().y());
    if (row == lastMoveRow)
        return;
    sharedSelectionModel = selectionModel();
    runSelectionRoutine();
    lastMoveRow = row;
}

void customListTableView::keyPressEvent(QKeyEvent* event)
{
    // The panel sees every key; the edit keys are tried only while rows are selected.
    keyPressWithPanel(event);
    if (!selectionModel() || !selectionModel()->hasSelection())
        return;
    if (handleEditKeys(event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        qCDebug(lcViews) << "enter keyed";
}

void customListTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!selectionModel())
        return; // no model yet
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    // The index under the pointer may be invalid when the drag enters over empty space.
    lastPressIndex = indexAt(event->pos());
}

void customListTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!selectionModel())
        return; // no model yet
    event->acceptProposedAction();
    const QModelIndex index = indexAt(event->pos());
    // The hover row is reported only when the pointer crosses into another row.
    if (index.row() != lastHoverRow) {
        setDragHover(index);
        lastHoverRow = index.row();
    }
    // At most 9 indexes is one row, which follows the pointer; two rows selected (18 indexes) stay
    // selected.
    if (selectionModel()->selectedIndexes().size() <= singleRowIndexes) {
        setFocus(Qt::OtherFocusReason);
        clearSelection();
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (index.isValid() && selectionModel()->isRowSelected(index.row(), QModelIndex())) {
        setFocus(Qt::OtherFocusReason);
    } else {
        clearFocus();
    }
}

void customListTableView::dragLeaveEvent(QDragLeaveEvent*)
{
    if (!selectionModel())
        return;
    clearFocus();
    clearDragHover();
    // Only a selection that followed the drag is cleared; a selection of several rows stays.
    if (selectionModel()->selectedIndexes().size() <= singleRowIndexes)
        clearSelection();
    lastHoverRow = -1;
}

void customListTableView::dropEvent(QDropEvent* event)
{
    handleDrop(event);
    lastHoverRow = -1;
}

/*
 * Selection steps on item views: single rows, rows grouped into contiguous runs, a viewport range
 * limited to the rows shown, scrolling to the selection's ends, and moving or reading the current
 * row. Rows are first reduced to sorted runs so that each run is selected as one range. Each step
 * returns early without a model or selection model, and the steps that add rows pass all of them
 * to the selection model in one call.
 */
#include "views/tableselection.h"

#include <QHeaderView>
#include <QRect>
#include <QTableView>

#include <algorithm>

namespace TableSelection {

void addRow(QAbstractItemView* view, int row)
{
    if (!view->model() || !view->selectionModel() || row < 0 || row >= view->model()->rowCount())
        return;
    view->selectionModel()->select(
        view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QVector<QPair<int, int>> runs(const QVector<int>& values, const std::function<bool(int)>& keep,
    const std::function<bool(int, int)>& sameRun)
{
    QVector<QPair<int, int>> found;
    bool open = false;
    for (int value : values) {
        if (!keep(value)) {
            open = false;
            continue;
        }
        // open guards last() on an empty list. For values 3, 4, 5, 7, 8 with everything kept, the
        // runs are {3,5} and {7,8}. If keep refuses 4, then 3 and 5 become {3,3} and {5,5}.
        if (open && value == found.last().second + 1 && sameRun(found.last().first, value)) {
            found.last().second = value;
            continue;
        }
        found << qMakePair(value, value);
        open = true;
    }
    return found;
}

void addRows(QTableView* view, const QVector<int>& rows, bool hiddenToo)
{
    QAbstractItemModel* model = view->model();
    if (!model || !view->selectionModel())
        return;
    const int count = model->rowCount();
    QItemSelection selection;
    // Rows outside the model are always dropped; hidden rows are dropped unless hiddenToo.
    const auto taken = [view, count, hiddenToo](int row) {
        return row >= 0 && row < count && (hiddenToo || !view->isRowHidden(row));
    };
    for (const auto& [first, last] : runs(rows, taken, [](int, int) { return true; }))
        selection.select(model->index(first, 0), model->index(last, 0));
    if (!selection.isEmpty())
        view->selectionModel()->select(
            selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void selectShownRows(
    QTableView* view, const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    if (!model || !selection)
        return;
    const auto cellAt = [view](int x, int y) {
        const QModelIndex index = view->indexAt(QPoint(x, y));
        // A disabled cell counts as no cell, so the range is abandoned.
        return index.isValid() && (index.flags() & Qt::ItemIsEnabled) ? index : QModelIndex();
    };
    // The rect's corners may come in either order; min and max give the top-left and bottom-right
    // cells.
    const QModelIndex first
        = cellAt(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom()));
    const QModelIndex last
        = cellAt(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom()));
    if (!first.isValid() || !last.isValid())
        return;
    // The rows from one end to the other as the list shows them, top to bottom; a hidden row
    // ends a run of shown ones.
    const QHeaderView* header = view->verticalHeader();
    // Visual order, since the header may show rows in another order than the model's.
    const int top = std::min(header->visualIndex(first.row()), header->visualIndex(last.row()));
    const int bottom = std::max(header->visualIndex(first.row()), header->visualIndex(last.row()));
    QVector<int> rows;
    rows.reserve(bottom - top + 1);
    // These are logical rows in display order, so a moved header row breaks runs.
    for (int visual = top; visual <= bottom; ++visual)
        rows << header->logicalIndex(visual);
    const int left = std::min(first.column(), last.column());
    const int right = std::max(first.column(), last.column());
    QItemSelection shown;
    const auto isShown = [view](int row) { return !view->isRowHidden(row); };
    // Each run spans the columns between the two end cells.
    for (const auto& [from, to] : runs(rows, isShown, [](int, int) { return true; }))
        shown.select(model->index(from, left), model->index(to, right));
    // One select call, so observers see a single selection change carrying the caller's flags.
    selection->select(shown, command);
}

void scrollToEnds(QAbstractItemView* view)
{
    if (!view->selectionModel())
        return;
    const QModelIndexList indexes = view->selectionModel()->selectedIndexes();
    if (indexes.isEmpty())
        return;
    // The first index is scrolled to last, so it is the one left visible when both cannot be.
    view->scrollTo(indexes.last());
    view->scrollTo(indexes.first());
}

int rowMovedBy(QAbstractItemView* view, const std::function<void()>& handle)
{
    // With no current row before, any valid current index afterwards counts as a move.
    const int before = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    handle();
    const QModelIndex after = view->currentIndex();
    // From row 4: staying on 4 gives -1, and moving to 5 gives 5.
    return after.isValid() && after.row() != before ? after.row() : -1;
}

QModelIndex makeRowCurrent(QAbstractItemView* view, int row)
{
    if (!view->model() || !view->selectionModel() || row < 0 || row >= view->model()->rowCount())
        return QModelIndex();
    const QModelIndex index = view->model()->index(row, 0);
    // NoUpdate moves only the current index and leaves the selection untouched.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return index;
}

} // namespace TableSelection

#include "views/tableselection.h"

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
    const auto taken = [view, count, hiddenToo](int row) {
        return row >= 0 && row < count && (hiddenToo || !view->isRowHidden(row));
    };
    for (const auto& [first, last] : runs(rows, taken, [](int, int) { return true; }))
        selection.select(model->index(first, 0), model->index(last, 0));
    if (!selection.isEmpty())
        view->selectionModel()->select(
            selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void leaveOutHiddenRows(QTableView* view, const QRect& rect)
{
    QAbstractItemModel* model = view->model();
    if (!model || !view->selectionModel())
        return;
    const int first = view->rowAt(std::min(rect.top(), rect.bottom()));
    const int last = view->rowAt(std::max(rect.top(), rect.bottom()));
    if (first < 0 || last < 0)
        return;
    QVector<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    QItemSelection hidden;
    const auto isHidden = [view](int row) { return view->isRowHidden(row); };
    for (const auto& [from, to] : runs(rows, isHidden, [](int, int) { return true; }))
        hidden.select(model->index(from, 0), model->index(to, 0));
    if (!hidden.isEmpty())
        view->selectionModel()->select(
            hidden, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void scrollToEnds(QAbstractItemView* view)
{
    if (!view->selectionModel())
        return;
    const QModelIndexList indexes = view->selectionModel()->selectedIndexes();
    if (indexes.isEmpty())
        return;
    view->scrollTo(indexes.last());
    view->scrollTo(indexes.first());
}

int rowMovedBy(QAbstractItemView* view, const std::function<void()>& handle)
{
    const int before = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    handle();
    const QModelIndex after = view->currentIndex();
    return after.isValid() && after.row() != before ? after.row() : -1;
}

QModelIndex makeRowCurrent(QAbstractItemView* view, int row)
{
    if (!view->model() || !view->selectionModel() || row < 0 || row >= view->model()->rowCount())
        return QModelIndex();
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return index;
}

} // namespace TableSelection

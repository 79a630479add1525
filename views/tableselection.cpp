#include "views/tableselection.h"

#include <QAbstractItemView>

namespace TableSelection {

void addRow(QAbstractItemView* view, int row)
{
    if (!view->model() || !view->selectionModel() || row < 0 || row >= view->model()->rowCount())
        return;
    view->selectionModel()->select(
        view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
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

} // namespace TableSelection

#include "views/myproxyfiltermodel.h"

MyProxyFilterModel::MyProxyFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

Qt::ItemFlags MyProxyFilterModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QSortFilterProxyModel::flags(index);
    // A press on a heading that still shows devices selects nothing.
    if (index.isValid() && index.column() == 0 && hasChildren(index))
        result &= ~Qt::ItemIsSelectable;
    return result;
}

bool MyProxyFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    const bool noPattern
        = filterRegExp().pattern().isEmpty() && filterRegularExpression().pattern().isEmpty();
    if (noPattern || !sourceModel())
        return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
    const QModelIndex source = sourceModel()->index(source_row, filterKeyColumn(), source_parent);
    if (!source.isValid())
        return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
    // A heading stays while anything below it matches.
    const int children = sourceModel()->rowCount(source);
    for (int child = 0; child < children; ++child) {
        if (filterAcceptsRow(child, source))
            return true;
    }
    // The base test searches the display text for the pattern anywhere in it.
    return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}

#include "views/customlistgroupmodel.h"

customListGroupModel::customListGroupModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int customListGroupModel::rowCount(const QModelIndex&) const
{
    return 0;
}

int customListGroupModel::columnCount(const QModelIndex&) const
{
    return 3;
}

QVariant customListGroupModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

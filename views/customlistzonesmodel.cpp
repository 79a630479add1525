#include "views/customlistzonesmodel.h"

CustomListZonesModel::CustomListZonesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int CustomListZonesModel::rowCount(const QModelIndex&) const
{
    return 0;
}

int CustomListZonesModel::columnCount(const QModelIndex&) const
{
    return 3;
}

QVariant CustomListZonesModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

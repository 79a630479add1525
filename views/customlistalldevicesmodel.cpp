#include "views/customlistalldevicesmodel.h"

customListAllDevicesModel::customListAllDevicesModel(QObject* parent, int mode)
    : QAbstractTableModel(parent), m_mode(mode)
{
}

void customListAllDevicesModel::setSelectedGroup(int /*grp*/)
{
}

void customListAllDevicesModel::setSelectedZone(int /*zon*/)
{
}

int customListAllDevicesModel::rowCount(const QModelIndex&) const
{
    return 0;
}

int customListAllDevicesModel::columnCount(const QModelIndex&) const
{
    return 6;
}

QVariant customListAllDevicesModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

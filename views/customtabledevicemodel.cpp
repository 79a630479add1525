// Stand-in until the loop grid's model lands: the size of a full loop, no pictures.
#include "views/customtabledevicemodel.h"

customTableDeviceModel::customTableDeviceModel(QObject* parent, int loop)
    : QAbstractTableModel(parent)
    , m_loop(loop)
{
}

int customTableDeviceModel::rowCount(const QModelIndex&) const { return 24; }

int customTableDeviceModel::columnCount(const QModelIndex&) const { return columns; }

QVariant customTableDeviceModel::data(const QModelIndex&, int) const { return QVariant(); }

bool customTableDeviceModel::setData(const QModelIndex&, const QVariant&, int) { return false; }

QVariant customTableDeviceModel::headerData(int, Qt::Orientation, int) const { return QVariant(); }

Qt::ItemFlags customTableDeviceModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

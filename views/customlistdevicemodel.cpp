// Stand-in until the loop list's model lands: the size of a full loop, no texts.
#include "views/customlistdevicemodel.h"

customListDeviceModel::customListDeviceModel(QObject* parent, int loop)
    : QAbstractTableModel(parent)
    , m_loop(loop)
{
}

int customListDeviceModel::rowCount(const QModelIndex&) const { return 240; }

int customListDeviceModel::columnCount(const QModelIndex&) const { return columns; }

QVariant customListDeviceModel::data(const QModelIndex&, int) const { return QVariant(); }

bool customListDeviceModel::setData(const QModelIndex&, const QVariant&, int) { return false; }

QVariant customListDeviceModel::headerData(int, Qt::Orientation, int) const { return QVariant(); }

Qt::ItemFlags customListDeviceModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

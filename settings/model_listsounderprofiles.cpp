/*
 * Presents the sounder profiles as one row of profileCount columns, each cell showing a centred
 * "Profile n" caption.
 */
#include "settings/model_listsounderprofiles.h"

Model_ListSounderProfiles::Model_ListSounderProfiles(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The shape does not depend on the parent: the list has one row whatever asks.
int Model_ListSounderProfiles::rowCount(const QModelIndex&) const { return 1; }

int Model_ListSounderProfiles::columnCount(const QModelIndex&) const { return profileCount; }

QVariant Model_ListSounderProfiles::data(const QModelIndex& index, int role) const
{
    // An invalid index or any row other than 0 gives no data, whatever the role.
    if (!index.isValid() || index.row() != 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QStringLiteral("Profile ") + QString::number(index.column() + 1);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags Model_ListSounderProfiles::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only valid cells become selectable and checkable; the root index keeps the base flags. data
    // answers no CheckStateRole, so no check state is supplied.
    if (index.isValid())
        f |= Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return f;
}

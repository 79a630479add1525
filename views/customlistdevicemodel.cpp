/*
 * Presents one loop's addresses as table rows and reads each device's texts and picture from the
 * live record of `currentLoop` at every request. Only the row count and the drag-hover row are
 * kept. setData moves that hover row, and refreshRowCount chooses between a full repaint and a
 * reset.
 */
#include "views/customlistdevicemodel.h"

#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "views/devicepixmap.h"
#include "views/loopedit.h"

namespace {
using Column = UndoLoopListTarget::Column;
} // namespace

customListDeviceModel::customListDeviceModel(QObject* parent, int loop)
    : QAbstractTableModel(parent)
    , m_loop(loop)
    , m_rows(rowCount())
{
}

int customListDeviceModel::rowCount(const QModelIndex&) const
{
    // Rows are addresses 0 to the last address; the address column shows row + 1, so row 0 reads
    // "1".
    return LoopEdit::lastAddress(m_loop) + 1;
}

int customListDeviceModel::columnCount(const QModelIndex&) const { return columns; }

QVariant customListDeviceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    // Every valid index answers with the same hover row, whatever its column, before any device is
    // looked up, so empty addresses report it too.
    if (role == Qt::UserRole)
        return dragHoverRow;
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment side = column == Column::AddressColumn ? Qt::AlignRight : Qt::AlignLeft;
        return int(side | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::EditRole)
        return QVariant();
    const Device* device = deviceAt(unsigned(currentLoop), unsigned(index.row()));
    if (!device)
        return QVariant();

    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Column::AddressColumn:
            return QString::number(index.row() + 1);
        case Column::PartColumn:
            return device->getPart();
        // Past the part the painter reads the device itself: the texts of the zone name and the
        // zone columns are not what it shows there.
        case Column::NameColumn:
        case Column::ZoneColumn:
            return device->getName();
        case Column::ZoneNameColumn:
            return QString::number(device->getZone() + 1);
        default:
            return QString();
        }
    case Qt::DecorationRole:
        return column == Column::PartColumn ? QVariant(devicePixmap(device->getPixmap()))
                                            : QVariant();
    case Qt::EditRole:
        return column == Column::NameColumn ? QVariant(device->getName()) : QVariant();
    default:
        return QVariant();
    }
}

bool customListDeviceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.row() < 0 || index.column() < 0)
        return false;
    if (role == Qt::UserRole) {
        const int previous = dragHoverRow;
        dragHoverRow = value.toInt();
        // Both the row left and the row entered are repainted: hover 5 to 7 repaints rows 5 and 7,
        // and repaintRow skips -1.
        repaintRow(previous);
        repaintRow(dragHoverRow);
    }
    // Any other role stores nothing but still signals the cell, so the view fetches the device's
    // value again.
    if (index.isValid() && index.model() == this)
        emit dataChanged(index, index);
    return true;
}

void customListDeviceModel::clearDragHover()
{
    const int previous = dragHoverRow;
    dragHoverRow = -1;
    repaintRow(previous);
}

void customListDeviceModel::repaintRow(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columns - 1));
}

void customListDeviceModel::refreshRowCount()
{
    const int rows = rowCount();
    // With the same count the views keep their selection and current row while every cell is
    // fetched again.
    if (rows == m_rows) {
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
        return;
    }
    // A changed count resets the model and clears the hover row, which could point past the new
    // last row.
    beginResetModel();
    m_rows = rows;
    dragHoverRow = -1;
    endResetModel();
}

QVariant customListDeviceModel::headerData(int, Qt::Orientation, int) const
{
    return QStringLiteral("no");
}

Qt::ItemFlags customListDeviceModel::flags(const QModelIndex& index) const
{
    // The root accepts drops, so a drop on the empty area below the rows is offered to the model.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
}

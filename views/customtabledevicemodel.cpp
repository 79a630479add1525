/*
 * A grid model of the addresses of one loop, sized from that loop's last address, where each cell
 * shows its device's picture. It also carries the drag-hover cell: setData with UserRole moves it,
 * data with UserRole reports it, and repaintCell redraws the cells it leaves and enters.
 */
#include "views/customtabledevicemodel.h"

#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "views/devicepixmap.h"
#include "views/loopedit.h"

customTableDeviceModel::customTableDeviceModel(QObject* parent, int loop)
    : QAbstractTableModel(parent)
    , m_loop(loop)
    , m_rows(rowCount())
{
}

int customTableDeviceModel::rowCount(const QModelIndex&) const
{
    // The count of addresses is one more than the last address, since addresses start at 0.
    return rowsFor(LoopEdit::lastAddress(m_loop) + 1);
}

int customTableDeviceModel::columnCount(const QModelIndex&) const { return columns; }

Device* customTableDeviceModel::deviceOfCell(int row, int column)
{
    return deviceAt(unsigned(currentLoop), unsigned(addressOf(row, column)));
}

QVariant customTableDeviceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return currentLoop;
    case Qt::DecorationRole: {
        const Device* device = deviceOfCell(index.row(), index.column());
        return device ? devicePixmap(device->getPixmap()) : QPixmap();
    }
    case Qt::UserRole:
        return QVariant::fromValue(QModelIndex(dragHoverIndex));
    default:
        return QVariant();
    }
}

bool customTableDeviceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Any cell that is not negative is accepted; only the user role stores a value, and every role
    // redraws the cell.
    if (index.row() < 0 || index.column() < 0)
        return false;
    if (role == Qt::UserRole) {
        const QModelIndex previous = dragHoverIndex;
        dragHoverIndex = value.value<QModelIndex>();
        repaintCell(previous);
        repaintCell(dragHoverIndex);
    }
    repaintCell(index);
    return true;
}

void customTableDeviceModel::clearDragHover()
{
    const QModelIndex previous = dragHoverIndex;
    dragHoverIndex = QModelIndex();
    repaintCell(previous);
}

void customTableDeviceModel::repaintCell(const QModelIndex& index)
{
    // An invalid index, or one of another model, redraws nothing.
    if (index.isValid() && index.model() == this)
        emit dataChanged(index, index);
}

void customTableDeviceModel::refreshRowCount()
{
    const int rows = rowCount();
    // With an unchanged count, every cell is redrawn in place; an empty grid redraws none.
    if (rows == m_rows) {
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
        return;
    }
    beginResetModel();
    m_rows = rows;
    // The hover cell is dropped on a reset, as it may lie past the new last row.
    dragHoverIndex = QModelIndex();
    endResetModel();
}

QVariant customTableDeviceModel::headerData(int, Qt::Orientation, int) const
{
    return QStringLiteral("no");
}

Qt::ItemFlags customTableDeviceModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
}

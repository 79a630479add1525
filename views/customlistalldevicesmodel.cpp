/*
 * Serves the device lists a fixed grid in which every cell of a row carries the same "L,A" text,
 * built from Dimensions; the view's painter turns that text into a device. The only edit is
 * setData with the delete marker, which calls removeFromList; its effect depends on the mode given
 * at construction and on the group set through setSelectedGroup. parseRowText reads the display
 * text back into loop and address.
 */
#include "views/customlistalldevicesmodel.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"

#include <QBitArray>
#include <QStringList>

namespace {

using Dimensions::GroupCount;
using Dimensions::ZoneCount;
constexpr int FirstZone = 0;

const char* const Headers[] = { "  Loop", "Address", "Device", "Name", "Zone", "Groups" };
// Adding a column to the enum without a caption stops the build here.
static_assert(std::size(Headers) == customListAllDevicesModel::ColumnCount,
    "one caption per column");

} // namespace

customListAllDevicesModel::customListAllDevicesModel(QObject* parent, int mode)
    : QAbstractTableModel(parent)
    , m_mode(mode)
{
}

void customListAllDevicesModel::setSelectedGroup(int grp)
{
    // An out-of-range number keeps the previous choice.
    if (grp >= 0 && grp < GroupCount)
        m_selectedGroup = grp;
}

void customListAllDevicesModel::setSelectedZone(int zon)
{
    if (zon >= 0 && zon < ZoneCount)
        m_selectedZone = zon;
}

int customListAllDevicesModel::rowCount(const QModelIndex&) const { return rows; }

int customListAllDevicesModel::columnCount(const QModelIndex&) const { return columns; }

QVariant customListAllDevicesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // Every column gives the same text: when loopOf yields 2 and addressOf 15, each cell of that
    // row reads "2,15".
    return QStringLiteral("%1,%2")
        .arg(Dimensions::loopOf(index.row()))
        .arg(Dimensions::addressOf(index.row()));
}

bool customListAllDevicesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Any other text or role changes nothing, yet true is still returned.
    if (role == Qt::DisplayRole && value.toString() == QLatin1String(deleteMarker))
        removeFromList(index.row());
    return true;
}

void customListAllDevicesModel::removeFromList(int row)
{
    Device* device = deviceAtIndex(unsigned(row));
    if (!device)
        return;
    switch (m_mode) {
    case ZoneDevices:
        // Out of its zone means back in the first zone, so the counts always match membership
        // and the file holds what the list shows.
        device->releaseZoneIfPresent();
        device->setZone(FirstZone);
        break;
    case GroupInputs:
    case GroupOutputs: {
        if (m_selectedGroup < 0 || m_selectedGroup >= GroupCount)
            break;
        const bool inputs = m_mode == GroupInputs;
        QBitArray bits = inputs ? device->getInputGroups() : device->getOutputGroups();
        // A bit array shorter than the group index has no bit to clear; it is still written back
        // unchanged.
        if (m_selectedGroup < bits.size())
            bits.clearBit(m_selectedGroup);
        if (inputs)
            device->setInputGroups(bits);
        else
            device->setOutputGroups(bits);
        break;
    }
    default:
        break;
    }
}

QVariant customListAllDevicesModel::headerData(
    int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section >= 0 && section < int(std::size(Headers)))
        return QString::fromLatin1(Headers[section]);
    return QString();
}

Qt::ItemFlags customListAllDevicesModel::flags(const QModelIndex& index) const
{
    // Invalid indexes stay selectable but cannot start a drag.
    if (!index.isValid())
        return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable;
    return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

bool customListAllDevicesModel::parseRowText(const QString& text, int& loop, int& address)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Text without a comma fails. Parts after the second are ignored, and toInt reads a non-number
    // as 0: "3,7,x" gives loop 3, address 7.
    if (parts.size() < 2)
        return false;
    loop = parts.at(0).toInt();
    address = parts.at(1).toInt();
    return true;
}

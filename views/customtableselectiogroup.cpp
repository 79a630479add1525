/*
 * Lists the devices of a drag text and lets the engineer tick their membership of one input or
 * output group, writing each tick to the live device at once. The constructor parses the text with
 * DeviceDropText and keeps each place once. It saves each device's input and output sets in
 * vectors parallel to loops and addresses. data and setData look the device up again on every
 * call, and dontSaveChanges writes the saved sets back, undoing every tick made through the model.
 */
#include "views/customtableselectiogroup.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "views/devicedroptext.h"

#include <QSet>

namespace {
constexpr int Columns = 6;
const char* const Headers[]
    = { "Loop", "Address", "Part no", "Label", "Input Group", "Output Group" };
} // namespace

customTableSelectIOGroup::customTableSelectIOGroup(
    QObject* parent, const QString& deviceList, int count, int group)
    : QAbstractTableModel(parent)
    , count(count)
    , targetGroup(group)
{
    // Entries outside the loops are left out; a device named twice is listed once.
    QSet<int> listed;
    for (const DroppedDevice& entry : DeviceDropText::triples(deviceList)) {
        if (!DeviceDropText::inLoops(entry))
            continue;
        const int loop = entry.loop;
        const int address = entry.address;
        // The flat index stands for one loop and address, so it serves as the key for duplicates.
        const int flat = Dimensions::flatIndex(loop, address);
        if (listed.contains(flat))
            continue;
        listed.insert(flat);
        // The four vectors grow together, so one row index reads the same device in each.
        loops << loop;
        addresses << address;
        const Device* live = deviceAt(unsigned(loop), unsigned(address));
        // The sets are saved before any tick, for dontSaveChanges.
        savedInputs << live->getInputGroups();
        savedOutputs << live->getOutputGroups();
    }
}

int customTableSelectIOGroup::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : loops.size();
}

int customTableSelectIOGroup::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

bool customTableSelectIOGroup::groupValid() const
{
    // A group outside 0..GroupCount-1 makes every check cell read unchecked and every tick do
    // nothing.
    return targetGroup >= 0 && targetGroup < Dimensions::GroupCount;
}

QVariant customTableSelectIOGroup::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= loops.size())
        return QVariant();
    const int row = index.row();
    // Every column shows the same text, for example "1,17" for address 17 on loop 1.
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1,%2").arg(loops.at(row)).arg(addresses.at(row));
    if (role != Qt::CheckStateRole
        || (index.column() != inputColumn && index.column() != outputColumn))
        return QVariant();
    const Device* live = deviceAt(unsigned(loops.at(row)), unsigned(addresses.at(row)));
    const bool member = groupValid()
        && (index.column() == inputColumn ? live->isInInputGroup(targetGroup)
                                          : live->isInOutputGroup(targetGroup));
    return member ? Qt::Checked : Qt::Unchecked;
}

bool customTableSelectIOGroup::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= loops.size())
        return false;
    // Other roles, other columns and an out-of-range group are accepted without any change.
    if (role != Qt::CheckStateRole || !groupValid()
        || (index.column() != inputColumn && index.column() != outputColumn))
        return true;
    Device* live = deviceAt(unsigned(loops.at(index.row())), unsigned(addresses.at(index.row())));
    const bool member = value.toInt() != 0;
    if (index.column() == inputColumn) {
        QBitArray bits = live->getInputGroups();
        // Only the dialog's group bit changes; the device's other memberships stay as they are.
        bits.setBit(targetGroup, member);
        live->setInputGroups(bits);
    } else {
        QBitArray bits = live->getOutputGroups();
        bits.setBit(targetGroup, member);
        live->setOutputGroups(bits);
    }
    return true;
}

QVariant customTableSelectIOGroup::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    // A section past the six headers reads as an empty string; a negative one gives no data.
    if (section < int(std::size(Headers)))
        return QString::fromLatin1(Headers[section]);
    return QString();
}

Qt::ItemFlags customTableSelectIOGroup::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void customTableSelectIOGroup::dontSaveChanges()
{
    for (int i = 0; i < loops.size(); ++i) {
        Device* live = deviceAt(unsigned(loops.at(i)), unsigned(addresses.at(i)));
        // Both sets are written back for every listed device, including one whose ticks never
        // changed.
        live->setInputGroups(savedInputs.at(i));
        live->setOutputGroups(savedOutputs.at(i));
    }
}

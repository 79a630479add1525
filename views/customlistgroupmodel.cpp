/*
 * Shows the groups from their live records and applies a device drop. The mime text is parsed into
 * loop/address triples, all of which are checked first. Then each device not chosen by hand gets
 * the row's group bit in its input set, its output set or both, as the device accepts.
 */
#include "views/customlistgroupmodel.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "views/devicedroptext.h"

#include <QBitArray>
#include <QMimeData>

namespace {

const char* const Headers[] = { "Group", "Name", "Devices" };

// The bit arrays are copied, changed and written back; a device taking both kinds joins both, and
// one taking neither stays unchanged.
void joinGroup(Device* device, int group)
{
    if (device->takesInputGroups()) {
        QBitArray bits = device->getInputGroups();
        bits.setBit(group);
        device->setInputGroups(bits);
    }
    if (device->takesOutputGroups()) {
        QBitArray bits = device->getOutputGroups();
        bits.setBit(group);
        device->setOutputGroups(bits);
    }
}

} // namespace

customListGroupModel::customListGroupModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int customListGroupModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : groupCount;
}

int customListGroupModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant customListGroupModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    const Groups* group = groupAt(unsigned(index.row()));
    if (!group)
        return QVariant();
    switch (index.column()) {
    case 0:
        return QString::number(index.row() + 1);
    case 1:
        return group->getName();
    case 2:
        return QString::number(group->getGroupDevPop());
    default:
        return QVariant();
    }
}

// Accepts every edit without storing it.
bool customListGroupModel::setData(const QModelIndex&, const QVariant&, int) { return true; }

QVariant customListGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= int(std::size(Headers)))
        return QVariant();
    return QString::fromLatin1(Headers[section]);
}

bool customListGroupModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    return dropDevices(data, action, row, parent, QSet<int>());
}

bool customListGroupModel::dropDevices(const QMimeData* data, Qt::DropAction action, int row,
    const QModelIndex& parent, const QSet<int>& chosenDevices)
{
    if (!parent.isValid())
        return false;
    // Any action but copy, or no text, counts as done without changing a device.
    if (action != Qt::CopyAction || !data || !data->hasText())
        return true;
    // Every triple is checked before any device changes.
    QVector<DroppedDevice> devices;
    // A text that fails to parse refuses the drop before any device changes.
    if (!DeviceDropText::read(data->text(), devices))
        return false;
    // A row of -1 or past the last group changes nothing but still reports success.
    if (row < 0 || row >= groupCount)
        return true;
    for (const DroppedDevice& dropped : qAsConst(devices)) {
        // The flat index is loop x 240 + address, so loop 1 address 5 is 245. These devices were
        // already set in the group choice dialog.
        if (chosenDevices.contains(Dimensions::flatIndex(dropped.loop, dropped.address)))
            continue;
        joinGroup(deviceAt(unsigned(dropped.loop), unsigned(dropped.address)), row);
    }
    return true;
}

Qt::ItemFlags customListGroupModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsEditable
        | Qt::ItemIsDropEnabled;
}

/*
 * Shows one device's input or output groups as an 8 x 8 check grid and turns ticks into proposals,
 * not edits. data reads membership from the device at deviceLoop and deviceAddress on every
 * request. setData and proposeGroups work out the set the device would have and emit setGroupInfo,
 * leaving the device itself to the receiver. setLoopAddrForGroups picks the device; with no device
 * at that place every cell reads unchecked and nothing is proposed.
 */
#include "views/customtablegroupsmodel.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"

customTableGroupsModel::customTableGroupsModel(QObject* parent, int type)
    : QAbstractTableModel(parent)
    , groupType(type)
{
}

int customTableGroupsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : side;
}

int customTableGroupsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : side;
}

QVariant customTableGroupsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Cells run row by row: cell (2, 3) is group 19, displayed as "20".
    const int group = index.row() * side + index.column();
    if (role == Qt::DisplayRole)
        return QString::number(group + 1);
    if (role != Qt::CheckStateRole)
        return QVariant();
    const Device* device = deviceAt(unsigned(deviceLoop), unsigned(deviceAddress));
    if (!device)
        return Qt::Unchecked;
    const bool member = groupType == InputGroups ? device->isInInputGroup(group)
                                                 : device->isInOutputGroup(group);
    return member ? Qt::Checked : Qt::Unchecked;
}

bool customTableGroupsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Roles other than the check state are accepted and ignored.
    if (role != Qt::CheckStateRole)
        return true;
    const Device* device = deviceAt(unsigned(deviceLoop), unsigned(deviceAddress));
    if (!device || (groupType != InputGroups && groupType != OutputGroups))
        return false;
    // A set with a single bit, so one click takes the same path as a proposal of many cells.
    QBitArray group(Dimensions::GroupCount);
    group.setBit(index.row() * side + index.column());
    proposeGroups(group, value.toInt() != 0);
    return true;
}

void customTableGroupsModel::proposeGroups(const QBitArray& groups, bool member)
{
    const Device* device = deviceAt(unsigned(deviceLoop), unsigned(deviceAddress));
    if (!device || (groupType != InputGroups && groupType != OutputGroups))
        return;
    const bool inputs = groupType == InputGroups;
    QBitArray changed = groups;
    changed.resize(Dimensions::GroupCount);
    QBitArray bits = inputs ? device->getInputGroups() : device->getOutputGroups();
    // Both arrays are brought to GroupCount bits so the bitwise operations line up. Example:
    // member of groups 0 and 2, changed group 2, member false gives group 0 alone.
    bits.resize(Dimensions::GroupCount);
    bits = member ? bits | changed : bits & ~changed;
    // The count is read from the device, which this proposal has not changed.
    emit setGroupInfo(
        bits, inputs ? device->countInputGroups() : device->countOutputGroups(), changed);
}

Qt::ItemFlags customTableGroupsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void customTableGroupsModel::setLoopAddrForGroups(int l, int a)
{
    if (!Dimensions::isLoopAddress(l, a))
        return;
    deviceLoop = l;
    deviceAddress = a;
}

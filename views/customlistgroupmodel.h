// The model of the group list `lst_groupsAll`: one row per group (64), three columns (number,
// name, devices), read from the live group records at every request. It applies the drop of
// devices dragged from the all-devices table: each device joins the group of the row dropped on
// as its I/O class gives (class 1 input, 2 output, 3 both, 0 none). GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QAbstractTableModel>
#include <QSet>

class customListGroupModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int groupCount = Dimensions::GroupCount;
    static constexpr int columns = 3;

    explicit customListGroupModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: column 0 the group number from 1, 1 the name, 2 input plus output members.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The group drop; row is the group, parent must be a valid index. False when refused: no
    // row, or a triple outside the loops (then no device changes).
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The drop as above, leaving alone the devices (flat index loop x 240 + address) whose
    // membership the engineer chose in the group choice dialog.
    bool dropDevices(const QMimeData* data, Qt::DropAction action, int row,
        const QModelIndex& parent, const QSet<int>& chosenDevices);
};

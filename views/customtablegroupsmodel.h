// The 8 x 8 grid of one device's 64 input groups (type 0) or output groups (type 1): cell (r, c)
// is group r x 8 + c, shown as its number from 1 and checked when the device is a member. A tick
// leaves the device alone and proposes the change: the groups clicked and their new state, with
// the device's set as it would be. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QBitArray>

class customTableGroupsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int side = 8;
    enum Type { InputGroups = 0, OutputGroups = 1 };

    customTableGroupsModel(QObject* parent, int type);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Check-state role: proposes the cell's group with the new state (proposeGroups); the device
    // does not change.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Emits setGroupInfo once for the groups given, each to become a member or not.
    void proposeGroups(const QBitArray& groups, bool member);
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int loop() const { return deviceLoop; }
    int address() const { return deviceAddress; }
    int type() const { return groupType; }

signals:
    // newArray: the device's set with the groups changed; count: the number of groups it has now;
    // changed: the groups clicked, whose state in newArray is the one chosen. The receiver gives
    // every device it edits that state of those groups, whichever device the grid shows.
    void setGroupInfo(QBitArray newArray, int count, QBitArray changed);

public slots:
    // The device the grid shows; a loop outside 0..3 or an address outside 0..239 is ignored.
    void setLoopAddrForGroups(int l, int a);

private:
    int deviceLoop = 0;
    int deviceAddress = 0;
    int groupType;
};

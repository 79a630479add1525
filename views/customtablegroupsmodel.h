// The 8 x 8 grid of one device's 64 input groups (type 0) or output groups (type 1): cell (r, c)
// is group r x 8 + c, shown as its number from 1 and checked when the device is a member. A tick
// leaves the device alone and proposes the set with that bit changed. GUI thread only.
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
    // Check-state role: emits setGroupInfo with the device's set with the cell's bit changed and
    // the number of groups it has now; the device does not change.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int loop() const { return deviceLoop; }
    int address() const { return deviceAddress; }
    int type() const { return groupType; }

signals:
    void setGroupInfo(QBitArray newArray, int count);

public slots:
    // The device the grid shows; a loop outside 0..3 or an address outside 0..239 is ignored.
    void setLoopAddrForGroups(int l, int a);

private:
    int deviceLoop = 0;
    int deviceAddress = 0;
    int groupType;
};

// The model of the device lists: one row per loop address of the configuration, 960 rows, row =
// loop x 240 + address, six columns (loop, address, device, name, zone, groups). Every cell's
// display text is "L,A" of its row; the painter reads the live device from it, so the model
// holds no device data. Its mode picks what the delete marker does: 0 all devices (nothing),
// 1 the devices of a zone, 3 the inputs and 4 the outputs of the selected group. GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QAbstractTableModel>

class customListAllDevicesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The columns of the device lists (all devices, a zone's and a group's members), as the
    // painter fills them, the one place that numbers them: the loop, the address, the picture and
    // part number, the name, the zone's number and the number of groups the device is in.
    enum Column : int {
        LoopColumn,
        AddressColumn,
        DeviceColumn,
        NameColumn,
        ZoneColumn,
        GroupsColumn,
        ColumnCount,
    };

    static constexpr int rows = Dimensions::DeviceCount;
    static constexpr int columns = ColumnCount;
    // setData with this display text takes the row's device out of the list's zone or group.
    static constexpr const char* deleteMarker = "deletethis";

    // Model modes.
    static constexpr int AllDevices = 0;
    static constexpr int ZoneDevices = 1;
    static constexpr int GroupInputs = 3;
    static constexpr int GroupOutputs = 4;

    customListAllDevicesModel(QObject* parent, int mode);

    int mode() const { return m_mode; }
    int selectedGroup() const { return m_selectedGroup; }
    int selectedZone() const { return m_selectedZone; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Changes only through the delete marker; true for any valid index. No change is announced:
    // whoever calls it refreshes the views.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Loop and address of a display text "L,A"; false when it has fewer than two parts.
    static bool parseRowText(const QString& text, int& loop, int& address);

public slots:
    void setSelectedGroup(int grp); // 0..63; other values ignored
    void setSelectedZone(int zon); // 0..35; other values ignored

private:
    void removeFromList(int row);

    int m_mode;
    int m_selectedGroup = 0;
    int m_selectedZone = 0;
};

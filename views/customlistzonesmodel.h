// The model of the zone list: one row per zone (36), three columns (number, name, devices), each
// cell the zone's values as one hash read from the live zone. It takes the drop of devices
// dragged from the all-devices table: their text of "loop,address,type," triples moves them into
// the zone of the row dropped on, as one change handed to the main window. GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QAbstractTableModel>

class Device;

class CustomListZonesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int zoneCount = Dimensions::ZoneCount;
    static constexpr int columns = 3;
    // A drop naming more devices than the configuration has (DeviceDropText::maxDevices) is
    // refused whole.

    explicit CustomListZonesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: a QVariantHash of "zone" (number counted from 1), "name" and "population".
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The zone drop; row is the zone, parent must be a valid index. False when refused.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

signals:
    // The change of a drop: count pairs of a heap copy from before and the live device. The
    // receiver takes the copies during the call; a drop that moved nothing hands on none.
    void multipleDevicesDragged(int index, Device** oldDevices, Device** newDevices);

private:
    void emitChange(class LoopChangeRecord& change);
};

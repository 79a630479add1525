// The model of the zone list.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QAbstractTableModel>

class Device;

class CustomListZonesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CustomListZonesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void multipleDevicesDragged(int index, Device** oldDevices, Device** newDevices);
};

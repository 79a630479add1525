// A list of devices of all loops: the all-devices table and the device lists of a zone and of a
// group.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QString>
#include <QTableView>

class Device;
class QGraphicsScene;

class customListAllDevicesView : public QTableView
{
    Q_OBJECT

public:
    explicit customListAllDevicesView(QWidget* parent = nullptr);

signals:
    void updateUI(int viewID, QString tot, QGraphicsScene* graph, int loop, int addr, int type);
    void updateZoneScene(QGraphicsScene* graph);
    void multipleDeviceZoneRemoved(int index, Device** oldDevices, Device** newDevices);
    void multipleDeviceGroupRemoved(int index, Device** oldDevices, Device** newDevices, int groupType);

public slots:
    void removeDevice();
    void filterZoneDevices(int zone);
};

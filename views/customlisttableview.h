// The loop list: one row per address of the loop shown.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QPointF>
#include <QString>
#include <QTableView>

class Device;
class QGraphicsScene;

class customListTableView : public QTableView
{
    Q_OBJECT

public:
    explicit customListTableView(QWidget* parent = nullptr);

signals:
    void updateUI(int viewID, QString tot, QGraphicsScene* graph, int loop, int addr, int type);
    void multipleDevicesDragged(int index, Device** oldDevices, Device** newDevices);
    void multipleDevicesDeleted(int index, Device** oldDevice, Device** newDevice);
    void multipleDevicesPasted(int index, Device** oldDevice, Device** newDevice);
    void signal_draggedCoordinate(QPointF point, bool gridview);

public slots:
    void copyVCell();
    void pasteVCell();
    void deleteVCell();
    void cutVCell();
};

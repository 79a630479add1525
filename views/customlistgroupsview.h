// The list of the 64 groups.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QTableView>

class Device;

class customListGroupsView : public QTableView
{
    Q_OBJECT

public:
    explicit customListGroupsView(QWidget* parent = nullptr);

signals:
    void mouseClickedRow(int group);
    void autoSelectedRow(int num);
    void multipleDevicesDragged(int index, Device** oldDevices, Device** newDevices);
};

// The list of the 36 zones.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QTableView>

class customListZoneMapView : public QTableView
{
    Q_OBJECT

public:
    explicit customListZoneMapView(QWidget* parent = nullptr);

signals:
    void mouseClickedRow(int num);
    void autoSelectedRow(int num);

public slots:
    void zoneChanged(int zone);
};

// What a drag of devices from the all-devices table carries, built without running a drag: the
// device drag text of "loop,address,type," triples of the selected rows that are shown, the
// picture of their fanned stack with their number, the place of each picture and the count.
// GUI thread only.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

#include <functional>

class QTableView;

struct DeviceDragContent {
    QString text; // "0,4,3,1,0,12," for two devices; empty for none
    int count = 0; // devices carried
    QVector<int> steps; // the left edge of each picture, in order
    QImage canvas; // 700 x 400, transparent where nothing is drawn
};

class DeviceDragBuilder
{
public:
    static constexpr int canvasWidth = 700;
    static constexpr int canvasHeight = 400;
    static constexpr int pictureHeight = 100;
    static constexpr int pictureTop = 100;
    // Steps grow towards the last picture; none is longer than the last one of a selection
    // without hidden rows, 300 x e^-1.2 (90 pixels), however many hidden rows come first.
    static constexpr double stepLength = 300.0;
    static constexpr double stepSpread = 0.4;
    static constexpr double lastExponent = -1.2;
    static constexpr int dragPictureSize = 300; // the canvas is shown scaled to fit this square

    // rows: the selected rows of the table, each once, in the selection's order; hidden: whether
    // the table hides a row (a hidden row is not carried but still moves the pictures after it).
    static DeviceDragContent build(
        const QVector<int>& rows, const std::function<bool(int)>& hidden);
    // The same for the table's current selection.
    static DeviceDragContent fromTable(const QTableView* table);
};

// The device text of a drag from the all-devices table, "loop,address,type," for each device,
// read into its triples: the one reader of that text for the zone list, the group list and the
// group choice dialog. GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QString>
#include <QVector>

struct DroppedDevice {
    int loop = 0;
    int address = 0;
    QString type; // the type part as it stands; empty when the text ends before it
};

namespace DeviceDropText {

// No more devices than the configuration holds are taken from one drop.
constexpr int maxDevices = Dimensions::DeviceCount;

// Every triple of the text, in order, as it stands. A triple starts at every third part that is
// not the text's last, so a final loop and address without a type still count; a text of fewer
// than three parts holds none. A part that is no number reads as 0.
QVector<DroppedDevice> triples(const QString& text);

// Whether the triple names a place on the loops: loop 0..3, address 0..239.
bool inLoops(const DroppedDevice& device);

// The triples of a drop taken whole or not at all: false, with nothing read, when any lies
// outside the loops or the text names more than maxDevices devices.
bool read(const QString& text, QVector<DroppedDevice>& devices);

} // namespace DeviceDropText

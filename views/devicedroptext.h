// The device text of a drag from the all-devices table, "loop,address,type," for each device,
// read into its triples. GUI thread only.
#pragma once

#include <QString>
#include <QVector>

struct DroppedDevice {
    int loop = 0;
    int address = 0;
    QString type; // the type part as it stands; empty when the text ends before it
};

namespace DeviceDropText {

// No more devices than the configuration holds are taken from one drop.
constexpr int maxDevices = 960;

// The triples of the text, in order. A triple starts at every third part that is not the text's
// last, so a final loop and address without a type still count; a text of fewer than three parts
// holds none. False, with nothing read, when a loop lies outside 0..3, an address outside
// 0..239, or the text names more than maxDevices devices.
bool read(const QString& text, QVector<DroppedDevice>& devices);

} // namespace DeviceDropText

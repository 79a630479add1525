// Devices placed on any loop and zone for the device and zone list tests, and a receiver of the
// lists' change signals that takes the copies as the main window does and keeps what it saw.
#pragma once

#include "tests/views/loopfixture.h"

#include <QObject>
#include <QVector>

class Device;

struct ListFixture : LoopFixture {
    // The catalogue device of the id at (loop, address), in the zone when zone >= 0.
    static Device* placeAt(int loop, int address, int catalogueId, int zone = -1);
};

// One emission of a change signal: its count, its group type (-1 without one) and the addresses
// of its live devices as "loop:address".
struct ReceivedChange {
    int count = 0;
    int groupType = -1;
    QStringList devices;
};

class ChangeReceiver : public QObject
{
    Q_OBJECT
public:
    QVector<ReceivedChange> changes;

public slots:
    void take(int count, Device** oldDevices, Device** newDevices);
    void takeGroup(int count, Device** oldDevices, Device** newDevices, int groupType);
};

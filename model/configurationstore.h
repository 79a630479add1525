// The configuration store: the fixed tables of the one configuration being edited (960 devices,
// 36 zones, 64 groups, 16 sounder profiles, one panel, one Device_handler) and the accessors
// through which every other part reaches them. The tables are built and freed only on the GUI
// thread (createConfiguration, destroyConfiguration); between two builds no entry is replaced,
// so a pointer from an accessor stays valid until the next build. The accessors only read the
// tables and may be called from any thread.
#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

class Device;
class Device_handler;
class Groups;
class Panel;
class SounderProfile;
class Zones;

// Null for an index out of range (unsigned: negatives too) or before the tables are built.
Device* deviceAt(unsigned loop, unsigned address); // loop 0..3, address 0..239
Device* deviceAtIndex(unsigned flatIndex); // loop * 240 + address, 0..959
Zones* zoneAt(unsigned index); // 0..35
Groups* groupAt(unsigned index); // 0..63
SounderProfile* sounderProfileAt(unsigned index); // 0..15
Panel* thePanel();
Device_handler* theDeviceHandler();

// Frees what the tables hold and fills them again: the 960 devices (with their default names),
// a new Device_handler without a parent (the old one deleted), 36 zones, 64 groups, 16 sounder
// profiles and the panel. The caller connects the panel's and the handler's signals.
void createConfiguration();
// Deletes every record and the panel, and schedules the Device_handler for deletion.
void destroyConfiguration();
bool isConfigurationBuilt();

// Groups::reset on every group: both device counts 0, name and settings defaults. The devices'
// group bits stay.
void resetAllGroups();
// Zones among the first Panel::getType (at most 36) that hold at least one device.
int countZonesInUse();
// Six counts for one loop: total, detectors, call points, modules, sounders, visuals; all 0 for a
// loop outside 0..3.
QList<int> loopDeviceCensus(int loop);

// The zone and group device counts recounted from the 960 live devices by the membership rules
// (zone: configured and stored zone in 0..35; group: bit set, configured or not).
struct MembershipRecount {
    QVector<int> zoneDevices; // 36 entries
    QVector<int> groupInputs; // 64 entries
    QVector<int> groupOutputs; // 64 entries
};
MembershipRecount recountMemberships();
// One line per zone or group counter that differs from the recount (a counter held at its
// ceiling by saturation agrees with any larger recount); empty when all agree.
QStringList counterMismatches();
bool recountMatchesCounters();

/*
 * Keeps the whole configuration in fixed tables of records private to this file: devices, zones,
 * groups, sounder profiles, one panel and one device handler. createConfiguration builds them all
 * at once and destroyConfiguration frees them. Every lookup checks its index and returns null when
 * it is out of range or before the tables are built. The census and recount functions only read
 * the tables, and the recount is checked against the counters the zones and groups keep.
 */
#include "model/configurationstore.h"

#include "model/device.h"
#include "model/device_handler.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/modellog.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QThread>

#include <array>

namespace {
// Devices are held by Dimensions::flatIndex of loop and address. Every entry is null until
// createConfiguration runs and again after the records are freed.
std::array<Device*, Dimensions::DeviceCount> s_devices {};
std::array<Zones*, Zones::Count> s_zones {};
std::array<Groups*, Groups::Count> s_groups {};
std::array<SounderProfile*, Dimensions::SounderProfileCount> s_profiles {};
Panel* s_panel = nullptr;
Device_handler* s_handler = nullptr;

// Nulls each entry after deleting it, so a second free or a lookup afterwards finds null and not a
// dangling pointer.
template <typename T, std::size_t N> void deleteAll(std::array<T*, N>& table)
{
    for (T*& entry : table) {
        delete entry;
        entry = nullptr;
    }
}

// Leaves the device handler alone: createConfiguration replaces it, and destroyConfiguration
// deletes it, in its own way.
void freeRecords()
{
    deleteAll(s_devices);
    deleteAll(s_zones);
    deleteAll(s_groups);
    deleteAll(s_profiles);
    delete s_panel;
    s_panel = nullptr;
}
} // namespace

Device* deviceAt(unsigned loop, unsigned address)
{
    // A negative int handed in becomes a large unsigned value, so it fails this test like any
    // index past the end.
    if (loop >= unsigned(Dimensions::LoopCount)
        || address >= unsigned(Dimensions::AddressesPerLoop))
        return nullptr;
    return s_devices[Dimensions::flatIndex(int(loop), int(address))];
}

Device* deviceAtIndex(unsigned flatIndex)
{
    return flatIndex < unsigned(Dimensions::DeviceCount) ? s_devices[flatIndex] : nullptr;
}

Zones* zoneAt(unsigned index) { return index < s_zones.size() ? s_zones[index] : nullptr; }

Groups* groupAt(unsigned index) { return index < s_groups.size() ? s_groups[index] : nullptr; }

SounderProfile* sounderProfileAt(unsigned index)
{
    return index < s_profiles.size() ? s_profiles[index] : nullptr;
}

Panel* thePanel() { return s_panel; }

Device_handler* theDeviceHandler() { return s_handler; }

void createConfiguration()
{
    // Frees any earlier build first, so building twice leaks nothing; the old handler is deleted
    // just below, at once.
    freeRecords();
    for (int loop = 0; loop < Dimensions::LoopCount; ++loop) {
        for (int address = 0; address < Dimensions::AddressesPerLoop; ++address) {
            Device* device = new Device(loop, address);
            device->setDefaultName();
            s_devices[Dimensions::flatIndex(loop, address)] = device;
        }
    }
    delete s_handler;
    s_handler = new Device_handler(nullptr);

    for (int i = 0; i < Zones::Count; ++i)
        s_zones[i] = new Zones(i);
    for (int i = 0; i < Groups::Count; ++i)
        s_groups[i] = new Groups(i);
    for (int i = 0; i < Dimensions::SounderProfileCount; ++i)
        s_profiles[i] = new SounderProfile(i);
    s_panel = new Panel();
    qCDebug(lcModel) << "Configuration built";
}

void destroyConfiguration()
{
    freeRecords();
    if (s_handler) {
        // Deferred, so that a queued update still in flight finds its sender. Once the event
        // loop of the handler's thread has ended (the window closing after the program's loop
        // returned) a deferred deletion would never run, so the handler goes at once.
        if (s_handler->thread() == QThread::currentThread()
            && QThread::currentThread()->loopLevel() == 0)
            delete s_handler;
        else
            s_handler->deleteLater();
        s_handler = nullptr;
    }
}

// Whether the configuration is built is judged by the panel alone, which is made last.
bool isConfigurationBuilt() { return s_panel != nullptr; }

void resetAllGroups()
{
    for (Groups* group : s_groups) {
        if (group)
            group->reset();
    }
}

int countZonesInUse()
{
    const Panel* panel = thePanel();
    if (!panel)
        return 0;
    // The panel's getType value bounds how many zones are looked at, and Zones::Count caps it too.
    // A missing panel gives 0.
    const int n = panel->getType();
    int inUse = 0;
    for (int i = 0; i < n && i < Zones::Count; ++i) {
        const Zones* zone = zoneAt(unsigned(i));
        if (zone && zone->getDevProp() > 0)
            ++inUse;
    }
    return inUse;
}

QList<int> loopDeviceCensus(int loop)
{
    // total, detectors, call points, modules, sounders, visuals
    QList<int> counts { 0, 0, 0, 0, 0, 0 };
    for (int address = 0; address < Dimensions::AddressesPerLoop; ++address) {
        const Device* device = deviceAt(unsigned(loop), unsigned(address));
        if (!device || device->isEmpty())
            continue;
        ++counts[0];
        const int cat = device->getCategory();
        // Categories 1-5 and 11-15 name the same five kinds; 6 (a further address) and any
        // other value count in the total only.
        const int kind = (cat >= 1 && cat <= 5) ? cat : (cat >= 11 && cat <= 15) ? cat - 10 : 0;
        if (kind)
            ++counts[kind];
    }
    return counts;
}

MembershipRecount recountMemberships()
{
    MembershipRecount recount;
    recount.zoneDevices.fill(0, Zones::Count);
    recount.groupInputs.fill(0, Groups::Count);
    recount.groupOutputs.fill(0, Groups::Count);
    for (const Device* device : s_devices) {
        if (!device)
            continue;
        // The unsigned cast also rejects a negative stored zone. Empty devices count for no zone,
        // but their group memberships are still counted below.
        if (!device->isEmpty() && unsigned(device->getStoredZone()) < unsigned(Zones::Count))
            ++recount.zoneDevices[device->getStoredZone()];
        // A device in no group is skipped without testing each group one by one.
        if (device->countGroups() == 0)
            continue;
        for (int g = 0; g < Groups::Count; ++g) {
            if (device->isInInputGroup(g))
                ++recount.groupInputs[g];
            if (device->isInOutputGroup(g))
                ++recount.groupOutputs[g];
        }
    }
    return recount;
}

QStringList counterMismatches()
{
    QStringList lines;
    const MembershipRecount recount = recountMemberships();
    auto check = [&lines](const QString& what, int counter, int counted, int ceiling) {
        // The count is capped at the ceiling before it is compared. When more devices are counted
        // than the ceiling allows, a counter that equals the ceiling passes, and the line reports
        // the uncapped count.
        if (counter != qMin(counted, ceiling))
            lines
                << QStringLiteral("%1: counter %2, devices %3").arg(what).arg(counter).arg(counted);
    };
    for (int i = 0; i < Zones::Count; ++i) {
        if (const Zones* zone = zoneAt(unsigned(i)))
            check(QStringLiteral("zone %1").arg(i), zone->getDevProp(), recount.zoneDevices.at(i),
                Zones::MaxDevices);
    }
    for (int g = 0; g < Groups::Count; ++g) {
        if (const Groups* group = groupAt(unsigned(g))) {
            check(QStringLiteral("group %1 inputs").arg(g), group->getInpDevPop(),
                recount.groupInputs.at(g), Groups::MaxDevices);
            check(QStringLiteral("group %1 outputs").arg(g), group->getOutpDevPop(),
                recount.groupOutputs.at(g), Groups::MaxDevices);
        }
    }
    return lines;
}

// True only when no zone or group counter differs from the capped recount.
bool recountMatchesCounters() { return counterMismatches().isEmpty(); }

/*
 * Qt Test cases for Device records: defaults on construction, setter ranges under each system
 * type, linked fire options, type codes, names, device class, and how edits move the zone and
 * group population counters. Records taken through deviceAt live in the store, so their zone and
 * group changes show in zoneAt and groupAt counters; stand-alone Device objects act as snapshots,
 * templates and clipboards. Many tests end with recountMatchesCounters. The last two tests run
 * long scripted and random edit sequences and check the counters after every single edit.
 */
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/zones.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

#include "storefixture.h"

namespace {
// Passes Device::OptionBits as bitsOf's width, so a comparison with getOthers checks both the set
// indexes and the stored width.
QBitArray optionBits(std::initializer_list<int> set) { return bitsOf(set, Device::OptionBits); }

// zoneCount reads a zone's getDevProp counter, and inputs and outputs read a group's two
// populations; the tests use these to watch counts move.
int zoneCount(int zone) { return zoneAt(zone)->getDevProp(); }
int inputs(int group) { return groupAt(group)->getInpDevPop(); }
int outputs(int group) { return groupAt(group)->getOutpDevPop(); }

// Typing the record before setZone matters: zoneMembership shows that setZone counts a device only
// once it is no longer empty, so this order leaves the zone count at 1.
Device* configured(int loop, int address, int zone)
{
    Device* device = deviceAt(loop, address);
    device->setTypeCode(1, 0, 0, 0);
    device->setZone(zone);
    return device;
}
} // namespace

class TestDevice : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, so every test gets its own
    // StoreScope and starts from zero counts, which the exact count checks rely on.
    void init() { m_store = std::make_unique<StoreScope>(System_Argus); }
    void cleanup() { m_store.reset(); }

    void newRecord();
    void systemTypeDefaults_data();
    void systemTypeDefaults();
    void setterRanges_data();
    void setterRanges();
    void fireOptionsLinked();
    void othersKeepsThirtyBits();
    void setTypeCode_data();
    void setTypeCode();
    void zoneMembership();
    void zoneOutOfRange();
    void groupsMoveBitByBit();
    void groupIndexesOutsideTable_data();
    void groupIndexesOutsideTable();
    void clearAndAssignRestoreCounts();
    void assignKeepNameFromEmpty();
    void copyValuesCountsNothing();
    void names();
    void deviceClass_data();
    void deviceClass();
    void scriptedSequenceKeepsCounts();
    void randomSequenceKeepsCounts();

private:
    std::unique_ptr<StoreScope> m_store;
};

void TestDevice::newRecord()
{
    Device device(1, 5);
    device.setDefaultName();
    // The default name prints loop and address one-based: loop 1 and address 5 give "LOOP 2 DEVICE
    // 6".
    QCOMPARE(device.getName(), QStringLiteral("LOOP 2 DEVICE 6"));
    QVERIFY(device.isEmpty());
    QCOMPARE(device.getDescription(), QStringLiteral("none"));
    QCOMPARE(device.getTone(), 1);
    QCOMPARE(device.getZone(), 0);
    const QVector<int> responses { device.getEvac(), device.getAlert(), device.getClass(),
        device.getFault(), device.getAlarm(), device.getDelays(), device.getMuster(),
        device.getStage(), device.getGroup(), device.getZonal() };
    QCOMPARE(responses, (QVector<int> { 1, 2, 1, 0, 1, 2, 0, 2, 1, 1 }));
    QCOMPARE(device.getOthers(),
        optionBits({ 0, 1, 2, 3, 5, 9, 10, 11, 19, 20, 21, 22, 23, 24, 25, 26, 27 }));
    QVERIFY(device.getEnable());
    QVERIFY(!device.getDepend());
    QCOMPARE(device.countGroups(), 0);

    // Negative loop and address read back as 0, the form the later tests use for clipboards and
    // snapshots.
    Device copy(-1, -1);
    QCOMPARE(copy.getLoop(), 0);
    QCOMPARE(copy.getAddress(), 0);
}

void TestDevice::systemTypeDefaults_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("volume");
    QTest::newRow("Argus") << int(System_Argus) << 0 << 3;
    QTest::newRow("Apollo") << int(System_Apollo) << 1 << 7;
    QTest::newRow("Repeater") << int(System_Repeater) << 0 << 3;
    QTest::newRow("none") << int(System_None) << 0 << 3;
}

void TestDevice::systemTypeDefaults()
{
    QFETCH(int, system);
    QFETCH(int, day);
    QFETCH(int, volume);
    // SystemType::setup switches the system type before the Device is built, so the constructor's
    // day, night and volume defaults follow this row; only the System_Apollo row differs.
    SystemType::setup(System_t(system));
    Device device(0, 0);
    QCOMPARE(device.getDay(), day);
    QCOMPARE(device.getNight(), day);
    QCOMPARE(device.getVolume(), volume);
}

// Ranges read from the system type at each call; "stored" compares the getter with the value.
void TestDevice::setterRanges_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    const int A = System_Argus;
    const int P = System_Apollo;
    // A rejected value keeps what the record already held: volume 0 under System_Apollo still
    // reads the default 7, and loop 4 and address 240 keep the constructor's 1 and 5. Tone,
    // profile, sub and category rows instead read 0 out of range; tone 32 gives 0 although a new
    // record's tone is 1.
    QTest::newRow("day 5 Apollo") << P << "day" << 5 << 5;
    QTest::newRow("day 5 Argus") << A << "day" << 5 << 0;
    QTest::newRow("day 4 Repeater") << int(System_Repeater) << "day" << 4 << 0;
    QTest::newRow("night 3 Argus") << A << "night" << 3 << 3;
    QTest::newRow("night -1 Apollo") << P << "night" << -1 << 1;
    QTest::newRow("volume 0 Argus") << A << "volume" << 0 << 0;
    QTest::newRow("volume 0 Apollo") << P << "volume" << 0 << 7;
    QTest::newRow("volume 4 Argus") << A << "volume" << 4 << 3;
    QTest::newRow("volume 1 Apollo") << P << "volume" << 1 << 1;
    QTest::newRow("tone 0") << A << "tone" << 0 << 0;
    QTest::newRow("tone 32") << A << "tone" << 32 << 0;
    QTest::newRow("tone -5") << A << "tone" << -5 << 0;
    QTest::newRow("tone 31") << A << "tone" << 31 << 31;
    QTest::newRow("mode 2") << A << "mode" << 2 << 2;
    QTest::newRow("mode 3") << A << "mode" << 3 << 0;
    QTest::newRow("base -1") << A << "base" << -1 << 0;
    QTest::newRow("beacon 2") << A << "beacon" << 2 << 0;
    QTest::newRow("evac 2") << A << "evac" << 2 << 2;
    QTest::newRow("evac 3") << A << "evac" << 3 << 1;
    QTest::newRow("zonal -1") << A << "zonal" << -1 << 1;
    QTest::newRow("profile 15") << A << "profile" << 15 << 15;
    QTest::newRow("profile 16") << A << "profile" << 16 << 0;
    QTest::newRow("sub 63") << A << "sub" << 63 << 63;
    QTest::newRow("sub 64") << A << "sub" << 64 << 0;
    QTest::newRow("category 0") << A << "category" << 0 << 0;
    QTest::newRow("category -2") << A << "category" << -2 << 0;
    QTest::newRow("category 14") << A << "category" << 14 << 14;
    QTest::newRow("loop 4") << A << "loop" << 4 << 1;
    QTest::newRow("address 240") << A << "address" << 240 << 5;
    QTest::newRow("address -1") << A << "address" << -1 << 5;
}

void TestDevice::setterRanges()
{
    QFETCH(int, system);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(int, expected);
    SystemType::setup(System_t(system));
    Device device(1, 5);
    using Setter = void (Device::*)(int);
    using Getter = int (Device::*)() const;
    const QHash<QString, QPair<Setter, Getter>> fields {
        { "day", { &Device::setDay, &Device::getDay } },
        { "night", { &Device::setNight, &Device::getNight } },
        { "volume", { &Device::setVolume, &Device::getVolume } },
        { "tone", { &Device::setTone, &Device::getTone } },
        { "mode", { &Device::setMode, &Device::getMode } },
        { "base", { &Device::setBase, &Device::getBase } },
        { "beacon", { &Device::setBeacon, &Device::getBeacon } },
        { "evac", { &Device::setEvac, &Device::getEvac } },
        { "zonal", { &Device::setZonal, &Device::getZonal } },
        { "profile", { &Device::setProfile, &Device::getProfile } },
        { "sub", { &Device::setSub, &Device::getSub } },
        { "category", { &Device::setCategory, &Device::getCategory } },
        { "loop", { &Device::setLoop, &Device::getLoop } },
        { "address", { &Device::setAddress, &Device::getAddress } },
    };
    // QHash::value returns a pair of null member pointers for an unknown field name, so the
    // QVERIFY fails a misspelled row instead of calling through a null pointer.
    const auto accessors = fields.value(field);
    QVERIFY(accessors.first);
    (device.*accessors.first)(value);
    QCOMPARE((device.*accessors.second)(), expected);
}

void TestDevice::fireOptionsLinked()
{
    Device device(0, 0);
    // Common fire is bit 0 of getOthers. Setting it leaves zonal and group fire off, and setting
    // zonal fire turns common fire off.
    device.setCommonFire(true);
    QCOMPARE(device.getOthers().testBit(0), true);
    QVERIFY(!device.getZonalFire() && !device.getGroupFire());
    device.setZonalFire(true);
    QVERIFY(!device.getCommonFire());
    // Group fire can be set on top of zonal fire and cleared again without touching zonal fire;
    // turning common fire on and then off leaves all three flags clear.
    device.setGroupFire(true);
    QVERIFY(device.getZonalFire() && device.getGroupFire() && !device.getCommonFire());
    device.setGroupFire(false);
    QVERIFY(device.getZonalFire() && !device.getGroupFire() && !device.getCommonFire());
    device.setCommonFire(true);
    device.setCommonFire(false);
    QVERIFY(!device.getCommonFire() && !device.getZonalFire() && !device.getGroupFire());
}

void TestDevice::othersKeepsThirtyBits()
{
    Device device(0, 0);
    // Bits at or beyond Device::OptionBits are dropped (40 here), while 16, 28 and 29 are kept and
    // the result has the option width, not 48.
    device.setOthers(bitsOf({ 16, 28, 29, 40 }, 48));
    QCOMPARE(device.getOthers(), optionBits({ 16, 28, 29 }));
    // Setting only bits 0 to 2 also clears the defaults a new record has, such as 3, 5 and 9.
    device.setOthers(QBitArray(3, true)); // a short set reads as clear beyond its end
    QCOMPARE(device.getOthers(), optionBits({ 0, 1, 2 }));
    QVERIFY(!device.getMonitorInputs());
}

void TestDevice::setTypeCode_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QVector<int>>("codes"); // type, sub, var, ser
    QTest::addColumn<QVector<int>>("stored"); // type, sub, var, ser, empty
    const int A = System_Argus;
    const int P = System_Apollo;
    // The record starts as type 7, sub 9 under the row's system type.
    QTest::newRow("type 0 empties")
        << A << QVector<int> { 0, 1, 2, 3 } << QVector<int> { 0, 1, 2, 3, 1 };
    QTest::newRow("type 300 ignored")
        << A << QVector<int> { 300, 1, 2, 3 } << QVector<int> { 7, 1, 2, 3, 0 };
    QTest::newRow("type 255 ignored")
        << A << QVector<int> { 255, 1, 0, 0 } << QVector<int> { 7, 1, 0, 0, 0 };
    QTest::newRow("type -1 ignored")
        << A << QVector<int> { -1, 1, 0, 0 } << QVector<int> { 7, 1, 0, 0, 0 };
    QTest::newRow("sub 64 ignored")
        << A << QVector<int> { 8, 64, 0, 0 } << QVector<int> { 8, 9, 0, 0, 0 };
    QTest::newRow("Argus ser 0 keeps sub")
        << A << QVector<int> { 8, 5, 0, 0 } << QVector<int> { 8, 5, 0, 0, 0 };
    QTest::newRow("Apollo ser 1 sub 0")
        << P << QVector<int> { 160, 5, 0, 1 } << QVector<int> { 160, 0, 0, 1, 0 };
    QTest::newRow("Apollo ser 2 sub 5")
        << P << QVector<int> { 160, 5, 0, 2 } << QVector<int> { 160, 5, 0, 2, 0 };
    QTest::newRow("Apollo sub 70 ser 0")
        << P << QVector<int> { 160, 70, 0, 0 } << QVector<int> { 160, 9, 0, 0, 0 };
    QTest::newRow("Apollo ser -3 sub 0")
        << P << QVector<int> { 96, 4, -1, -3 } << QVector<int> { 96, 0, -1, -3, 0 };
}

void TestDevice::setTypeCode()
{
    QFETCH(int, system);
    QFETCH(QVector<int>, codes);
    QFETCH(QVector<int>, stored);
    SystemType::setup(System_t(system));
    Device* device = deviceAt(0, 10);
    // The record is typed before setZone so it counts in zone 4, giving a nonzero baseline for the
    // check at the end.
    device->setTypeCode(7, 9, 0, 2);
    device->setZone(4);
    const int before = zoneCount(4);
    device->setTypeCode(codes[0], codes[1], codes[2], codes[3]);
    QCOMPARE((QVector<int> { device->getType(), device->getSub(), device->getVar(),
                 device->getSer(), int(device->isEmpty()) }),
        stored);
    // Retyping, even to type 0, leaves zone counts alone, so callers release the zone themselves
    // before retyping, as the scripted steps do.
    QCOMPARE(zoneCount(4), before); // a type change moves no count
}

void TestDevice::zoneMembership()
{
    Device* device = deviceAt(0, 1);
    // Setting a zone on an empty record only stores it; typing the record afterwards does not
    // count it either, so the second setZone(3) is what adds the count.
    device->setZone(3); // empty: stored, counted nowhere
    QCOMPARE(zoneCount(3), 0);
    device->setTypeCode(1, 0, 0, 0); // configuring does not count it either
    QCOMPARE(zoneCount(3), 0);
    QCOMPARE(device->getZone(), 3);
    device->setZone(3);
    QCOMPARE(zoneCount(3), 1);
    // Each move in these tests releases first and then sets the new zone, so zone 3 drops to 0 as
    // zone 5 rises to 1.
    device->releaseZoneIfPresent();
    device->setZone(5);
    QCOMPARE(zoneCount(3), 0);
    QCOMPARE(zoneCount(5), 1);
    QVERIFY(recountMatchesCounters());

    // Release comes before emptying, because once the record is empty releaseZoneIfPresent finds
    // nothing to release, as the call below shows.
    device->releaseZoneIfPresent();
    device->setTypeCode(0, 0, 0, 0);
    QCOMPARE(device->getZone(), 0); // empty reports 0 but keeps the stored zone
    QCOMPARE(device->getStoredZone(), 5);
    device->releaseZoneIfPresent(); // empty: nothing to release
    QCOMPARE(zoneCount(5), 0);
    QVERIFY(recountMatchesCounters());
}

void TestDevice::zoneOutOfRange()
{
    Device* device = configured(0, 2, 1);
    device->releaseZone();
    // Zone 40 is stored but reads as 0 and counts nowhere; releaseZone on it and on -1 must then
    // leave every zone from 0 to 35 at zero.
    device->setZone(40);
    QCOMPARE(device->getStoredZone(), 40);
    QCOMPARE(device->getZone(), 0);
    device->releaseZone();
    device->setZone(-1);
    device->releaseZone();
    for (int z = 0; z < 36; ++z)
        QCOMPARE(zoneCount(z), 0);
    QVERIFY(recountMatchesCounters());
}

void TestDevice::groupsMoveBitByBit()
{
    // Group sets change counts bit by bit: going from {5, 7} to {2, 5} adds group 2, leaves group
    // 5 at 1 rather than 2, and removes group 7.
    Device* device = deviceAt(0, 3); // empty devices count in groups too
    device->setInputGroups(bitsOf({ 5, 7 }));
    QCOMPARE(inputs(5), 1);
    QCOMPARE(inputs(7), 1);
    device->setInputGroups(bitsOf({ 2, 5 }));
    QCOMPARE(inputs(2), 1);
    QCOMPARE(inputs(5), 1);
    QCOMPARE(inputs(7), 0);
    device->setOutputGroups(bitsOf({ 0, 63 }));
    QCOMPARE(outputs(63), 1);
    QCOMPARE(device->countInputGroups(), 2);
    QCOMPARE(device->countOutputGroups(), 2);
    // countGroups adds the two sets: 2 input groups plus 2 output groups give 4.
    QCOMPARE(device->countGroups(), 4);
    device->setOutputGroups(bitsOf({ 0 }, 8)); // a short set clears the bits beyond its end
    QCOMPARE(outputs(63), 0);
    // The stored output set keeps its 64-bit width even after an 8-bit set is given.
    QCOMPARE(device->getOutputGroups().size(), 64);
    QVERIFY(recountMatchesCounters());
}

void TestDevice::groupIndexesOutsideTable_data()
{
    QTest::addColumn<int>("group");
    QTest::newRow("64") << 64;
    QTest::newRow("-1") << -1;
    QTest::newRow("1000") << 1000;
}

void TestDevice::groupIndexesOutsideTable()
{
    QFETCH(int, group);
    Device device(0, 0);
    device.setInputGroups(QBitArray(64, true));
    device.setOutputGroups(QBitArray(64, true));
    // Indexes outside 0 to 63 report no membership even when all 64 bits are set.
    QVERIFY(!device.isInInputGroup(group));
    QVERIFY(!device.isInOutputGroup(group));
    device.setInputGroups(QBitArray(64));
    device.setOutputGroups(QBitArray(64));
}

void TestDevice::clearAndAssignRestoreCounts()
{
    Device* device = configured(1, 20, 4);
    device->setOutputGroups(bitsOf({ 9 }));
    device->setName(QStringLiteral("BOILER ROOM"));
    // Copy-constructed before clear, so the snapshot still holds zone 4, group 9 and the name.
    Device snapshot(*device);
    QCOMPARE(zoneCount(4), 1);

    // clear drops the zone and group counts but keeps the name and the stored zone, resets the
    // description to "none" and empties the part.
    device->clear();
    QVERIFY(device->isEmpty());
    QCOMPARE(zoneCount(4), 0);
    QCOMPARE(outputs(9), 0);
    QCOMPARE(device->getName(), QStringLiteral("BOILER ROOM"));
    QCOMPARE(device->getDescription(), QStringLiteral("none"));
    QVERIFY(device->getPart().isEmpty());
    QCOMPARE(device->getStoredZone(), 4);

    device->setName(QStringLiteral("TEMP"));
    // assign puts the counts back from the snapshot and takes its name, loop and address;
    // assigning a record onto itself must not count it twice.
    device->assign(snapshot);
    QCOMPARE(zoneCount(4), 1);
    QCOMPARE(outputs(9), 1);
    QCOMPARE(device->getName(), QStringLiteral("BOILER ROOM"));
    QCOMPARE(device->getLoop(), 1);
    QCOMPARE(device->getAddress(), 20);
    QVERIFY(!device->isEmpty());

    device->assign(*device); // onto itself: counts unchanged
    QCOMPARE(zoneCount(4), 1);
    QCOMPARE(outputs(9), 1);
    QVERIFY(recountMatchesCounters());
}

void TestDevice::assignKeepNameFromEmpty()
{
    Device* device = configured(0, 30, 4);
    device->setName(QStringLiteral("KEEP"));
    Device empty(2, 2);
    empty.setZone(7);
    // The empty template takes zone 4's count away, adds nothing to zone 7 and leaves stored zone
    // 0 rather than 7; only the name survives.
    device->assignKeepName(empty);
    QCOMPARE(zoneCount(4), 0);
    QCOMPARE(zoneCount(7), 0);
    QVERIFY(device->isEmpty());
    QCOMPARE(device->getStoredZone(), 0);
    QCOMPARE(device->getName(), QStringLiteral("KEEP"));

    // A template with its zone out of range lands in zone 0.
    Device outside(0, 0);
    outside.setTypeCode(1, 0, 0, 0);
    outside.setZone(50);
    // A configured template with zone 50 out of range is stored as zone 0 and counted there.
    device->assignKeepName(outside);
    QCOMPARE(device->getStoredZone(), 0);
    QCOMPARE(zoneCount(0), 1);
    QVERIFY(recountMatchesCounters());
}

void TestDevice::copyValuesCountsNothing()
{
    Device* source = configured(0, 40, 6);
    source->setInputGroups(bitsOf({ 1 }));
    source->setBase(2);
    Device* target = deviceAt(0, 41);
    // copyValues takes fields such as base and name but keeps the target's address, and it moves
    // no counts: zone 6 and group 1 stay at 1 although two records now hold them.
    target->copyValues(*source);
    QCOMPARE(zoneCount(6), 1);
    QCOMPARE(inputs(1), 1);
    QCOMPARE(target->getBase(), 2);
    QCOMPARE(target->getAddress(), 41);
    QCOMPARE(target->getName(), source->getName());
    QVERIFY(!recountMatchesCounters()); // a snapshot copied into a live record is not counted

    // Copying the untouched empty record at address 42 back over the target makes the recount
    // agree again.
    target->copyValues(*deviceAt(0, 42));
    QVERIFY(recountMatchesCounters());
}

void TestDevice::names()
{
    Device* device = deviceAt(2, 7);
    // An unconfigured record ignores setNameIfConfigured; once typed, the name is taken, and an
    // empty string restores the default "LOOP 3 DEVICE 8".
    device->setNameIfConfigured(QStringLiteral("IGNORED"));
    QCOMPARE(device->getName(), QStringLiteral("LOOP 3 DEVICE 8"));
    device->setTypeCode(3, 0, 0, 0);
    device->setNameIfConfigured(QStringLiteral("LAB"));
    QCOMPARE(device->getName(), QStringLiteral("LAB"));
    device->setNameIfConfigured(QString());
    QCOMPARE(device->getName(), QStringLiteral("LOOP 3 DEVICE 8"));
    device->setName(QStringLiteral(" "));
    // setName stores whitespace as given.
    QCOMPARE(device->getName(), QStringLiteral(" "));
    device->setPart(QString());
    device->setDescription(QString());
    QVERIFY(device->getPart().isEmpty());
    QVERIFY(device->getDescription().isEmpty());
}

void TestDevice::deviceClass_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("hasBase");
    const int A = System_Argus;
    const int P = System_Apollo;
    // Row example: type 1 with base 0 gives role 1, and with base 1 gives role 3 and hasBase; role
    // 1 or 3 takes input groups, and role 2 or 3 takes output groups, as the checks below assert.
    QTest::newRow("Argus 1") << A << 1 << 0 << 1 << false;
    QTest::newRow("Argus 1 base") << A << 1 << 1 << 3 << true;
    QTest::newRow("Argus 9 base") << A << 9 << 1 << 1 << false;
    QTest::newRow("Argus 45 base") << A << 45 << 2 << 3 << true;
    QTest::newRow("Argus 111") << A << 111 << 0 << 1 << false;
    QTest::newRow("Argus 10") << A << 10 << 0 << 2 << false;
    QTest::newRow("Argus 40") << A << 40 << 0 << 2 << false;
    QTest::newRow("Argus 38") << A << 38 << 0 << 3 << false;
    QTest::newRow("Argus 117") << A << 117 << 0 << 3 << false;
    QTest::newRow("Argus 44 base") << A << 44 << 1 << 0 << true;
    QTest::newRow("Argus 18") << A << 18 << 0 << 0 << false;
    QTest::newRow("Argus 118") << A << 118 << 0 << 0 << false;
    QTest::newRow("Argus 0") << A << 0 << 0 << 0 << false;
    QTest::newRow("Apollo 160 base") << P << 160 << 1 << 3 << true;
    QTest::newRow("Apollo 96 base") << P << 96 << 1 << 1 << false;
    QTest::newRow("Apollo 248") << P << 248 << 1 << 1 << false;
    QTest::newRow("Apollo 53") << P << 53 << 0 << 2 << false;
    QTest::newRow("Apollo 51") << P << 51 << 0 << 0 << false;
    QTest::newRow("Apollo 64") << P << 64 << 0 << 3 << false;
    QTest::newRow("Apollo 1") << P << 1 << 1 << 0 << false;
    QTest::newRow("Repeater 1 base") << int(System_Repeater) << 1 << 1 << 0 << false;
    QTest::newRow("none 64") << int(System_None) << 64 << 0 << 0 << false;
}

void TestDevice::deviceClass()
{
    QFETCH(int, system);
    QFETCH(int, type);
    QFETCH(int, base);
    QFETCH(int, role);
    QFETCH(bool, hasBase);
    SystemType::setup(System_t(system));
    Device device(0, 0);
    // setBase runs after setTypeCode, so deviceClass and hasBase see this row's base under the
    // type just set.
    device.setTypeCode(type, 0, 0, 2);
    device.setBase(base);
    QCOMPARE(device.deviceClass(), role);
    QCOMPARE(device.takesInputGroups(), role == 1 || role == 3);
    QCOMPARE(device.takesOutputGroups(), role == 2 || role == 3);
    QCOMPARE(device.hasBase(), hasBase);
}

// A long hand-written edit session over a few addresses; after each step the counters equal a
// recount of the 960 records.
void TestDevice::scriptedSequenceKeepsCounts()
{
    Device* a = deviceAt(0, 0);
    Device* b = deviceAt(0, 1);
    // Address 239 on loop 3 is the highest pair the random test below can pick.
    Device* c = deviceAt(3, 239);
    // The clipboard sits outside the store, so copying into it and assigning from it exercise
    // snapshot paths.
    Device clipboard(-1, -1);
    const std::function<void()> steps[] = {
        [&] {
            a->releaseZoneIfPresent();
            a->setTypeCode(1, 0, 0, 0);
            // Setting the stored zone again after typing the record is the way a freshly
            // configured record gets counted.
            a->setZone(a->getStoredZone());
        },
        [&] {
            a->releaseZoneIfPresent();
            a->setZone(2);
        },
        [&] {
            a->setInputGroups(bitsOf({ 0, 1, 2 }));
        },
        [&] { a->setOutputGroups(bitsOf({ 3 })); },
        [&] { clipboard.copyValues(*a); },
        [&] { b->assignKeepName(clipboard); },
        [&] { c->assignKeepName(clipboard); },
        [&] {
            c->releaseZoneIfPresent();
            // Zone 35 is the highest that zoneOutOfRange still checks; the step setting 99 below
            // puts it out of range.
            c->setZone(35);
        },
        [&] { a->clear(); },
        [&] { a->assign(clipboard); },
        [&] {
            b->releaseZoneIfPresent();
            // Release before emptying, since an empty record has nothing to release afterwards.
            b->setTypeCode(0, 0, 0, 0);
        },
        [&] { b->setInputGroups(bitsOf({ 63 })); },
        [&] { b->assign(*c); },
        [&] { c->assignKeepName(Device(0, 0)); },
        [&] {
            a->releaseZoneIfPresent();
            a->setZone(99);
        },
        [&] { a->loadTypeDefaults(); },
        [&] { b->clear(); },
        [&] { b->clear(); },
        [&] { a->assign(*b); },
    };
    int step = 0;
    for (const auto& run : steps) {
        run();
        // The message names the failing step index and lists counterMismatches, so a broken edit
        // is found without rerunning step by step.
        QVERIFY2(recountMatchesCounters(),
            qPrintable(
                QStringLiteral("after step %1: %2").arg(step).arg(counterMismatches().join("; "))));
        ++step;
    }
}

// Random edits of the kinds the views, commands, file reader and link perform, each in the
// form that keeps the counts; snapshots taken with copyValues and put back with assign.
void TestDevice::randomSequenceKeepsCounts()
{
    // A fixed seed makes the sequence repeat, so the seed and edit index in a failure message are
    // enough to replay it.
    const quint32 seed = 20261212;
    QRandomGenerator random(seed);
    std::vector<std::unique_ptr<Device>> snapshots;
    // Loops 0 to 3 and addresses 0 to 239, since bounded takes an exclusive upper bound.
    auto anyDevice = [&] { return deviceAt(random.bounded(4), random.bounded(240)); };
    auto anyBits = [&] {
        QBitArray bits(64);
        // Three random picks may repeat, so a set can hold one to three bits.
        for (int i = 0; i < 3; ++i)
            bits.setBit(random.bounded(64));
        return bits;
    };
    for (int i = 0; i < 2000; ++i) {
        Device* device = anyDevice();
        switch (random.bounded(9)) {
        case 0:
            device->releaseZoneIfPresent();
            // bounded(-2, 40) yields -2 to 39, covering negative zones and zones beyond 35.
            device->setZone(random.bounded(-2, 40));
            break;
        case 1:
            device->setInputGroups(anyBits());
            break;
        case 2:
            device->setOutputGroups(anyBits());
            break;
        case 3:
            device->releaseZoneIfPresent();
            // Type -1 to 259, sub 0 to 69 and ser 0 to 2 reach the ignored type and sub rows and
            // both ser cases from setTypeCode_data.
            device->setTypeCode(random.bounded(-1, 260), random.bounded(70), 0, random.bounded(3));
            // The stored zone is set again after retyping so a record that has just become
            // configured is counted.
            device->setZone(device->getStoredZone());
            break;
        case 4: {
            auto copy = std::make_unique<Device>(-1, -1);
            copy->copyValues(*device);
            snapshots.push_back(std::move(copy));
            break;
        }
        case 5:
            // Skipped until a snapshot exists, since bounded needs a positive bound.
            if (!snapshots.empty())
                device->assign(*snapshots.at(random.bounded(int(snapshots.size()))));
            break;
        case 6:
            device->assignKeepName(*anyDevice());
            break;
        case 7:
            device->clear();
            break;
        // Case 8: copying another live record onto this one through assign.
        default:
            device->assign(*anyDevice());
            break;
        }
        // QFAIL stops at the first edit whose counts disagree, so later edits cannot hide where
        // the mismatch began.
        if (!recountMatchesCounters())
            QFAIL(qPrintable(QStringLiteral("seed %1, edit %2: %3")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(counterMismatches().join("; "))));
    }
}

// TestDevice is declared with Q_OBJECT in this source file, so the moc output included below
// supplies its meta-object; the main needs no GUI.
QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"

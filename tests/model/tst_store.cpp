/*
 * These tests check the global configuration store: the free accessors for devices, zones, groups,
 * sounder profiles, the panel and the device handler, plus the counting queries built on them. A
 * StoreScope from the fixture builds the tables before each test and destroys them afterwards, so
 * every test starts from a fresh configuration. The tests cover the table bounds, the loop/address
 * index arithmetic, the per-loop census and zone counts, and group reset and rebuild. They also
 * check that everything becomes null or zero when no configuration exists, and how the
 * Device_handler is freed and how it delivers signals across threads.
 */
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/device_handler.h"
#include "model/deviceindex.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "storefixture.h"

class TestStore : public QObject
{
    Q_OBJECT

private slots:
    // The store is global state, so each test function gets a newly built configuration and drops
    // it afterwards.
    void init() { m_store = std::make_unique<StoreScope>(); }
    void cleanup() { m_store.reset(); }

    void accessorBounds_data();
    void accessorBounds();
    void builtRecords();
    void deviceIndex_data();
    void deviceIndex();
    void census_data();
    void census();
    void zonesInUse_data();
    void zonesInUse();
    void resetAllGroupsKeepsBits();
    void rebuildReplacesRecords();
    void queriesWithoutTables();
    void handlerEmitsUpdate();
    void handlerFreedWithConfiguration();
    void handlerQueuedFromWorkerThread();

private:
    std::unique_ptr<StoreScope> m_store;
};

// Each table is probed at its last valid index, its first index past the end and at -1. The tables
// hold 4 loops of 240 addresses, 36 zones, 64 groups and 16 profiles.
void TestStore::accessorBounds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("present");
    QTest::newRow("device 0,0") << "device" << 0 << 0 << true;
    QTest::newRow("device 3,239") << "device" << 3 << 239 << true;
    QTest::newRow("device 4,0") << "device" << 4 << 0 << false;
    QTest::newRow("device 0,240") << "device" << 0 << 240 << false;
    QTest::newRow("device -1,0") << "device" << -1 << 0 << false;
    QTest::newRow("device 0,-1") << "device" << 0 << -1 << false;
    QTest::newRow("zone 0") << "zone" << 0 << 0 << true;
    QTest::newRow("zone 35") << "zone" << 35 << 0 << true;
    QTest::newRow("zone 36") << "zone" << 36 << 0 << false;
    QTest::newRow("zone -1") << "zone" << -1 << 0 << false;
    QTest::newRow("group 0") << "group" << 0 << 0 << true;
    QTest::newRow("group 63") << "group" << 63 << 0 << true;
    QTest::newRow("group 64") << "group" << 64 << 0 << false;
    QTest::newRow("group -1") << "group" << -1 << 0 << false;
    QTest::newRow("profile 0") << "profile" << 0 << 0 << true;
    QTest::newRow("profile 15") << "profile" << 15 << 0 << true;
    QTest::newRow("profile 16") << "profile" << 16 << 0 << false;
    QTest::newRow("profile -1") << "profile" << -1 << 0 << false;
}

void TestStore::accessorBounds()
{
    QFETCH(QString, table);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, present);
    // Casting each accessor result to const void* lets the four record types share one null check.
    // Any table name other than device, zone or group falls through to the profile accessor.
    const void* record = table == "device" ? static_cast<const void*>(deviceAt(first, second))
        : table == "zone"                  ? static_cast<const void*>(zoneAt(first))
        : table == "group"                 ? static_cast<const void*>(groupAt(first))
                                           : static_cast<const void*>(sounderProfileAt(first));
    QCOMPARE(record != nullptr, present);
    QVERIFY(thePanel());
    QVERIFY(theDeviceHandler());
}

void TestStore::builtRecords()
{
    // All 960 devices start empty and carry their own loop and address. Names count from 1, so
    // loop 3, address 239 is "LOOP 4 DEVICE 240".
    for (int loop = 0; loop < 4; ++loop) {
        for (int address = 0; address < 240; ++address) {
            const Device* device = deviceAt(loop, address);
            QCOMPARE(device->getLoop(), loop);
            QCOMPARE(device->getAddress(), address);
            QVERIFY(device->isEmpty());
        }
    }
    QCOMPARE(deviceAt(3, 239)->getName(), QStringLiteral("LOOP 4 DEVICE 240"));
    for (int i = 0; i < 36; ++i)
        QCOMPARE(zoneAt(i)->getNum(), i);
    for (int i = 0; i < 64; ++i)
        QCOMPARE(groupAt(i)->getNum(), i);
    QVERIFY(isConfigurationBuilt());
    QVERIFY(recountMatchesCounters());
}

// The index is loop * 240 + address. For example, loop 1, address 16 gives 240 + 16 = 256, and the
// last device is 3 * 240 + 239 = 959.
void TestStore::deviceIndex_data()
{
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0 << 0 << 0;
    QTest::newRow("second loop") << 1 << 0 << 240;
    QTest::newRow("loop 1 address 16") << 1 << 16 << 256;
    QTest::newRow("last") << 3 << 239 << 959;
}

void TestStore::deviceIndex()
{
    QFETCH(int, loop);
    QFETCH(int, address);
    QFETCH(int, index);
    const DeviceIndex& di = DeviceIndex::instance();
    QCOMPARE(di.indexOf(loop, address), index);
    QCOMPARE(di.loopOf(index), loop);
    QCOMPARE(di.addressOf(index), address);
    QCOMPARE(di.addressesPerLoop(), 240);
    QCOMPARE(di.deviceCount(), 960);
}

// In every row the first expected count equals the number of configured devices on the counted
// loop. Categories 6 and 0 add to that total only, and the other five counts split the devices by
// kind.
void TestStore::census_data()
{
    QTest::addColumn<QVector<int>>("categories"); // one configured device per entry, loop 2
    QTest::addColumn<int>("loop"); // the loop counted
    QTest::addColumn<QList<int>>("expected");
    const QList<int> none { 0, 0, 0, 0, 0, 0 };
    QTest::newRow("no devices") << QVector<int> {} << 2 << none;
    QTest::newRow("category 6 and 0")
        << QVector<int> { 6, 0 } << 2 << QList<int> { 2, 0, 0, 0, 0, 0 };
    QTest::newRow("11 detector, 15 visual")
        << QVector<int> { 11, 15 } << 2 << QList<int> { 2, 1, 0, 0, 0, 1 };
    QTest::newRow("each kind") << QVector<int> { 1, 2, 3, 4, 5, 12, 13, 14, 7, 16 } << 2
                               << QList<int> { 10, 1, 2, 2, 2, 1 };
    // A loop outside the tables has no devices to count.
    QTest::newRow("loop 4") << QVector<int> { 1, 2 } << 4 << none;
    QTest::newRow("loop -1") << QVector<int> { 1, 2 } << -1 << none;
    QTest::newRow("loop 1000") << QVector<int> { 1, 2 } << 1000 << none;
}

void TestStore::census()
{
    QFETCH(QVector<int>, categories);
    QFETCH(int, loop);
    QFETCH(QList<int>, expected);
    for (int i = 0; i < categories.size(); ++i) {
        // Devices are spaced three addresses apart on loop 2 (0, 3, 6 and so on). A type code is
        // set on each one, because the address-200 case below shows that a category alone does not
        // make an address count.
        Device* device = deviceAt(2, 3 * i);
        device->setTypeCode(1, 0, 0, 0);
        device->setCategory(categories.at(i));
    }
    // An empty address with a detector category and devices on other loops do not count.
    deviceAt(2, 200)->setCategory(1);
    deviceAt(1, 0)->setTypeCode(1, 0, 0, 0);
    QCOMPARE(loopDeviceCensus(loop), expected);
}

// Devices sit in zones 0, 17, 18 and 35. Only zones below the panel's zone count are counted: with
// 18, just zones 0 and 17 give 2. A count above 36 still finds all 4, and a negative count finds
// none.
void TestStore::zonesInUse_data()
{
    QTest::addColumn<int>("zoneCount");
    QTest::addColumn<int>("expected");
    QTest::newRow("no zones") << 0 << 0;
    QTest::newRow("18 zones") << 18 << 2;
    QTest::newRow("36 zones") << 36 << 4;
    QTest::newRow("above 36") << 50 << 4;
    QTest::newRow("negative") << -3 << 0;
}

void TestStore::zonesInUse()
{
    QFETCH(int, zoneCount);
    QFETCH(int, expected);
    for (int zone : { 0, 17, 18, 35 }) {
        Device* device = deviceAt(0, zone);
        device->setTypeCode(1, 0, 0, 0);
        device->setZone(zone);
    }
    thePanel()->setType(zoneCount);
    QCOMPARE(countZonesInUse(), expected);
}

// resetAllGroups returns each group's population, name and mode to their defaults ("GROUP 6", mode
// 1). Devices keep their input and output group bits, so membership survives the reset.
void TestStore::resetAllGroupsKeepsBits()
{
    Device* device = deviceAt(1, 1);
    device->setInputGroups(bitsOf({ 0, 5 }));
    device->setOutputGroups(bitsOf({ 63 }));
    groupAt(5)->setName(QStringLiteral("PLANT"));
    groupAt(5)->setMode(3);
    resetAllGroups();
    for (int g = 0; g < 64; ++g)
        QCOMPARE(groupAt(g)->getGroupDevPop(), 0);
    QCOMPARE(groupAt(5)->getName(), QStringLiteral("GROUP 6"));
    QCOMPARE(groupAt(5)->getMode(), 1);
    QVERIFY(device->isInInputGroup(5));
    QVERIFY(device->isInOutputGroup(63));
}

// Rebuilding while a configuration exists replaces every record. The old handler is destroyed
// synchronously, because no event loop runs inside the test function. The zone and group counters
// raised by the old device start again from zero.
void TestStore::rebuildReplacesRecords()
{
    Device* device = deviceAt(0, 0);
    device->setTypeCode(1, 0, 0, 0);
    device->setZone(3);
    device->setInputGroups(bitsOf({ 1 }));
    Device_handler* oldHandler = theDeviceHandler();
    QSignalSpy handlerGone(oldHandler, &QObject::destroyed);
    createConfiguration();
    QCOMPARE(handlerGone.count(), 1); // the old handler is deleted at once
    QVERIFY(theDeviceHandler());
    QVERIFY(deviceAt(0, 0)->isEmpty());
    QCOMPARE(zoneAt(3)->getDevProp(), 0);
    QCOMPARE(groupAt(1)->getInpDevPop(), 0);
    QVERIFY(recountMatchesCounters());
}

// While no configuration exists every accessor gives null and every query and counter-moving
// operation quietly does nothing.
void TestStore::queriesWithoutTables()
{
    // Dropping the fixture leaves the program with no configuration at all.
    m_store.reset();
    QVERIFY(!isConfigurationBuilt());
    QVERIFY(!deviceAt(0, 0) && !zoneAt(0) && !groupAt(0) && !sounderProfileAt(0) && !thePanel());
    QCOMPARE(countZonesInUse(), 0);
    QCOMPARE(loopDeviceCensus(0), (QList<int> { 0, 0, 0, 0, 0, 0 }));
    resetAllGroups();
    QVERIFY(recountMatchesCounters());

    // These devices live outside the tables. Setting a zone or groups, assigning, clearing and
    // refreshing them must work without any table to update.
    Device loose(0, 5);
    loose.setTypeCode(1, 0, 0, 0);
    loose.setZone(4);
    loose.setInputGroups(bitsOf({ 2 }));
    loose.setOutputGroups(bitsOf({ 3 }));
    loose.refreshView();
    Device other(1, 1);
    loose.assign(other);
    loose.clear();
    QVERIFY(loose.isEmpty());
    // A store is restored so that this test ends in the same state as the others.
    m_store = std::make_unique<StoreScope>();
}

void TestStore::handlerEmitsUpdate()
{
    // update_device emits update once, with the loop and address as its two arguments.
    QSignalSpy spy(theDeviceHandler(), &Device_handler::update);
    theDeviceHandler()->update_device(2, 17);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList { 2, 17 }));
}

// Freed at once when no event loop runs (the window closing after the program's loop ended),
// deferred while one runs.
void TestStore::handlerFreedWithConfiguration()
{
    // A QPointer becomes null when its object is destroyed, which makes the moment of deletion
    // visible. The first destroy runs with no event loop, so it frees the handler at once.
    QPointer<Device_handler> handler = theDeviceHandler();
    destroyConfiguration();
    QVERIFY(handler.isNull());

    createConfiguration();
    handler = theDeviceHandler();
    bool aliveAfterDestroy = false;
    QEventLoop loop;
    // Inside a running event loop the handler is still alive just after destroyConfiguration.
    // QTRY_VERIFY then processes events until the deferred deletion has happened.
    QTimer::singleShot(0, &loop, [&] {
        destroyConfiguration();
        aliveAfterDestroy = !handler.isNull();
        loop.quit();
    });
    loop.exec();
    QVERIFY(aliveAfterDestroy);
    QTRY_VERIFY(handler.isNull());
}

// A device refreshed on the link worker's thread reaches the window's slot on the GUI thread,
// queued, with the device's own loop and address.
void TestStore::handlerQueuedFromWorkerThread()
{
    QThread* guiThread = QThread::currentThread();
    QThread* slotThread = nullptr;
    int seenLoop = -1;
    int seenAddress = -1;
    QObject window;
    // The window lives on the GUI thread. When update is emitted from another thread, the
    // connection queues the call to the window's thread instead of running it on the emitter.
    connect(theDeviceHandler(), &Device_handler::update, &window, [&](int loop, int addr) {
        slotThread = QThread::currentThread();
        seenLoop = loop;
        seenAddress = addr;
    });

    Device* device = deviceAt(3, 200);
    std::unique_ptr<QThread> worker(QThread::create([device] { device->refreshView(); }));
    worker->start();
    // The wait is limited to five seconds so a hung worker fails the test instead of blocking it.
    QVERIFY(worker->wait(5000));
    // The slot cannot have run yet: queued calls run only when the GUI thread processes events,
    // which first happens inside QTRY_COMPARE.
    QCOMPARE(slotThread, nullptr); // not delivered on the worker
    QTRY_COMPARE(seenLoop, 3);
    QCOMPARE(seenAddress, 200);
    QCOMPARE(slotThread, guiThread);
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"

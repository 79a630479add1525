// The bookkeeping of a read from the panel: one undoable result once the read's replies have all
// been applied (the names after the records included), whatever the order of the answers and
// whatever strays, repeats and out-of-range answers come between; the zones, groups, sounder
// profiles and panel the read changed are part of that one result, with or without devices; a
// cut, incomplete or replaced read keeps what arrived as a result of its own and frees the other
// copies.

#include "commands/command_deviceaddresses.h"
#include "link/deviceuploadtracker.h"
#include "link/replyhandler.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/device_handler.h"
#include "tests/link/configurationsnapshot.h"
#include "tests/link/replypayloads.h"
#include "tests/link/undowithoutviews.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// A device-configuration reply for flat address n: type 0 is an empty address.
QByteArray deviceReply(int n, int type, int zone = 0, int inputGroups = 0)
{
    QByteArray data = bytes({ 0, n & 0xFF, n >> 8, type, 1, 0x04, 0x01, 0x13 });
    data += QByteArray(8, '\0'); // responses
    data += bytes({ inputGroups, 0, 0, 0, 0, 0, 0, 0 });
    data += QByteArray(8, '\0'); // output groups
    data += bytes({ zone });
    return replyPayload(14, data);
}

// A device-name reply for flat address n.
QByteArray nameReply(int n, const QByteArray& name)
{
    return replyPayload(10, bytes({ 3, n & 0xFF, n >> 8 }) + name + QByteArray(1, '\0'));
}

QString stateOf(const Device& d)
{
    QString groups;
    for (int i = 0; i < d.getInputGroups().size(); ++i)
        groups += d.getInputGroups().testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return QStringLiteral("%1 type %2 sub %3 zone %4 tone %5 in %6 empty %7")
        .arg(d.getName())
        .arg(d.getType())
        .arg(d.getSub())
        .arg(d.getZone())
        .arg(d.getTone())
        .arg(groups)
        .arg(d.isEmpty());
}

QString stateAt(int n) { return stateOf(*deviceAt(unsigned(n / 240), unsigned(n % 240))); }

} // namespace

class TestDeviceUpload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneUndoableResultPairedByAddress();
    void abandonedAndReplacedReadsKeepWhatArrived();
    void readsThatAskForNoDevice_data();
    void readsThatAskForNoDevice();
    void everyItemReadIsOneResult_data();
    void everyItemReadIsOneResult();
    void droppedReadGivesNoResult();

private:
    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<DeviceUploadTracker> m_tracker;
    int m_results = 0;
};

void TestDeviceUpload::init()
{
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    m_stack = std::make_unique<QUndoStack>();
    m_results = 0;
    m_tracker = std::make_unique<DeviceUploadTracker>([this](DeviceUploadTracker::Result& read) {
        ++m_results;
        m_stack->push(new command_uploadDeviceProperties(read.count, read.oldDevices,
            read.liveDevices, noViews(), nullptr, std::move(read.others)));
    });
    connect(theDeviceHandler(), &Device_handler::update, m_tracker.get(),
        &DeviceUploadTracker::upload_deviceProperties);
}

void TestDeviceUpload::cleanup()
{
    m_tracker.reset();
    m_stack.reset();
    m_configuration.reset();
}

void TestDeviceUpload::oneUndoableResultPairedByAddress()
{
    ReplyHandler::applyDeviceConfig(deviceReply(0, 3, 1, 0x01));
    ReplyHandler::applyDeviceConfig(deviceReply(1, 5, 2));
    deviceAt(0, 1)->setName(QStringLiteral("Stairs"));
    QVERIFY(recountMatchesCounters());

    // Two configured devices, two empty addresses, asked for out of loop order.
    const QVector<int> asked { 240, 1, 0, 2 };
    QStringList before;
    for (int n : asked)
        before << stateAt(n);
    m_tracker->beginRead(asked);
    QCOMPARE(m_tracker->expectedCount(), 4);

    QSignalSpy finished(m_tracker.get(), &DeviceUploadTracker::readFinished);
    ReplyHandler::applyDeviceConfig(deviceReply(240, 7, 4, 0x03)); // empty address gets a device
    ReplyHandler::applyDeviceConfig(deviceReply(5, 9, 6)); // stray: never asked for
    ReplyHandler::applyDeviceConfig(deviceReply(0, 0)); // the panel has nothing there
    ReplyHandler::applyDeviceConfig(deviceReply(240, 8, 5)); // duplicate: counted once
    ReplyHandler::applyDeviceConfig(deviceReply(2000, 7, 1)); // no such address
    m_tracker->upload_deviceProperties(4, 0);
    m_tracker->upload_deviceProperties(0, 240);
    m_tracker->upload_deviceProperties(-1, 3);
    ReplyHandler::applyDeviceConfig(deviceReply(2, 0)); // empty stays empty
    QCOMPARE(m_tracker->receivedCount(), 3);
    QCOMPARE(m_results, 0);
    ReplyHandler::applyDeviceConfig(deviceReply(1, 6, 3)); // the last one asked for
    QCOMPARE(m_tracker->receivedCount(), 4);
    // The names come after the records: the address that had no device takes its name, the one
    // the panel holds empty does not.
    ReplyHandler::applyNames(nameReply(240, "STAIR 1 EAST"));
    ReplyHandler::applyNames(nameReply(2, "NOT FITTED"));
    QCOMPARE(deviceAt(1, 0)->getName(), QStringLiteral("STAIR 1 EAST"));
    QCOMPARE(deviceAt(0, 2)->getName(), QStringLiteral("LOOP 1 DEVICE 3"));
    QCOMPARE(m_results, 0);
    m_tracker->endRead();
    QCOMPARE(m_results, 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_stack->count(), 1);
    QVERIFY(!m_tracker->isReading());

    // Each entry pairs a device with its own copy.
    const auto* upload = static_cast<const command*>(m_stack->command(0));
    QCOMPARE(upload->deviceCount(), 4);
    for (int i = 0; i < upload->deviceCount(); ++i) {
        const Device* live = upload->liveDevice(i);
        const int n = live->getLoop() * 240 + live->getAddress();
        QCOMPARE(n, asked.at(i));
        QCOMPARE(stateOf(*upload->oldDevice(i)), before.at(i));
    }

    QStringList after;
    for (int n : asked)
        after << stateAt(n);
    const QString strayAfter = stateAt(5);

    // Answers after the end make no second result.
    ReplyHandler::applyDeviceConfig(deviceReply(0, 4, 1));
    m_tracker->endRead();
    QCOMPARE(m_results, 1);
    ReplyHandler::applyDeviceConfig(deviceReply(0, 0));

    m_stack->undo();
    for (int i = 0; i < asked.size(); ++i)
        QCOMPARE(stateAt(asked.at(i)), before.at(i));
    QCOMPARE(stateAt(5), strayAfter); // not part of the read
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));

    m_stack->redo();
    for (int i = 0; i < asked.size(); ++i)
        QCOMPARE(stateAt(asked.at(i)), after.at(i));
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
}

void TestDeviceUpload::abandonedAndReplacedReadsKeepWhatArrived()
{
    ReplyHandler::applyDeviceConfig(deviceReply(7, 3, 1, 0x01));
    QVERIFY(recountMatchesCounters());
    const QString sevenBefore = stateAt(7);
    const QString nineHundredBefore = stateAt(900);
    const int baseline = Device::instanceCount();
    QVector<int> all;
    for (int n = 0; n < 960; ++n)
        all << n;
    QSignalSpy abandoned(m_tracker.get(), &DeviceUploadTracker::readAbandoned);

    // A read cut after two answers: those two are live and can be taken back; the other copies go.
    m_tracker->beginRead(all);
    QCOMPARE(Device::instanceCount(), baseline + 960);
    ReplyHandler::applyDeviceConfig(deviceReply(7, 0));
    ReplyHandler::applyDeviceConfig(deviceReply(900, 6, 2));
    m_tracker->abandonRead();
    QCOMPARE(abandoned.count(), 1);
    QCOMPARE(abandoned.at(0), (QVariantList { 2, 960 }));
    QCOMPARE(m_results, 1);
    QCOMPARE(static_cast<const command*>(m_stack->command(0))->deviceCount(), 2);
    QCOMPARE(Device::instanceCount(), baseline + 4); // the command: two before, two after
    ReplyHandler::applyDeviceConfig(deviceReply(8, 0)); // late
    QCOMPARE(m_results, 1);
    m_stack->undo();
    QCOMPARE(stateAt(7), sevenBefore);
    QCOMPARE(stateAt(900), nineHundredBefore);
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    m_stack->redo();
    QCOMPARE(deviceAt(3, 180)->getType(), 6);

    // A new read replaces an unfinished one without answers: no result, the replaced copies go.
    m_tracker->beginRead(all);
    m_tracker->beginRead({ 10, 11 });
    QCOMPARE(abandoned.count(), 2);
    QCOMPARE(m_results, 1);
    QCOMPARE(Device::instanceCount(), baseline + 4 + 2);
    ReplyHandler::applyDeviceConfig(deviceReply(500, 0)); // asked for by the replaced read only
    ReplyHandler::applyDeviceConfig(deviceReply(11, 0));
    ReplyHandler::applyDeviceConfig(deviceReply(10, 0));
    m_tracker->endRead();
    QCOMPARE(m_results, 2);
    QCOMPARE(static_cast<const command*>(m_stack->command(1))->deviceCount(), 2);

    // A read whose replies end with one device missing: the one that answered is its result.
    m_tracker->beginRead({ 20, 21 });
    ReplyHandler::applyDeviceConfig(deviceReply(21, 5, 1));
    m_tracker->endRead();
    QCOMPARE(abandoned.count(), 3);
    QCOMPARE(abandoned.last(), (QVariantList { 1, 2 }));
    QCOMPARE(m_results, 3);
    QCOMPARE(static_cast<const command*>(m_stack->command(2))->deviceCount(), 1);

    // Copies of a read still running when the tracker goes are freed with it.
    m_tracker->beginRead({ 1, 2, 3 });
    m_tracker.reset();
    QCOMPARE(Device::instanceCount(), baseline + 10); // commands of two, two and one devices
}

void TestDeviceUpload::readsThatAskForNoDevice_data()
{
    QTest::addColumn<QVector<int>>("asked");
    QTest::addColumn<int>("expected");

    QTest::newRow("nothing") << QVector<int>() << 0;
    QTest::newRow("outside the loops") << QVector<int> { -1, 960, 5000 } << 0;
    QTest::newRow("one device asked three times") << QVector<int> { 3, 3, 3 } << 1;
}

void TestDeviceUpload::readsThatAskForNoDevice()
{
    QFETCH(QVector<int>, asked);
    QFETCH(int, expected);

    m_tracker->beginRead(asked);
    QCOMPARE(m_tracker->expectedCount(), expected);
    QVERIFY(m_tracker->isReading()); // a read of other items is a read all the same
    ReplyHandler::applyDeviceConfig(deviceReply(3, 0));
    ReplyHandler::applyDeviceConfig(deviceReply(3, 0));
    m_tracker->endRead();
    QVERIFY(!m_tracker->isReading());
    // Nothing else changed: a result only for the device asked for.
    QCOMPARE(m_results, expected > 0 ? 1 : 0);
}

void TestDeviceUpload::everyItemReadIsOneResult_data()
{
    QTest::addColumn<QVector<int>>("asked");
    QTest::newRow("other items only") << QVector<int>();
    QTest::newRow("devices and other items") << QVector<int> { 0, 1, 240 };
}

// The read changes a zone, a group, a sounder profile and the panel (company name, network,
// online mask, logo choice) besides the devices it asks for: one result holds them all, and its
// undo gives back the configuration as it was before the read, its redo the read's, the zone and
// group device counts in step with the devices after each.
void TestDeviceUpload::everyItemReadIsOneResult()
{
    QFETCH(QVector<int>, asked);
    ReplyHandler::applyDeviceConfig(deviceReply(1, 3, 4, 0x01));
    ReplyHandler::applyDeviceConfig(deviceReply(7, 3, 4, 0x04));
    const QStringList before = configurationBytes();

    m_tracker->beginRead(asked);
    for (const int n : asked)
        ReplyHandler::applyDeviceConfig(deviceReply(n, 6, 5, 0x02));
    ReplyHandler::applyZoneConfig(replyPayload(23, bytes({ 4, 7, 2, 1 })));
    ReplyHandler::applyNames(replyPayload(10, bytes({ 2, 4, 0 }) + "STAIRS EAST" + '\0'));
    ReplyHandler::applyGroupConfig(replyPayload(21, bytes({ 10, 2, 5, 3, 40, 0 })));
    ReplyHandler::applyNames(replyPayload(10, bytes({ 4, 10, 0 }) + "SPRINKLER" + '\0'));
    QByteArray outputs;
    for (int k = 0; k < 10; ++k)
        outputs += bytes({ k % 2, k + 3, 4 });
    ReplyHandler::applyProfileConfig(replyPayload(19, bytes({ 3 }) + outputs));
    ReplyHandler::applyNames(replyPayload(10, bytes({ 0, 0, 0 }) + "ACME FIRE" + '\0'));
    ReplyHandler::applyNetworkConfig(replyPayload(37, bytes({ 33, 0x05, 0, 0x03, 0x01 })));
    ReplyHandler::applyLogo(replyPayload(34, bytes({ 186, 0 })));
    m_tracker->endRead();
    QCOMPARE(m_results, 1);
    QCOMPARE(m_stack->count(), 1);
    const auto* read = static_cast<const command_uploadDeviceProperties*>(m_stack->command(0));
    QCOMPARE(read->deviceCount(), asked.size());
    QCOMPARE(read->zoneCount(), 1);
    QCOMPARE(read->groupCount(), 1);
    QCOMPARE(read->profileCount(), 1);
    QVERIFY(read->keepsPanel());
    QVERIFY(read->changesSomething());
    QCOMPARE(read->text(),
        asked.isEmpty() ? QStringLiteral("Read From Panel")
                        : QStringLiteral("Upload Device : Devices at Addresses 1...1"));
    const QStringList after = configurationBytes();
    QVERIFY(after != before);

    m_stack->undo();
    QCOMPARE(configurationBytes(), before);
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    m_stack->redo();
    QCOMPARE(configurationBytes(), after);
    QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    m_stack->undo();
    QCOMPARE(configurationBytes(), before);
}

void TestDeviceUpload::droppedReadGivesNoResult()
{
    const int baseline = Device::instanceCount();
    QSignalSpy finished(m_tracker.get(), &DeviceUploadTracker::readFinished);
    QSignalSpy abandoned(m_tracker.get(), &DeviceUploadTracker::readAbandoned);
    m_tracker->beginRead({ 4, 5, 6 });
    ReplyHandler::applyDeviceConfig(deviceReply(4, 3, 1));
    QCOMPARE(Device::instanceCount(), baseline + 3);
    m_tracker->dropRead();
    QVERIFY(!m_tracker->isReading());
    QCOMPARE(Device::instanceCount(), baseline);
    // The rest of the answers arrive: nothing is made of them.
    ReplyHandler::applyDeviceConfig(deviceReply(5, 0));
    ReplyHandler::applyDeviceConfig(deviceReply(6, 0));
    m_tracker->abandonRead();
    QCOMPARE(m_results, 0);
    QCOMPARE(m_stack->count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(abandoned.count(), 0);
    m_tracker->dropRead(); // nothing running: nothing happens
    QCOMPARE(Device::instanceCount(), baseline);
}

QTEST_MAIN(TestDeviceUpload)
#include "tst_deviceupload.moc"

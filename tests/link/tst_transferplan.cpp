// The message lists of transfers, built from the live configuration on the GUI thread: the
// commands and reply kinds per selection, direction and system type, block positions, the
// carried byte lists and the device requests of a read.

#include "core/systemtype.h"
#include "link/transferplanner.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "tests/link/replypayloads.h"

#include <QtTest>

namespace {

// "command/kind" per message, runs of equal entries written once with "*count":
// "22/3*36,7/3*36,25/3".
QString signatureOf(const TransferPlan& plan)
{
    // Run-length encodes the plan: each message becomes "command/kind", and equal neighbours fold
    // into one entry with a count, so a plan of 22/3, 22/3, 25/3 gives "22/3*2,25/3".
    QStringList parts;
    QString last;
    int run = 0;
    // Emits the pending run: a run of one is written bare, a longer one with "*count". The run > 0
    // guard makes an empty plan give an empty list, which joins to "", as the "other command type"
    // row expects.
    auto flush = [&] {
        if (run > 0)
            parts << (run == 1 ? last : last + QLatin1Char('*') + QString::number(run));
    };
    for (const PlannedMessage& m : plan.messages) {
        const QString entry = QStringLiteral("%1/%2").arg(m.command()).arg(m.expectedKind);
        // An entry equal to the previous one only lengthens the run, so runs are cut only where
        // the command or the reply kind changes.
        if (entry == last) {
            ++run;
            continue;
        }
        flush();
        last = entry;
        run = 1;
    }
    // The loop flushes only on a change, so this call is what writes the final run; without it the
    // closing "25/3" would be lost.
    flush();
    return parts.join(QLatin1Char(','));
}

// A default TransferSelection has every item on (selectionFlags checks this), so everything is
// cleared first and then only the listed items are turned on.
TransferSelection only(std::initializer_list<TransferItem> items)
{
    TransferSelection selection;
    selection.setAll(false);
    for (TransferItem item : items)
        selection.setSelected(item, true);
    return selection;
}

// First/last flags as F, M, L or O (only) per message, for runs of one command.
QString positionsOf(const TransferPlan& plan, int command)
{
    QString text;
    for (const PlannedMessage& m : plan.messages) {
        if (m.command() != command)
            continue;
        // Bit 0x02 marks the first block and 0x04 the last; both together (0x06) mark a
        // single-block run. Any other value, 0 included, counts as a middle block, so a block with
        // neither flag shows as 'M'.
        switch (m.flags()) {
        case 0x02:
            text += QLatin1Char('F');
            break;
        case 0x04:
            text += QLatin1Char('L');
            break;
        case 0x06:
            text += QLatin1Char('O');
            break;
        default:
            text += QLatin1Char('M');
            break;
        }
    }
    return text;
}

// The counts add up to 2165: 8+2+1+1, then 36+36 zones and their names, 64+64 groups and their
// names, 15 profiles, 960+960 devices and their names, 1+16 network, and 1 end of exchange. Every
// write message expects reply kind 3.
const QString FullWrite = QStringLiteral("33/3*8,7/3*2,16/3,8/3,22/3*36,7/3*36,20/3*64,7/3*64,"
                                         "18/3*15,13/3*960,7/3*960,37/3,7/3*16,25/3");
// Also 2165 messages. Most read commands expect a reply kind equal to the command, but 17, 24 and
// 38 expect 16, 8 and 37. The 960 device-name requests and the 16 network-name requests sit next
// to each other, so they fold into one run of 976.
const QString FullRead = QStringLiteral("34/34*8,10/10*2,17/16,24/8,23/23*36,10/10*36,"
                                        "21/21*64,10/10*64,19/19*15,14/14*960,10/10*976,"
                                        "38/37,25/3");

} // namespace

// QFETCH and QTest::addColumn need these types registered with the meta-type system.
Q_DECLARE_METATYPE(System_t)
Q_DECLARE_METATYPE(TransferSelection)

class TestTransferPlan : public QObject
{
    Q_OBJECT

private slots:
    void fullTransfers_data();
    void fullTransfers();
    void selectedTransfers_data();
    void selectedTransfers();
    void blockPositions();
    void writeCarriesTheModelsByteLists();
    void readAsksForEveryDeviceInLoopOrder();
    void selectionFlags();
};

void TestTransferPlan::fullTransfers_data()
{
    QTest::addColumn<System_t>("system");
    QTest::addColumn<TransferSelection>("selection");
    QTest::addColumn<bool>("defaultLogo");
    QTest::addColumn<bool>("isDownload");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("signature");

    // Default-constructed, so every item is selected.
    const TransferSelection all;
    QTest::newRow("Apollo write all") << System_Apollo << all << true << true << 2165 << FullWrite;
    QTest::newRow("Apollo read all") << System_Apollo << all << true << false << 2165 << FullRead;
    QTest::newRow("Argus write all") << System_Argus << all << true << true << 2165 << FullWrite;
    QTest::newRow("Argus read all") << System_Argus << all << true << false << 2165 << FullRead;
    // 30 = 8 logo blocks + 2 names + 2 panel blocks + 1 network + 16 names + 1 end. A Repeater
    // plan leaves out zones, groups, profiles and devices even though they are selected.
    QTest::newRow("Repeater write all: no loop items")
        << System_Repeater << all << true << true << 30
        << QStringLiteral("33/3*8,7/3*2,16/3,8/3,37/3,7/3*16,25/3");
    QTest::newRow("Repeater read all: no loop items")
        << System_Repeater << all << true << false << 30
        << QStringLiteral("34/34*8,10/10*2,17/16,24/8,10/10*16,38/37,25/3");
    QTest::newRow("write sounder profiles: 1 to 15, as a read asks for them")
        << System_Apollo << only({ TransferItem::SounderProfiles }) << true << true << 16
        << QStringLiteral("18/3*15,25/3");
    QTest::newRow("read sounder profiles: 1 to 15")
        << System_Apollo << only({ TransferItem::SounderProfiles }) << true << false << 16
        << QStringLiteral("19/19*15,25/3");
    QTest::newRow("read panel configuration")
        << System_Apollo << only({ TransferItem::PanelConfiguration }) << true << false << 4
        << QStringLiteral("10/10,17/16,24/8,25/3");
    QTest::newRow("write company, built-in logo")
        << System_Apollo << only({ TransferItem::CompanyInformation }) << true << true << 10
        << QStringLiteral("33/3*8,7/3,25/3");
    QTest::newRow("write company, own logo: block 186 tells the panel")
        << System_Apollo << only({ TransferItem::CompanyInformation }) << false << true << 10
        << QStringLiteral("33/3*8,7/3,25/3");
    QTest::newRow("read company asks for block 186 always")
        << System_Apollo << only({ TransferItem::CompanyInformation }) << false << false << 10
        << QStringLiteral("34/34*8,10/10,25/3");
    QTest::newRow("read network") << System_Argus << only({ TransferItem::Network }) << true
                                  << false << 18 << QStringLiteral("10/10*16,38/37,25/3");
    // When every selected item is a loop item, a Repeater plan still holds its end-of-exchange
    // message.
    QTest::newRow("Repeater with only loop items: end of exchange")
        << System_Repeater << only({ TransferItem::Zones, TransferItem::AllDevices }) << true
        << true << 1 << QStringLiteral("25/3");
    // Even an empty selection plans the end of exchange, so count is 1, not 0.
    QTest::newRow("nothing selected")
        << System_Apollo << only({}) << true << false << 1 << QStringLiteral("25/3");
}

void TestTransferPlan::fullTransfers()
{
    QFETCH(System_t, system);
    QFETCH(TransferSelection, selection);
    QFETCH(bool, defaultLogo);
    QFETCH(bool, isDownload);
    QFETCH(int, count);
    QFETCH(QString, signature);

    ConfigurationFixture configuration(system);
    // Set before planning, so that the snapshot taken by the plan holds this flag.
    thePanel()->default_logo = defaultLogo ? 1 : 0;
    const TransferPlan plan = TransferPlanner::planFull(selection, isDownload);
    QCOMPARE(plan.scope, TransferPlan::Scope::Full);
    QCOMPARE(plan.isDownload, isDownload);
    QCOMPARE(signatureOf(plan), signature);
    QCOMPARE(plan.messages.size(), count);
    // Block 186 carries the built-in-logo flag as the panel is to hold it, on or off.
    for (const PlannedMessage& m : plan.messages) {
        // The data starts at payload offset 7. For command 33, byte 7 is the block number and byte
        // 8 the flag value checked against the row's defaultLogo.
        if (isDownload && m.command() == 33 && quint8(m.payload.at(7)) == 186)
            QCOMPARE(quint8(m.payload.at(8)), quint8(defaultLogo ? 0xAD : 0x00));
    }
}

void TestTransferPlan::selectedTransfers_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("commandType");
    QTest::addColumn<bool>("isDownload");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("namePositions"); // command 7 on a write
    QTest::addColumn<QVector<int>>("requested");

    // The loop and address lists are comma-separated, start with a "none" entry and pair up by
    // position. "FL" means the two name messages are marked first and last.
    QTest::newRow("write two") << "none,0,1"
                               << "none,5,7" << 5 << true << "7/3*2,13/3*2,25/3"
                               << "FL" << QVector<int>();
    QTest::newRow("write one") << "none,2"
                               << "none,9" << 5 << true << "7/3,13/3,25/3"
                               << "O" << QVector<int>();
    QTest::newRow("write three") << "none,0,0,0"
                                 << "none,1,2,3" << 5 << true << "7/3*3,13/3*3,25/3"
                                 << "FML" << QVector<int>();
    QTest::newRow("write none") << "none"
                                << "none" << 5 << true << "25/3"
                                << "" << QVector<int>();
    // The lists have different lengths, so no devices are planned; only the end of exchange
    // remains.
    QTest::newRow("counts differ") << "none,1,2"
                                   << "none,3" << 5 << true << "25/3"
                                   << "" << QVector<int>();
    // A command type other than 5 gives a plan with no messages at all and scope None.
    QTest::newRow("other command type") << "none,1"
                                        << "none,3" << 4 << true << ""
                                        << "" << QVector<int>();
    // A device's flat number is loop * 240 + address: (0,5) gives 5 and (1,7) gives 247.
    QTest::newRow("read two") << "none,0,1"
                              << "none,5,7" << 5 << false << "10/10*2,14/14*2,25/3"
                              << "" << QVector<int> { 5, 247 };
    // Text that is not a number is read as 0: (x,4) is (0,4), giving 4, and (3,y) is (3,0), giving
    // 720.
    QTest::newRow("read, not a number counts as 0")
        << "none,x,3"
        << "none,4,y" << 5 << false << "10/10*2,14/14*2,25/3"
        << "" << QVector<int> { 4, 720 };
    // A read asks in ascending order, whatever order the addresses were picked in: a further
    // address's record is looked up after its head's.
    QTest::newRow("read picked from the last address down")
        << "none,0,0,0,0"
        << "none,63,62,61,60" << 5 << false << "10/10*4,14/14*4,25/3"
        << "" << QVector<int> { 60, 61, 62, 63 };
    // The pairs (1,2), (0,9) and (1,1) give 242, 9 and 241, which are requested sorted as 9, 241,
    // 242.
    QTest::newRow("read over two loops picked in no order")
        << "none,1,0,1"
        << "none,2,9,1" << 5 << false << "10/10*3,14/14*3,25/3"
        << "" << QVector<int> { 9, 241, 242 };
    // Addresses outside the loops still pair up; the bookkeeping of the read drops them.
    QTest::newRow("write outside the loops") << "none,4"
                                             << "none,0" << 5 << true << "7/3,13/3,25/3"
                                             << "O" << QVector<int>();
    // (4,0) gives 960 and (9,5) gives 9 * 240 + 5 = 2165. Both are past the last device, 959, yet
    // they are still requested.
    QTest::newRow("read outside the loops") << "none,4,9"
                                            << "none,0,5" << 5 << false
                                            << "10/10*2,14/14*2,25/3"
                                            << "" << QVector<int> { 960, 2165 };
}

void TestTransferPlan::selectedTransfers()
{
    QFETCH(QString, loop);
    QFETCH(QString, address);
    QFETCH(int, commandType);
    QFETCH(bool, isDownload);
    QFETCH(QString, signature);
    QFETCH(QString, namePositions);
    QFETCH(QVector<int>, requested);

    ConfigurationFixture configuration(System_Apollo);
    const TransferPlan plan = TransferPlanner::planSelected(loop, address, commandType, isDownload);
    QCOMPARE(signatureOf(plan), signature);
    // Only command type 5 gives scope Selected; any other type gives None.
    QCOMPARE(
        plan.scope, commandType == 5 ? TransferPlan::Scope::Selected : TransferPlan::Scope::None);
    if (isDownload) {
        // Device records (13) and device names (7) carry the same first/middle/last pattern.
        QCOMPARE(positionsOf(plan, 7), namePositions);
        QCOMPARE(positionsOf(plan, 13), namePositions);
    }
    QCOMPARE(plan.requestedDevices, requested);
    // readsDevices() must be true exactly when the plan asks for at least one device.
    QCOMPARE(plan.readsDevices(), !requested.isEmpty());
}

void TestTransferPlan::blockPositions()
{
    ConfigurationFixture configuration(System_Apollo);
    const TransferPlan plan = TransferPlanner::planFull(TransferSelection(), true);
    // Builds "F", then count - 2 middle marks, then "L". It is only meaningful for count >= 2.
    const auto run = [](QChar middle, int count) {
        return QLatin1Char('F') + QString(count - 2, middle) + QLatin1Char('L');
    };
    QCOMPARE(positionsOf(plan, 22), run('M', 36));
    QCOMPARE(positionsOf(plan, 20), run('M', 64));
    QCOMPARE(positionsOf(plan, 18), run('M', 15));
    QCOMPARE(positionsOf(plan, 13), run('M', 960));
    // Names: company and panel names are single blocks, then zones, groups and devices as runs.
    QCOMPARE(positionsOf(plan, 7),
        QStringLiteral("OO") + run('M', 36) + run('M', 64) + run('M', 960) + QString(16, 'O'));
    // Logo banks: only bank 6 carries the last-block flag; block 186 carries none.
    QCOMPARE(positionsOf(plan, 33), QStringLiteral("MMMMMMLM"));
    // Logo blocks (33) and the end of exchange (25) carry 0x00 in head byte 1; every other message
    // carries 0x1E.
    for (const PlannedMessage& m : plan.messages)
        QCOMPARE(int(m.headByte1), m.command() == 33 || m.command() == 25 ? 0x00 : 0x1E);
}

void TestTransferPlan::writeCarriesTheModelsByteLists()
{
    ConfigurationFixture configuration(System_Apollo);
    // The edits come before planning, so the write must carry the changed bytes.
    zoneAt(3)->setName(QStringLiteral("Kitchen"));
    deviceAt(2, 17)->setTypeCode(3, 0, 0, 0);
    deviceAt(2, 17)->setZone(3);
    deviceAt(2, 17)->setName(QStringLiteral("Boiler room"));

    const TransferPlan plan = TransferPlanner::planFull(TransferSelection(), true);
    QVector<QByteArray> zoneRecords, zoneNames, deviceRecords, deviceNames, profiles;
    for (const PlannedMessage& m : plan.messages) {
        // The first 7 payload bytes are the message head; the model's bytes follow them.
        const QByteArray data = m.payload.mid(7);
        switch (m.command()) {
        case 22:
            zoneRecords << data;
            break;
        case 18:
            profiles << data;
            break;
        case 13:
            deviceRecords << data;
            break;
        case 7:
            // In a name message the first data byte is its kind, 2 for a zone and 3 for a device,
            // and the name starts at data offset 3. Other kinds, such as groups, are not
            // collected.
            if (data.at(0) == 2)
                zoneNames << data.mid(3);
            else if (data.at(0) == 3)
                deviceNames << data.mid(3);
            break;
        }
    }
    QCOMPARE(zoneRecords.size(), 36);
    QCOMPARE(deviceRecords.size(), 960);
    QCOMPARE(zoneRecords.at(3), zoneAt(3)->settingsBytes());
    QCOMPARE(zoneNames.at(3), zoneAt(3)->nameBytes());
    // Loop 2, address 17 is flat device 2 * 240 + 17 = 497.
    QCOMPARE(deviceRecords.at(2 * 240 + 17), deviceAt(2, 17)->recordBytes());
    QCOMPARE(deviceNames.at(2 * 240 + 17), deviceAt(2, 17)->nameBytes());
    // Profiles 1 to 15: the panel keeps its own profile 0.
    QCOMPARE(profiles.size(), 15);
    QCOMPARE(profiles.first(), sounderProfileAt(1)->settingsBytes());
    QCOMPARE(profiles.at(14), sounderProfileAt(15)->settingsBytes());

    // The list is a snapshot: an edit after the order does not reach it.
    const QByteArray before = deviceRecords.at(2 * 240 + 17);
    deviceAt(2, 17)->setZone(5);
    QVERIFY(deviceAt(2, 17)->recordBytes() != before);
    // The plan's index of device 497's record: 12 messages of logo, names and panel, then 72 of
    // zones, 128 of groups and 15 of profiles, so 227 + 497 = 724.
    QCOMPARE(plan.messages.at(8 + 1 + 2 + 1 + 72 + 128 + 15 + 2 * 240 + 17).payload.mid(7), before);
}

void TestTransferPlan::readAsksForEveryDeviceInLoopOrder()
{
    ConfigurationFixture configuration(System_Apollo);
    // A read of all devices alone plans the 960 device requests first, then the 960 name requests,
    // then the end of exchange.
    const TransferPlan plan = TransferPlanner::planFull(only({ TransferItem::AllDevices }), false);
    QCOMPARE(plan.requestedDevices.size(), 960);
    for (int n = 0; n < 960; ++n) {
        QCOMPARE(plan.requestedDevices.at(n), n);
        // Device request: 0, then the flat number, low byte first.
        QCOMPARE(plan.messages.at(n).payload.mid(7), bytes({ 0, n & 0xFF, n >> 8 }));
        // Name request: kind 3, then the flat number.
        QCOMPARE(plan.messages.at(960 + n).payload.mid(7), bytes({ 3, n & 0xFF, n >> 8 }));
    }
    // Reading zones alone asks for no device, and a write never fills requestedDevices.
    QVERIFY(
        TransferPlanner::planFull(only({ TransferItem::Zones }), false).requestedDevices.isEmpty());
    QVERIFY(TransferPlanner::planFull(TransferSelection(), true).requestedDevices.isEmpty());
}

void TestTransferPlan::selectionFlags()
{
    TransferSelection selection;
    for (int i = 0; i < TransferSelection::ItemCount; ++i)
        QVERIFY(selection.isSelected(i));
    selection.setSelected(7, false);
    selection.setSelected(-1, false);
    QCOMPARE(selection, TransferSelection());
    QVERIFY(!selection.isSelected(7));

    // The Repeater form keeps only the three items that are not loop items; the Argus form leaves
    // the selection unchanged.
    const TransferSelection repeater = selection.forSystemType(System_Repeater);
    QCOMPARE(repeater,
        only({ TransferItem::CompanyInformation, TransferItem::PanelConfiguration,
            TransferItem::Network }));
    QCOMPARE(selection.forSystemType(System_Argus), selection);
    // any() is false once setAll(false) has cleared every item.
    selection.setAll(false);
    QVERIFY(!selection.any());
}

// Runs the tests under a core application with no widget support.
QTEST_GUILESS_MAIN(TestTransferPlan)
#include "tst_transferplan.moc"

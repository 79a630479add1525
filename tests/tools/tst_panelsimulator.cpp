// The simulated panel's protocol core: its answers, the echo of what was written, counters and
// every failure mode's effect on the bytes it sends.

#include "tools/panelsim/panelsimulator.h"
#include "tools/panelsim/simframecodec.h"
#include "tools/panelsim/simframereceiver.h"

#include <QtTest>

#include "simtestframes.h"

using namespace SimTestFrames;

// Lets SimFault serve as a data column in failureModes_data and be fetched with QFETCH.
Q_DECLARE_METATYPE(SimFault)

namespace {

// Produces predictable test bytes where byte i is (first + 7i) mod 256, so filled(4, 11) gives 0B
// 12 19 20. Different starting values give different contents, which lets a written record be told
// apart from what was there before.
QByteArray filled(int size, int first)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((first + 7 * i) & 0xFF);
    return out;
}

// Wraps text the way the simulator lays out a name record, so a written name matches exactly what
// a later read returns.
QByteArray nameRecordOf(const char* text) { return SimPanelMemory::nameRecord(QByteArray(text)); }

// The 23-byte data of the identity reply of a default simulator.
QByteArray defaultIdentityData() { return hex("01 01 24 EE FF C0 00 78 56 34 12 F0 DE BC 9A 03"); }

} // namespace

class TestPanelSimulator : public QObject
{
    Q_OBJECT

private slots:
    void identityReply();
    void identityFollowsSettings();
    void statusAndLcdAndHistory_data();
    void statusAndLcdAndHistory();
    void keyFrameAnsweredWithIdentity();
    void factoryPanel_data();
    void factoryPanel();
    void writeThenRead_data();
    void writeThenRead();
    void setClockStoredAndAcknowledged();
    void requestsCountedAndLogged();
    void damagedRequestsGetNoReply_data();
    void damagedRequestsGetNoReply();
    void chunkedAndBackToBackRequests();
    void failureModes_data();
    void failureModes();
    void wrongIndexNamesTheNextRecord_data();
    void wrongIndexNamesTheNextRecord();
    void faultRuleSelection();
    void faultRuleParsing_data();
    void faultRuleParsing();
};

void TestPanelSimulator::identityReply()
{
    PanelSimulator sim;
    // This is the same raw identity request the program test sends. One output with no delay and
    // no port close is what an unfaulted reply looks like.
    const QVector<SimOutput> out
        = sim.feed(hex("02 07 00 F0 0F 00 FF F0 00 00 01 01 00 42 73 09 DF 03"));
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.at(0).delayMs, 0);
    QVERIFY(!out.at(0).closePort);
    const QList<QByteArray> payloads = replyPayloads(out);
    QCOMPARE(payloads.size(), 1);
    // Head echoes the sequence, command 1, then board, address, zones, 3 words LE, protocol.
    QCOMPARE(payloads.at(0).toHex(' '),
        (hex("00 F0 00 00 01 01 06") + defaultIdentityData()).toHex(' '));
    // requestCount counts per command, while replies counts every frame sent.
    QCOMPARE(sim.requestCount(1), 1);
    QCOMPARE(sim.replies(), 1);
}

void TestPanelSimulator::identityFollowsSettings()
{
    PanelSimulator sim;
    // The identity is edited in place in memory. The reply is built from these fields on each
    // request, so changes show at once.
    SimPanelMemory::Identity& id = sim.memory().identity;
    id.boardType = 9;
    id.address = 7;
    id.zones = 18;
    id.uid[0] = 0x04030201;
    id.protocol = 1;
    // value(0) gives an empty array when no reply came, so the size check fails instead of
    // indexing out of range.
    const QByteArray payload = replyPayloads(sim.feed(request(1, {}, 200))).value(0);
    QCOMPARE(payload.size(), 23);
    // Byte 4 of the payload echoes the request's sequence number.
    QCOMPARE(quint8(payload.at(4)), quint8(200));
    // Payload bytes 7 to 13 are board 9, address 7, zones 18 (0x12), then uid[0] = 0x04030201
    // stored little-endian as 01 02 03 04.
    QCOMPARE(payload.mid(7, 7).toHex(' '), QByteArray("09 07 12 01 02 03 04"));
    QCOMPARE(quint8(payload.at(22)), quint8(1));
}

void TestPanelSimulator::statusAndLcdAndHistory_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("replyCommand");
    QTest::addColumn<QByteArray>("replyData");

    const QByteArray led = hex("C0 01 00 00 00 2A 00 00 00 00 00 00 00 07");
    QTest::newRow("status: the LED block") << 26 << QByteArray() << 26 << led;
    QByteArray lcd3(1, '\x03');
    // The 1920-byte LCD holds eight pages of 240 bytes, and page p starts at (p - 1) * 240, so
    // page 3 starts at 480 and page 8 at 1680. The reply puts the page number in front of the page
    // bytes.
    lcd3.append(filled(1920, 11).mid(480, 240));
    QTest::newRow("LCD page 3") << 9 << hex("03") << 9 << lcd3;
    QByteArray lcd8(1, '\x08');
    lcd8.append(filled(1920, 11).mid(1680, 240));
    QTest::newRow("LCD page 8") << 9 << hex("08") << 9 << lcd8;
    QByteArray lcd9(1, '\x09');
    lcd9.append(QByteArray(240, '\0'));
    // Page 9 lies past the eight held and is answered with 240 zero bytes rather than no reply.
    QTest::newRow("LCD page 9 does not exist: blank") << 9 << hex("09") << 9 << lcd9;
    QTest::newRow("history entry 1") << 36 << hex("01 00") << 35 << SimPanelMemory::historyEntry(1);
    QTest::newRow("history entry 2, the last held")
        << 36 << hex("02 00") << 35 << SimPanelMemory::historyEntry(2);
    // 2C 01 is entry 300 little-endian. An entry beyond those filled comes back as 18 bytes of
    // 0xFF.
    QTest::newRow("history entry 300, none held")
        << 36 << hex("2C 01") << 35 << QByteArray(18, '\xFF');
}

void TestPanelSimulator::statusAndLcdAndHistory()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(int, replyCommand);
    QFETCH(QByteArray, replyData);

    PanelSimulator sim;
    sim.memory().ledBlock = hex("C0 01 00 00 00 2A 00 00 00 00 00 00 00 07");
    sim.memory().lcd = filled(1920, 11);
    // fillHistory(3) supplies the entries that the entry 1 and entry 2 rows read back.
    sim.memory().fillHistory(3);
    const QByteArray payload = replyPayloads(sim.feed(request(command, data, 42))).value(0);
    // Byte 5 is the reply command and the data starts at byte 7; byte 6 is not checked here.
    QCOMPARE(int(quint8(payload.at(5))), replyCommand);
    QCOMPARE(quint8(payload.at(4)), quint8(42));
    QCOMPARE(payload.mid(7).toHex(' '), replyData.toHex(' '));
}

void TestPanelSimulator::factoryPanel_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("replyData");
    QTest::newRow("status: a quiet panel, no LED lit")
        << 26 << QByteArray() << QByteArray(14, '\0');
    // Mode 1, profile 0, count 1 (of 1 to 15), delay 0, latching.
    QTest::newRow("group 0") << 21 << hex("00") << hex("00 01 00 01 00 01");
    QTest::newRow("group 63") << 21 << hex("3F") << hex("3F 01 00 01 00 01");
}

// What a panel fresh from the factory reports.
void TestPanelSimulator::factoryPanel()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, replyData);
    PanelSimulator sim;
    const QByteArray payload = replyPayloads(sim.feed(request(command, data, 3))).value(0);
    QCOMPARE(payload.mid(7).toHex(' '), replyData.toHex(' '));
}

void TestPanelSimulator::keyFrameAnsweredWithIdentity()
{
    PanelSimulator sim;
    // Key frames are answered with an identity reply. They are counted under keyCommand rather
    // than command 1, and their codes are kept in arrival order.
    QVector<SimOutput> out = sim.feed(keyFrame(5));
    out += sim.feed(keyFrame(27));
    const QList<QByteArray> payloads = replyPayloads(out);
    QCOMPARE(payloads.size(), 2);
    QCOMPARE(int(payloads.at(0).at(5)), 1);
    QCOMPARE(payloads.at(0).mid(7).toHex(' '), defaultIdentityData().toHex(' '));
    QCOMPARE(sim.keyCodes(), (QList<int> { 5, 27 }));
    QCOMPARE(sim.requestCount(PanelSimulator::keyCommand), 2);
    QCOMPARE(sim.requestCount(1), 0);
}

void TestPanelSimulator::writeThenRead_data()
{
    QTest::addColumn<int>("writeCommand");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("readCommand");
    QTest::addColumn<QByteArray>("readData");
    QTest::addColumn<int>("replyCommand");

    // The read request repeats the first three bytes of the write as its index, so the read
    // reply's data is the whole write echoed back.
    QByteArray device = hex("00 01 01 21");
    device.append(filled(31, 3));
    QTest::newRow("device record, loop 1 address 17")
        << 13 << device << 14 << hex("00 01 01") << 14;
    QByteArray lastDevice = hex("00 BF 03 05");
    lastDevice.append(filled(31, 9));
    QTest::newRow("device record 959") << 13 << lastDevice << 14 << hex("00 BF 03") << 14;
    QTest::newRow("zone 5 (Apollo record)") << 22 << hex("05 02 01 01") << 23 << hex("05") << 23;
    QTest::newRow("group 63") << 20 << hex("3F 01 02 03 04 05") << 21 << hex("3F") << 21;
    QTest::newRow("sounder profile 3")
        << 18 << (hex("03") + filled(30, 1)) << 19 << hex("03") << 19;
    // For panel options, daylight saving and network, the read reply carries the write command's
    // number rather than the read's. Panel options are read with no request data at all.
    QTest::newRow("panel options") << 16 << filled(35, 1) << 17 << QByteArray() << 16;
    QTest::newRow("daylight saving") << 8 << hex("00 01 02 03 04 05 01") << 24 << hex("00") << 8;
    QTest::newRow("network") << 37 << hex("22 7F 00 03 01") << 38 << hex("00") << 37;
    QTest::newRow("logo bank 2") << 33 << (hex("02") + filled(80, 4)) << 34 << hex("02") << 34;
    QTest::newRow("logo bank 6") << 33 << (hex("06") + filled(32, 5)) << 34 << hex("06") << 34;
    // The flag travels as a logo write whose index byte is BA, and it reads back the same way.
    QTest::newRow("default-logo flag cleared") << 33 << hex("BA 00") << 34 << hex("BA") << 34;
    QTest::newRow("company name") << 7 << (hex("00 00 00") + nameRecordOf("Acme Fire")) << 10
                                  << hex("00 00 00") << 10;
    QTest::newRow("panel name of node 9")
        << 7 << (hex("01 09 00") + nameRecordOf("North Wing")) << 10 << hex("01 09 00") << 10;
    QTest::newRow("zone name 35") << 7 << (hex("02 23 00") + nameRecordOf("Boiler room")) << 10
                                  << hex("02 23 00") << 10;
    QTest::newRow("group name 63")
        << 7 << (hex("04 3F 00") + nameRecordOf("Sounders east")) << 10 << hex("04 3F 00") << 10;
    // 32 raw bytes stand in for the device name here, without going through nameRecordOf.
    QTest::newRow("device name n=257")
        << 7 << (hex("03 01 01") + QByteArray(32, 'D')) << 10 << hex("03 01 01") << 10;
}

void TestPanelSimulator::writeThenRead()
{
    QFETCH(int, writeCommand);
    QFETCH(QByteArray, written);
    QFETCH(int, readCommand);
    QFETCH(QByteArray, readData);
    QFETCH(int, replyCommand);

    PanelSimulator sim;
    // Reading first and comparing afterwards proves the write changed memory, rather than the
    // value happening to match a factory one.
    const QByteArray before = replyPayloads(sim.feed(request(readCommand, readData, 1))).value(0);

    const QByteArray ack = replyPayloads(sim.feed(request(writeCommand, written, 2))).value(0);
    // Each write is acknowledged with command 3 and no data, echoing sequence 2.
    QCOMPARE(ack.toHex(' '), QByteArray("00 f0 00 00 02 03 06"));

    const QByteArray after = replyPayloads(sim.feed(request(readCommand, readData, 3))).value(0);
    QCOMPARE(int(quint8(after.at(5))), replyCommand);
    // Names come back behind their kind and index bytes, records as they were written.
    QCOMPARE(after.mid(7).toHex(' '), written.toHex(' '));
    QVERIFY(before != after);
}

void TestPanelSimulator::setClockStoredAndAcknowledged()
{
    PanelSimulator sim;
    QVERIFY(sim.memory().clock.isEmpty());
    const QByteArray clock = hex("0E 07 09 00 05 03 04 1A");
    const QByteArray ack = replyPayloads(sim.feed(request(5, clock))).value(0);
    // Set clock (command 5) is also acknowledged with command 3, and the clock is stored byte for
    // byte.
    QCOMPARE(int(ack.at(5)), 3);
    QCOMPARE(sim.memory().clock, clock);
}

void TestPanelSimulator::requestsCountedAndLogged()
{
    PanelSimulator sim;
    // Both requests in one feed are taken. The unknown command 77 is still counted and answered,
    // which is why replies reaches 7.
    sim.feed(request(1, {}, 1) + request(5, hex("00 00 00 00 01 01 01 1A"), 2));
    for (int page = 1; page <= 3; ++page)
        sim.feed(request(9, QByteArray(1, char(page)), quint8(2 + page)));
    sim.feed(request(26, {}, 6) + request(77, {}, 7));
    QCOMPARE(sim.requestCount(1), 1);
    QCOMPARE(sim.requestCount(5), 1);
    QCOMPARE(sim.requestCount(9), 3);
    QCOMPARE(sim.requestCount(26), 1);
    QCOMPARE(sim.requestCount(77), 1);
    QCOMPARE(sim.requestCount(14), 0);
    QCOMPARE(sim.totalRequests(), 7);
    QCOMPARE(sim.replies(), 7);
    const QVector<SimRequest> log = sim.requests();
    // The log is in arrival order, so index 3 is the second LCD request: page 2, sequence 4.
    QCOMPARE(log.at(3).command, 9);
    QCOMPARE(log.at(3).data, hex("02"));
    QCOMPARE(int(log.at(3).sequence), 4);
    // destination is payload byte 0, which request always sets to 01.
    QCOMPARE(int(log.at(0).destination), 1);
    sim.resetCounters();
    QCOMPARE(sim.totalRequests(), 0);
    QCOMPARE(sim.requestCount(9), 0);
}

void TestPanelSimulator::damagedRequestsGetNoReply_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("crcErrors");
    QTest::addColumn<int>("badFrames");

    QByteArray badCrc = request(1);
    // Flipping bit 0x40 of the last byte before ETX breaks the CRC while leaving the framing
    // intact.
    badCrc[badCrc.size() - 2] = char(badCrc.at(badCrc.size() - 2) ^ 0x40);
    QTest::newRow("wrong CRC") << badCrc << 1 << 0;
    // Only a bad CRC raises crcErrors; every other malformed frame raises badFrames instead.
    QTest::newRow("payload shorter than its head")
        << SimFrameCodec::encode(SimFrameCodec::body(0x0F, hex("01 F0 00"))) << 0 << 1;
    QByteArray lying = SimFrameCodec::body(0x0F, hex("01 F0 00 00 01 01 00"));
    // Byte 0 is the body's length field. Overwriting it after body() has filled it in makes the
    // head disagree with the payload size.
    lying[0] = 9;
    QTest::newRow("length in the head does not match") << SimFrameCodec::encode(lying) << 0 << 1;
    // Frame type 0x07 is one the simulator does not take.
    QTest::newRow("unknown frame type")
        << SimFrameCodec::encode(SimFrameCodec::body(0x07, hex("01 F0 00 00 01 01 00"))) << 0 << 1;
    // Five raw bytes from STX to ETX, too few to hold a head and a CRC.
    QTest::newRow("too short to hold a head") << hex("02 01 02 03 03") << 0 << 1;
}

void TestPanelSimulator::damagedRequestsGetNoReply()
{
    QFETCH(QByteArray, wire);
    QFETCH(int, crcErrors);
    QFETCH(int, badFrames);
    PanelSimulator sim;
    QVERIFY(sim.feed(wire).isEmpty());
    QCOMPARE(sim.crcErrors(), crcErrors);
    QCOMPARE(sim.badFrames(), badFrames);
    QCOMPARE(sim.totalRequests(), 0);
    // The panel still answers the next good request.
    QCOMPARE(replyPayloads(sim.feed(request(26))).size(), 1);
}

void TestPanelSimulator::chunkedAndBackToBackRequests()
{
    PanelSimulator sim;
    const QByteArray wire = request(1, {}, 1);
    QVector<SimOutput> out;
    // Feeding all but the last byte one at a time yields nothing, because the receiver keeps its
    // state between feeds and only the final byte completes the frame.
    for (char c : wire.left(wire.size() - 1))
        out += sim.feed(QByteArray(1, c));
    QVERIFY(out.isEmpty());
    out = sim.feed(wire.right(1));
    QCOMPARE(replyPayloads(out).size(), 1);

    // Replies to two requests sent back to back keep request order. Command 25 is answered with
    // command 3, the acknowledgment.
    const QList<QByteArray> two = replyPayloads(sim.feed(request(26, {}, 2) + request(25, {}, 3)));
    QCOMPARE(two.size(), 2);
    QCOMPARE(int(two.at(0).at(5)), 26);
    QCOMPARE(int(two.at(1).at(5)), 3);
}

void TestPanelSimulator::failureModes_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::newRow("no reply") << SimFault::NoReply;
    QTest::newRow("late reply") << SimFault::LateReply;
    QTest::newRow("split, short gaps") << SimFault::SplitShortGaps;
    QTest::newRow("split, long gaps") << SimFault::SplitLongGaps;
    QTest::newRow("bad CRC") << SimFault::BadCrc;
    QTest::newRow("garbage") << SimFault::Garbage;
    QTest::newRow("unsolicited LED frame") << SimFault::UnsolicitedLed;
    QTest::newRow("unknown reply command") << SimFault::UnknownCommand;
    QTest::newRow("short payload") << SimFault::ShortPayload;
    QTest::newRow("overlong frame") << SimFault::OverlongFrame;
    QTest::newRow("wrong protocol") << SimFault::WrongProtocol;
    QTest::newRow("port closed") << SimFault::PortClosed;
    QTest::newRow("reply sent twice") << SimFault::DoubleReply;
    QTest::newRow("another record (an identity names none)") << SimFault::WrongIndex;
    QTest::newRow("request lost on the line") << SimFault::Lost;
    QTest::newRow("damaged LED block before the answer") << SimFault::DamagedLedBefore;
    QTest::newRow("noise burst before the answer") << SimFault::NoiseBurstBefore;
    QTest::newRow("answer later than a late one") << SimFault::LaterReply;
}

void TestPanelSimulator::failureModes()
{
    QFETCH(SimFault, fault);

    PanelSimulator sim;
    SimTiming& t = sim.timing();
    // Each timing gets a distinct value, so every delay checked below can be traced to a single
    // setting.
    t.replyDelayMs = 5;
    t.lateReplyMs = 1234;
    t.shortGapMs = 40;
    t.longGapMs = 640;
    t.splitPieces = 3;
    t.garbageBytes = 20;
    t.shortPayloadLength = 9;
    t.overlongFrameLength = 700;
    t.unknownCommand = 0x63;
    t.wrongProtocol = 1;
    t.noiseAfterMs = 3;
    t.laterReplyMs = 321;
    // The reference reply is taken before arming, with the same sequence 7, so the faulty output
    // can be compared with it byte for byte.
    const QByteArray goodFrame = joined(sim.feed(request(1, {}, 7)));
    const QByteArray goodPayload = bodies(goodFrame).value(0).mid(5);
    QCOMPARE(goodPayload.size(), 23);

    // The rule targets command 1 with skip 0 and count 1, so it hits the next request only.
    sim.addFault(fault, 1, 0, 1);
    const QVector<SimOutput> out = sim.feed(request(1, {}, 7));
    const QByteArray wire = joined(out);
    const QList<QByteArray> payloads = replyPayloads(out);

    switch (fault) {
    case SimFault::NoReply:
        QVERIFY(out.isEmpty());
        break;
    case SimFault::LateReply:
        QCOMPARE(out.size(), 1);
        // A late reply adds lateReplyMs to the normal reply delay: 5 + 1234 = 1239.
        QCOMPARE(out.at(0).delayMs, 5 + 1234);
        QCOMPARE(out.at(0).bytes, goodFrame);
        break;
    case SimFault::SplitShortGaps:
    case SimFault::SplitLongGaps: {
        // The frame comes in three pieces: the first after the reply delay, each later one after
        // the gap. Joined, they are the sound frame.
        const int gap = fault == SimFault::SplitShortGaps ? 40 : 640;
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.at(0).delayMs, 5);
        QCOMPARE(out.at(1).delayMs, gap);
        QCOMPARE(out.at(2).delayMs, gap);
        for (const SimOutput& piece : out)
            QVERIFY(!piece.bytes.isEmpty());
        QCOMPARE(wire, goodFrame);
        break;
    }
    case SimFault::BadCrc: {
        QCOMPARE(out.size(), 1);
        QVERIFY(payloads.isEmpty());
        SimFrameReceiver receiver;
        SimRxEvent last = SimRxEvent::None;
        for (char c : wire)
            last = receiver.push(quint8(c));
        QCOMPARE(int(last), int(SimRxEvent::BadCrc));
        break;
    }
    case SimFault::Garbage: {
        // The 20 garbage bytes come before the frame (at > 0) and contain no STX, so the receiver
        // cannot start a false frame inside them.
        QCOMPARE(wire.size(), goodFrame.size() + 20);
        const int at = wire.indexOf(goodFrame);
        QVERIFY(at > 0);
        QCOMPARE(wire.count('\x02'), goodFrame.count('\x02'));
        QCOMPARE(payloads, QList<QByteArray> { goodPayload });
        break;
    }
    case SimFault::UnsolicitedLed: {
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(0).bytes, sim.ledStatusFrame());
        const QByteArray led = bodies(out.at(0).bytes).value(0);
        // The LED body's head has length 0x0E = 14, the LED block's size, and type 01. Its payload
        // is the LED block alone.
        QCOMPARE(led.left(5).toHex(' '), QByteArray("0e 00 f0 01 00"));
        QCOMPARE(led.mid(5), sim.memory().ledBlock);
        QCOMPARE(out.at(1).bytes, goodFrame);
        break;
    }
    case SimFault::UnknownCommand:
        QCOMPARE(payloads.size(), 1);
        // Only the command byte is replaced, by unknownCommand 0x63; everything after it matches
        // the sound reply.
        QCOMPARE(int(quint8(payloads.at(0).at(5))), 0x63);
        QCOMPARE(payloads.at(0).mid(6), goodPayload.mid(6));
        break;
    case SimFault::ShortPayload: {
        QCOMPARE(payloads, QList<QByteArray> { goodPayload.left(9) });
        // The payload is cut to shortPayloadLength 9, and the head's length byte also says 9, so
        // the frame itself is still well formed.
        QCOMPARE(int(bodies(wire).value(0).at(0)), 9);
        break;
    }
    case SimFault::OverlongFrame: {
        const QByteArray body = bodies(wire).value(0);
        // The 700 is measured on the unstuffed frame: a 694-byte body made of a 5-byte head and
        // 689 payload bytes, which begin with the good reply's seven-byte head.
        QCOMPARE(body.size() + 6, 700); // STX, CRC and ETX around the body
        QCOMPARE(body.left(5).toHex(' '), QByteArray("b1 00 f0 0f 04")); // 689 payload bytes
        QCOMPARE(body.mid(5, 7), goodPayload.left(7));
        break;
    }
    case SimFault::WrongProtocol:
        QCOMPARE(payloads.size(), 1);
        // Only byte 22, the protocol, changes, to wrongProtocol 1.
        QCOMPARE(int(payloads.at(0).at(22)), 1);
        QCOMPARE(payloads.at(0).left(22), goodPayload.left(22));
        break;
    case SimFault::PortClosed:
        QCOMPARE(out.size(), 1);
        // The fault yields one output carrying no bytes, whose closePort flag asks for the port to
        // be closed.
        QVERIFY(out.at(0).closePort);
        QVERIFY(out.at(0).bytes.isEmpty());
        break;
    case SimFault::DoubleReply:
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(0).delayMs, 5);
        QCOMPARE(out.at(1).delayMs, 0); // back to back
        QCOMPARE(out.at(0).bytes, goodFrame);
        QCOMPARE(out.at(1).bytes, goodFrame);
        break;
    case SimFault::WrongIndex:
        // An identity reply names no record, so WrongIndex leaves it unchanged, yet the rule is
        // still used up.
        QCOMPARE(wire, goodFrame);
        break;
    case SimFault::DamagedLedBefore:
    case SimFault::NoiseBurstBefore: {
        // Noise 3 ms after the request, the answer 2 ms after that: 5 ms, as a sound one.
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(0).delayMs, 3);
        QCOMPARE(out.at(1).delayMs, 2);
        QCOMPARE(out.at(1).bytes, goodFrame);
        SimFrameReceiver receiver;
        SimRxEvent last = SimRxEvent::None;
        for (char c : out.at(0).bytes)
            last = receiver.push(quint8(c));
        QCOMPARE(int(last), int(SimRxEvent::BadCrc));
        // The LED block is the panel's own frame, one bit of its CRC flipped; a burst is framed
        // as a payload.
        if (fault == SimFault::DamagedLedBefore)
            QCOMPARE(out.at(0).bytes.left(6), sim.ledStatusFrame().left(6));
        else
            QCOMPARE(int(out.at(0).bytes.at(4)), int(SimFrameCodec::payloadFrame));
        QCOMPARE(payloads, QList<QByteArray> { goodPayload });
        break;
    }
    case SimFault::LaterReply:
        QCOMPARE(out.size(), 1);
        // LaterReply stacks laterReplyMs on top of the late delay: 5 + 1234 + 321 = 1560.
        QCOMPARE(out.at(0).delayMs, 5 + 1234 + 321);
        QCOMPARE(out.at(0).bytes, goodFrame);
        break;
    case SimFault::Lost:
        QVERIFY(out.isEmpty());
        // A lost request draws no reply and is counted in lostFrames rather than in requestCount.
        QCOMPARE(sim.lostFrames(), 1);
        QCOMPARE(sim.requestCount(1), 1); // the sound request before it only
        break;
    }

    // Armed for one reply only: the next one is sound again.
    QCOMPARE(joined(sim.feed(request(1, {}, 7))), goodFrame);
    // A rule with count 1 is removed once it has been spent, leaving the list empty.
    QVERIFY(sim.faults().isEmpty());
}

void TestPanelSimulator::wrongIndexNamesTheNextRecord_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data"); // of the request
    QTest::addColumn<int>("first"); // payload position of the record's index
    QTest::addColumn<QByteArray>("index"); // as the faulty reply carries it
    // Each expected index is the requested one plus one: zone 05 becomes 06 and group 3F becomes
    // 40.
    QTest::newRow("zone 5") << 23 << hex("05") << 7 << hex("06");
    QTest::newRow("group 63") << 21 << hex("3F") << 7 << hex("40");
    QTest::newRow("profile 2") << 19 << hex("02") << 7 << hex("03");
    QTest::newRow("logo bank 4") << 34 << hex("04") << 7 << hex("05");
    // Two-byte indexes carry over, little-endian from payload byte 8: device FF 00 becomes 00 01,
    // and name 511 (FF 01) becomes 00 02.
    QTest::newRow("device 255") << 14 << hex("00 FF 00") << 8 << hex("00 01");
    QTest::newRow("zone name 7") << 10 << hex("02 07 00") << 8 << hex("08");
    QTest::newRow("device name 511") << 10 << hex("03 FF 01") << 8 << hex("00 02");
    QTest::newRow("LCD page 7") << 9 << hex("07") << 7 << hex("08");
    // Panel options carry no index; first -1 requires the faulty reply to equal the sound one.
    QTest::newRow("panel options: none") << 17 << QByteArray() << -1 << QByteArray();
}

// The record's data stays as the panel holds it; only the index it names is one on.
void TestPanelSimulator::wrongIndexNamesTheNextRecord()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(int, first);
    QFETCH(QByteArray, index);
    PanelSimulator sim;
    const QByteArray good = replyPayloads(sim.feed(request(command, data))).value(0);
    QVERIFY(!good.isEmpty());
    sim.addFault(SimFault::WrongIndex, command, 0, 1);
    const QByteArray wrong = replyPayloads(sim.feed(request(command, data))).value(0);
    if (first < 0) {
        QCOMPARE(wrong, good);
        return;
    }
    QCOMPARE(wrong.size(), good.size());
    QCOMPARE(wrong.mid(first, index.size()), index);
    // Everything outside the index bytes must match the sound reply, so the record's data is not
    // swapped for the next record's.
    QCOMPARE(wrong.left(first), good.left(first));
    QCOMPARE(wrong.mid(first + index.size()), good.mid(first + index.size()));
}

void TestPanelSimulator::faultRuleSelection()
{
    PanelSimulator sim;
    // No reply to status requests after the first two; identity requests unaffected.
    sim.addFault(SimFault::NoReply, 26, 2);
    // Wrong protocol armed for any command still waits for an identity reply.
    sim.addFault(SimFault::WrongProtocol, -1, 0, 1);
    // With skip 2 and no count, the first two status replies are sent and every later one is
    // dropped. The rule stays armed, which is why two rules remain.
    QCOMPARE(replyPayloads(sim.feed(request(26))).size(), 1);
    QCOMPARE(replyPayloads(sim.feed(request(26))).size(), 1);
    QCOMPARE(replyPayloads(sim.feed(request(26))).size(), 0);
    QCOMPARE(replyPayloads(sim.feed(request(26))).size(), 0);
    QCOMPARE(sim.faults().size(), 2);
    // The any-command WrongProtocol rule was not touched by the status requests. The first
    // identity reply spends it, and the next reply shows the default protocol 3.
    QCOMPARE(int(replyPayloads(sim.feed(request(1))).value(0).at(22)), 1);
    QCOMPARE(int(replyPayloads(sim.feed(request(1))).value(0).at(22)), 3);
    // Key frames are matched by their own command key.
    sim.addFault(SimFault::NoReply, PanelSimulator::keyCommand, 0, 1);
    QVERIFY(sim.feed(keyFrame(3)).isEmpty());
    QCOMPARE(replyPayloads(sim.feed(keyFrame(3))).size(), 1);
    sim.clearFaults();
    QCOMPARE(replyPayloads(sim.feed(request(26))).size(), 1);

    // A lost zone record is not stored; its re-send counts as the next frame of its command.
    sim.addFault(SimFault::Lost, 22, 1, 1);
    // The first zone write is stored and acknowledged. The second is lost before storage, so zone
    // 1 keeps its factory 01 00 00 00. Its resend is stored, and lost frames are left out of
    // requestCount.
    QCOMPARE(replyPayloads(sim.feed(request(22, hex("00 05 00 01")))).size(), 1);
    QVERIFY(sim.feed(request(22, hex("01 06 00 01"))).isEmpty());
    QCOMPARE(sim.memory().zones.at(1).toHex(' '), QByteArray("01 00 00 00"));
    QCOMPARE(replyPayloads(sim.feed(request(22, hex("01 06 00 01")))).size(), 1);
    QCOMPARE(sim.memory().zones.at(1).toHex(' '), QByteArray("01 06 00 01"));
    QCOMPARE(sim.lostFrames(), 1);
    QCOMPARE(sim.requestCount(22), 2);
}

void TestPanelSimulator::faultRuleParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("count");

    // Omitted fields mean any command (-1), skip 0 and no count limit (-1).
    QTest::newRow("name alone") << "no-reply" << true << int(SimFault::NoReply) << -1 << 0 << -1;
    QTest::newRow("all fields") << "bad-crc:26:1:2" << true << int(SimFault::BadCrc) << 26 << 1
                                << 2;
    // A command of 256 selects key frames.
    QTest::newRow("key frames") << "late-reply:256" << true << int(SimFault::LateReply) << 256 << 0
                                << -1;
    QTest::newRow("unknown name") << "explode" << false << 0 << 0 << 0 << 0;
    QTest::newRow("command not a number") << "no-reply:x" << false << 0 << 0 << 0 << 0;
    // A count of 0 would never fire, so the rule is refused.
    QTest::newRow("count 0 hits nothing") << "no-reply:1:0:0" << false << 0 << 0 << 0 << 0;
    QTest::newRow("negative skip") << "no-reply:1:-1" << false << 0 << 0 << 0 << 0;
    QTest::newRow("too many fields") << "no-reply:1:0:1:5" << false << 0 << 0 << 0 << 0;
}

void TestPanelSimulator::faultRuleParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<SimFaultRule> rule = SimFaultNames::parseRule(text);
    QCOMPARE(rule.has_value(), valid);
    if (!valid)
        return;
    QTEST(int(rule->fault), "fault");
    QTEST(rule->command, "command");
    QTEST(rule->skip, "skip");
    QTEST(rule->count, "count");
    // name and fromName must round-trip for every fault that parses.
    QCOMPARE(SimFaultNames::fromName(SimFaultNames::name(rule->fault)), rule->fault);
}

QTEST_GUILESS_MAIN(TestPanelSimulator)
#include "tst_panelsimulator.moc"

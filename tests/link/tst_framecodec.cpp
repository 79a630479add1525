// Outgoing frames byte for byte, the stuffing rule, and frames made here read back by the
// receiver.
#include "link/keys.h"
#include "link/panelcrc.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "tests/link/linkframes.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// A factory whose next message carries the given sequence number.
void advanceTo(PanelMessageFactory& factory, quint8 sequence)
{
    // The target must be a value the factory's sequence reaches by building end-exchange messages,
    // or this loop never ends.
    while (factory.sequence() != sequence)
        factory.buildEndExchange();
}

// Builds a key frame for the given codes, so each wire row starts from the same link state and
// differs only in its keys.
QByteArray keysFrame(QList<int> codes)
{
    KeyList keys;
    for (int code : codes) {
        Keys key;
        key.setKey(code);
        keys << key;
    }
    // A new state for each frame, so nothing from an earlier frame changes the bytes built here.
    PanelLinkState state;
    return PanelLink::buildKeysFrame(state, keys);
}

} // namespace

// Checks the bytes the link layer builds, its stuffing, its head and CRC layout, and that the
// receiver takes frames built here back unchanged.
class TestFrameCodec : public QObject
{
    Q_OBJECT

private slots:
    void wireVectors_data();
    void wireVectors();
    void stuffing_data();
    void stuffing();
    void linkHeadAndCrcOrder();
    void everyMessageReadsBack();
    void randomBodiesRoundTrip();
    void anyChangedBodyByteIsRejected();
};

// Each row pairs a frame built by the code with the exact wire bytes expected for it.
void TestFrameCodec::wireVectors_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("wire");

    {
        // A new state and factory give the first sequence number, 1, which the row's name records.
        PanelLinkState state;
        PanelMessageFactory factory(state);
        QTest::newRow("identity request, sequence 1") << PanelLink::buildMessage(
            state, 1, 0, 0, 0, 0, factory) << hex("020700F00F00FFF0000001010042 7309DF03");
    }
    // The sequence byte itself needs stuffing.
    const struct {
        quint8 sequence;
        const char* wire;
    } status[] = {
        { 2, "020700F00F00FFF000001B821A00499F4B5F03" },
        { 3, "020700F00F00FFF000001B831A00BB9FE13903" },
        { 0x1B, "020700F00F00FFF000001B9B1A002D98F9D103" },
    };
    // Sequences 2, 3 and 0x1B are the values the stuffing treats specially, so the sequence byte
    // itself goes out escaped in these rows.
    for (const auto& row : status) {
        PanelLinkState state;
        PanelMessageFactory factory(state);
        advanceTo(factory, row.sequence);
        QTest::addRow("status request, sequence %d", row.sequence)
            << PanelLink::buildMessage(state, 26, 0, 0, 0, 0, factory) << hex(row.wire);
    }
    // The frame type 0x02 of a key frame always goes stuffed; so do key codes 2, 3 and 27.
    QTest::newRow("key 5") << keysFrame({ 5 }) << hex("020400F01B82000000000590B343BC03");
    QTest::newRow("key 27 (left)")
        << keysFrame({ 27 }) << hex("020400F01B82000000001B9BE02C38C603");
    QTest::newRow("key 2 (reset)") << keysFrame({ 2 }) << hex("020400F01B82000000001B828EF413B903");
    QTest::newRow("key 3") << keysFrame({ 3 }) << hex("020400F01B82000000001B838A350E0E03");
    // 105 + 256 checks that only the low 8 bits of a key code reach the wire.
    QTest::newRow("key 105 (release), low 8 bits")
        << keysFrame({ 105 + 256 }) << hex("020400F01B82000000006909 1A1E4F03");
    QTest::newRow("keys up and down")
        << keysFrame({ 22, 23 }) << hex("020500F01B8200000000 1617 7EC9F6A903");
    QTest::newRow("LED status frame as the panel sends it")
        << PanelLink::wrapFrame(0, LinkFrameType::LedStatus, hex("C0010000002A0000000000000000"))
        << hex("020E00F00100C0010000002A000000000000000000A1757903");
}

void TestFrameCodec::wireVectors()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, wire);
    // Comparing spaced hex text makes a failure show which byte differs.
    QCOMPARE(frame.toHex(' '), wire.toHex(' '));
}

void TestFrameCodec::stuffing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("wire");
    // STX, ETX and ESC in a body each become ESC followed by a second byte; 0x82, 0x83 and 0x9B on
    // their own pass unchanged, and an empty body gives just STX ETX.
    QTest::newRow("STX in body") << hex("02") << hex("021B8203");
    QTest::newRow("ETX in body") << hex("03") << hex("021B8303");
    QTest::newRow("ESC in body") << hex("1B") << hex("021B9B03");
    QTest::newRow("look-alikes pass") << hex("0182839B80FF") << hex("020182839B80FF03");
    QTest::newRow("run of specials") << hex("1B1B0302") << hex("021B9B1B9B1B831B8203");
    QTest::newRow("empty body") << QByteArray() << hex("0203");
}

void TestFrameCodec::stuffing()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, wire);
    QCOMPARE(PanelLink::stuffFrame(body).toHex(' '), wire.toHex(' '));
}

void TestFrameCodec::linkHeadAndCrcOrder()
{
    // The head is the four given bytes followed by a zero byte.
    QCOMPARE(PanelLink::buildHead(0x07, 0x1E, 0xF0, 0x0F), hex("071EF00F00"));
    // The CRC goes after the data, most significant byte first: 0x12345678 after AA gives AA 12 34
    // 56 78.
    QCOMPARE(PanelLink::appendCrc(hex("AA"), 0x12345678u), hex("AA12345678"));
}

// Every frame a maker builds comes back from the receiver whole: 0 for every byte but the ETX,
// 1 at the ETX, the buffer holding STX, the unstuffed body, the CRC and ETX, and the parser
// handing over the very payload that was wrapped.
void TestFrameCodec::everyMessageReadsBack()
{
    PanelLinkState sender;
    PanelMessageFactory factory(sender);
    // One sender builds all 41 types, so the sequence moves on with each message.
    for (int type = 0; type <= 40; ++type) {
        const QByteArray frame = PanelLink::buildMessage(sender, type, 1, 17, 3, 6, factory);
        PanelLinkState receiver;
        for (int i = 0; i < frame.size() - 1; ++i)
            QCOMPARE(receiver.feedByte(quint8(frame[i])), 0);
        QCOMPARE(receiver.feedByte(quint8(frame.back())), 1);

        const QByteArray stored = receiver.frameBytes();
        QCOMPARE(stored.front(), char(0x02));
        QCOMPARE(stored.back(), char(0x03));
        // Dropping STX, the four CRC bytes and ETX (six bytes) leaves the unstuffed body, which
        // must rebuild the exact frame.
        const QByteArray body = stored.mid(1, stored.size() - 6);
        QCOMPARE(
            PanelLink::stuffFrame(PanelLink::appendCrc(body, PanelCrc::instance().checksum(body))),
            frame);

        const ReceivedFrame received = receiver.parseFrame();
        QCOMPARE(received.kind, ReceivedFrame::Kind::Payload);
        // The payload starts after the five-byte link head, and head byte 0 gives its length.
        QCOMPARE(received.bytes, body.mid(5));
        QCOMPARE(int(quint8(body[0])), received.bytes.size());
        if (!received.bytes.isEmpty())
            QCOMPARE(int(quint8(received.bytes[5])), type);
    }
}

void TestFrameCodec::randomBodiesRoundTrip()
{
    // A fixed seed makes all 3000 rounds the same on every run.
    QRandomGenerator random(1556);
    PanelLinkState receiver;
    for (int round = 0; round < 3000; ++round) {
        // 1 to 614 body bytes, so that STX, body, CRC and ETX fit the 620-byte buffer; special
        // bytes are made common.
        QByteArray body(1 + random.bounded(614), '\0');
        for (char& c : body) {
            const int pick = random.bounded(8);
            // Picks 0 to 2 of 8 give STX, ETX or ESC, so about three bytes in eight need stuffing.
            c = pick < 3 ? "\x02\x03\x1b"[pick] : char(random.bounded(256));
        }
        const QByteArray withCrc = PanelLink::appendCrc(body, PanelCrc::instance().checksum(body));
        const QByteArray wire = PanelLink::stuffFrame(withCrc);
        // After stuffing, STX and ETX appear only as the frame's own start and end.
        QCOMPARE(wire.count('\x02'), 1);
        QCOMPARE(wire.count('\x03'), 1);

        // One receiver serves every round, so each frame must also be read cleanly after the
        // previous one; only the last byte's result, 1, marks the frame complete.
        int result = 0;
        for (const char c : wire)
            result = receiver.feedByte(quint8(c));
        QCOMPARE(result, 1);
        QCOMPARE(receiver.frameBytes(), '\x02' + withCrc + '\x03');
    }
}

void TestFrameCodec::anyChangedBodyByteIsRejected()
{
    PanelLinkState sender;
    PanelMessageFactory factory(sender);
    const QByteArray frame = PanelLink::buildMessage(sender, 36, 0, 300, 0, 0, factory);
    PanelLinkState receiver;
    QCOMPARE(feedBytes(receiver, frame).size(), 1);
    const QByteArray good = receiver.frameBytes();
    // Strips STX and ETX, leaving the unstuffed body and its CRC.
    const QByteArray bodyAndCrc = good.mid(1, good.size() - 2);
    // The last four bytes are the CRC and are not flipped; each body byte gets one bit changed,
    // and every such change must fail the CRC test.
    for (int i = 0; i < bodyAndCrc.size() - 4; ++i) {
        QByteArray damaged = bodyAndCrc;
        damaged[i] = char(damaged[i] ^ 0x10);
        // The damaged bytes are stuffed again, so the framing stays valid and only the CRC can
        // reject the frame.
        QCOMPARE(feedBytes(receiver, PanelLink::stuffFrame(damaged)), { rejected() });
    }
}

// The tests need no GUI application, only an event loop.
QTEST_GUILESS_MAIN(TestFrameCodec)
#include "tst_framecodec.moc"

// The simulated panel's CRC, framing and receiver against the link's published byte vectors.

#include "tools/panelsim/simcrc.h"
#include "tools/panelsim/simframecodec.h"
#include "tools/panelsim/simframereceiver.h"

#include <QtTest>

#include "simtestframes.h"

using SimTestFrames::hex;

// Every expected wire in this class starts with 02 and ends with 03, with the four CRC bytes just
// before the 03, high byte first.
class TestSimCodec : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValue();
    void encodeVectors_data();
    void encodeVectors();
    void receiverInChunksWithNoise_data();
    void receiverInChunksWithNoise();
    void receiverRejects_data();
    void receiverRejects();
    void longPayloadLengthInHead();
};

void TestSimCodec::crcCheckValue()
{
    // This is the CRC of the nine ASCII digits; an empty run leaves 0xFFFFFFFF.
    QCOMPARE(SimCrc::compute("123456789"), 0x1556F485u);
    QCOMPARE(SimCrc::compute(QByteArray()), 0xFFFFFFFFu);
    // Byte by byte from the start value gives the same as the whole run.
    quint32 crc = SimCrc::initialValue;
    for (char c : QByteArray("123456789"))
        crc = SimCrc::update(crc, quint8(c));
    QCOMPARE(crc, 0x1556F485u);
}

void TestSimCodec::encodeVectors_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("wire");

    // Here no body or CRC byte is 02, 03 or 1B, so the wire is the body unchanged between 02 and
    // 03 with 42 73 09 DF as its CRC.
    QTest::newRow("identity request, sequence 1")
        << hex("07 00 F0 0F 00 FF F0 00 00 01 01 00")
        << hex("02 07 00 F0 0F 00 FF F0 00 00 01 01 00 42 73 09 DF 03");
    const QByteArray keyBody = hex("04 00 F0 02 00 00 00 00 05");
    const quint32 crc = SimCrc::compute(keyBody);
    // Body byte 02 goes out as 1B 82, the escape followed by the byte with bit 7 set (0x02 |
    // 0x80).
    QByteArray keyWire = hex("02 04 00 F0 1B 82 00 00 00 00 05");
    // The CRC is taken from the body before stuffing, and each of its bytes is stuffed on its own,
    // high byte first, so the row holds whatever the CRC's value is.
    for (int shift : { 24, 16, 8, 0 })
        keyWire.append(SimFrameCodec::stuff(QByteArray(1, char(crc >> shift))));
    // The closing 03 is added unstuffed.
    keyWire.append('\x03');
    QTest::newRow("key 5: frame type goes out stuffed") << keyBody << keyWire;
}

void TestSimCodec::encodeVectors()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, wire);
    // Comparing hex text makes a mismatch print readable bytes.
    QCOMPARE(SimFrameCodec::encode(body).toHex(' '), wire.toHex(' '));
}

void TestSimCodec::receiverInChunksWithNoise_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("identity request") << hex("07 00 F0 0F 00 FF F0 00 00 01 01 00");
    // The payload carries 02, 03 and 1B raw as well as 9B 82 83, the shapes of stuffed bytes,
    // which the receiver must hand back exactly as they were.
    QTest::newRow("STX, ETX and ESC in the body")
        << SimFrameCodec::body(SimFrameCodec::payloadFrame, hex("02 03 1B 1B 02 03 9B 82 83"));
}

void TestSimCodec::receiverInChunksWithNoise()
{
    QFETCH(QByteArray, body);
    // The bytes before the frame include a stray 1B and a stray 03; outside a frame they must
    // yield only None, never an error event.
    const QByteArray wire = hex("00 1B 03 FF 83") + SimFrameCodec::encode(body);

    // Every chunk size from one byte to the whole wire is tried, with a fresh receiver each time.
    for (int chunk = 1; chunk <= wire.size(); ++chunk) {
        SimFrameReceiver receiver;
        int frames = 0;
        for (int i = 0; i < wire.size(); i += chunk) {
            for (char c : wire.mid(i, chunk)) {
                const SimRxEvent event = receiver.push(quint8(c));
                QVERIFY2(event == SimRxEvent::None || event == SimRxEvent::Frame,
                    qPrintable(QString("chunk %1").arg(chunk)));
                // The comparison adds 1 for each Frame event.
                frames += event == SimRxEvent::Frame;
            }
        }
        QCOMPARE(frames, 1);
        // body() returns the unstuffed body, without 02, CRC and 03.
        QCOMPARE(receiver.body().toHex(' '), body.toHex(' '));
    }
}

void TestSimCodec::receiverRejects_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("expected");

    QByteArray damaged = hex("02 07 00 F0 0F 00 FF F0 00 00 01 01 00 42 73 09 DF 03");
    // Wire byte 9 is body byte 8; changing it from 00 to 01 leaves the old CRC wrong.
    damaged[9] = '\x01';
    QTest::newRow("one body byte changed") << damaged << int(SimRxEvent::BadCrc);
    // Only five bytes lie between 02 and 03.
    QTest::newRow("too short") << hex("02 07 00 F0 0F 00 03") << int(SimRxEvent::TooShort);
    QTest::newRow("ESC then a plain byte")
        << hex("02 07 00 F0 0F 00 FF F0 00 00 01 01 00 1B 41 42 73 09 DF 03")
        << int(SimRxEvent::BadEscape);
    QByteArray overlong(1, '\x02');
    // The run is one byte more than maxFrameBytes.
    overlong.append(QByteArray(SimFrameReceiver::maxFrameBytes + 1, '\x55'));
    overlong.append('\x03');
    QTest::newRow("longer than the receive buffer") << overlong << int(SimRxEvent::Overflow);
}

void TestSimCodec::receiverRejects()
{
    QFETCH(QByteArray, wire);
    QFETCH(int, expected);
    SimFrameReceiver receiver;
    QList<int> events;
    for (char c : wire) {
        const SimRxEvent event = receiver.push(quint8(c));
        if (event != SimRxEvent::None)
            events.append(int(event));
    }
    // Each damaged wire must give exactly one event, so an overflow, for example, reports nothing
    // more when its 03 arrives.
    QCOMPARE(events, QList<int> { expected });
    // A good frame right after is taken.
    const QByteArray good = hex("02 07 00 F0 0F 00 FF F0 00 00 01 01 00 42 73 09 DF 03");
    SimRxEvent last = SimRxEvent::None;
    // This shows that the receiver is back waiting for a new frame after any rejection.
    for (char c : good)
        last = receiver.push(quint8(c));
    QCOMPARE(int(last), int(SimRxEvent::Frame));
}

void TestSimCodec::longPayloadLengthInHead()
{
    // 261 payload bytes: length low byte 0x05, bits 8-14 in bits 1-7 of byte 4 (0x02).
    QCOMPARE(SimFrameCodec::linkHead(SimFrameCodec::payloadFrame, 261).toHex(' '),
        QByteArray("05 00 f0 0f 02"));
}

QTEST_GUILESS_MAIN(TestSimCodec)
#include "tst_simcodec.moc"

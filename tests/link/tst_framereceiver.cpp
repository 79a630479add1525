// The byte-by-byte frame receiver and the parser's hand-over, fed damaged and awkward streams.
#include "link/panelcrc.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "tests/common/messagecatcher.h"
#include "tests/link/linkframes.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

QByteArray payloadFrame(const QByteArray& payload)
{
    return PanelLink::wrapFrame(0, LinkFrameType::Payload, payload);
}

// A payload of size bytes that holds every byte value the stuffing treats specially.
QByteArray payloadOf(int size)
{
    QByteArray payload(size, '\0');
    for (int i = 0; i < size; ++i)
        payload[i] = char((i * 7) % 256);
    return payload;
}

// A frame from an arbitrary body (its CRC appended and everything stuffed).
QByteArray frameOfBody(const QByteArray& body)
{
    return PanelLink::stuffFrame(PanelLink::appendCrc(body, PanelCrc::instance().checksum(body)));
}

} // namespace

class TestFrameReceiver : public QObject
{
    Q_OBJECT

private slots:
    void sameFramesForEveryChunkSize();
    void damagedStreams_data();
    void damagedStreams();
    void lengthLimitRejectsOnce();
    void shortFrames();
    void payloadLengthUsesHighBits();
    void payloadLengthBeyondFrameIsDropped();
    void shortLedFrameIsNotDecoded();
    void untrustedHeadNeverReadsOutside();
};

// Noise before STX, two frames in one chunk, frames at and past the 620-byte limit, a frame
// ending in ESC ETX, and a stream that ends in the middle of an escape: whatever the chunk size,
// the same frames come out.
void TestFrameReceiver::sameFramesForEveryChunkSize()
{
    PanelLinkState sender;
    PanelMessageFactory factory(sender);
    const QByteArray identity = factory.buildIdentityRequest();
    const QByteArray status = factory.buildStatusRequest(); // sequence 2, sent stuffed
    const QByteArray ledBlock = hex("C0010000002A1B0203000000000000");
    const QByteArray atLimit = payloadOf(609); // 620 bytes from STX to ETX
    const QByteArray pastLimit = payloadOf(610); // 621 bytes
    const QByteArray farPastLimit = payloadOf(689); // 700 bytes
    QByteArray escEnded = payloadFrame(status);
    escEnded.insert(escEnded.size() - 1, '\x1b'); // ESC directly before ETX

    QByteArray stream = hex("00FF031B8203A5"); // noise before the first STX
    stream += payloadFrame(identity) + payloadFrame(status); // two frames back to back
    stream += hex("55AA");
    stream += PanelLink::wrapFrame(0, LinkFrameType::LedStatus, ledBlock);
    stream += payloadFrame(atLimit) + payloadFrame(pastLimit) + payloadFrame(farPastLimit);
    stream += escEnded + payloadFrame(identity);
    stream += hex("02050000F01B"); // a frame cut off right after an ESC

    const QList<ReceiverEvent> expected {
        goodPayload(identity),
        goodPayload(status),
        { 1, ReceivedFrame::Kind::LedStatus, ledBlock.left(14) },
        goodPayload(atLimit),
        rejected(),
        rejected(),
        goodPayload(status),
        goodPayload(identity),
    };

    for (int chunk = 1; chunk <= stream.size(); ++chunk) {
        PanelLinkState receiver;
        QList<ReceiverEvent> events;
        for (int at = 0; at < stream.size(); at += chunk)
            events += feedBytes(receiver, stream.mid(at, chunk));
        QCOMPARE(events.size(), expected.size());
        for (int i = 0; i < events.size(); ++i)
            QCOMPARE(events[i], expected[i]);
        QVERIFY(receiver.isReceiving());
        QVERIFY(receiver.isEscapePending());
    }
}

void TestFrameReceiver::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<ReceiverEvent>>("expected");

    const QByteArray payload = hex("21F00000071A00");
    const QByteArray good = payloadFrame(payload);
    QByteArray badEscape = good;
    badEscape.insert(8, hex("1B41")); // ESC and a byte that is no stuffed byte
    QByteArray badCrc = good;
    badCrc[good.size() - 2] = char(badCrc[good.size() - 2] ^ 1);

    QTest::newRow("ESC and a stray byte are both dropped")
        << badEscape << QList<ReceiverEvent> { goodPayload(payload) };
    QTest::newRow("wrong CRC") << badCrc << QList<ReceiverEvent> { rejected() };
    QTest::newRow("second STX restarts the frame")
        << hex("020700F00F") + good << QList<ReceiverEvent> { goodPayload(payload) };
    QTest::newRow("STX after ESC restarts the frame")
        << hex("020700F01B") + good << QList<ReceiverEvent> { goodPayload(payload) };
    QTest::newRow("frame after ESC ETX is whole")
        << hex("0207001B03") + good << QList<ReceiverEvent> { goodPayload(payload) };
    QTest::newRow("bytes between frames are ignored") << good + hex("1B8203FF")
            + good << QList<ReceiverEvent> { goodPayload(payload), goodPayload(payload) };
    QTest::newRow("bad frame does not spoil the next")
        << badCrc + good << QList<ReceiverEvent> { rejected(), goodPayload(payload) };
}

void TestFrameReceiver::damagedStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<ReceiverEvent>, expected);
    PanelLinkState receiver;
    const QList<ReceiverEvent> events = feedBytes(receiver, stream);
    QCOMPARE(events.size(), expected.size());
    for (int i = 0; i < events.size(); ++i)
        QCOMPARE(events[i], expected[i]);
}

// A frame that overflows the buffer gives -1 at the first byte that does not fit, then nothing
// until the next STX.
void TestFrameReceiver::lengthLimitRejectsOnce()
{
    const QByteArray frame = payloadFrame(payloadOf(689)); // 700 bytes unstuffed
    PanelLinkState receiver;
    int stored = 0;
    QList<int> rejectedAt;
    for (const char c : frame) {
        const quint32 before = receiver.frameLength();
        if (receiver.feedByte(quint8(c)) == -1)
            rejectedAt << before + 1;
        stored = qMax<int>(stored, receiver.frameLength());
    }
    QCOMPARE(rejectedAt, QList<int> { 621 });
    QCOMPARE(stored, PanelLinkState::BufferSize);
    QVERIFY(!receiver.isReceiving());
}

void TestFrameReceiver::shortFrames()
{
    MessageCatcher catcher;
    PanelLinkState receiver;
    // 6 bytes from STX to ETX: dropped without a CRC test.
    QVERIFY(feedBytes(receiver, hex("0211223344 03")).isEmpty());
    QVERIFY(catcher.contains("length: 6 too small"));
    QVERIFY(feedBytes(receiver, hex("0203")).isEmpty());
    QVERIFY(catcher.contains("length: 2 too small"));
    // 7 bytes: one body byte, its CRC tested; too short for a link head, so nothing handed on.
    const QList<ReceiverEvent> one = feedBytes(receiver, frameOfBody(hex("0F")));
    QCOMPARE(one, (QList<ReceiverEvent> { { 1, ReceivedFrame::Kind::None, {} } }));
    QCOMPARE(receiver.frameLength(), 7u);
    QCOMPARE(feedBytes(receiver, hex("020F00000000 03")), { rejected() });
    QVERIFY(catcher.contains("length: 7 CRC not Match Got: 0 Expected: "));
}

void TestFrameReceiver::payloadLengthUsesHighBits()
{
    // Byte 4 = 0x02 and byte 0 = 0x05: 5 + 256 = 261 payload bytes.
    const QByteArray payload = payloadOf(261);
    const QByteArray body = hex("0500F00F02") + payload;
    PanelLinkState receiver;
    QCOMPARE(feedBytes(receiver, frameOfBody(body)), { goodPayload(payload) });
    // Bit 0 of byte 4 is not part of the length.
    const QByteArray oddBit = hex("0500F00F03") + payload;
    QCOMPARE(feedBytes(receiver, frameOfBody(oddBit)), { goodPayload(payload) });
    // Extra bytes after the stated payload are left out.
    const QByteArray longer = hex("0300F00F00") + hex("AABBCCDD");
    QCOMPARE(feedBytes(receiver, frameOfBody(longer)), { goodPayload(hex("AABBCC")) });
    // An empty payload is handed on as such.
    QCOMPARE(feedBytes(receiver, frameOfBody(hex("0000F00F00"))), { goodPayload(QByteArray()) });
}

void TestFrameReceiver::payloadLengthBeyondFrameIsDropped()
{
    PanelLinkState receiver;
    const QByteArray claimsMore = hex("0800F00F00") + hex("FFF000000101 00");
    QCOMPARE(feedBytes(receiver, frameOfBody(claimsMore)),
        (QList<ReceiverEvent> { { 1, ReceivedFrame::Kind::None, {} } }));
    const QByteArray claimsHuge = hex("FF00F00FFE") + payloadOf(20);
    QCOMPARE(feedBytes(receiver, frameOfBody(claimsHuge)),
        (QList<ReceiverEvent> { { 1, ReceivedFrame::Kind::None, {} } }));
}

void TestFrameReceiver::shortLedFrameIsNotDecoded()
{
    PanelLinkState receiver;
    const QByteArray shortBlock = PanelLink::wrapFrame(0, LinkFrameType::LedStatus, payloadOf(13));
    QCOMPARE(feedBytes(receiver, shortBlock),
        (QList<ReceiverEvent> { { 1, ReceivedFrame::Kind::None, {} } }));
    const QByteArray block = payloadOf(14);
    QCOMPARE(feedBytes(receiver, PanelLink::wrapFrame(0, LinkFrameType::LedStatus, block)),
        (QList<ReceiverEvent> { { 1, ReceivedFrame::Kind::LedStatus, block } }));
    // Other frame types are not handed on.
    QCOMPARE(feedBytes(receiver, PanelLink::wrapFrame(0, LinkFrameType::Keys, block)),
        (QList<ReceiverEvent> { { 1, ReceivedFrame::Kind::None, {} } }));
}

// Every stated length against every frame size: the hand-over never holds a byte that did not
// arrive in the frame.
void TestFrameReceiver::untrustedHeadNeverReadsOutside()
{
    PanelLinkState receiver;
    for (int size = 0; size <= 40; ++size) {
        for (int stated = 0; stated <= 45; stated += 3) {
            const QByteArray body = hex("00 00 F0 0F 00") + payloadOf(size);
            QByteArray head = body;
            head[0] = char(stated);
            const QList<ReceiverEvent> events = feedBytes(receiver, frameOfBody(head));
            QCOMPARE(events.size(), 1);
            if (stated <= size)
                QCOMPARE(events[0], goodPayload(payloadOf(size).left(stated)));
            else
                QCOMPARE(events[0].kind, ReceivedFrame::Kind::None);
        }
    }
}

QTEST_GUILESS_MAIN(TestFrameReceiver)
#include "tst_framereceiver.moc"

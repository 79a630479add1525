// Payload heads, the sequence counter, and the requests and commands that carry no model data.
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "tests/common/messagecatcher.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Address the simulated panel reports; once it is stored, requests after the identity exchange go
// to 0x21 instead of 0xFF.
constexpr quint8 PanelAddress = 0x21;

// A link whose panel has answered its identity request with address 0x21.
struct Link {
    // The clock supplier always returns the same instant, so the set-clock payload comes out byte
    // for byte the same on every run.
    Link()
        : factory(state, [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); })
    {
        state.status().setPanelAddress(PanelAddress);
    }
    PanelLinkState state;
    PanelMessageFactory factory;
};

} // namespace

class TestPanelMessageFactory : public QObject
{
    Q_OBJECT

private slots:
    void sequenceCounter();
    void headFlags_data();
    void headFlags();
    void requests_data();
    void requests();
    void framesByMessageType_data();
    void framesByMessageType();
    void lcdPageRequestsCycle();
    void destinationBeforeIdentity();
    void historyRequestIsLogged();
};

void TestPanelMessageFactory::sequenceCounter()
{
    Link link;
    QList<int> sequences;
    // Byte 4 of each payload is the sequence number. A fresh factory starts at 1 and wraps from
    // 255 to 0, so index i holds (i + 1) mod 256, giving 254, 255, 0, 1 at indices 253 to 256.
    for (int i = 0; i < 257; ++i)
        sequences << quint8(link.factory.buildStatusRequest()[4]);
    QCOMPARE(sequences.mid(0, 3), (QList<int> { 1, 2, 3 }));
    QCOMPARE(sequences.mid(253, 4), (QList<int> { 254, 255, 0, 1 }));
    // The head alone does not count; an unknown text request neither.
    PanelMessageFactory::buildHeader(26, 0, 0xF0, 0, 0, false, false, 9);
    QVERIFY(link.factory.buildTextRequest(9, 0).isEmpty());
    QCOMPARE(link.factory.sequence(), quint8(2));
}

void TestPanelMessageFactory::headFlags_data()
{
    // The position is cast straight to BlockPosition. Values 0 to 3 carry the first (0x02) and
    // last (0x04) bits, and 4 and -1 yield no flag bits.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("flags");
    QTest::newRow("first") << 0 << 0x02;
    QTest::newRow("last") << 1 << 0x04;
    QTest::newRow("middle") << 2 << 0x00;
    QTest::newRow("only") << 3 << 0x06;
    QTest::newRow("any other") << 4 << 0x00;
    QTest::newRow("negative") << -1 << 0x00;
}

void TestPanelMessageFactory::headFlags()
{
    QFETCH(int, position);
    QFETCH(int, flags);
    QCOMPARE(int(PanelMessageFactory::blockFlags(BlockPosition(position))), flags);
    // Worked layout: arguments (13, 0x21, 0xFF, 0x00, 0xF0, first, last, 0x7F) give bytes 21 FF 00
    // F0 7F 0D flags. The sequence comes fifth and the first argument, 13 = 0x0D, sixth.
    const bool first = flags & 0x02, last = flags & 0x04;
    QCOMPARE(PanelMessageFactory::buildHeader(13, 0x21, 0xFF, 0x00, 0xF0, first, last, 0x7F),
        hex("21FF00F07F0D") + char(flags));
}

void TestPanelMessageFactory::requests_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");

    // Each row is the first message of a fresh factory, so its sequence byte is 01.
    QTest::newRow("identity") << Link().factory.buildIdentityRequest() << hex("FFF00000010100");
    QTest::newRow("set clock, Thursday 5 March 2026 14:07:09")
        << Link().factory.buildSetClock() << hex("FFF000000105000E0709000503041A");
    // The type byte matches the message numbers used by buildMessage, for example 0x1A = 26 for
    // status and 0x19 = 25 for end of exchange.
    QTest::newRow("status") << Link().factory.buildStatusRequest() << hex("21F00000011A00");
    QTest::newRow("end of exchange") << Link().factory.buildEndExchange() << hex("21F00000011900");
    QTest::newRow("LCD page 3") << Link().factory.buildLcdPageRequest(3) << hex("21F0000001090003");
    QTest::newRow("daylight saving") << Link().factory.buildDstRequest() << hex("21FF00F001180000");
    QTest::newRow("network") << Link().factory.buildNetworkConfigRequest()
                             << hex("21F0000001260000");
    QTest::newRow("panel options")
        << Link().factory.buildPanelConfigRequest() << hex("21FF00F0011100");
    // The spaces in these strings are skipped by fromHex. They only separate the seven-byte head
    // from the body.
    QTest::newRow("sounder profile 5")
        << Link().factory.buildProfileRequest(5) << hex("21F000F0011300 05");
    QTest::newRow("zone 35") << Link().factory.buildZoneConfigRequest(35)
                             << hex("21F00000011700 23");
    QTest::newRow("group 63") << Link().factory.buildGroupConfigRequest(63)
                              << hex("21F00000011500 3F");
    QTest::newRow("device loop 4 address 240")
        << Link().factory.buildDeviceConfigRequest(3, 239) << hex("21FF00F0010E00 00BF03");
    QTest::newRow("device loop 1 address 1")
        << Link().factory.buildDeviceConfigRequest(0, 0) << hex("21FF00F0010E00 000000");
    QTest::newRow("logo bank 6") << Link().factory.buildLogoRequest(6) << hex("21F00000012200 06");
    QTest::newRow("default-logo flag")
        << Link().factory.buildLogoRequest(186) << hex("21F00000012200 BA");
    // Event 300 = 0x012C is written low byte first, as 2C 01.
    QTest::newRow("history event 300")
        << Link().factory.buildHistoryRequest(300) << hex("21F00000012400 2C01");
    // For the company name the index argument is ignored and the body stays 00 00 00.
    QTest::newRow("company name") << Link().factory.buildTextRequest(0, 5)
                                  << hex("21F00000010A00 000000");
    QTest::newRow("name of node 9")
        << Link().factory.buildTextRequest(1, 9) << hex("21F00000010A00 010900");
    // Name indexes are passed zero-based, so zone 36 is sent as 35 = 0x23.
    QTest::newRow("name of zone 36")
        << Link().factory.buildTextRequest(2, 35) << hex("21F00000010A00 022300");
    QTest::newRow("device name loop 2 address 18")
        << Link().factory.buildTextRequest(3, 1, 17) << hex("21F00000010A00 030101");
    QTest::newRow("name of group 5")
        << Link().factory.buildTextRequest(4, 4) << hex("21F00000010A00 040400");
    // An unknown name kind yields an empty payload, not a frame with a guessed body.
    QTest::newRow("unknown name kind") << Link().factory.buildTextRequest(5, 1) << QByteArray();
}

void TestPanelMessageFactory::requests()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);
    // Comparing space-separated hex makes a failure print readable bytes instead of raw
    // characters.
    QCOMPARE(payload.toHex(' '), expected.toHex(' '));
}

void TestPanelMessageFactory::framesByMessageType_data()
{
    QTest::addColumn<int>("type");
    // buildMessage picks the request from the type and takes only the arguments that request
    // needs. Identity, for instance, ignores all four.
    QTest::addColumn<QList<int>>("args"); // a, b, kind, c
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("1 identity") << 1 << QList<int> { 7, 7, 7, 7 } << hex("FFF00000010100");
    QTest::newRow("5 set clock") << 5 << QList<int> { 0, 0, 0, 0 }
                                 << hex("FFF000000105000E0709000503041A");
    // The page comes from the link state, not from the arguments, and a fresh link sends page 1.
    QTest::newRow("9 LCD page") << 9 << QList<int> { 5, 5, 5, 5 } << hex("21F0000001090001");
    // Only the low byte of the index is sent: b = 0x10A gives 0A in the body.
    QTest::newRow("10 panel name, index from b")
        << 10 << QList<int> { 3, 0x10A, 1, 0 } << hex("21F00000010A00 010A00");
    QTest::newRow("10 zone name, index from a")
        << 10 << QList<int> { 12, 3, 2, 0 } << hex("21F00000010A00 020C00");
    QTest::newRow("10 device name")
        << 10 << QList<int> { 1, 17, 3, 0 } << hex("21F00000010A00 030101");
    QTest::newRow("10 group name")
        << 10 << QList<int> { 63, 0, 4, 0 } << hex("21F00000010A00 043F00");
    QTest::newRow("10 company") << 10 << QList<int> { 1, 1, 0, 1 } << hex("21F00000010A00 000000");
    QTest::newRow("10 unknown kind") << 10 << QList<int> { 1, 1, 6, 1 } << QByteArray();
    QTest::newRow("14 device") << 14 << QList<int> { 3, 239, 0, 0 } << hex("21FF00F0010E00 00BF03");
    QTest::newRow("17 panel options") << 17 << QList<int> { 1, 2, 3, 4 } << hex("21FF00F0011100");
    QTest::newRow("19 profile from c")
        << 19 << QList<int> { 1, 2, 3, 15 } << hex("21F000F0011300 0F");
    QTest::newRow("21 group from a") << 21 << QList<int> { 9, 2, 3, 4 } << hex("21F00000011500 09");
    QTest::newRow("23 zone from a") << 23 << QList<int> { 35, 2, 3, 4 } << hex("21F00000011700 23");
    QTest::newRow("24 daylight saving")
        << 24 << QList<int> { 0, 0, 0, 0 } << hex("21FF00F001180000");
    QTest::newRow("25 end of exchange") << 25 << QList<int> { 0, 0, 0, 0 } << hex("21F00000011900");
    QTest::newRow("26 status") << 26 << QList<int> { 0, 0, 0, 0 } << hex("21F00000011A00");
    QTest::newRow("34 logo from a") << 34 << QList<int> { 3, 2, 1, 4 } << hex("21F00000012200 03");
    QTest::newRow("36 history from b")
        << 36 << QList<int> { 1, 0x1234, 1, 1 } << hex("21F00000012400 3412");
    QTest::newRow("38 network") << 38 << QList<int> { 0, 0, 0, 0 } << hex("21F0000001260000");
    // Types with no request of their own produce an empty payload, which is still wrapped the same
    // way.
    QTest::newRow("3 no message of its own") << 3 << QList<int> { 0, 0, 0, 0 } << QByteArray();
    QTest::newRow("99 unknown") << 99 << QList<int> { 0, 0, 0, 0 } << QByteArray();
}

void TestPanelMessageFactory::framesByMessageType()
{
    QFETCH(int, type);
    QFETCH(QList<int>, args);
    QFETCH(QByteArray, payload);
    Link link;
    // Every frame must equal the expected payload wrapped at address 0x00 as a Payload frame, so
    // routing and wrapping are checked together.
    const QByteArray frame = PanelLink::buildMessage(
        link.state, type, args[0], args[1], args[2], args[3], link.factory);
    QCOMPARE(
        frame.toHex(' '), PanelLink::wrapFrame(0x00, LinkFrameType::Payload, payload).toHex(' '));
}

void TestPanelMessageFactory::lcdPageRequestsCycle()
{
    Link link;
    QList<int> pages;
    for (int i = 0; i < 10; ++i) {
        // Each LCD page request moves the stored page on by one: 1 is sent, then 2 is stored, and
        // after 8 it returns to 1.
        PanelLink::buildMessage(link.state, 9, 0, 0, 0, 0, link.factory);
        pages << link.state.status().lcdPage();
    }
    QCOMPARE(pages, (QList<int> { 2, 3, 4, 5, 6, 7, 8, 1, 2, 3 }));
}

void TestPanelMessageFactory::destinationBeforeIdentity()
{
    PanelLinkState state;
    // This factory has no clock supplier and its state has no panel address yet, so requests go to
    // 0xFF.
    PanelMessageFactory factory(state);
    QCOMPARE(factory.buildStatusRequest()[0], char(0xFF));
    state.status().setPanelAddress(0x05);
    QCOMPARE(factory.buildStatusRequest()[0], char(0x05));
    // Identity and set-clock stay at 0xFF even after an address is known.
    QCOMPARE(factory.buildIdentityRequest()[0], char(0xFF));
    QCOMPARE(factory.buildSetClock()[0], char(0xFF));
}

void TestPanelMessageFactory::historyRequestIsLogged()
{
    MessageCatcher catcher;
    Link().factory.buildHistoryRequest(300);
    // The logged line holds the event number, then its high byte and low byte: 300 = 0x012C gives
    // 1 and 0x2C = 44.
    QVERIFY(catcher.contains("Event History Req 300 1 44"));
}

QTEST_GUILESS_MAIN(TestPanelMessageFactory)
#include "tst_panelmessagefactory.moc"

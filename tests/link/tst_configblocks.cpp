// The configuration and name blocks built from the model, for the default configuration of each
// loop protocol, byte for byte.
#include "core/systemtype.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "tests/common/messagecatcher.h"

#include <QtTest>

namespace {

// fromHex skips the spaces, so the expected rows can set the head apart from the body.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The 32-byte record of a name: its characters, one 0, spaces to the end.
QByteArray record(const char* text)
{
    // leftJustified pads with spaces to 32 but never truncates. "Company" gives 7 characters, one
    // 0, then 24 spaces.
    QByteArray bytes(text);
    bytes.append('\0');
    return bytes.leftJustified(32, ' ');
}

constexpr quint8 PanelAddress = 0x21;

struct Link {
    // state is declared before factory, so it exists when the factory is built from it. The
    // address is set in the body, before any block is built.
    Link() { state.status().setPanelAddress(PanelAddress); }
    PanelLinkState state;
    PanelMessageFactory factory { state };
};

} // namespace

class TestConfigBlocks : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void blocks_data();
    void blocks();
    void optionList_data();
    void optionList();
    void deviceBlocks();
    void framesCarryTheBlocks();
    void runStartsAreLogged();
    void panelListsLoggedWithoutCodes_data();
    void panelListsLoggedWithoutCodes();
    void withoutConfiguration();

private:
    void build(System_t type);
};

void TestConfigBlocks::build(System_t type)
{
    // The system type is set first, so the configuration is created for that type.
    SystemType::setup(type);
    createConfiguration();
}

void TestConfigBlocks::cleanupTestCase()
{
    // The configuration left by the last build is dropped, and the system type is reset.
    destroyConfiguration();
    SystemType::reset();
}

void TestConfigBlocks::blocks_data()
{
    // Rows are built here, in _data, so each payload comes from whatever configuration exists when
    // its row is added. The build calls and the logo change between rows decide what each row
    // sees.
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");

    build(System_Apollo);
    QTest::newRow("network settings")
        << Link().factory.buildNetworkConfig() << hex("21FF00F0012506 1E00000000");
    QTest::newRow("daylight saving")
        << Link().factory.buildDstConfig() << hex("21FF00F0010806 04070304070A00");
    QTest::newRow("company name") << Link().factory.buildTextBlock(0, 0)
                                  << hex("21F00000010706 000000") + record("Company");
    // As the row name says, node names keep 06 in the head's last byte whatever position is
    // passed.
    QTest::newRow("name of node 9, position ignored") << Link().factory.buildTextBlock(
        1, 9, 0, BlockPosition::Middle) << hex("21F00000010706 010900") + record("Repeater 2");
    // For the other blocks, the head's last byte follows the position: Only 06, First 02, Middle
    // 00, Last 04. Zone 35 and group 63 appear as 0x23 and 0x3F.
    QTest::newRow("name of zone 35, last of a run") << Link().factory.buildTextBlock(
        2, 35, 0, BlockPosition::Last) << hex("21F00000010704 022300") + record("DEVICE ZONE 036");
    QTest::newRow("name of group 63, first of a run") << Link().factory.buildTextBlock(
        4, 63, 0, BlockPosition::First) << hex("21F00000010702 043F00") + record("GROUP 64");
    QTest::newRow("name of the last device, middle of a run") << Link().factory.buildTextBlock(3, 3,
        239, BlockPosition::Middle) << hex("21F00000010700 03BF03") + record("LOOP 4 DEVICE 240");
    // A name index with nothing behind it gives the head and the three index bytes, without a
    // record.
    QTest::newRow("name of zone 40 (none)") << Link().factory.buildTextBlock(
        2, 40, 0, BlockPosition::Only) << hex("21F00000010706 022800");
    QTest::newRow("name of node 16 (none)")
        << Link().factory.buildTextBlock(1, 16) << hex("21F00000010706 011000");
    QTest::newRow("zone 35 on Apollo, with IS") << Link().factory.buildZoneConfig(
        35, BlockPosition::Only) << hex("21FF00F0011606 23000000");
    // A configuration block for an item that does not exist is the 7-byte head alone.
    QTest::newRow("zone 40 (none): head alone")
        << Link().factory.buildZoneConfig(40, BlockPosition::Only) << hex("21FF00F0011606");
    QTest::newRow("group 63, first of a run") << Link().factory.buildGroupConfig(
        63, BlockPosition::First) << hex("21FF00F0011402 3F0100010001");
    QTest::newRow("group 64 (none)")
        << Link().factory.buildGroupConfig(64, BlockPosition::Last) << hex("21FF00F0011404");
    QTest::newRow("Apollo profile 15, last of a run")
        << Link().factory.buildProfileConfig(15, BlockPosition::Last)
        << hex("21FF00F0011204 0F 010201 010101 010201 010101 000101 010101 010201 010201 "
               "010201 000101");
    QTest::newRow("profile 16 (none)")
        << Link().factory.buildProfileConfig(16, BlockPosition::Only) << hex("21FF00F0011206");
    // The expected bodies are zero bytes only: 80 after bank 0's index, 32 after bank 6's.
    QTest::newRow("logo bank 0") << Link().factory.buildLogoBank(0)
                                 << hex("21F00000012100 00") + QByteArray(80, '\0');
    QTest::newRow("logo bank 6, last")
        << Link().factory.buildLogoBank(6) << hex("21F00000012104 06") + QByteArray(32, '\0');
    // 186 (0xBA) carries one byte for the built-in logo, not a bank. The next row turns that logo
    // off in the live configuration.
    QTest::newRow("built-in logo on")
        << Link().factory.buildLogoBank(186) << hex("21F00000012100 BAAD");
    thePanel()->default_logo = 0;
    QTest::newRow("built-in logo off")
        << Link().factory.buildLogoBank(186) << hex("21F00000012100 BA00");
    QTest::newRow("logo bank 7 (none)")
        << Link().factory.buildLogoBank(7) << hex("21F00000012100 07");

    // Rows from here on come from an Argus configuration.
    build(System_Argus);
    QTest::newRow("zone 0 on Argus")
        << Link().factory.buildZoneConfig(0, BlockPosition::Middle) << hex("21FF00F0011600 000000");
    QTest::newRow("Argus profile 0, first of a run")
        << Link().factory.buildProfileConfig(0, BlockPosition::First)
        << hex("21FF00F0011202 00 010103 010203 010103 010203 000100 010203 010103 010103 "
               "010103 000100");
}

void TestConfigBlocks::blocks()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);
    // Comparing the spaced hex text makes a failure print both blocks byte by byte.
    QCOMPARE(payload.toHex(' '), expected.toHex(' '));
}

void TestConfigBlocks::optionList_data()
{
    QTest::addColumn<int>("systemType");
    QTest::addColumn<QByteArray>("start"); // bytes 0 to 7
    QTest::addColumn<QByteArray>("tail"); // bytes 20 to the end
    const QByteArray times = hex("00600000 00200100"); // 06:00 and 18:00
    const QByteArray dependency = hex("0008010A09");
    QTest::newRow("Argus") << int(System_Argus) << hex("010500006B010505") << times + dependency;
    QTest::newRow("Apollo") << int(System_Apollo) << hex("030500006B010505")
                            << times + dependency + hex("0071");
    QTest::newRow("Repeater") << int(System_Repeater) << hex("040500006B010505")
                              << times + dependency;
}

void TestConfigBlocks::optionList()
{
    QFETCH(int, systemType);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, tail);
    build(System_t(systemType));
    const QByteArray payload = Link().factory.buildPanelConfig();
    // Every type shares the same 7-byte head.
    QCOMPARE(payload.left(7), hex("21FF00F0011006"));
    const QByteArray options = payload.mid(7);
    // The options are 20 bytes plus the tail. Argus and Repeater come to 20 + 13 = 33, and Apollo,
    // with two bytes more, to 35.
    QCOMPARE(options.size(), 20 + tail.size());
    QCOMPARE(options.left(8).toHex(' '), start.toHex(' '));
    QCOMPARE(options.mid(20).toHex(' '), tail.toHex(' '));
    for (int i = 8; i < 20; ++i) // three access codes, one decimal digit a byte
        QVERIFY(quint8(options[i]) <= 9);
}

void TestConfigBlocks::deviceBlocks()
{
    build(System_Apollo);
    const QByteArray first = Link().factory.buildDeviceConfig(0, 0, BlockPosition::First);
    // The first device block is the head followed by the model's own record for that device, so
    // the test follows the record rather than a fixed table.
    QCOMPARE(first, hex("21FF00F0010D02") + deviceAt(0, 0)->recordBytes());
    const QByteArray last = Link().factory.buildDeviceConfig(3, 239, BlockPosition::Last);
    // The 7-byte head plus a 35-byte record.
    QCOMPARE(last.size(), 7 + 35);
    QCOMPARE(last.left(10), hex("21FF00F0010D04 00BF03"));
    // Loop 4 and device 240 each lie one past the last ones built above, and either gives the head
    // alone.
    QCOMPARE(Link().factory.buildDeviceConfig(4, 0, BlockPosition::Only), hex("21FF00F0010D06"));
    QCOMPARE(Link().factory.buildDeviceConfig(0, 240, BlockPosition::Only), hex("21FF00F0010D06"));
}

// The per-block frame makers wrap the blocks above with link-head byte 1 = 0x1E.
void TestConfigBlocks::framesCarryTheBlocks()
{
    build(System_Apollo);
    const auto wrapped = [](const QByteArray& payload) {
        return PanelLink::wrapFrame(0x1E, LinkFrameType::Payload, payload);
    };
    // Two Links are used because each build moves its factory's sequence byte. a and b start alike
    // and make the same calls in the same order, so their frames stay in step.
    Link a, b;
    QCOMPARE(PanelLink::buildPanelConfigFrame(a.factory), wrapped(b.factory.buildPanelConfig()));
    QCOMPARE(
        PanelLink::buildNetworkConfigFrame(a.factory), wrapped(b.factory.buildNetworkConfig()));
    QCOMPARE(PanelLink::buildDstConfigFrame(a.factory), wrapped(b.factory.buildDstConfig()));
    QCOMPARE(PanelLink::buildCompanyNameFrame(a.factory), wrapped(b.factory.buildTextBlock(0, 0)));
    QCOMPARE(PanelLink::buildPanelNameFrame(3, a.factory), wrapped(b.factory.buildTextBlock(1, 3)));
    QCOMPARE(PanelLink::buildZoneNameFrame(5, BlockPosition::First, a.factory),
        wrapped(b.factory.buildTextBlock(2, 5, 0, BlockPosition::First)));
    QCOMPARE(PanelLink::buildGroupNameFrame(6, BlockPosition::Last, a.factory),
        wrapped(b.factory.buildTextBlock(4, 6, 0, BlockPosition::Last)));
    QCOMPARE(PanelLink::buildDeviceNameFrame(1, 17, BlockPosition::Middle, a.factory),
        wrapped(b.factory.buildTextBlock(3, 1, 17, BlockPosition::Middle)));
    QCOMPARE(PanelLink::buildZoneConfigFrame(7, BlockPosition::Only, a.factory),
        wrapped(b.factory.buildZoneConfig(7, BlockPosition::Only)));
    QCOMPARE(PanelLink::buildGroupConfigFrame(8, BlockPosition::Only, a.factory),
        wrapped(b.factory.buildGroupConfig(8, BlockPosition::Only)));
    QCOMPARE(PanelLink::buildProfileConfigFrame(9, BlockPosition::Only, a.factory),
        wrapped(b.factory.buildProfileConfig(9, BlockPosition::Only)));
    QCOMPARE(PanelLink::buildDeviceConfigFrame(2, 3, BlockPosition::Only, a.factory),
        wrapped(b.factory.buildDeviceConfig(2, 3, BlockPosition::Only)));
    // The logo banks go through the simple-message maker.
    QCOMPARE(PanelLink::buildMessage(a.state, 33, 0, 0, 0, 6, a.factory),
        PanelLink::wrapFrame(0x00, LinkFrameType::Payload, b.factory.buildLogoBank(6)));
}

void TestConfigBlocks::runStartsAreLogged()
{
    build(System_Apollo);
    MessageCatcher catcher;
    Link link;
    // Middle and Only positions log no run start.
    link.factory.buildProfileConfig(0, BlockPosition::Middle);
    link.factory.buildDeviceConfig(0, 0, BlockPosition::Only);
    QVERIFY(!catcher.contains("first config device download"));
    // This is the Link's third build, so its sequence is 3. The logged run start is the block in
    // decimal: 33 for 0x21, 255, 0, 240, then sequence 3, 18 (0x12) and position 2 for First.
    link.factory.buildProfileConfig(2, BlockPosition::First);
    QVERIFY(
        catcher.contains("first config device download (33, 255, 0, 240, 3, 18, 2, 2, 1, 2, 1"));
    // The built-in logo entry logs no bank line; a real bank such as 3 does.
    link.factory.buildLogoBank(186);
    QVERIFY(!catcher.contains("LOGO bank"));
    link.factory.buildLogoBank(3);
    QVERIFY(catcher.contains("LOGO bank 3"));
}

void TestConfigBlocks::panelListsLoggedWithoutCodes_data()
{
    QTest::addColumn<int>("systemType");
    QTest::newRow("Argus") << int(System_Argus);
    QTest::newRow("Apollo") << int(System_Apollo);
    QTest::newRow("Repeater") << int(System_Repeater);
}

// The option and daylight-saving lists are logged as they go into their messages, the access
// codes' twelve digits as "*".
void TestConfigBlocks::panelListsLoggedWithoutCodes()
{
    QFETCH(int, systemType);
    build(System_t(systemType));
    // Three four-digit codes make twelve digits. These fill option bytes 8 to 19, one digit a
    // byte, and the expected line shows each of them as "*".
    const QList<int> codes = { 9876, 5432, 1098 };
    thePanel()->setAccessLvl2(codes[0]);
    thePanel()->setAccessLvl3(codes[1]);
    thePanel()->setAccessLvl4(codes[2]);
    MessageCatcher catcher;
    Link link;
    const QByteArray options = link.factory.buildPanelConfig().mid(7);
    link.factory.buildDstConfig();

    QStringList items;
    for (int i = 0; i < options.size(); ++i)
        items << (i >= 8 && i <= 19 ? QString("*") : QString::number(quint8(options.at(i))));
    const QString optionLine = " writing to panel = (" + items.join(", ") + ")";
    QVERIFY2(catcher.messages().contains(optionLine), qPrintable(catcher.messages().join('\n')));
    // The daylight-saving bytes 04 07 03 04 07 0A 00 are logged in decimal: 4, 7, 3, 4, 7, 10, 0.
    QVERIFY(catcher.messages().contains(" writing dst to panel = (4, 7, 3, 4, 7, 10, 0)"));
    const QString shown = catcher.showingCode(codes);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

void TestConfigBlocks::withoutConfiguration()
{
    destroyConfiguration();
    Link link;
    // With no configuration there is no body: each block is its head, plus index bytes for the
    // text and logo blocks. The four calls share one Link, so the sequence byte counts 1, 2, 3, 4.
    QCOMPARE(link.factory.buildPanelConfig(), hex("21FF00F0011006"));
    QCOMPARE(link.factory.buildTextBlock(0, 0), hex("21F00000020706 000000"));
    QCOMPARE(link.factory.buildLogoBank(186), hex("21F00000032100 BA"));
    QCOMPARE(link.factory.buildDeviceConfig(0, 0, BlockPosition::Only), hex("21FF00F0040D06"));
}

QTEST_MAIN(TestConfigBlocks)
#include "tst_configblocks.moc"

// Reply dispatch and the handlers of identity, names, daylight saving, LCD pages, status, logo,
// network and history replies, on Argus and Apollo configurations.
#include "core/appfolders.h"
#include "history/history_event.h"
#include "history/historydatabase.h"
#include "link/eventhistorynotifier.h"
#include "link/panelmessagefactory.h"
#include "link/panelstatus.h"
#include "link/replyhandler.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "tests/common/messagecatcher.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "replypayloads.h"

namespace {

// An identity reply: board 5, address 7, the zone count, three identity words, the protocol;
// cut to size bytes.
QByteArray identityPayload(int zones, int protocol, int size)
{
    // Command 1 carries board, address, zone count, three little-endian words and the protocol: 16
    // data bytes after the 7-byte head, 23 in all, so the protocol sits at index 22 and the zone
    // count at index 9.
    QByteArray p = replyPayload(1,
        bytes({ 5, 7, zones }) + le32(0x11223344) + le32(0x55667788) + le32(0x99AABBCC)
            + bytes({ protocol }));
    return p.left(size);
}

QByteArray namePayload(int kind, int index, const QByteArray& text)
{
    // Data bytes: name kind, index low byte first, then the text.
    return replyPayload(10, bytes({ kind, index & 0xFF, index >> 8 }) + text);
}

QString nameOf(int kind, int index)
{
    switch (kind) {
    case 0:
        return thePanel()->getCompany();
    case 1:
        return thePanel()->getPanelName(index);
    case 2:
        return zoneAt(index)->getName();
    case 3:
        // Device names are indexed loop × 240 + address, so 481 is loop 2, address 1.
        return deviceAt(index / 240, index % 240)->getName();
    default:
        return groupAt(index)->getName();
    }
}

} // namespace

class TestReplyHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void kindOfEveryCommand_data();
    void kindOfEveryCommand();
    void identity_data();
    void identity();
    void identityAppliesZoneCountOnce();
    void recordIndexOfRequestAndReply_data();
    void recordIndexOfRequestAndReply();
    void names_data();
    void names();
    void nodeNameSignal_data();
    void nodeNameSignal();
    void nameAboveAsciiSurvivesSendAndReadBack_data();
    void nameAboveAsciiSurvivesSendAndReadBack();
    void daylightSaving();
    void lcdPage_data();
    void lcdPage();
    void ledStatus();
    void logo_data();
    void logo();
    void network();
    void history();
};

void TestReplyHandler::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.model.debug=false"));
}

void TestReplyHandler::kindOfEveryCommand_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("kind");

    const struct {
        int command;
        int kind;
    } commands[] = { { 3, 3 }, { 7, 10 }, { 10, 10 }, { 8, 8 }, { 24, 8 }, { 9, 9 }, { 13, 14 },
        { 14, 14 }, { 16, 16 }, { 17, 16 }, { 18, 19 }, { 19, 19 }, { 20, 21 }, { 21, 21 },
        { 22, 23 }, { 23, 23 }, { 26, 26 }, { 33, 34 }, { 34, 34 }, { 35, 35 }, { 36, 35 },
        { 37, 37 }, { 38, 37 }, { 0, 0 }, { 2, 0 }, { 5, 0 }, { 25, 0 }, { 255, 0 } };
    for (const auto& c : commands) {
        for (int system : { int(System_Argus), int(System_Apollo) }) {
            // The kind stands whether the data are all there or not (the head alone).
            QTest::addRow("command %d head only, system %d", c.command, system)
                << replyPayload(quint8(c.command)) << system << c.kind;
            QTest::addRow("command %d one data byte, system %d", c.command, system)
                << replyPayload(quint8(c.command), bytes({ 1 })) << system << c.kind;
        }
    }
    // Without the command byte at index 5 nothing can be classified, which gives 0.
    QTest::newRow("empty payload") << QByteArray() << int(System_Apollo) << 0;
    QTest::newRow("no command byte") << replyPayload(9).left(5) << int(System_Apollo) << 0;
    // 22 bytes stop short of the protocol byte, so no check against the system type applies and
    // the kind is identity (1).
    QTest::newRow("identity 22 bytes") << identityPayload(36, 1, 22) << int(System_Apollo) << 1;
    QTest::newRow("Apollo panel, Apollo") << identityPayload(36, 3, 23) << int(System_Apollo) << 1;
    // A protocol that does not fit the current system type gives kind 40 instead of 1: 1 fits
    // Argus, 3 Apollo, 4 Repeater, and 2 fits only a system of None.
    QTest::newRow("Argus panel, Apollo") << identityPayload(36, 1, 23) << int(System_Apollo) << 40;
    QTest::newRow("Argus panel, Argus") << identityPayload(36, 1, 23) << int(System_Argus) << 1;
    QTest::newRow("Apollo panel, Argus") << identityPayload(36, 3, 23) << int(System_Argus) << 40;
    QTest::newRow("Repeater panel, Repeater")
        << identityPayload(36, 4, 23) << int(System_Repeater) << 1;
    QTest::newRow("protocol 2, none") << identityPayload(36, 2, 23) << int(System_None) << 1;
    QTest::newRow("protocol 2, Apollo") << identityPayload(36, 2, 23) << int(System_Apollo) << 40;
}

void TestReplyHandler::kindOfEveryCommand()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, system);
    QFETCH(int, kind);
    // replyKind classifies from the bytes alone; the check below runs the full handler on a live
    // configuration.
    QCOMPARE(int(replyKind(payload, System_t(system))), kind);

    // Handling gives the same kind on a live configuration, whatever the payload holds.
    ConfigurationFixture configuration { System_t(system) };
    PanelStatus status;
    quint8 lcdComplete = 0;
    QCOMPARE(int(ReplyHandler::handleAndApply(payload, status, lcdComplete)), kind);
}

void TestReplyHandler::identity_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("panelType"); // in the panel record afterwards
    QTest::addColumn<bool>("wordsSet");
    QTest::addColumn<int>("zoneSignal"); // -1 none, else its argument

    const int apollo = System_Apollo;
    QTest::newRow("18 zones, Apollo")
        << apollo << identityPayload(18, 3, 23) << 1 << 18 << true << 1;
    QTest::newRow("36 zones, Apollo")
        << apollo << identityPayload(36, 3, 23) << 1 << 36 << true << -1;
    QTest::newRow("18 zones, Argus")
        << int(System_Argus) << identityPayload(18, 1, 23) << 1 << 18 << true << 1;
    QTest::newRow("Repeater") << int(System_Repeater) << identityPayload(18, 4, 23) << 1 << 18
                              << true << 1;
    // For a mismatched protocol the panel keeps 36 zones, gets no identity words, and the new zone
    // count is not taken as applied.
    QTest::newRow("mismatch, 18 zones")
        << apollo << identityPayload(18, 1, 23) << 40 << 36 << false << -1;
    QTest::newRow("mismatch, Argus")
        << int(System_Argus) << identityPayload(18, 3, 23) << 40 << 36 << false << -1;
    QTest::newRow("mismatch, longer")
        << apollo << identityPayload(18, 4, 23) + bytes({ 0, 0 }) << 40 << 36 << false << -1;
    QTest::newRow("22 bytes: no protocol check")
        << apollo << identityPayload(18, 1, 22) << 1 << 18 << true << 1;
    for (int size = 0; size < 22; ++size) {
        // Short of the identity words: only the zone count (from 10 bytes on) is applied.
        const int kind = size > 5 ? 1 : 0;
        QTest::addRow("%d bytes", size) << apollo << identityPayload(18, 1, size) << kind
                                        << (size >= 10 ? 18 : 36) << false << (size >= 10 ? 1 : -1);
    }
}

void TestReplyHandler::identity()
{
    QFETCH(int, system);
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    QFETCH(int, panelType);
    QFETCH(bool, wordsSet);
    QFETCH(int, zoneSignal);

    ConfigurationFixture configuration { System_t(system) };
    Panel* panel = thePanel();
    // The zone-widget signal may fire once; the general panel signal must never fire for identity.
    QSignalSpy zoneSpy(panel, &Panel::update_panel_zone_widgets);
    QSignalSpy panelSpy(panel, &Panel::update_panel_widgets);
    PanelStatus status;
    quint8 lcdComplete = 0;

    QCOMPARE(int(ReplyHandler::handleAndApply(payload, status, lcdComplete)), kind);
    QCOMPARE(panel->getType(), panelType);
    QCOMPARE(panel->getUid(0), wordsSet ? 0x11223344u : 0u);
    QCOMPARE(panel->getUid(1), wordsSet ? 0x55667788u : 0u);
    QCOMPARE(panel->getUid(2), wordsSet ? 0x99AABBCCu : 0u);
    QCOMPARE(zoneSpy.count(), zoneSignal < 0 ? 0 : 1);
    if (zoneSignal >= 0)
        QCOMPARE(zoneSpy.first().first().toBool(), zoneSignal == 1);
    QCOMPARE(panelSpy.count(), 0);
    QCOMPARE(SystemType::get(), System_t(system)); // a rejected panel switches nothing
    // Identity replies never touch the LCD completion flag.
    QCOMPARE(lcdComplete, quint8(0));
    if (payload.size() >= 10) {
        QCOMPARE(status.boardType(), 5);
        QCOMPARE(status.panelAddress(), quint8(7));
        // Board, address and reported zone count come from payload bytes 7, 8 and 9 whenever
        // present, even for a rejected panel.
        QCOMPARE(status.reportedPanelType(), quint8(payload[9]));
        // A rejected panel's zone count is not taken as applied either.
        QCOMPARE(int(status.appliedPanelType()), kind == 1 ? int(quint8(payload[9])) : 36);
    } else {
        // Under 10 bytes the address stays unknown.
        QCOMPARE(status.panelAddress(), PanelStatus::UnknownPanelAddress);
    }
}

void TestReplyHandler::identityAppliesZoneCountOnce()
{
    ConfigurationFixture configuration { System_Apollo };
    Panel* panel = thePanel();
    QSignalSpy zoneSpy(panel, &Panel::update_panel_zone_widgets);
    PanelStatus status;
    quint8 flag = 0;
    MessageCatcher messages;

    // The first 18-zone identity on an Apollo configuration of 36 zones reports the mismatch and
    // applies 18; the second finds 18 already applied in status and stays quiet.
    ReplyHandler::handleAndApply(identityPayload(18, 3, 23), status, flag);
    QVERIFY(messages.contains(QStringLiteral("Zone mismatch")));
    messages.clear();
    ReplyHandler::handleAndApply(identityPayload(18, 3, 23), status, flag);
    QVERIFY(!messages.contains(QStringLiteral("Zone mismatch")));
    QCOMPARE(zoneSpy.count(), 1);
    QCOMPARE(status.appliedPanelType(), quint8(18));

    // The comparison is with what was last applied, not with the record: a project of 18 zones
    // meeting a panel of 36 while 36 is still the applied count keeps its 18.
    PanelStatus fresh;
    panel->setType(18);
    ReplyHandler::handleAndApply(identityPayload(36, 3, 23), fresh, flag);
    QCOMPARE(panel->getType(), 18);
    // The count stays at the single signal from the first reply.
    QCOMPARE(zoneSpy.count(), 1);
}

void TestReplyHandler::names_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    // The text ends at the first zero byte; anything after it is ignored.
    const QByteArray abc = bytes({ 0x41, 0x42, 0x43, 0 });
    const QByteArray thirty(30, 'N');
    QTest::newRow("company") << namePayload(0, 0, abc) << 0 << 0 << "ABC";
    QTest::newRow("node 3") << namePayload(1, 3, QByteArray("North") + '\0') << 1 << 3 << "North";
    QTest::newRow("zone 35") << namePayload(2, 35, QByteArray("Stair") + '\0') << 2 << 35
                             << "Stair";
    QTest::newRow("group 63") << namePayload(4, 63, QByteArray("Plant") + '\0') << 4 << 63
                              << "Plant";
    QTest::newRow("configured device 257") << namePayload(3, 257, abc) << 3 << 257 << "ABC";
    // Device 300 is loop 1, address 60, with no type set, so the name is refused and the default,
    // counted from 1, remains.
    QTest::newRow("empty address keeps name")
        << namePayload(3, 300, abc) << 3 << 300 << "LOOP 2 DEVICE 61";
    // With no zero in the first 30 bytes the name is cut at 30 and the rest dropped.
    QTest::newRow("30 bytes, no end")
        << namePayload(2, 0, thirty + "XYZ") << 2 << 0 << QString(thirty);
    // An empty text, a text cut before its zero, no text or no index all end with the zone's
    // default name; an empty company name reads "Company".
    QTest::newRow("empty text: default")
        << namePayload(2, 4, bytes({ 0, 0x41 })) << 2 << 4 << Zones::defaultName(4);
    QTest::newRow("empty company") << namePayload(0, 0, bytes({ 0 })) << 0 << 0 << "Company";
    QTest::newRow("cut off before its end")
        << namePayload(2, 5, QByteArray("Stai")) << 2 << 5 << Zones::defaultName(5);
    QTest::newRow("no text byte") << namePayload(2, 6, QByteArray()) << 2 << 6
                                  << Zones::defaultName(6);
    QTest::newRow("no index") << replyPayload(10, bytes({ 2, 7 })) << 2 << 7
                              << Zones::defaultName(7);
}

void TestReplyHandler::names()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, expected);

    ConfigurationFixture configuration { System_Apollo };
    // Loop 1, address 17 is device 257.
    deviceAt(1, 17)->setTypeCode(3, 0, 0, 0); // device 257 is configured
    PanelStatus status;
    quint8 flag = 0;
    QCOMPARE(ReplyHandler::handleAndApply(payload, status, flag), ReplyKind::Names);
    QCOMPARE(nameOf(kind, index), expected);
}

void TestReplyHandler::nodeNameSignal_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("signalled");
    // Node names are stored up to node 15 and refused at 16; in this test only nodes 15 and 16
    // fire the panel update signal.
    QTest::newRow("node 14") << 14 << true << false;
    QTest::newRow("node 15") << 15 << true << true;
    QTest::newRow("node 16") << 16 << false << true;
}

void TestReplyHandler::nodeNameSignal()
{
    QFETCH(int, node);
    QFETCH(bool, stored);
    QFETCH(bool, signalled);
    ConfigurationFixture configuration { System_Apollo };
    QSignalSpy spy(thePanel(), &Panel::update_panel_widgets);
    ReplyHandler::applyNames(namePayload(1, node, QByteArray("East") + '\0'));
    QCOMPARE(thePanel()->getPanelName(node) == QLatin1String("East"), stored);
    QCOMPARE(spy.count(), signalled ? 1 : 0);

    MessageCatcher messages;
    ReplyHandler::applyNames(namePayload(2, 40, QByteArray("Far") + '\0'));
    // Zone 40, device 1000 and group 64 are out of range; only the zone case is checked for its
    // message, while the device and group calls are only required to return.
    QVERIFY(messages.contains(QStringLiteral("Zone out of range 40")));
    ReplyHandler::applyNames(namePayload(3, 1000, QByteArray("Far") + '\0')); // no such device
    ReplyHandler::applyNames(namePayload(4, 64, QByteArray("Far") + '\0')); // no such group
}

void TestReplyHandler::nameAboveAsciiSurvivesSendAndReadBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    for (int kind = 0; kind <= 4; ++kind)
        QTest::addRow("kind %d", kind) << kind << (kind == 3 ? 481 : 9);
}

void TestReplyHandler::nameAboveAsciiSurvivesSendAndReadBack()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    ConfigurationFixture configuration { System_Argus };
    // Every character lies above ASCII in Latin-1, and each nameBytes form is expected to be 32
    // bytes long.
    const QString name = QStringLiteral("Caf\u00e9 Z\u00fcrich \u00df\u00b0\u00ff");
    Device* device = deviceAt(index / 240, index % 240);
    // The device is configured whatever the kind, because device names are refused on an empty
    // address.
    device->setTypeCode(3, 0, 0, 0);

    QByteArray sent;
    switch (kind) {
    case 0:
        thePanel()->setCompany(name);
        sent = thePanel()->companyBytes();
        // Each branch clears the name after taking its bytes, so the read-back has to restore it.
        thePanel()->setCompany(QString());
        break;
    case 1:
        thePanel()->setPanelName(index, name);
        sent = thePanel()->nodeNameBytes(index);
        thePanel()->setPanelName(index, QString());
        break;
    case 2:
        zoneAt(index)->setName(name);
        sent = zoneAt(index)->nameBytes();
        zoneAt(index)->setName(QString());
        break;
    case 3:
        device->setName(name);
        sent = device->nameBytes();
        device->setName(QString());
        break;
    default:
        groupAt(index)->setName(name);
        sent = groupAt(index)->nameBytes();
        groupAt(index)->setName(QString());
        break;
    }
    QVERIFY(nameOf(kind, index) != name);
    QCOMPARE(sent.size(), 32);
    ReplyHandler::applyNames(namePayload(kind, index, sent));
    QCOMPARE(nameOf(kind, index), name);
}

void TestReplyHandler::daylightSaving()
{
    ConfigurationFixture configuration { System_Apollo };
    Panel* panel = thePanel();
    QSignalSpy spy(panel, &Panel::update_panel_widgets);
    panel->setDlStartInt(2);
    panel->setDlStartDay(3);
    panel->setDlStartMon(4);
    panel->setDlEndInt(1);
    panel->setDlEndDay(5);
    panel->setDlEndMon(11);
    panel->setDlAutoAdj(1);
    const QByteArray sent = panel->dstBytes();
    panel->setDefaults();
    QVERIFY(panel->dstBytes() != sent);

    // Six bytes fall short of the daylight-saving record: no change and no signal.
    ReplyHandler::applyDstConfig(replyPayload(24, sent.left(6))); // short: nothing
    QCOMPARE(spy.count(), 0);
    QVERIFY(panel->dstBytes() != sent);
    PanelStatus status;
    quint8 flag = 0;
    QCOMPARE(
        ReplyHandler::handleAndApply(replyPayload(24, sent), status, flag), ReplyKind::DstConfig);
    QCOMPARE(panel->dstBytes(), sent);
    QCOMPARE(panel->getDlEndMon(), 11);
    QCOMPARE(spy.count(), 1);
}

void TestReplyHandler::lcdPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("flag");
    // Page 8 is the last page and the only one that sets the completion flag, to 0xAA.
    QTest::newRow("page 1") << 1 << 248 << true << 0;
    QTest::newRow("page 7") << 7 << 248 << true << 0;
    QTest::newRow("page 8") << 8 << 248 << true << 0xAA;
    // A 260-byte payload is longer than 248 but is still stored.
    QTest::newRow("page 8, longer") << 8 << 260 << true << 0xAA;
    QTest::newRow("page 0") << 0 << 248 << false << 0;
    QTest::newRow("page 9") << 9 << 248 << false << 0;
    QTest::newRow("page 255") << 255 << 248 << false << 0;
    // 248 bytes are the 7-byte head, the page byte and 240 LCD bytes; one fewer is refused.
    QTest::newRow("page 8, short") << 8 << 247 << false << 0;
    QTest::newRow("page only") << 3 << 8 << false << 0;
}

void TestReplyHandler::lcdPage()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(bool, stored);
    QFETCH(int, flag);
    QByteArray data = bytes({ page });
    // Fills the page with k × 7 + 1 so each stored byte shows its position.
    for (int k = 0; data.size() < size - 7; ++k)
        data.append(char(k * 7 + 1));
    PanelStatus status;
    // 0x11 shows the flag was left alone unless page 8 lands.
    quint8 lcdComplete = 0x11;
    const ReplyOutcome outcome
        = ReplyHandler::handleReply(replyPayload(9, data), status, lcdComplete);
    QCOMPARE(outcome.kind, ReplyKind::LcdPage);
    QCOMPARE(int(lcdComplete), flag ? flag : 0x11);
    // qBound maps page 0 to 1 and pages 9 and 255 to 8, whose regions must then stay zero.
    const int first = (qBound(1, page, 8) - 1) * 240;
    for (int k = 0; k < 240; ++k)
        QCOMPARE(status.lcd().byte(first + k), stored ? quint8(k * 7 + 1) : quint8(0));
    int lit = 0;
    for (int i = 0; i < LcdBitmap::ByteCount; ++i)
        lit += status.lcd().byte(i) != 0;
    // At most 240 nonzero bytes means no page other than the named one was written.
    QVERIFY(lit <= 240); // no page but the one named
}

void TestReplyHandler::ledStatus()
{
    PanelStatus status;
    quint8 flag = 0;
    const QByteArray block = bytes({ 0xC0, 0x01, 0, 0, 0, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0 });
    // Thirteen bytes of block are one short of the 14 the status decoder needs.
    ReplyHandler::handleReply(replyPayload(26, block.left(13)), status, flag);
    QCOMPARE(status.ledSlot(2), 3); // short: left as reset
    QCOMPARE(
        ReplyHandler::handleReply(replyPayload(26, block), status, flag).kind, ReplyKind::Status);
    // These are the same bits as in the PanelStatus tests: 0xC0, 0x01 give slot 2 = 7, and 0x2A
    // gives zone 1 = 2 and zone 10 = 5.
    QCOMPARE(status.ledSlot(2), 7);
    // Slot 0 was 3 after reset; the decoded zero bits clear it.
    QCOMPARE(status.ledSlot(0), 0);
    QCOMPARE(status.zoneLed(1), 2);
    QCOMPARE(status.zoneLed(10), 5);
}

void TestReplyHandler::logo_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("applied");
    // Banks 0 to 5 carry 80 bytes each, bank 6 carries 32, and bank 186 carries one byte choosing
    // the default logo.
    const QByteArray bank0 = bytes({ 0 }) + QByteArray(80, char(0x81));
    const QByteArray bank6 = bytes({ 6 }) + QByteArray(32, char(0x80));
    QTest::newRow("bank 0") << bank0 << true;
    QTest::newRow("bank 5") << bytes({ 5 }) + QByteArray(80, char(0x81)) << true;
    QTest::newRow("bank 6") << bank6 << true;
    // 0xAD sets default_logo to 1 and 0 sets it to 0.
    QTest::newRow("default on") << bytes({ 186, 0xAD }) << true;
    QTest::newRow("default off") << bytes({ 186, 0x00 }) << true;
    QTest::newRow("bank 0 short") << bank0.left(80) << false;
    QTest::newRow("bank 6 short") << bank6.left(32) << false;
    QTest::newRow("default short") << bytes({ 186 }) << false;
    // Banks 7 and 185 are neither picture banks nor 186, so nothing applies.
    QTest::newRow("bank 7") << bytes({ 7 }) + QByteArray(80, char(0x81)) << false;
    QTest::newRow("bank 185") << bytes({ 185 }) + QByteArray(80, char(0x81)) << false;
    QTest::newRow("no bank") << QByteArray() << false;
}

void TestReplyHandler::logo()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, applied);
    ConfigurationFixture configuration { System_Apollo };
    Panel* panel = thePanel();
    panel->default_logo = 2; // neither value a reply writes
    QSignalSpy spy(panel, &Panel::update_panel_widgets);
    PanelStatus status;
    quint8 flag = 0;
    QCOMPARE(ReplyHandler::handleAndApply(replyPayload(34, data), status, flag), ReplyKind::Logo);
    QCOMPARE(spy.count(), applied ? 1 : 0);

    // An empty payload gives bank -1, which only the !applied branch can meet.
    const int bank = data.isEmpty() ? -1 : quint8(data[0]);
    int set = 0;
    for (quint8 b : panel->logoBitmap)
        set += b != 0;
    if (!applied) {
        QCOMPARE(set, 0);
        QCOMPARE(int(panel->default_logo), 2);
    } else if (bank == 186) {
        QCOMPARE(int(panel->default_logo), quint8(data[1]) == 0xAD ? 1 : 0);
    } else if (bank == 6) {
        QCOMPARE(set, 32);
        for (int i = 480; i < 512; ++i)
            QCOMPARE(int(panel->logoBitmap[size_t(i)]), 0x80);
        // The picture is rebuilt: the leftmost pixel of rows 30 and 31 lit, the rest background.
        const QImage logo = panel->getLogo();
        QCOMPARE(logo.pixel(0, 30), Panel::logoLit);
        QCOMPARE(logo.pixel(1, 30), Panel::logoBackground);
        QCOMPARE(logo.pixel(0, 29), Panel::logoBackground);
    } else {
        QCOMPARE(set, 80);
        // Bank n fills logoBitmap from 80 × n to 80 × n + 79: bank 5 ends at 479, just before bank
        // 6's bytes 480 to 511.
        QCOMPARE(int(panel->logoBitmap[size_t(80 * bank)]), 0x81);
        QCOMPARE(int(panel->logoBitmap[size_t(80 * bank + 79)]), 0x81);
    }
}

void TestReplyHandler::network()
{
    ConfigurationFixture configuration { System_Apollo };
    Panel* panel = thePanel();
    // The fields get values away from those set afterwards, so a successful read-back is visible.
    panel->network_addr = 33;
    panel->setNetworkOptions(0x25);
    panel->network_onlin = 0xA50F;
    const QByteArray sent = panel->networkBytes();
    panel->network_addr = 30;
    panel->setNetworkOptions(0);
    panel->network_onlin = 0;
    QSignalSpy spy(panel, &Panel::update_panel_widgets);

    // Four bytes are too short for the network record: no change and no signal.
    ReplyHandler::applyNetworkConfig(replyPayload(38, sent.left(4)));
    QCOMPARE(int(panel->network_addr), 30);
    QCOMPARE(spy.count(), 0);
    PanelStatus status;
    quint8 flag = 0;
    QCOMPARE(ReplyHandler::handleAndApply(replyPayload(38, sent), status, flag),
        ReplyKind::NetworkConfig);
    QCOMPARE(int(panel->network_addr), 33);
    QCOMPARE(panel->getNetworkOptions(), quint16(0x25));
    QCOMPARE(panel->network_onlin, quint16(0xA50F));
    QCOMPARE(spy.count(), 1);
}

void TestReplyHandler::history()
{
    QTemporaryDir folder;
    // Points the program folder at a temporary directory so the history database opens there; the
    // folder is cleared again at the end.
    AppFolders::setProgramFolder(folder.path());
    HistoryDatabase db;
    QVERIFY(db.open());
    ConfigurationFixture configuration { System_Apollo };
    thePanel()->setUid(0, 77);
    QSignalSpy next(EventHistoryNotifier::instance(), &EventHistoryNotifier::startEventHistory);

    // offset 0x0102, a time, type 1, zone 2, node 30, card 84, device 4, input 22, number 9
    const QByteArray entry
        = bytes({ 0x02, 0x01, 0x49, 0x71, 0x8A, 0x28, 1, 2, 30, 84, 4, 0, 22, 0, 9, 0, 0x21, 0 });
    history_event expected;
    QVERIFY(expected.fromBytes(entry));

    // Offsets 0xFFFF and 0xFF01, a 16-byte entry and a reply with no data store nothing, yet each
    // still emits startEventHistory, four signals in all.
    ReplyHandler::applyHistoryEvent(replyPayload(36, bytes({ 0xFF, 0xFF }) + entry.mid(2)), db);
    ReplyHandler::applyHistoryEvent(replyPayload(36, bytes({ 0x01, 0xFF }) + entry.mid(2)), db);
    ReplyHandler::applyHistoryEvent(replyPayload(36, entry.left(16)), db); // short
    ReplyHandler::applyHistoryEvent(replyPayload(36), db);
    QVERIFY(!db.eventsQuery(db.panelId()).next());
    QCOMPARE(next.count(), 4);

    ReplyHandler::applyHistoryEvent(replyPayload(36, entry), db);
    QCOMPARE(next.count(), 5);
    QCOMPARE(next.last().first().toInt(), 56);
    QSqlQuery stored = db.eventsQuery(db.panelId());
    QVERIFY(stored.next());
    // The stored value matches what history_event decodes from the same 18 bytes.
    QCOMPARE(HistoryDatabase::eventValueFrom(stored.value(2)), expected.eventValue());
    QVERIFY(!stored.next());
    AppFolders::setProgramFolder(QString());
}

void TestReplyHandler::recordIndexOfRequestAndReply_data()
{
    QTest::addColumn<QByteArray>("payload"); // a read's request or the panel's reply
    QTest::addColumn<int>("kind"); // ReplyKind
    QTest::addColumn<bool>("named"); // the payload reaches the index bytes
    QTest::addColumn<QByteArray>("index");
    const int names = int(ReplyKind::Names);
    // For zone, group, profile, logo and LCD page the index is data byte 0.
    QTest::newRow("zone 7") << replyPayload(23, bytes({ 7, 1, 2, 0 })) << int(ReplyKind::ZoneConfig)
                            << true << bytes({ 7 });
    QTest::newRow("group 63") << replyPayload(21, bytes({ 63 })) << int(ReplyKind::GroupConfig)
                              << true << bytes({ 63 });
    QTest::newRow("profile 15") << replyPayload(19, bytes({ 15 })) << int(ReplyKind::ProfileConfig)
                                << true << bytes({ 15 });
    QTest::newRow("logo bank 186")
        << replyPayload(34, bytes({ 186, 0xAD })) << int(ReplyKind::Logo) << true << bytes({ 186 });
    // Device replies carry the number in data bytes 1 and 2, 0xBF 0x03 = 959; with only byte 1
    // present there is no index.
    QTest::newRow("device 959") << replyPayload(14, bytes({ 0, 0xBF, 0x03, 5 }))
                                << int(ReplyKind::DeviceConfig) << true << bytes({ 0xBF, 0x03 });
    QTest::newRow("device, number cut short")
        << replyPayload(14, bytes({ 0, 0xBF })) << int(ReplyKind::DeviceConfig) << false
        << QByteArray();
    // Names give kind and index: device names take two index bytes (300 = 0x012C), zone and panel
    // names one, and the company the kind alone.
    QTest::newRow("zone name 35") << replyPayload(10, bytes({ 2, 35, 0, 'A' })) << names << true
                                  << bytes({ 2, 35 });
    QTest::newRow("device name 300") << replyPayload(10, bytes({ 3, 0x2C, 0x01, 'A' })) << names
                                     << true << bytes({ 3, 0x2C, 0x01 });
    QTest::newRow("panel name 9") << replyPayload(10, bytes({ 1, 9, 0 })) << names << true
                                  << bytes({ 1, 9 });
    QTest::newRow("company name: the kind alone")
        << replyPayload(10, bytes({ 0, 0x55, 0x66, 'A' })) << names << true << bytes({ 0 });
    QTest::newRow("name without its kind") << replyPayload(10) << names << false << QByteArray();
    QTest::newRow("LCD page 8") << replyPayload(9, bytes({ 8, 0x55, 0x66 }))
                                << int(ReplyKind::LcdPage) << true << bytes({ 8 });
    QTest::newRow("LCD page without its number")
        << replyPayload(9) << int(ReplyKind::LcdPage) << false << QByteArray();
    // The requests of a read, as the link sends them.
    PanelMessageFactory& factory = PanelMessageFactory::instance();
    QTest::newRow("request: zone 7")
        << factory.buildZoneConfigRequest(7) << int(ReplyKind::ZoneConfig) << true << bytes({ 7 });
    // Loop 3, address 239 is device 959 = 0x03BF, the same two bytes the reply carries.
    QTest::newRow("request: device loop 3, address 239") << factory.buildDeviceConfigRequest(
        3, 239) << int(ReplyKind::DeviceConfig) << true << bytes({ 0xBF, 0x03 });
    QTest::newRow("request: zone name 35") << factory.buildTextRequest(int(TextKind::ZoneName), 35)
                                           << names << true << bytes({ 2, 35 });
    // Loop 1, address 60 is device 300, written 0x2C, 0x01.
    QTest::newRow("request: device name loop 1, address 60") << factory.buildTextRequest(
        int(TextKind::DeviceName), 1, 60) << names << true << bytes({ 3, 0x2C, 0x01 });
    QTest::newRow("request: LCD page 3")
        << factory.buildLcdPageRequest(3) << int(ReplyKind::LcdPage) << true << bytes({ 3 });
    QTest::newRow("request: logo bank 6")
        << factory.buildLogoRequest(6) << int(ReplyKind::Logo) << true << bytes({ 6 });
    // Panel options and network names yield a value that is present but empty: no record index.
    QTest::newRow("panel options name no record")
        << replyPayload(16, bytes({ 3, 1, 2 })) << int(ReplyKind::PanelConfig) << true
        << QByteArray();
    QTest::newRow("network names no record")
        << replyPayload(37) << int(ReplyKind::NetworkConfig) << true << QByteArray();
}

// A read's request and the panel's reply to it hold the record's index at the same places.
void TestReplyHandler::recordIndexOfRequestAndReply()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    QFETCH(bool, named);
    QFETCH(QByteArray, index);
    // recordIndex returns no value when the payload ends before the index bytes.
    const std::optional<QByteArray> found = ReplyHandler::recordIndex(payload, ReplyKind(kind));
    QCOMPARE(found.has_value(), named);
    if (named)
        QCOMPARE(*found, index);
}

QTEST_MAIN(TestReplyHandler)
#include "tst_replyhandler.moc"

// Configuration read back from the panel: device, panel-option, sounder-profile, group and zone
// replies on Argus and Apollo configurations. The strongest check is the round trip: what the
// model sends for a record, answered back, gives the same record.
#include "link/panelstatus.h"
#include "link/replyhandler.h"
#include "model/device.h"
#include "model/device_handler.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QSignalSpy>
#include <QtTest>

#include "replypayloads.h"

namespace {

// Each call uses a fresh PanelStatus and flag, so only the model objects behind the configuration
// fixture carry results from one reply to the next; the tests compare the returned kind.
ReplyKind apply(const QByteArray& payload)
{
    PanelStatus status;
    quint8 flag = 0;
    return ReplyHandler::handleAndApply(payload, status, flag);
}

QBitArray bitsOf(std::initializer_list<int> set)
{
    // Sized to Device::GroupBits and set only at the listed indices; the 63 used by configure must
    // lie below that size.
    QBitArray bits(Device::GroupBits);
    for (int g : set)
        bits.setBit(g);
    return bits;
}

// A configured device with settings away from the defaults, within the system type's bounds.
void configure(Device& d, System_t system)
{
    // Any zone held is released before the zone is set to 7 at the end; the tests then expect zone
    // 7 to count this device once.
    d.releaseZoneIfPresent();
    if (system == System_Apollo) {
        // The two systems take different ranges, so each branch picks values inside its own; tone
        // 19 is used only on Argus.
        d.setTypeCode(5, 3, 5, 2);
        d.setDay(4);
        d.setNight(3);
        d.setMode(0); // the Apollo record carries no mode
        d.setTone(3);
        d.setVolume(6);
    } else {
        d.setTypeCode(5, 2, 9, 0);
        d.setDay(2);
        d.setNight(1);
        d.setMode(1);
        d.setTone(19);
        d.setVolume(2);
    }
    d.setBase(1);
    d.setEvac(2);
    d.setAlert(0);
    d.setClass(2);
    d.setFault(1);
    d.setAlarm(0);
    d.setDelays(1);
    d.setMuster(2);
    d.setZonal(0);
    d.setGroup(2);
    d.setStage(1);
    d.setProfile(9);
    d.setEnable(false);
    d.setDepend(true);
    d.setZonalFire(true);
    d.setLatching(true);
    d.setIsolator(true);
    d.setOut2Evac(false);
    d.setMonitorInputs(false);
    // Groups 0, 9 and 63 reach both ends of the group bits; later tests count the inputs of groups
    // 9 and 63.
    d.setInputGroups(bitsOf({ 0, 9, 63 }));
    d.setOutputGroups(bitsOf({ 1, 32 }));
    d.setZone(7);
}

// The device record as a reply for another device number.
QByteArray deviceReply(const Device& source, int number)
{
    QByteArray record = source.recordBytes();
    // The number goes in record bytes 1 and 2, low byte first: 959 becomes 0xBF, 0x03, which is
    // loop 3, address 239 under the loop × 240 + address numbering the tests use.
    record[1] = char(number & 0xFF);
    record[2] = char(number >> 8);
    // Command 14 marks a device configuration reply; the record follows the 7-byte head, so record
    // byte n sits at payload index 7 + n.
    return replyPayload(14, record);
}

QByteArray recordOf(const Device& d)
{
    // Dropping byte 0 and the two number bytes lets the records of different devices compare equal
    // when all settings match.
    return d.recordBytes().mid(3); // without the device number
}

} // namespace

class TestReplyConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deviceRoundTrip_data();
    void deviceRoundTrip();
    void deviceToneAndVolume_data();
    void deviceToneAndVolume();
    void deviceBaseMarkedOnce_data();
    void deviceBaseMarkedOnce();
    void deviceFireOptionsAsThePanelHoldsThem_data();
    void deviceFireOptionsAsThePanelHoldsThem();
    void deviceEmptyAddressClearsAndNotifies();
    void deviceShortOrAbsent_data();
    void deviceShortOrAbsent();
    void panelOptionsRoundTrip_data();
    void panelOptionsRoundTrip();
    void panelOptionsKindAndApolloBytes_data();
    void panelOptionsKindAndApolloBytes();
    void startTimes_data();
    void startTimes();
    void profileRoundTrip_data();
    void profileRoundTrip();
    void profileIgnored_data();
    void profileIgnored();
    void group();
    void zone_data();
    void zone();
};

void TestReplyConfig::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.model.debug=false"));
}

void TestReplyConfig::deviceRoundTrip_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("Argus") << int(System_Argus);
    QTest::newRow("Apollo") << int(System_Apollo);
}

void TestReplyConfig::deviceRoundTrip()
{
    QFETCH(int, system);
    ConfigurationFixture configuration { System_t(system) };
    // Source and target sit on different loops; the reply for 959 must land only on loop 3,
    // address 239.
    Device* source = deviceAt(2, 17);
    configure(*source, System_t(system));
    Device* target = deviceAt(3, 239);
    // The target starts configured in zone 3, so applying the reply has to take it out of zone 3
    // and count it in zone 7.
    target->setTypeCode(9, 0, 0, 0);
    target->setZone(3);
    QSignalSpy notices(theDeviceHandler(), &Device_handler::update);

    QCOMPARE(apply(deviceReply(*source, 959)), ReplyKind::DeviceConfig);
    QCOMPARE(recordOf(*target), recordOf(*source));
    QCOMPARE(target->getType(), 5);
    QCOMPARE(target->getZone(), 7);
    QCOMPARE(target->getProfile(), 9);
    QVERIFY(target->getZonalFire() && !target->getCommonFire());
    // Zone 7 now counts both source and target and zone 3 none, while group 63 holds both as
    // inputs.
    QCOMPARE(zoneAt(7)->getDevProp(), 2);
    QCOMPARE(zoneAt(3)->getDevProp(), 0);
    QCOMPARE(groupAt(63)->getInpDevPop(), 2);
    QVERIFY(recountMatchesCounters());
    QCOMPARE(notices.count(), 1);
    // The update signal carries loop and address of the changed device, and fires once.
    QCOMPARE(notices.first(), QVariantList({ 3, 239 }));
    // The base is drawn into the picture: 9 pixels wider, 7 higher.
    QCOMPARE(target->getPixmap().size(), QSize(9, 7));
}

void TestReplyConfig::deviceToneAndVolume_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("volume");
    QTest::newRow("Apollo") << int(System_Apollo) << 3 << 5;
    QTest::newRow("Argus") << int(System_Argus) << 0x13 << 1;
}

void TestReplyConfig::deviceToneAndVolume()
{
    QFETCH(int, system);
    QFETCH(int, tone);
    QFETCH(int, volume);
    ConfigurationFixture configuration { System_t(system) };
    Device* d = deviceAt(0, 0);
    configure(*d, System_t(system));
    QByteArray reply = deviceReply(*d, 0);
    // Record byte 7 holds tone and volume together: on Apollo 0x53 splits into low nibble 3 for
    // the tone and high nibble 5 for the volume; on Argus the low six bits give 0x13 and the top
    // two bits give 1.
    reply[14] = char(0x53);
    apply(reply);
    QCOMPARE(d->getTone(), tone);
    QCOMPARE(d->getVolume(), volume);
}

void TestReplyConfig::deviceBaseMarkedOnce_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("Argus") << int(System_Argus);
    QTest::newRow("Apollo") << int(System_Apollo);
}

// A device with a base whose codes match no catalogue record keeps the picture it had; every
// reply draws the base mark over that unmarked picture, never over the last marked one.
void TestReplyConfig::deviceBaseMarkedOnce()
{
    QFETCH(int, system);
    ConfigurationFixture configuration { System_t(system) };
    Device* device = deviceAt(1, 40);
    configure(*device, System_t(system));
    // A 32 × 16 red image gives a known unmarked picture, and the marked one must be 9 by 7
    // larger.
    QImage plain(32, 16, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::red);
    device->setPixmap(plain);
    const QByteArray reply = deviceReply(*device, 240 + 40);

    QCOMPARE(apply(reply), ReplyKind::DeviceConfig);
    const QImage first = device->getPixmap();
    QCOMPARE(first.size(), QSize(32 + 9, 16 + 7));
    // Applying the same reply 999 more times checks that size and pixels stay those of the first
    // marked picture rather than growing.
    for (int i = 1; i < 1000; ++i)
        apply(reply);
    QCOMPARE(device->getPixmap().size(), first.size());
    QCOMPARE(device->getPixmap(), first);
    QCOMPARE(device->getUnmarkedPixmap(), plain);

    // The same device reported without a base shows its picture unmarked.
    device->setBase(0);
    QCOMPARE(apply(deviceReply(*device, 240 + 40)), ReplyKind::DeviceConfig);
    QCOMPARE(device->getPixmap(), plain);
}

void TestReplyConfig::deviceFireOptionsAsThePanelHoldsThem_data()
{
    QTest::addColumn<int>("fire"); // bits 42 to 44 of the response word: common, zonal, group
    QTest::newRow("all three, as a new device has them") << 0x7;
    QTest::newRow("common and zonal") << 0x3;
    QTest::newRow("common alone") << 0x1;
    QTest::newRow("zonal and group") << 0x6;
    QTest::newRow("none") << 0x0;
}

void TestReplyConfig::deviceFireOptionsAsThePanelHoldsThem()
{
    QFETCH(int, fire);
    ConfigurationFixture configuration { System_Argus };
    Device* d = deviceAt(0, 1);
    configure(*d, System_Argus);
    QByteArray reply = deviceReply(*d, 1);
    // Response word byte 5 holds bits 40 to 47: common fire is its bit 2.
    reply[15 + 5] = char((quint8(reply[15 + 5]) & ~0x1C) | (fire << 2));
    apply(reply);
    QCOMPARE(d->getCommonFire(), (fire & 1) != 0);
    QCOMPARE(d->getZonalFire(), (fire & 2) != 0);
    QCOMPARE(d->getGroupFire(), (fire & 4) != 0);
    // Written back, the record is the one the panel sent.
    QCOMPARE(d->recordBytes(), reply.mid(7));
}

void TestReplyConfig::deviceEmptyAddressClearsAndNotifies()
{
    ConfigurationFixture configuration { System_Apollo };
    Device* d = deviceAt(1, 5);
    configure(*d, System_Apollo);
    // After configure, device 1/5 is the only member of zone 7.
    QCOMPARE(zoneAt(7)->getDevProp(), 1);
    QSignalSpy notices(theDeviceHandler(), &Device_handler::update);

    // Byte 0, the number 245 low byte first and a type of 0: loop 1, address 5 becomes empty, and
    // four bytes are enough for this case.
    QByteArray reply = replyPayload(14, bytes({ 0, 245, 0, 0 })); // device 245, type 0
    QCOMPARE(apply(reply), ReplyKind::DeviceConfig);
    QVERIFY(d->isEmpty());
    // Emptying the device also drops it from zone 7 and from input group 9, which configure had
    // set.
    QCOMPARE(zoneAt(7)->getDevProp(), 0);
    QCOMPARE(groupAt(9)->getInpDevPop(), 0);
    QVERIFY(recountMatchesCounters());
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first(), QVariantList({ 1, 5 }));
}

void TestReplyConfig::deviceShortOrAbsent_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("number");
    // Truncations from 0 to 39 bytes all fall short of a full device record, so none may change
    // device 17.
    for (int size = 0; size < 40; ++size)
        QTest::addRow("%d bytes", size) << size << 17;
    // Full 42-byte replies whose numbers lie past 959, the highest device number the tests
    // address, must change nothing.
    QTest::newRow("device 960") << 42 << 960;
    QTest::newRow("device 1000") << 42 << 1000;
    QTest::newRow("device 65535") << 42 << 0xFFFF;
}

void TestReplyConfig::deviceShortOrAbsent()
{
    QFETCH(int, size);
    QFETCH(int, number);
    ConfigurationFixture configuration { System_Argus };
    Device* source = deviceAt(2, 2);
    configure(*source, System_Argus);
    QByteArray reply = deviceReply(*source, number).left(size);
    Device* target = deviceAt(0, 17);
    target->setTypeCode(9, 0, 0, 0);
    target->setZone(3);
    const QByteArray before = target->recordBytes();
    QSignalSpy notices(theDeviceHandler(), &Device_handler::update);

    // Index 5 holds the command byte, so from 6 bytes on the kind is DeviceConfig (14) even though
    // the record is ignored; shorter payloads give kind 0.
    QCOMPARE(int(apply(reply)), size > 5 ? 14 : 0);
    QCOMPARE(target->recordBytes(), before);
    QCOMPARE(notices.count(), 0);
    QVERIFY(recountMatchesCounters());
}

void TestReplyConfig::panelOptionsRoundTrip_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("Argus") << int(System_Argus);
    QTest::newRow("Apollo") << int(System_Apollo);
}

void TestReplyConfig::panelOptionsRoundTrip()
{
    QFETCH(int, system);
    ConfigurationFixture configuration { System_t(system) };
    Panel* p = thePanel();
    p->setShounderResoundNew(false);
    p->setPrepend(true);
    p->setPollLed(false);
    p->setNumRelay(2);
    p->setNumLoops(3);
    p->setBatteryMonitor(false);
    p->setBattAlarm(true);
    p->setUps(true);
    p->setAlarmRelay(false);
    p->setLcdBright(2);
    p->setLcdCont(7);
    p->setBuzzVol(3);
    p->setAccessLvl2(1234);
    p->setAccessLvl3(9087);
    p->setAccessLvl4(5);
    p->setDayStart(QDateTime(QDate(2026, 3, 5), QTime(7, 30, 15)));
    p->setNightStart(QDateTime(QDate(2031, 12, 31), QTime(19, 5, 59)));
    p->setDependencyMode(1);
    p->setDependencyTypeAConfTime(3);
    p->setDependencyTypeBInhibitTime(4);
    p->setDependencyTypeBConfTime(5);
    p->setDependencyInvestDelay(6);
    p->setApolloCore(0, true);
    p->setApolloCore(2, true);
    p->setSyncLoops(true);
    p->setApolloTone(9);
    p->setApolloVol(4);
    const QByteArray sent = p->optionBytes();
    const QDateTime dayStart = p->getDayStart();
    // Besides setDefaults, the Apollo cores and sync loops are cleared by hand so the bytes differ
    // in those fields too before the reply restores them.
    p->setDefaults();
    p->setApolloCore(0, false);
    p->setApolloCore(2, false);
    p->setSyncLoops(false);
    QVERIFY(p->optionBytes() != sent);
    QSignalSpy spy(p, &Panel::update_panel_widgets);

    // Command 17 gives the same PanelConfig kind as 16.
    QCOMPARE(apply(replyPayload(17, sent)), ReplyKind::PanelConfig);
    QCOMPARE(p->optionBytes(), sent);
    // The day start is also compared as a date-time, not only through its packed word in the
    // bytes.
    QCOMPARE(p->getDayStart(), dayStart);
    QCOMPARE(p->getAccessLvl3(), 9087);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(SystemType::get(), System_t(system));
}

void TestReplyConfig::panelOptionsKindAndApolloBytes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("flagsApplied");
    QTest::addColumn<bool>("apolloApplied");
    QTest::addColumn<bool>("anyApplied");
    QTest::newRow("kind 3, 42 bytes") << 3 << 42 << true << true << true;
    QTest::newRow("kind 1, 42 bytes") << 1 << 42 << true << true << true;
    QTest::newRow("kind 4, Repeater") << 4 << 42 << true << true << true;
    QTest::newRow("kind 0: no flags") << 0 << 42 << false << true << true;
    QTest::newRow("41 bytes: no Apollo") << 3 << 41 << true << false << true;
    QTest::newRow("40 bytes: no Apollo") << 3 << 40 << true << false << true;
    QTest::newRow("39 bytes: nothing") << 3 << 39 << false << false << false;
    QTest::newRow("head only") << 3 << 7 << false << false << false;
}

void TestReplyConfig::panelOptionsKindAndApolloBytes()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(bool, flagsApplied);
    QFETCH(bool, apolloApplied);
    QFETCH(bool, anyApplied);
    ConfigurationFixture configuration { System_Apollo };
    Panel* p = thePanel();
    QByteArray data = p->optionBytes();
    // Byte 0 is the kind byte: 0 leaves the flag byte unapplied while the other fields still
    // apply.
    data[0] = char(kind);
    data[1] = char(0x02); // prepend on, resound and poll LED off
    data[2] = char(2); // relays
    // Data bytes 33 and 34 sit at payload indices 40 and 41, so a 42-byte payload carries both
    // Apollo bytes, and one of 41 or 40 bytes applies neither.
    data[33] = char(0x80); // core 0
    data[34] = char(0x6B); // tone 11, volume 6
    QSignalSpy spy(p, &Panel::update_panel_widgets);

    QCOMPARE(apply(replyPayload(16, data).left(size)), ReplyKind::PanelConfig);
    QCOMPARE(p->getPrepend(), flagsApplied);
    QCOMPARE(p->getPollLed(), !flagsApplied);
    // The relay count arrives from 40 bytes on; 39 bytes apply nothing and fire no update signal.
    QCOMPARE(p->getNumRelay(), anyApplied ? 2 : 0);
    QCOMPARE(p->getApolloCore(0), apolloApplied);
    // 0x6B splits into low nibble 0xB = 11 for the tone and high nibble 6 for the volume; when
    // unapplied, the defaults 1 and 7 remain.
    QCOMPARE(p->getApolloTone(), apolloApplied ? 11 : 1);
    QCOMPARE(p->getApolloVol(), apolloApplied ? 6 : 7);
    QCOMPARE(spy.count(), anyApplied ? 1 : 0);
    QCOMPARE(SystemType::get(), System_Apollo); // a kind byte never switches the system type
}

void TestReplyConfig::startTimes_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QDateTime>("expected"); // null: the panel keeps its value
    // Packs a start time: seconds in bits 0-5, minutes 6-11, hours 12-16, day 17-21, month 22-25
    // and the year after 2000 from bit 26 up.
    auto word = [](int y, int mo, int d, int h, int mi, int s) {
        return quint32(s) | quint32(mi) << 6 | quint32(h) << 12 | quint32(d) << 17
            | quint32(mo) << 22 | quint32(y) << 26;
    };
    // 26, 3, 5, 7, 30, 15 packs as 15 | 30 << 6 | 7 << 12 | 5 << 17 | 3 << 22 | 26 << 26 and reads
    // back as 2026-03-05 07:30:15.
    QTest::newRow("date and time")
        << word(26, 3, 5, 7, 30, 15) << QDateTime(QDate(2026, 3, 5), QTime(7, 30, 15));
    // Day, month and year all zero give a time of day alone with a null date.
    QTest::newRow("time of day alone")
        << word(0, 0, 0, 6, 45, 0) << QDateTime(QDate(), QTime(6, 45, 0));
    QTest::newRow("midnight alone") << word(0, 0, 0, 0, 0, 0) << QDateTime(QDate(), QTime(0, 0));
    // Hour 31 fits in five bits but is no valid hour; this and the other rejected rows leave both
    // start times as they were.
    QTest::newRow("hour 31 alone") << word(0, 0, 0, 31, 0, 0) << QDateTime();
    QTest::newRow("month 13") << word(26, 13, 5, 7, 0, 0) << QDateTime();
    QTest::newRow("31 February") << word(26, 2, 31, 7, 0, 0) << QDateTime();
    QTest::newRow("year alone") << word(26, 0, 0, 7, 0, 0) << QDateTime();
    QTest::newRow("minute 60") << word(26, 3, 5, 7, 60, 0) << QDateTime();
}

void TestReplyConfig::startTimes()
{
    QFETCH(quint32, word);
    QFETCH(QDateTime, expected);
    ConfigurationFixture configuration { System_Argus };
    Panel* p = thePanel();
    const QDateTime before = p->getDayStart();
    QByteArray data = p->optionBytes();
    // Data bytes 20 to 23 hold the day start and 24 to 27 the night start, little-endian; both get
    // the same word.
    data.replace(20, 4, le32(word));
    data.replace(24, 4, le32(word));
    apply(replyPayload(16, data));
    QCOMPARE(p->getDayStart(), expected.isNull() ? before : expected);
    // A rejected word leaves the night start at its starting value of 18:00 with no date.
    QCOMPARE(p->getNightStart(), expected.isNull() ? QDateTime(QDate(), QTime(18, 0)) : expected);
    if (!expected.isNull())
        QCOMPARE(Panel::timeWord(p->getDayStart()), word); // sent back as it came
}

void TestReplyConfig::profileRoundTrip_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("Argus") << int(System_Argus);
    QTest::newRow("Apollo") << int(System_Apollo);
}

void TestReplyConfig::profileRoundTrip()
{
    QFETCH(int, system);
    ConfigurationFixture configuration { System_t(system) };
    SounderProfile* profile = sounderProfileAt(15);
    // Output k gets on and off alternately, tone k + 2 and a volume cycling 1 to 3, so
    // neighbouring outputs differ.
    for (int k = 0; k < SounderProfile::outputCount; ++k) {
        profile->output(k)->setOutput(k % 2);
        profile->output(k)->setTone(k + 2);
        profile->output(k)->setVolume(k % 3 + 1);
    }
    const QByteArray sent = profile->settingsBytes();
    profile->setDefaults();
    QVERIFY(profile->settingsBytes() != sent);
    QSignalSpy spy(profile, &SounderProfile::update_profile_widgets);

    QCOMPARE(apply(replyPayload(19, sent)), ReplyKind::ProfileConfig);
    QCOMPARE(profile->settingsBytes(), sent);
    // Output 8 was set to volume 8 % 3 + 1 = 3; on Apollo the test expects 1 in both the sent
    // bytes and the read-back.
    QCOMPARE(profile->output(8)->getVolume(), system == System_Apollo ? 1 : 3);
    QCOMPARE(spy.count(), 1);
}

void TestReplyConfig::profileIgnored_data()
{
    QTest::addColumn<QByteArray>("payload");
    // A full profile reply is the profile index followed by 30 bytes; index 3 is the profile
    // watched.
    QByteArray full = bytes({ 3 }) + QByteArray(30, char(2));
    QTest::newRow("head only") << replyPayload(18);
    QTest::newRow("index only") << replyPayload(18, full.left(1));
    QTest::newRow("last volume missing") << replyPayload(18, full.left(30));
    // Indices 16 and 255 lie past profile 15, the highest one the tests use.
    full[0] = char(16);
    QTest::newRow("profile 16") << replyPayload(18, full);
    full[0] = char(255);
    QTest::newRow("profile 255") << replyPayload(18, full);
}

void TestReplyConfig::profileIgnored()
{
    QFETCH(QByteArray, payload);
    ConfigurationFixture configuration { System_Argus };
    const QByteArray before = sounderProfileAt(3)->settingsBytes();
    QSignalSpy spy(sounderProfileAt(3), &SounderProfile::update_profile_widgets);
    // Command 18 gives the ProfileConfig kind even when its data are ignored.
    QCOMPARE(apply(payload), ReplyKind::ProfileConfig);
    QCOMPARE(sounderProfileAt(3)->settingsBytes(), before);
    QCOMPARE(spy.count(), 0);
}

void TestReplyConfig::group()
{
    ConfigurationFixture configuration { System_Apollo };
    Groups* g = groupAt(63);
    g->setMode(3);
    g->setProfile(12);
    g->setCount(9);
    g->setDelay(200);
    g->setFlags(0);
    const QByteArray sent = g->settingsBytes();
    g->reset();
    QVERIFY(g->settingsBytes() != sent);

    // Five bytes are short of the group record, so the group stays as reset.
    QCOMPARE(apply(replyPayload(21, sent.left(5))), ReplyKind::GroupConfig); // short
    QVERIFY(g->settingsBytes() != sent);
    QByteArray other = sent;
    // 64 is one past group 63, the last group addressed.
    other[0] = char(64);
    QCOMPARE(apply(replyPayload(21, other)), ReplyKind::GroupConfig); // no group 64
    QCOMPARE(apply(replyPayload(21, sent)), ReplyKind::GroupConfig);
    QCOMPARE(g->settingsBytes(), sent);
    // Groups 0 to 62 keep their default mode 1, so the reply for group 63 touched no other group.
    for (int i = 0; i < 63; ++i)
        QCOMPARE(groupAt(i)->getMode(), 1);
}

void TestReplyConfig::zone_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("toneProfile"); // -1: nothing applied
    QTest::addColumn<int>("dependency");
    QTest::addColumn<bool>("is");
    // Data bytes are zone, tone profile, dependency and, on Apollo, an IS byte; Argus needs three
    // bytes and Apollo four.
    QTest::newRow("Argus") << int(System_Argus) << bytes({ 35, 4, 2 }) << 4 << 2 << false;
    QTest::newRow("Argus ignores IS")
        << int(System_Argus) << bytes({ 35, 4, 2, 1 }) << 4 << 2 << false;
    QTest::newRow("Apollo with IS")
        << int(System_Apollo) << bytes({ 35, 4, 2, 1 }) << 4 << 2 << true;
    QTest::newRow("Apollo without IS byte")
        << int(System_Apollo) << bytes({ 35, 4, 2 }) << -1 << 0 << false;
    QTest::newRow("head only") << int(System_Argus) << QByteArray() << -1 << 0 << false;
    QTest::newRow("no dependency") << int(System_Argus) << bytes({ 35, 4 }) << -1 << 0 << false;
    // Zone 36 is one past zone 35, the highest zone used, so nothing applies.
    QTest::newRow("zone 36") << int(System_Argus) << bytes({ 36, 4, 2 }) << -1 << 0 << false;
    // With dependency 9 out of range the tone profile still applies while the dependency stays 0.
    QTest::newRow("dependency out of range")
        << int(System_Argus) << bytes({ 35, 4, 9 }) << 4 << 0 << false;
}

void TestReplyConfig::zone()
{
    QFETCH(int, system);
    QFETCH(QByteArray, data);
    QFETCH(int, toneProfile);
    QFETCH(int, dependency);
    QFETCH(bool, is);
    ConfigurationFixture configuration { System_t(system) };
    Zones* z = zoneAt(35);
    // The tone profile before the reply is the expected value when nothing applies.
    const int toneBefore = z->getToneProf();
    QCOMPARE(apply(replyPayload(23, data)), ReplyKind::ZoneConfig);
    QCOMPARE(z->getToneProf(), toneProfile < 0 ? toneBefore : toneProfile);
    QCOMPARE(z->getDependency(), dependency);
    QCOMPARE(z->getIs(), is);
}

QTEST_MAIN(TestReplyConfig)
#include "tst_replyconfig.moc"

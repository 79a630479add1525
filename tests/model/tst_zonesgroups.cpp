/*
 * These tests check the zone and group records and the shared name encoder. They cover default
 * names derived from the record number, setters that ignore out-of-range values and keep the
 * previous one, counters that stop at their limits instead of wrapping, and how copyFrom and reset
 * treat the number and populations. They also cover the settings byte layouts, where the zone
 * layout depends on the global system type, and the fixed 32-byte name record. SystemType is reset
 * after each test so one test's setup does not leak into the next.
 */
#include "core/systemtype.h"
#include "model/groups.h"
#include "model/namerecord.h"
#include "model/zones.h"

#include <QtTest>

class TestZonesGroups : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SystemType::reset(); }

    void defaultNames_data();
    void defaultNames();
    void emptyNameFollowsNum();
    void zoneSetterBounds_data();
    void zoneSetterBounds();
    void groupSetterBounds_data();
    void groupSetterBounds();
    void countersSaturate();
    void copyFrom();
    void resetKeepsNum();
    void zoneSettingsBytes_data();
    void zoneSettingsBytes();
    void groupSettingsBytes();
    void nameRecord_data();
    void nameRecord();
};

void TestZonesGroups::defaultNames_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The names are computed while the rows are built. Zones count from 1 with three digits (0
    // gives "DEVICE ZONE 001"), while groups count from 1 with no padding (63 gives "GROUP 64").
    QTest::newRow("zone 0") << Zones(0).getName() << "DEVICE ZONE 001";
    QTest::newRow("zone 35") << Zones(35).getName() << "DEVICE ZONE 036";
    QTest::newRow("group 0") << Groups(0).getName() << "GROUP 1";
    QTest::newRow("group 63") << Groups(63).getName() << "GROUP 64";
}

void TestZonesGroups::defaultNames()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// An empty name falls back to the default built from the current number, not the number given at
// construction: num 9 gives "DEVICE ZONE 010". An explicit name is kept until it is cleared.
void TestZonesGroups::emptyNameFollowsNum()
{
    Zones zone(0);
    zone.setNum(9);
    zone.setName(QString());
    QCOMPARE(zone.getName(), QStringLiteral("DEVICE ZONE 010"));
    Groups group(0);
    group.setNum(40);
    group.setName(QStringLiteral("STAIRS"));
    QCOMPARE(group.getName(), QStringLiteral("STAIRS"));
    group.setName(QString());
    QCOMPARE(group.getName(), QStringLiteral("GROUP 41"));
}

// field: 0 num, 1 devProp, 2 dependency
void TestZonesGroups::zoneSetterBounds_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("stored");
    QTest::newRow("num 35") << 0 << 35 << true;
    QTest::newRow("num 36") << 0 << 36 << false;
    QTest::newRow("num -1") << 0 << -1 << false;
    QTest::newRow("devProp 999") << 1 << 999 << true;
    QTest::newRow("devProp 1000") << 1 << 1000 << false;
    QTest::newRow("devProp -1") << 1 << -1 << false;
    QTest::newRow("dependency 3") << 2 << 3 << true;
    QTest::newRow("dependency 4") << 2 << 4 << false;
    QTest::newRow("dependency -1") << 2 << -1 << false;
}

void TestZonesGroups::zoneSetterBounds()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(bool, stored);
    // The device population and dependency get non-default values first, so a rejected value
    // visibly leaves 5 or 1 in place. The accepted ranges are num 0 to 35, device population 0 to
    // 999 and dependency 0 to 3.
    Zones zone(7);
    zone.setDevProp(5);
    zone.setDependency(1);
    const int before[] = { zone.getNum(), zone.getDevProp(), zone.getDependency() };
    switch (field) {
    case 0:
        zone.setNum(value);
        break;
    case 1:
        zone.setDevProp(value);
        break;
    default:
        zone.setDependency(value);
        break;
    }
    const int after[] = { zone.getNum(), zone.getDevProp(), zone.getDependency() };
    QCOMPARE(after[field], stored ? value : before[field]);
}

// field: 0 num, 1 inpDevPop, 2 outpDevPop, 3 mode, 4 profile, 5 count, 6 delay
void TestZonesGroups::groupSetterBounds_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("stored");
    QTest::newRow("num 63") << 0 << 63 << true;
    QTest::newRow("num 64") << 0 << 64 << false;
    QTest::newRow("inputs 1000") << 1 << 1000 << true;
    QTest::newRow("inputs 1001") << 1 << 1001 << false;
    QTest::newRow("outputs -1") << 2 << -1 << false;
    QTest::newRow("mode 4") << 3 << 4 << true;
    QTest::newRow("mode 5") << 3 << 5 << false;
    QTest::newRow("mode -1") << 3 << -1 << false;
    QTest::newRow("profile 15") << 4 << 15 << true;
    QTest::newRow("profile 16") << 4 << 16 << false;
    QTest::newRow("profile -1") << 4 << -1 << false;
    QTest::newRow("count 0") << 5 << 0 << false;
    QTest::newRow("count 1") << 5 << 1 << true;
    QTest::newRow("count 15") << 5 << 15 << true;
    QTest::newRow("count 16") << 5 << 16 << false;
    QTest::newRow("delay 240") << 6 << 240 << true;
    QTest::newRow("delay 241") << 6 << 241 << false;
    QTest::newRow("delay -1") << 6 << -1 << false;
}

void TestZonesGroups::groupSetterBounds()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(bool, stored);
    Groups group(5);
    group.setCount(3);
    group.setDelay(10);
    // All seven fields are read before and after the change, so each row also proves that a setter
    // changes only its own field. Note that count rejects 0 and accepts only 1 to 15, and delay
    // accepts up to 240.
    auto read = [&group] {
        return QVector<int> { group.getNum(), group.getInpDevPop(), group.getOutpDevPop(),
            group.getMode(), group.getProfile(), group.getCount(), group.getDelay() };
    };
    const QVector<int> before = read();
    switch (field) {
    case 0:
        group.setNum(value);
        break;
    case 1:
        group.setInpDevPop(value);
        break;
    case 2:
        group.setOutpDevPop(value);
        break;
    case 3:
        group.setMode(value);
        break;
    case 4:
        group.setProfile(value);
        break;
    case 5:
        group.setCount(value);
        break;
    default:
        group.setDelay(value);
        break;
    }
    QVector<int> expected = before;
    if (stored)
        expected[field] = value;
    QCOMPARE(read(), expected);
}

// The counters stop at their caps: a zone holds at 999 after 1000 increments, and each group
// population holds at 1000 after 1001. The group total is the sum, 2000. Decrementing at 0 leaves
// 0.
void TestZonesGroups::countersSaturate()
{
    Zones zone(0);
    for (int i = 0; i < 1000; ++i)
        zone.incrementDevices();
    QCOMPARE(zone.getDevProp(), 999);
    Groups group(0);
    for (int i = 0; i < 1001; ++i) {
        group.incrementInpDevPop();
        group.incrementOutpDevPop();
    }
    QCOMPARE(group.getInpDevPop(), 1000);
    QCOMPARE(group.getOutpDevPop(), 1000);
    QCOMPARE(group.getGroupDevPop(), 2000);

    Zones idle(1);
    idle.decrementDevices();
    Groups none(1);
    none.decrementInpDevPop();
    none.decrementOutpDevPop();
    QCOMPARE(idle.getDevProp(), 0);
    QCOMPARE(none.getInpDevPop(), 0);
    QCOMPARE(none.getOutpDevPop(), 0);
}

void TestZonesGroups::copyFrom()
{
    Groups source(10);
    source.setInpDevPop(5);
    source.setOutpDevPop(6);
    source.setName(QStringLiteral("LIFTS"));
    source.setMode(3);
    source.setProfile(7);
    source.setCount(9);
    source.setDelay(120);
    source.setFlags(0);
    Groups target(20);
    target.setInpDevPop(2);
    // Groups::copyFrom keeps the target's own number and input population (2) and does not take
    // the source's output population (6). It does take the name and the settings. Byte 0 is the
    // number (10 against 20), so the comparison starts at byte 1.
    target.copyFrom(source);
    QCOMPARE(target.getNum(), 20);
    QCOMPARE(target.getInpDevPop(), 2);
    QCOMPARE(target.getOutpDevPop(), 0);
    QCOMPARE(target.getName(), QStringLiteral("LIFTS"));
    QCOMPARE(target.settingsBytes().mid(1), source.settingsBytes().mid(1));

    Zones zoneSource(3);
    zoneSource.setDevProp(12);
    zoneSource.setName(QStringLiteral("HALL"));
    zoneSource.setDependency(2);
    zoneSource.setOutputsDel(true);
    zoneSource.setDelCp(true);
    zoneSource.setToneProf(-4);
    zoneSource.setIs(true);
    Zones zoneTarget(30);
    // Zones::copyFrom behaves differently from the group version: the target takes the source's
    // number (3, not 30) and its device population as well.
    zoneTarget.copyFrom(zoneSource);
    QCOMPARE(zoneTarget.getNum(), 3);
    QCOMPARE(zoneTarget.getDevProp(), 12);
    QCOMPARE(zoneTarget.getName(), QStringLiteral("HALL"));
    QCOMPARE(zoneTarget.getDependency(), 2);
    QVERIFY(zoneTarget.getOutputsDel() && zoneTarget.getDelCp() && zoneTarget.getIs());
    QCOMPARE(zoneTarget.getToneProf(), -4);
}

void TestZonesGroups::resetKeepsNum()
{
    Groups group(12);
    group.setInpDevPop(4);
    group.setOutpDevPop(4);
    group.setName(QStringLiteral("X"));
    group.setMode(0);
    group.setFlags(0);
    // The group byte layout is number, mode, profile, count, delay, flags, as groupSettingsBytes
    // confirms with 3f 04 0f 0f f0 00. After reset, group 12 reads 0c, mode 1, profile 0, count 1,
    // delay 0 and flags 1, so the flags cleared before the reset return to 1.
    group.reset();
    QCOMPARE(group.getNum(), 12);
    QCOMPARE(group.getGroupDevPop(), 0);
    QCOMPARE(group.getName(), QStringLiteral("GROUP 13"));
    QCOMPARE(group.settingsBytes(), QByteArray::fromHex("0c0100010001"));
}

void TestZonesGroups::zoneSettingsBytes_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Argus") << int(System_Argus) << QByteArray::fromHex("1f0503");
    QTest::newRow("Apollo") << int(System_Apollo) << QByteArray::fromHex("1f050301");
    QTest::newRow("Repeater") << int(System_Repeater) << QByteArray::fromHex("1f0503");
    QTest::newRow("none") << int(System_None) << QByteArray::fromHex("1f0503");
}

void TestZonesGroups::zoneSettingsBytes()
{
    QFETCH(int, system);
    QFETCH(QByteArray, expected);
    SystemType::setup(System_t(system));
    Zones zone(31);
    // 0x105 keeps only 0x05 in the byte list, which sits after the number 31 (0x1f) and before
    // dependency 3. Apollo adds a fourth byte that the other types leave out.
    zone.setToneProf(0x105); // low 8 bits travel
    zone.setDependency(3);
    zone.setIs(true);
    zone.setDevProp(7);
    zone.setOutputsDel(true);
    QCOMPARE(zone.settingsBytes(), expected);
}

void TestZonesGroups::groupSettingsBytes()
{
    Groups group(63);
    group.setMode(4);
    group.setProfile(15);
    group.setCount(15);
    group.setDelay(240);
    group.setFlags(0);
    QCOMPARE(group.settingsBytes(), QByteArray::fromHex("3f040f0ff000"));
}

void TestZonesGroups::nameRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // A name record is always 32 bytes: the name, one 0 byte, then blanks as padding. Thirty-one
    // characters leave room only for the 0 byte, and 32 or more are cut to exactly 32 with no
    // terminator.
    QTest::newRow("six letters") << "LOBBY1" << QByteArray("LOBBY1") + '\0' + QByteArray(25, ' ');
    QTest::newRow("empty") << QString() << QByteArray(1, '\0') + QByteArray(31, ' ');
    QTest::newRow("31 units") << QString(31, 'A') << QByteArray(31, 'A') + '\0';
    QTest::newRow("32 units") << QString(32, 'B') << QByteArray(32, 'B');
    QTest::newRow("40 units") << QString(32, 'C') + "DDDDDDDD" << QByteArray(32, 'C');
    // Sent as the name field holds it once edited: no 0 or control byte inside the name.
    QTest::newRow("wide third character dropped")
        << QStringLiteral("AB\u0100CD") << QByteArray("ABCD") + '\0' + QByteArray(27, ' ');
    QTest::newRow("tab and line breaks as blanks") << QStringLiteral(
        "A\tB\r\nC\u2028D") << QByteArray("A B  C D") + '\0' + QByteArray(23, ' ');
    QTest::newRow("control characters dropped") << QStringLiteral("A\u0001B\u007f\u0090C")
                                                << QByteArray("ABC") + '\0' + QByteArray(28, ' ');
    QTest::newRow("latin-1 kept") << QStringLiteral("\u00e9")
                                  << QByteArray("\xe9") + '\0' + QByteArray(30, ' ');
}

void TestZonesGroups::nameRecord()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    // The global scope qualifier is needed because the test slot of the same name would otherwise
    // hide the free function.
    QCOMPARE(::nameRecord(text), expected);
    Zones zone(0);
    zone.setName(text);
    Groups group(0);
    group.setName(text);
    // An empty name makes getName fall back to the default name, so only non-empty text is
    // compared with the objects' name bytes.
    if (!text.isEmpty()) {
        QCOMPARE(zone.nameBytes(), expected);
        QCOMPARE(group.nameBytes(), expected);
    }
}

QTEST_GUILESS_MAIN(TestZonesGroups)
#include "tst_zonesgroups.moc"

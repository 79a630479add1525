// The byte lists that carry the panel record to the panel, and what they write to the log.
#include "core/systemtype.h"
#include "model/panel.h"
#include "tests/common/messagecatcher.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

// Each value is cast to char, so values from 128 to 255 still land as that single byte: 0xFE
// appends the byte FE, which a signed char holds as -2.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Splits a code into four decimal digits, most significant first. For example, 4321 gives
// 4321/1000 = 4, 4321/100%10 = 3, 4321/10%10 = 2 and 4321%10 = 1. Only codes 0 to 9999 give four
// single digits.
QByteArray digits(int code)
{
    return bytes({ code / 1000, code / 100 % 10, code / 10 % 10, code % 10 });
}

// Options of a fresh panel, bytes 1 to 32 (byte 0 depends on the system type).
QByteArray defaultOptionTail()
{
    // The tail is 7 + 12 + 13 = 32 bytes, so with byte 0 a non-Apollo list has 33 bytes. The
    // access codes sit at bytes 8 to 19. The time words for 06:00 and 18:00 follow at bytes 20 and
    // 24, and they match the date-less rows of timeWord_data.
    return bytes({ 0x05, 0, 0, 0x6B, 1, 5, 5 }) + digits(defaultAccessCodes.level2)
        + digits(defaultAccessCodes.level3) + digits(defaultAccessCodes.level4)
        + bytes({ 0x00, 0x60, 0x00, 0x00, 0x00, 0x20, 0x01, 0x00, 0, 8, 1, 10, 9 });
}

// Every option that the option list carries, set away from its default.
void setEveryOption(Panel& p)
{
    p.setShounderResoundNew(true);
    p.setPrepend(true);
    p.setPollLed(true);
    p.setNumRelay(2);
    p.setNumLoops(4);
    p.setBatteryMonitor(true);
    p.setHiZ(true);
    p.setBattAlarm(true);
    p.setEarthFault(true);
    p.setUps(true);
    p.setFaultRelay(true);
    p.setAlarmRelay(true);
    p.setLcdBright(2);
    p.setLcdCont(10);
    p.setBuzzVol(1);
    p.setAccessLvl2(0);
    p.setAccessLvl3(9999);
    p.setAccessLvl4(1000);
    // This is the same date and time as the timeWord row, so bytes 20 to 23 of the list are 0x8F
    // 0x27 0xFE 0x60.
    p.setDayStart(QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15)));
    // A midnight with no date encodes as four zero bytes, so bytes 24 to 27 stay zero.
    p.setNightStart(QDateTime(QDate(), QTime(0, 0, 0)));
    p.setDependencyMode(4);
    p.setDependencyTypeAConfTime(18);
    p.setDependencyTypeBInhibitTime(7);
    p.setDependencyTypeBConfTime(20);
    p.setDependencyInvestDelay(19);
    for (int core = 0; core < 4; ++core)
        p.setApolloCore(core, true);
    p.setSyncLoops(true);
    p.setApolloTone(15);
    p.setApolloVol(1);
}

QByteArray everyOptionList(int kind)
{
    // The list has 33 bytes with the kind byte first. Bytes 8 to 19 are the digits of 0, 9999 and
    // 1000. The last five bytes are the dependency values in the order setEveryOption sets them.
    return bytes({ kind, 0x07, 2, 4, 0x7F, 2, 10, 1, 0, 0, 0, 0, 9, 9, 9, 9, 1, 0, 0, 0, 0x8F, 0x27,
        0xFE, 0x60, 0, 0, 0, 0, 4, 18, 7, 20, 19 });
}

} // namespace

class TestPanelBytes : public QObject
{
    Q_OBJECT

private slots:
    // This turns on debug output for the model category, so the MessageCatcher in the logging
    // tests receives the debug lines it looks for.
    void initTestCase() { QLoggingCategory::setFilterRules("panelconfig.model.debug=true"); }
    // SystemType is set up per test. Resetting it after each test keeps a system chosen by one row
    // out of the next test, including the tests that call no setup.
    void cleanup() { SystemType::reset(); }

    void optionList_data();
    void optionList();
    void apolloOptionBits_data();
    void apolloOptionBits();
    void accessCodeDigits_data();
    void accessCodeDigits();
    void timeWord_data();
    void timeWord();
    void daylightSaving_data();
    void daylightSaving();
    void network();
    void nameRecord_data();
    void nameRecord();
    void nodeAndCompanyRecords();
    void logoBlocks();
    void accessCodesNeverLogged();
    void listsAreLogged();
};

void TestPanelBytes::optionList_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("everyOption");
    QTest::addColumn<QByteArray>("expected");
    // Byte 0 is 1 for both Argus and System_None, 3 for Apollo and 4 for Repeater. Only the Apollo
    // rows add two bytes after the shared 33.
    QTest::newRow("Argus, default")
        << int(System_Argus) << false << bytes({ 1 }) + defaultOptionTail();
    QTest::newRow("Apollo, default")
        << int(System_Apollo) << false << bytes({ 3 }) + defaultOptionTail() + bytes({ 0, 0x71 });
    QTest::newRow("Repeater, default")
        << int(System_Repeater) << false << bytes({ 4 }) + defaultOptionTail();
    QTest::newRow("none, default")
        << int(System_None) << false << bytes({ 1 }) + defaultOptionTail();
    QTest::newRow("Argus, every option") << int(System_Argus) << true << everyOptionList(1);
    // 0xF8 is every core bit plus the sync-loops bit. 0x1F is volume 1 in the high nibble and tone
    // 15 in the low nibble.
    QTest::newRow("Apollo, every option")
        << int(System_Apollo) << true << everyOptionList(3) + bytes({ 0xF8, 0x1F });
}

void TestPanelBytes::optionList()
{
    QFETCH(int, system);
    QFETCH(bool, everyOption);
    QFETCH(QByteArray, expected);
    // The system type is set before the panel is built and listed, so byte 0 and the list length
    // follow the row's system.
    SystemType::setup(System_t(system));
    Panel p;
    if (everyOption)
        setEveryOption(p);
    const QByteArray actual = p.optionBytes();
    // Comparing hex strings with spaces makes a failure print both lists as readable bytes.
    QCOMPARE(actual.toHex(' '), expected.toHex(' '));
}

void TestPanelBytes::apolloOptionBits_data()
{
    QTest::addColumn<int>("core"); // -1: sync loops instead
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("byte33");
    QTest::addColumn<int>("byte34");
    // In byte 33, core 1 is 0x80, sync loops 0x40 and cores 2 to 4 are 0x20, 0x10 and 0x08. Byte
    // 34 holds volume in the high nibble and tone in the low nibble, so tone 4 with volume 3 gives
    // 0x34.
    QTest::newRow("core 1") << 0 << 1 << 7 << 0x80 << 0x71;
    QTest::newRow("sync loops") << -1 << 1 << 7 << 0x40 << 0x71;
    QTest::newRow("core 2") << 1 << 1 << 7 << 0x20 << 0x71;
    QTest::newRow("core 3") << 2 << 1 << 7 << 0x10 << 0x71;
    QTest::newRow("core 4") << 3 << 1 << 7 << 0x08 << 0x71;
    QTest::newRow("tone 15 volume 7") << 0 << 15 << 7 << 0x80 << 0x7F;
    QTest::newRow("tone 4 volume 3") << 0 << 4 << 3 << 0x80 << 0x34;
    // Out of range: the setters keep the defaults, so no other tone reaches the panel.
    QTest::newRow("tone 20 volume 8") << 0 << 20 << 8 << 0x80 << 0x71;
    QTest::newRow("tone 0 volume 0") << 0 << 0 << 0 << 0x80 << 0x71;
}

void TestPanelBytes::apolloOptionBits()
{
    QFETCH(int, core);
    QFETCH(int, tone);
    QFETCH(int, volume);
    QFETCH(int, byte33);
    QFETCH(int, byte34);
    SystemType::setup(System_Apollo);
    Panel p;
    if (core < 0)
        p.setSyncLoops(true);
    else
        p.setApolloCore(core, true);
    p.setApolloTone(tone);
    p.setApolloVol(volume);
    const QByteArray list = p.optionBytes();
    // The Apollo list is the 33 shared bytes plus bytes 33 and 34.
    QCOMPARE(list.size(), 35);
    QCOMPARE(int(quint8(list.at(33))), byte33);
    QCOMPARE(int(quint8(list.at(34))), byte34);
}

void TestPanelBytes::accessCodeDigits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("0") << 0 << bytes({ 0, 0, 0, 0 });
    QTest::newRow("7") << 7 << bytes({ 0, 0, 0, 7 });
    QTest::newRow("999") << 999 << bytes({ 0, 9, 9, 9 });
    QTest::newRow("1000") << 1000 << bytes({ 1, 0, 0, 0 });
    QTest::newRow("4321") << 4321 << bytes({ 4, 3, 2, 1 });
    QTest::newRow("9999") << 9999 << bytes({ 9, 9, 9, 9 });
    // Refused codes leave the default, so every byte stays a decimal digit.
    QTest::newRow("-1 refused") << -1 << digits(defaultAccessCodes.level2);
    QTest::newRow("10000 refused") << 10000 << digits(defaultAccessCodes.level2);
}

void TestPanelBytes::accessCodeDigits()
{
    QFETCH(int, code);
    QFETCH(QByteArray, expected);
    SystemType::setup(System_Argus);
    Panel p;
    p.setAccessLvl2(code);
    p.setAccessLvl3(code);
    p.setAccessLvl4(code);
    const QByteArray list = p.optionBytes();
    // Level 2 occupies bytes 8 to 11, level 3 bytes 12 to 15 and level 4 bytes 16 to 19.
    QCOMPARE(list.mid(8, 4), expected);
    // A refused code leaves level 3 at its own default, which need not equal level 2's default, so
    // the expected level-3 bytes are worked out separately.
    const QByteArray other
        = code >= 0 && code <= 9999 ? expected : digits(defaultAccessCodes.level3);
    QCOMPARE(list.mid(12, 4), other);
    // Whether or not the codes were accepted, all twelve code bytes must be decimal digits.
    for (char c : list.mid(8, 12))
        QVERIFY(c >= 0 && c <= 9);
}

void TestPanelBytes::timeWord_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QByteArray>("expected"); // least significant byte first
    // Rows without a date fill only the two low bytes of the word.
    QTest::newRow("06:00 only") << QDateTime(QDate(), QTime(6, 0)) << bytes({ 0, 0x60, 0, 0 });
    QTest::newRow("18:00 only") << QDateTime(QDate(), QTime(18, 0)) << bytes({ 0, 0x20, 0x01, 0 });
    QTest::newRow("31 Mar 2024 02:30:15")
        << QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15)) << bytes({ 0x8F, 0x27, 0xFE, 0x60 });
    QTest::newRow("1 Jan 2000 midnight")
        << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << bytes({ 0, 0, 0x42, 0 });
    QTest::newRow("31 Dec 2063 23:59:59")
        << QDateTime(QDate(2063, 12, 31), QTime(23, 59, 59)) << bytes({ 0xFB, 0x7E, 0x3F, 0xFF });
    // 2064 encodes exactly like 2000, so only the years 2000 to 2063 reach the panel as written.
    QTest::newRow("2064 wraps the year")
        << QDateTime(QDate(2064, 1, 1), QTime(0, 0)) << bytes({ 0, 0, 0x42, 0 });
    // A null QDateTime gives four zero bytes.
    QTest::newRow("null") << QDateTime() << bytes({ 0, 0, 0, 0 });
}

void TestPanelBytes::timeWord()
{
    QFETCH(QDateTime, time);
    QFETCH(QByteArray, expected);
    SystemType::setup(System_Argus);
    Panel p;
    p.setDayStart(time);
    p.setNightStart(time);
    const QByteArray list = p.optionBytes();
    // The day and night start words share one encoding, at bytes 20 and 24.
    QCOMPARE(list.mid(20, 4).toHex(' '), expected.toHex(' '));
    QCOMPARE(list.mid(24, 4).toHex(' '), expected.toHex(' '));
}

void TestPanelBytes::daylightSaving_data()
{
    QTest::addColumn<QVector<int>>("rule"); // start week, day, month, end week, day, month, auto
    QTest::addColumn<QByteArray>("expected");
    // An empty rule calls no setters, so the default bytes are checked.
    QTest::newRow("default") << QVector<int>() << bytes({ 4, 7, 3, 4, 7, 10, 0 });
    // The setters count week, day and month from zero. The bytes keep the week as given but add
    // one to the day and the month, so day 5 becomes 6 and month 11 becomes 12.
    QTest::newRow("first Monday of January to fourth Saturday of December, auto")
        << QVector<int> { 0, 0, 0, 3, 5, 11, 1 } << bytes({ 0, 1, 1, 3, 6, 12, 1 });
}

void TestPanelBytes::daylightSaving()
{
    QFETCH(QVector<int>, rule);
    QFETCH(QByteArray, expected);
    Panel p;
    if (!rule.isEmpty()) {
        p.setDlStartInt(rule[0]);
        p.setDlStartDay(rule[1]);
        p.setDlStartMon(rule[2]);
        p.setDlEndInt(rule[3]);
        p.setDlEndDay(rule[4]);
        p.setDlEndMon(rule[5]);
        p.setDlAutoAdj(rule[6]);
    }
    QCOMPARE(p.dstBytes(), expected);
}

void TestPanelBytes::network()
{
    Panel p;
    // By default the address byte is 30, followed by four zero bytes.
    QCOMPARE(p.networkBytes(), bytes({ 30, 0, 0, 0, 0 }));
    p.setNetworkOptions(0x7F);
    // Even with all seven low bits set, the options leave fault_tolerant at 0.
    QCOMPARE(p.fault_tolerant, quint8(0));
    p.network_addr = 45;
    p.network_onlin = 0x8001;
    // network_onlin is written low byte first, so 0x8001 becomes 0x01 0x80 after the address and
    // options bytes.
    QCOMPARE(p.networkBytes(), bytes({ 45, 0x7F, 0, 0x01, 0x80 }));
}

void TestPanelBytes::nameRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // A record is 32 bytes: the text, one NUL, then spaces. Here that is 7 + 1 + 24.
    QTest::newRow("Panel 1") << "Panel 1" << QByteArray("Panel 1") + '\0' + QByteArray(24, ' ');
    QTest::newRow("empty") << "" << QByteArray(1, '\0') + QByteArray(31, ' ');
    const QString a31(31, 'a');
    // With 31 characters there is room left only for the NUL.
    QTest::newRow("31 characters") << a31 << a31.toLatin1() + '\0';
    const QString b32 = QString(31, 'b') + 'c';
    // With 32 characters the record is full and carries no NUL.
    QTest::newRow("32 characters") << b32 << b32.toLatin1();
    // Longer text is cut to its first 32 characters.
    QTest::newRow("40 characters") << QString(32, 'd') + "eeeeeeee" << QByteArray(32, 'd');
    // é is kept as the single byte 0xE9, while the euro sign is dropped. The text therefore
    // shrinks to 5 bytes, followed by the NUL and 26 spaces.
    QTest::newRow("latin-1 kept, wider dropped") << QString::fromUtf8(
        "Caf\u00e9\u20ac!") << bytes({ 'C', 'a', 'f', 0xE9, '!', 0 }) + QByteArray(26, ' ');
}

void TestPanelBytes::nameRecord()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(Panel::nameRecordBytes(text).toHex(' '), expected.toHex(' '));
}

void TestPanelBytes::nodeAndCompanyRecords()
{
    Panel p;
    // Node 0 and node 15 carry default names, each built through the same record layout.
    QCOMPARE(p.nodeNameBytes(0), Panel::nameRecordBytes("Panel 1"));
    QCOMPARE(p.nodeNameBytes(15), Panel::nameRecordBytes("Repeater 8"));
    // No node outside 0..15: an empty record rather than memory beyond the names.
    QCOMPARE(p.nodeNameBytes(16), Panel::nameRecordBytes(""));
    QCOMPARE(p.nodeNameBytes(-1), Panel::nameRecordBytes(""));
    QCOMPARE(p.companyBytes(), QByteArray("Company") + '\0' + QByteArray(24, ' '));
    p.setSystemName("Site");
    p.setAddress("Street");
    // Setting the system name and the address leaves the company record unchanged.
    QCOMPARE(p.companyBytes(), Panel::nameRecordBytes("Company"));
}

void TestPanelBytes::logoBlocks()
{
    Panel p;
    QByteArray all;
    // Six 80-byte blocks and one 32-byte block cover 6 × 80 + 32 = 512 bytes.
    for (int block = 0; block < 7; ++block) {
        const QByteArray b = p.logoBytes(block);
        QCOMPARE(b.size(), block < 6 ? 80 : 32);
        all += b;
    }
    QCOMPARE(all, QByteArray(512, '\0')); // null picture
    // Any block outside 0 to 6, including the integer extremes, yields an empty array.
    for (int block : { 7, 8, 186, -1, INT_MIN, INT_MAX })
        QVERIFY(p.logoBytes(block).isEmpty());

    // Each block is its own slice of the bitmap.
    for (int n = 0; n < 512; ++n)
        p.logoBitmap[n] = quint8(n * 7 + 3);
    // Filling with n * 7 + 3, truncated to a byte, gives neighbouring bytes different values, so a
    // block cut from the wrong offset fails the compare.
    p.setLogoFromBitmap();
    for (int block = 0; block < 7; ++block) {
        const QByteArray b = p.logoBytes(block);
        for (int i = 0; i < b.size(); ++i)
            QCOMPARE(quint8(b.at(i)), p.logoBitmap[80 * block + i]);
    }
}

void TestPanelBytes::accessCodesNeverLogged()
{
    const int codes[] = { 9876, 5432, 1098 };
    MessageCatcher catcher;
    // The test repeats for each of the three real system types, since byte 0 and the Apollo bytes
    // change the option list.
    for (System_t system : { System_Argus, System_Apollo, System_Repeater }) {
        SystemType::setup(system);
        Panel p;
        p.setAccessLvl2(codes[0]);
        p.setAccessLvl3(codes[1]);
        p.setAccessLvl4(codes[2]);
        // The copy builds the option list, so the codes are also checked after copyFrom.
        Panel copy;
        copy.copyFrom(p);
        copy.optionBytes();
        p.networkBytes();
        p.dstBytes();
        p.logoBytes(0);
        p.companyBytes();
    }
    // Requiring some messages means an empty log cannot pass the checks that follow.
    QVERIFY(!catcher.messages().isEmpty());
    // Building a list sends nothing: the option and daylight-saving lines belong to the message
    // that carries the list to the panel.
    QVERIFY2(!catcher.contains("writing"), qPrintable(catcher.messages().join('\n')));
    // The test passes only when showingCode returns an empty string for the three codes. A
    // non-empty result is printed on failure.
    const QString shown = catcher.showingCode({ codes[0], codes[1], codes[2] });
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

void TestPanelBytes::listsAreLogged()
{
    MessageCatcher catcher;
    Panel p;
    p.dstBytes();
    p.networkBytes();
    // The option value is logged in decimal, so 0x21 appears as 33.
    p.setNetworkOptions(0x21);
    p.logoBytes(3);
    QVERIFY(catcher.contains("opt flags "));
    QVERIFY(catcher.contains("built flags "));
    QVERIFY(catcher.contains("panels_flags"));
    QVERIFY(catcher.contains("Set Network options from net_opt 33"));
    // The test expects logoBytes to log this exact text.
    QVERIFY(catcher.contains("Widtj"));
}

QTEST_GUILESS_MAIN(TestPanelBytes)
#include "tst_panelbytes.moc"

// The panel record: bounds, defaults, copying, node names, the network word and the logo.
#include "core/systemtype.h"
#include "model/panel.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <functional>
#include <map>

namespace {

using IntSetter = void (Panel::*)(int);
using IntGetter = int (Panel::*)() const;

// A Panel field whose setter accepts only values from low to high, both inclusive, together with
// the getter that reads it back.
struct BoundedField {
    IntSetter set;
    IntGetter get;
    int low;
    int high;
};

// Built once, on the first call. std::map keeps the entries sorted by key, so test rows and
// optionSnapshot list the fields in the same fixed order.
const std::map<QString, BoundedField>& boundedFields()
{
    static const std::map<QString, BoundedField> fields = {
        { "num_relay", { &Panel::setNumRelay, &Panel::getNumRelay, 0, 2 } },
        { "resound_alarms", { &Panel::setResoundAlarms, &Panel::getResoundAlarms, 0, 1 } },
        { "dl_start_int", { &Panel::setDlStartInt, &Panel::getDlStartInt, 0, 4 } },
        { "dl_start_day", { &Panel::setDlStartDay, &Panel::getDlStartDay, 0, 6 } },
        { "dl_start_mon", { &Panel::setDlStartMon, &Panel::getDlStartMon, 0, 11 } },
        { "dl_end_int", { &Panel::setDlEndInt, &Panel::getDlEndInt, 0, 4 } },
        { "dl_end_day", { &Panel::setDlEndDay, &Panel::getDlEndDay, 0, 6 } },
        { "dl_end_mon", { &Panel::setDlEndMon, &Panel::getDlEndMon, 0, 11 } },
        { "dl_auto_adj", { &Panel::setDlAutoAdj, &Panel::getDlAutoAdj, 0, 1 } },
        { "num_loops", { &Panel::setNumLoops, &Panel::getNumLoops, 0, 4 } },
        { "display_inputs", { &Panel::setDisplayInputs, &Panel::getDisplayInputs, 0, 3 } },
        { "access_lvl_2", { &Panel::setAccessLvl2, &Panel::getAccessLvl2, 0, 9999 } },
        { "access_lvl_3", { &Panel::setAccessLvl3, &Panel::getAccessLvl3, 0, 9999 } },
        { "access_lvl_4", { &Panel::setAccessLvl4, &Panel::getAccessLvl4, 0, 9999 } },
        { "LCD_bright", { &Panel::setLcdBright, &Panel::getLcdBright, 0, 2 } },
        { "LCD_cont", { &Panel::setLcdCont, &Panel::getLcdCont, 1, 10 } },
        { "buzz_vol", { &Panel::setBuzzVol, &Panel::getBuzzVol, 1, 5 } },
        { "CC_ip", { &Panel::setCcIp, &Panel::getCcIp, 0, 7 } },
        { "PULSE_ip", { &Panel::setPulseIp, &Panel::getPulseIp, 0, 7 } },
        { "dependency_conf_time",
            { &Panel::setDependencyConfTime, &Panel::getDependencyConfTime, 1, 4 } },
        { "dependency_reset_time",
            { &Panel::setDependencyResetTime, &Panel::getDependencyResetTime, 5, 30 } },
        { "dependency_mode", { &Panel::setDependencyMode, &Panel::getDependencyMode, 0, 4 } },
        { "dependency_TYPEA_conf_time",
            { &Panel::setDependencyTypeAConfTime, &Panel::getDependencyTypeAConfTime, 0, 18 } },
        { "dependency_TYPEB_inhibit_time",
            { &Panel::setDependencyTypeBInhibitTime, &Panel::getDependencyTypeBInhibitTime, 0,
                7 } },
        { "dependency_TYPEB_conf_time",
            { &Panel::setDependencyTypeBConfTime, &Panel::getDependencyTypeBConfTime, 0, 20 } },
        { "dependency_invest_delay",
            { &Panel::setDependencyInvestDelay, &Panel::getDependencyInvestDelay, 0, 19 } },
        { "apollo_tone", { &Panel::setApolloTone, &Panel::getApolloTone, 1, 15 } },
        { "apollo_vol", { &Panel::setApolloVol, &Panel::getApolloVol, 1, 7 } },
    };
    return fields;
}

// Every option of a panel as text, the logo and the logo flag left out.
QStringList optionSnapshot(const Panel& p)
{
    // Every entry is text, so a QCOMPARE between two snapshots points at the first differing
    // option. Bounded fields come first as name=value, then type, texts, times, clock, flags, node
    // names and UIDs, and last the network fields, read directly.
    QStringList s;
    for (const auto& [name, field] : boundedFields())
        s << name + "=" + QString::number((p.*field.get)());
    s << QString::number(p.getType()) << p.getCompany() << p.getSystemName() << p.getAddress()
      << p.getDayStart().toString(Qt::ISODate) << p.getNightStart().toString(Qt::ISODate)
      << QString::number(p.getClock());
    // Cores 0 to 3 are read, the range apolloCoresAndUids shows to be valid.
    const bool flags[] = { p.getShounderResoundNew(), p.getPrepend(), p.getBatteryMonitor(),
        p.getHiZ(), p.getBattAlarm(), p.getHiZFault(), p.getChargeAlarm(), p.getEarthFault(),
        p.getAlarmRelay(), p.getFaultRelay(), p.getUps(), p.getPollLed(), p.getDelayedSounders(),
        p.getDelayedFare(), p.getApolloCore(0), p.getApolloCore(1), p.getApolloCore(2),
        p.getApolloCore(3), p.getSyncLoops() };
    for (bool f : flags)
        s << QString::number(f);
    for (int node = 0; node < Panel::nodeCount; ++node)
        s << p.getPanelName(node);
    for (int i = 0; i < 3; ++i)
        s << QString::number(p.getUid(i));
    s << QString::number(p.network_addr) << QString::number(p.getNetworkOptions())
      << QString::number(p.fault_tolerant) << QString::number(p.network_onlin);
    return s;
}

// Sets every option of p to a value other than its default.
void fillNonDefault(Panel& p)
{
    for (const auto& [name, field] : boundedFields())
        (p.*field.set)(field.low == (p.*field.get)() ? field.high : field.low);
    p.setType(18);
    p.setCompany("Acme Fire");
    p.setSystemName("North block");
    p.setAddress("1 High Street");
    p.setDayStart(QDateTime(QDate(2024, 3, 31), QTime(7, 15, 0)));
    p.setNightStart(QDateTime(QDate(2024, 3, 31), QTime(19, 45, 30)));
    p.setClock(1234);
    // Each flag below is set against its default as defaults() lists them: true defaults become
    // false and false ones become true.
    p.setShounderResoundNew(false);
    p.setPrepend(true);
    p.setBatteryMonitor(false);
    p.setHiZ(false);
    p.setBattAlarm(true);
    p.setHiZFault(true);
    p.setChargeAlarm(true);
    p.setEarthFault(false);
    p.setAlarmRelay(false);
    p.setFaultRelay(false);
    p.setUps(true);
    p.setPollLed(false);
    p.setDelayedSounders(true);
    p.setDelayedFare(true);
    for (int core = 0; core < 4; ++core)
        p.setApolloCore(core, true);
    p.setSyncLoops(true);
    for (int node = 0; node < Panel::nodeCount; ++node)
        p.setPanelName(node, QString("Node %1").arg(node));
    p.setUid(0, 0xDEADBEEF);
    p.setUid(1, 7);
    p.setUid(2, 0xFFFFFFFF);
    // Moves the address from the default 30 to 33, which getOwnPanelName turns into Panel 4.
    p.network_addr = 33;
    // 0x7F sets all six local flags and clears fault_tolerant, as networkWordUnpacking shows.
    p.setNetworkOptions(0x7F);
    p.network_onlin = 0xA55A;
}

QImage filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    // Format_RGB32 unless told otherwise; the transparent cases pass an ARGB format so that the
    // alpha survives fill.
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

QByteArray allLogoBytes(const Panel& p)
{
    QByteArray bytes;
    // Joins the blocks in order; the conversion tests expect logoBlockCount blocks to total 512
    // bytes.
    for (int block = 0; block < Panel::logoBlockCount; ++block)
        bytes += p.logoBytes(block);
    return bytes;
}

// A setting kept outside the undo history, set to one of three values: 0 as the read's step
// left it, 1 as the other side of the step holds it, 2 as the engineer set it since (for the
// default-logo flag, which has two values, the same as 1).
using SetOutsideUndo = std::function<void(Panel&, int)>;

const std::map<QString, SetOutsideUndo>& outsideUndoSettings()
{
    // Each entry turns v into a distinct value: panels online becomes 0x0101, 0x0111 or 0x0121,
    // Apollo tone 6 to 8, and Apollo volume 3 to 5.
    static const std::map<QString, SetOutsideUndo> settings = {
        { "logo picture",
            [](Panel& p, int v) {
                // Both the picture and logoBitmap depend on v: dots every v + 2 columns on row 3v,
                // and every bitmap byte set to v + 1. The three values therefore give three
                // different pictures and bitmaps.
                QImage picture = filled(128, 32, Panel::logoBackground);
                for (int x = 0; x < 128; x += v + 2)
                    picture.setPixel(x, 3 * v, Panel::logoLit);
                p.setLogo(picture);
                p.logoBitmap.fill(quint8(v + 1));
            } },
        { "default logo", [](Panel& p, int v) { p.default_logo = v > 0 ? 1 : 0; } },
        { "panels online", [](Panel& p, int v) { p.network_onlin = quint16(0x0101 | (v << 4)); } },
        { "Apollo tone", [](Panel& p, int v) { p.setApolloTone(6 + v); } },
        { "Apollo volume", [](Panel& p, int v) { p.setApolloVol(3 + v); } },
    };
    return settings;
}

// Whether a and b hold the same in everything a project file keeps of a panel.
bool samePanel(const Panel& a, const Panel& b) { return a.sameOptions(b) && a.sameLogo(b); }

} // namespace

class TestPanel : public QObject
{
    Q_OBJECT

private slots:
    // defaults() switches the global system type, so it is reset after every test to keep later
    // tests independent of it.
    void cleanup() { SystemType::reset(); }

    void boundedSetters_data();
    void boundedSetters();
    void unboundedSetters();
    void defaults();
    void setDefaultsKeepsClockFaultUidsAndBitmap();
    void texts();
    void nodeNames();
    void ownPanelName_data();
    void ownPanelName();
    void networkWordPacking_data();
    void networkWordPacking();
    void networkWordUnpacking_data();
    void networkWordUnpacking();
    void apolloCoresAndUids();
    void copyFromCopiesEverythingButTheLogo();
    void copyFromKeepsTheTextsAsTheyAre();
    void copyUndoableOptionsKeepsWhatIsNoStep();
    void followSettingsOutsideUndo_data();
    void followSettingsOutsideUndo();
    void sameLogoAsAFileKeepsIt_data();
    void sameLogoAsAFileKeepsIt();
    void updateSignals();

    void convertLogo_data();
    void convertLogo();
    void scaledLogoKeepsSizeInTwoColours();
    void nullLogo();
    void logoByteOutsideRangeAndImage();
    void bitmapToImage();
    void randomBitmapSurvivesRoundTrip();
};

void TestPanel::boundedSetters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("stored");
    for (const auto& [name, field] : boundedFields()) {
        const QByteArray n = name.toLatin1();
        // Seven rows per field: both bounds must be stored, while one below, one above, -5 and the
        // two int extremes must be refused. Since every low is 0 or more, low - 1 and high + 1
        // cannot overflow.
        QTest::newRow(n + " low") << name << field.low << true;
        QTest::newRow(n + " high") << name << field.high << true;
        QTest::newRow(n + " below") << name << field.low - 1 << false;
        QTest::newRow(n + " above") << name << field.high + 1 << false;
        QTest::newRow(n + " negative") << name << -5 << false;
        QTest::newRow(n + " INT_MIN") << name << INT_MIN << false;
        QTest::newRow(n + " INT_MAX") << name << INT_MAX << false;
    }
}

void TestPanel::boundedSetters()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(bool, stored);
    const BoundedField f = boundedFields().at(field);
    Panel p;
    // Start from a value inside the bound that differs from the one being set.
    const int start = value == f.low ? f.high : f.low;
    (p.*f.set)(start);
    // Confirms that the starting value took, so an unchanged read later means the setter refused
    // the value rather than never storing anything.
    QCOMPARE((p.*f.get)(), start);
    (p.*f.set)(value);
    // A refused value leaves the previous one in place rather than being clamped: LCD_cont set to
    // 1 and then 11 still reads 1.
    QCOMPARE((p.*f.get)(), stored ? value : start);
}

void TestPanel::unboundedSetters()
{
    Panel p;
    // Type and clock have no bounds: negatives and INT_MIN are kept as given, and any date-time is
    // stored.
    p.setType(18);
    QCOMPARE(p.getType(), 18);
    p.setType(-3);
    QCOMPARE(p.getType(), -3);
    p.setClock(INT_MIN);
    QCOMPARE(p.getClock(), INT_MIN);
    const QDateTime t(QDate(1999, 12, 31), QTime(23, 59, 59));
    p.setDayStart(t);
    QCOMPARE(p.getDayStart(), t);
}

void TestPanel::defaults()
{
    // A fresh Panel must read the same defaults under every system type, none included.
    for (System_t system : { System_Argus, System_Apollo, System_Repeater, System_None }) {
        SystemType::setup(system);
        const Panel p;
        const QString where = QString("system %1").arg(int(system));
        const std::map<QString, int> expected = { { "num_relay", 0 }, { "resound_alarms", 0 },
            { "dl_start_int", 4 }, { "dl_start_day", 6 }, { "dl_start_mon", 2 },
            { "dl_end_int", 4 }, { "dl_end_day", 6 }, { "dl_end_mon", 9 }, { "dl_auto_adj", 0 },
            { "num_loops", 0 }, { "display_inputs", 0 },
            { "access_lvl_2", defaultAccessCodes.level2 },
            { "access_lvl_3", defaultAccessCodes.level3 },
            { "access_lvl_4", defaultAccessCodes.level4 }, { "LCD_bright", 1 }, { "LCD_cont", 5 },
            { "buzz_vol", 5 }, { "CC_ip", 0 }, { "PULSE_ip", 0 }, { "dependency_conf_time", 1 },
            { "dependency_reset_time", 5 }, { "dependency_mode", 0 },
            { "dependency_TYPEA_conf_time", 8 }, { "dependency_TYPEB_inhibit_time", 1 },
            { "dependency_TYPEB_conf_time", 10 }, { "dependency_invest_delay", 9 },
            { "apollo_tone", 1 }, { "apollo_vol", 7 } };
        // Guards the table: a bounded field added without an entry here fails this count.
        QCOMPARE(expected.size(), boundedFields().size());
        for (const auto& [name, value] : expected)
            QVERIFY2((p.*boundedFields().at(name).get)() == value, qPrintable(where + " " + name));

        QCOMPARE(p.getType(), 36);
        QCOMPARE(p.getCompany(), QString("Company"));
        QVERIFY(p.getSystemName().isEmpty());
        QVERIFY(p.getAddress().isEmpty());
        QCOMPARE(p.getClock(), -1);
        // The day start carries no valid date, only the 06:00 time; the night start is 18:00.
        QVERIFY(!p.getDayStart().date().isValid());
        QCOMPARE(p.getDayStart().time(), QTime(6, 0, 0));
        QCOMPARE(p.getNightStart().time(), QTime(18, 0, 0));
        // Flags: resound new, prepend, battery, hi-z, batt alarm, hi-z fault, charge alarm, earth,
        // alarm relay, fault relay, UPS, poll LED, delayed sounders, delayed fare, sync loops.
        const QVector<bool> flags = { p.getShounderResoundNew(), p.getPrepend(),
            p.getBatteryMonitor(), p.getHiZ(), p.getBattAlarm(), p.getHiZFault(),
            p.getChargeAlarm(), p.getEarthFault(), p.getAlarmRelay(), p.getFaultRelay(), p.getUps(),
            p.getPollLed(), p.getDelayedSounders(), p.getDelayedFare(), p.getSyncLoops() };
        const QVector<bool> expectedFlags = { true, false, true, true, false, false, false, true,
            true, true, false, true, false, false, false };
        QCOMPARE(flags, expectedFlags);
        for (int core = 0; core < 4; ++core)
            QVERIFY(!p.getApolloCore(core));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p.getUid(i), 0u);
        // A fresh panel sits at address 30 and is fault tolerant with an option word of 0. That
        // agrees with fault_tolerant being 1, because bit 6 of the word is set only when it is 0.
        QCOMPARE(p.network_addr, quint8(30));
        QCOMPARE(p.fault_tolerant, quint8(1));
        QCOMPARE(p.getNetworkOptions(), quint16(0));
        QCOMPARE(p.network_onlin, quint16(0));
        QVERIFY(p.getLogo().isNull());
        // No picture, the built-in logo flag on, and an all-zero bitmap.
        QCOMPARE(p.default_logo, quint8(1));
        QVERIFY(std::all_of(p.logoBitmap.begin(), p.logoBitmap.end(), [](quint8 b) { return !b; }));
    }
    // The three built-in codes are four-digit and differ from each other.
    const int codes[]
        = { defaultAccessCodes.level2, defaultAccessCodes.level3, defaultAccessCodes.level4 };
    for (int c : codes)
        QVERIFY(c >= 1000 && c <= 9999);
    // The three codes are checked pairwise, so all three must differ.
    QVERIFY(codes[0] != codes[1] && codes[1] != codes[2] && codes[0] != codes[2]);
}

void TestPanel::setDefaultsKeepsClockFaultUidsAndBitmap()
{
    Panel p;
    fillNonDefault(p);
    // A bitmap byte and a picture are set before setDefaults, so the test can tell which of them
    // it keeps.
    p.logoBitmap[100] = 0x5A;
    p.convertLogo(filled(10, 10, 0xFF000000));
    p.default_logo = 0;
    p.setDefaults();

    const QStringList expected = optionSnapshot(Panel());
    // clock, hi-z fault and the UIDs stay as they were.
    QCOMPARE(p.getClock(), 1234);
    QVERIFY(p.getHiZFault());
    QCOMPARE(p.getUid(0), 0xDEADBEEFu);
    QCOMPARE(p.logoBitmap[100], quint8(0x5A));
    // Puts the kept values back to a fresh panel's, so that any other option setDefaults did not
    // reset shows in the snapshot comparison.
    p.setClock(-1);
    p.setHiZFault(false);
    for (int i = 0; i < 3; ++i)
        p.setUid(i, 0);
    QCOMPARE(optionSnapshot(p), expected);
    // Defaults restore the built-in logo and drop the picture.
    QVERIFY(p.getLogo().isNull());
    QCOMPARE(p.default_logo, quint8(1));
}

void TestPanel::texts()
{
    Panel p;
    p.setCompany("");
    // An empty company or system name reads back as Company or System, while an empty address
    // stays empty.
    QCOMPARE(p.getCompany(), QString("Company"));
    p.setSystemName("");
    QCOMPARE(p.getSystemName(), QString("System"));
    p.setAddress("x");
    p.setAddress("");
    QCOMPARE(p.getAddress(), QString());
    p.setCompany("Acme");
    QCOMPARE(p.getCompany(), QString("Acme"));
}

void TestPanel::nodeNames()
{
    Panel p;
    // Nodes 0 to 7 are named Panel 1 to 8, and nodes 8 to 15 Repeater 1 to 8.
    QCOMPARE(p.getPanelName(0), QString("Panel 1"));
    QCOMPARE(p.getPanelName(7), QString("Panel 8"));
    QCOMPARE(p.getPanelName(8), QString("Repeater 1"));
    QCOMPARE(p.getPanelName(15), QString("Repeater 8"));
    p.setPanelName(3, "");
    // Unlike the company, an empty node name is kept as empty.
    QCOMPARE(p.getPanelName(3), QString());
    p.setPanelName(16, "x");
    p.setPanelName(-1, "x");
    // Out-of-range nodes are ignored on set and read as an empty string, down to INT_MIN.
    QCOMPARE(p.getPanelName(16), QString());
    QCOMPARE(p.getPanelName(-1), QString());
    QCOMPARE(p.getPanelName(INT_MIN), QString());
}

void TestPanel::ownPanelName_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("name");
    // Addresses up to 30 give node 0, and from 31 the node is address - 30, so 37 is Panel 8 and
    // 38 is Repeater 1. Past 45 there is no node, and the name is empty.
    QTest::newRow("0") << 0 << "Panel 1";
    QTest::newRow("29") << 29 << "Panel 1";
    QTest::newRow("30") << 30 << "Panel 1";
    QTest::newRow("31") << 31 << "Panel 2";
    QTest::newRow("37") << 37 << "Panel 8";
    QTest::newRow("38") << 38 << "Repeater 1";
    QTest::newRow("45") << 45 << "Repeater 8";
    QTest::newRow("46") << 46 << "";
    QTest::newRow("255") << 255 << "";
}

void TestPanel::ownPanelName()
{
    QFETCH(int, address);
    QFETCH(QString, name);
    Panel p;
    p.network_addr = quint8(address);
    QCOMPARE(p.getOwnPanelName(), name);
}

void TestPanel::networkWordPacking_data()
{
    // local events, controls, zones, disablements, mute, cc pulse, fault tolerant
    QTest::addColumn<QVector<int>>("flags");
    QTest::addColumn<int>("word");
    // Bits 0 to 5 are the six local flags in the column order above. Bit 6 is set when
    // fault_tolerant is 0, so all flags off with tolerance on gives 0.
    QTest::newRow("fresh") << QVector<int> { 0, 0, 0, 0, 0, 0, 1 } << 0x00;
    QTest::newRow("all, not tolerant") << QVector<int> { 1, 1, 1, 1, 1, 1, 0 } << 0x7F;
    QTest::newRow("all, tolerant") << QVector<int> { 1, 1, 1, 1, 1, 1, 1 } << 0x3F;
    QTest::newRow("events") << QVector<int> { 1, 0, 0, 0, 0, 0, 1 } << 0x01;
    QTest::newRow("controls") << QVector<int> { 0, 1, 0, 0, 0, 0, 1 } << 0x02;
    QTest::newRow("zones") << QVector<int> { 0, 0, 1, 0, 0, 0, 1 } << 0x04;
    QTest::newRow("disablements") << QVector<int> { 0, 0, 0, 1, 0, 0, 1 } << 0x08;
    QTest::newRow("mute") << QVector<int> { 0, 0, 0, 0, 1, 0, 1 } << 0x10;
    QTest::newRow("cc pulse") << QVector<int> { 0, 0, 0, 0, 0, 1, 1 } << 0x20;
    QTest::newRow("not tolerant") << QVector<int> { 0, 0, 0, 0, 0, 0, 0 } << 0x40;
    // Only the lowest bit of each field counts: 2 reads as off and 3 as on, so the word is 0x02
    // and tolerance stays on.
    QTest::newRow("lowest bit only") << QVector<int> { 2, 3, 0, 0, 0, 0, 3 } << 0x02;
}

void TestPanel::networkWordPacking()
{
    QFETCH(QVector<int>, flags);
    QFETCH(int, word);
    Panel p;
    p.local_events = quint8(flags[0]);
    p.local_controls = quint8(flags[1]);
    p.zones_local = quint8(flags[2]);
    p.local_general_disablements = quint8(flags[3]);
    p.local_mute = quint8(flags[4]);
    p.local_cc_pulse = quint8(flags[5]);
    p.fault_tolerant = quint8(flags[6]);
    QCOMPARE(int(p.getNetworkOptions()), word);
}

void TestPanel::networkWordUnpacking_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QVector<int>>("flags");
    QTest::newRow("0x40 clears all") << 0x40 << QVector<int> { 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("0 is tolerant") << 0x00 << QVector<int> { 0, 0, 0, 0, 0, 0, 1 };
    QTest::newRow("0x7F") << 0x7F << QVector<int> { 1, 1, 1, 1, 1, 1, 0 };
    // 0x15 is bits 0, 2 and 4, meaning local events, zones and mute; bit 6 is clear, so the panel
    // is tolerant.
    QTest::newRow("0x15") << 0x15 << QVector<int> { 1, 0, 1, 0, 1, 0, 1 };
    // Bits above 6 are dropped, so 0xFF80 unpacks like 0.
    QTest::newRow("high bits ignored") << 0xFF80 << QVector<int> { 0, 0, 0, 0, 0, 0, 1 };
}

void TestPanel::networkWordUnpacking()
{
    QFETCH(int, word);
    QFETCH(QVector<int>, flags);
    Panel p;
    p.setNetworkOptions(0x3F); // everything set first, so clearing shows
    p.setNetworkOptions(quint16(word));
    const QVector<int> actual = { p.local_events, p.local_controls, p.zones_local,
        p.local_general_disablements, p.local_mute, p.local_cc_pulse, p.fault_tolerant };
    QCOMPARE(actual, flags);
    // Reading back gives the word without its bits above 6, so unpacking then packing round-trips
    // the low seven bits.
    QCOMPARE(int(p.getNetworkOptions()), word & 0x7F);
}

void TestPanel::apolloCoresAndUids()
{
    Panel p;
    // Cores are 0 to 3 and UIDs 0 to 2. Sets outside those ranges are ignored, and reads there
    // return false or 0.
    p.setApolloCore(2, true);
    QVERIFY(p.getApolloCore(2));
    QVERIFY(!p.getApolloCore(1));
    p.setApolloCore(4, true);
    p.setApolloCore(-1, true);
    QVERIFY(!p.getApolloCore(4));
    QVERIFY(!p.getApolloCore(-1));
    QCOMPARE(p.getApolloCore(0) + p.getApolloCore(1) + p.getApolloCore(3), 0);

    p.setUid(2, 99);
    QCOMPARE(p.getUid(2), 99u);
    p.setUid(3, 5);
    p.setUid(-1, 5);
    QCOMPARE(p.getUid(3), 0u);
    QCOMPARE(p.getUid(-1), 0u);
    QCOMPARE(p.getUid(0) + p.getUid(1), 0u);
}

void TestPanel::copyFromCopiesEverythingButTheLogo()
{
    Panel source;
    fillNonDefault(source);
    // The source gets a picture, the built-in flag off and a filled bitmap, and copyFrom must
    // carry none of these over.
    source.convertLogo(filled(16, 16, 0xFF000000));
    source.default_logo = 0;
    source.logoBitmap.fill(0xAA);

    Panel target;
    const QImage ownLogo = target.convertLogo(filled(16, 16, 0xFFFFFFFF));
    // copyFrom must emit neither update signal; the two spies count both.
    QSignalSpy widgets(&target, &Panel::update_panel_widgets);
    QSignalSpy zones(&target, &Panel::update_panel_zone_widgets);
    target.copyFrom(&source);

    QCOMPARE(optionSnapshot(target), optionSnapshot(source));
    // The copied options must differ from a fresh panel's, so the comparison above cannot pass
    // while nothing was copied.
    QVERIFY(optionSnapshot(target) != optionSnapshot(Panel()));
    QCOMPARE(target.getLogo(), ownLogo);
    QCOMPARE(target.default_logo, quint8(1));
    // The target's bitmap keeps its all-zero start, not the source's 0xAA.
    QCOMPARE(target.logoBitmap[0], quint8(0));
    QCOMPARE(widgets.count() + zones.count(), 0);

    // A null source leaves the target as it was.
    target.copyFrom(nullptr);
    QCOMPARE(optionSnapshot(target), optionSnapshot(source));
}

void TestPanel::copyUndoableOptionsKeepsWhatIsNoStep()
{
    Panel source;
    fillNonDefault(source);
    source.setApolloTone(9);
    source.setApolloVol(2);
    source.convertLogo(filled(16, 16, 0xFF000000));
    source.default_logo = 0;

    Panel target;
    // These six settings, held by the target before the copy, must survive it; everything else
    // comes from the source.
    target.setType(2);
    target.setClock(55);
    target.setUid(1, 99);
    target.network_onlin = 0x0121;
    target.setApolloTone(4);
    target.setApolloVol(6);
    const QImage ownLogo = target.convertLogo(filled(16, 16, 0xFFFFFFFF));
    target.copyUndoableOptionsFrom(source);

    // Everything else as the source holds it.
    Panel expected;
    expected.copyFrom(source);
    expected.setType(2);
    expected.setClock(55);
    // copyFrom brought the source's UIDs into expected, so they are put back to the target's: 0,
    // 99, 0.
    expected.setUid(0, 0);
    expected.setUid(1, 99);
    expected.setUid(2, 0);
    expected.network_onlin = 0x0121;
    expected.setApolloTone(4);
    expected.setApolloVol(6);
    QCOMPARE(optionSnapshot(target), optionSnapshot(expected));
    QVERIFY(target.sameOptions(expected));
    // As with copyFrom, the logo and the built-in flag stay the target's own.
    QCOMPARE(target.getLogo(), ownLogo);
    QCOMPARE(target.default_logo, quint8(1));
}

void TestPanel::followSettingsOutsideUndo_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("changedByStep");
    QTest::addColumn<bool>("setSince");
    QTest::addColumn<bool>("follows");
    // Four rows per setting; only a setting the step changed and that has not been set since
    // follows the step.
    for (const auto& entry : outsideUndoSettings()) {
        const QString& name = entry.first;
        QTest::newRow(qPrintable(name + ": changed by the step")) << name << true << false << true;
        QTest::newRow(qPrintable(name + ": changed by the step, set since"))
            << name << true << true << false;
        QTest::newRow(qPrintable(name + ": not changed by the step, set since"))
            << name << false << true << false;
        QTest::newRow(qPrintable(name + ": not changed by the step"))
            << name << false << false << false;
    }
}

void TestPanel::followSettingsOutsideUndo()
{
    QFETCH(QString, setting);
    QFETCH(bool, changedByStep);
    QFETCH(bool, setSince);
    QFETCH(bool, follows);
    const SetOutsideUndo& set = outsideUndoSettings().at(setting);
    // Every other setting differs between the two sides of the step, and the panel holds none of
    // its values: those the step changed were set since.
    Panel from;
    Panel to;
    Panel live;
    // All three panels get the same non-default base, so only the settings kept outside undo tell
    // them apart.
    for (Panel* p : { &from, &to, &live })
        fillNonDefault(*p);
    for (const auto& [name, other] : outsideUndoSettings()) {
        if (name == setting)
            continue;
        // Every other setting reads 0 in from, 1 in to and 2 in live, so live matches neither side
        // and must keep its own value.
        other(from, 0);
        other(to, 1);
        other(live, 2);
    }
    set(from, 0);
    set(to, changedByStep ? 1 : 0);
    set(live, setSince ? 2 : 0);
    // expected is live with its logo included, moved to the to-side value only when the row says
    // the setting follows.
    Panel expected;
    expected.copyFrom(live);
    expected.copyLogoFrom(live);
    if (follows)
        set(expected, 1);

    live.followSettingsOutsideUndo(from, to);
    QVERIFY(samePanel(live, expected));
    if (follows && setting == "logo picture")
        QCOMPARE(live.logoBitmap, to.logoBitmap);
}

void TestPanel::sameLogoAsAFileKeepsIt_data()
{
    QTest::addColumn<QImage>("a");
    QTest::addColumn<QImage>("b");
    QTest::addColumn<bool>("bitmapsDiffer");
    QTest::addColumn<bool>("same");
    const QImage lit = filled(128, 32, Panel::logoLit);
    QImage onePixel = lit;
    onePixel.setPixel(5, 7, Panel::logoBackground);
    // A different logoBitmap, or a different format with the same pixels, leaves two logos the
    // same. A different size, a single pixel, or a null picture against a real one makes them
    // differ.
    QTest::newRow("same picture, other bitmaps") << lit << lit << true << true;
    QTest::newRow("same pixels, other formats")
        << lit << lit.convertToFormat(QImage::Format_ARGB32) << false << true;
    QTest::newRow("one pixel differs") << lit << onePixel << false << false;
    QTest::newRow("other size") << lit << filled(64, 32, Panel::logoLit) << false << false;
    QTest::newRow("no picture against one") << QImage() << lit << false << false;
    QTest::newRow("no picture, other bitmaps") << QImage() << QImage() << true << true;
}

void TestPanel::sameLogoAsAFileKeepsIt()
{
    QFETCH(QImage, a);
    QFETCH(QImage, b);
    QFETCH(bool, bitmapsDiffer);
    QFETCH(bool, same);
    Panel first;
    Panel second;
    first.setLogo(a);
    second.setLogo(b);
    if (bitmapsDiffer)
        second.logoBitmap.fill(0x5A);
    QCOMPARE(first.sameLogo(second), same);
    // Checked both ways round, so the comparison must give the same answer in either order.
    QCOMPARE(second.sameLogo(first), same);
    // The default-logo choice counts on its own.
    second.default_logo = first.default_logo ? 0 : 1;
    QVERIFY(!first.sameLogo(second));
}

void TestPanel::copyFromKeepsTheTextsAsTheyAre()
{
    // A fresh panel's system name is empty; a copy of it is too, not the setter's "System".
    const Panel fresh;
    Panel p;
    p.setCompany("Other");
    p.setSystemName("Site");
    p.setAddress("1 High Street");
    // Copying a fresh panel carries its empty system name and empty address over the ones set
    // before, along with its company text.
    p.copyFrom(fresh);
    QCOMPARE(p.getSystemName(), QString());
    QCOMPARE(p.getCompany(), QString("Company"));
    QCOMPARE(p.getAddress(), QString());
}

void TestPanel::updateSignals()
{
    Panel p;
    QSignalSpy widgets(&p, &Panel::update_panel_widgets);
    QSignalSpy zones(&p, &Panel::update_panel_zone_widgets);
    // Each emit call fires its signal once, and the zone signal carries the bool it was given.
    p.emitUpdatePanelWidgets();
    p.emitUpdatePanelZoneWidgets(true);
    p.emitUpdatePanelZoneWidgets(false);
    QCOMPARE(widgets.count(), 1);
    QCOMPARE(zones.count(), 2);
    QCOMPARE(zones.at(0).at(0).toBool(), true);
    QCOMPARE(zones.at(1).at(0).toBool(), false);
}

void TestPanel::convertLogo_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QByteArray>("bytes"); // the 512 logo bytes expected

    // A dark picture gives all 512 bytes lit and a light one all zero, whatever its size. The grey
    // rows put the cut between 179 and 180.
    const QByteArray lit(512, char(0xFF));
    const QByteArray dark(512, char(0));
    QTest::newRow("black") << filled(128, 32, 0xFF000000) << lit;
    QTest::newRow("white") << filled(128, 32, 0xFFFFFFFF) << dark;
    QTest::newRow("grey 179 is dark") << filled(128, 32, qRgb(179, 179, 179)) << lit;
    QTest::newRow("grey 180 is light") << filled(128, 32, qRgb(180, 180, 180)) << dark;
    QTest::newRow("black, larger, other shape") << filled(300, 77, 0xFF000000) << lit;
    QTest::newRow("white, smaller") << filled(5, 3, 0xFFFFFFFF) << dark;
    // The panel's own background colour is dark enough to read as lit.
    QTest::newRow("background colour reads dark") << filled(128, 32, Panel::logoBackground) << lit;
    // Fully transparent pixels count as light in both ARGB formats.
    QTest::newRow("transparent") << filled(128, 32, 0x00000000, QImage::Format_ARGB32) << dark;
    QTest::newRow("transparent, premultiplied")
        << filled(128, 32, 0x00000000, QImage::Format_ARGB32_Premultiplied) << dark;

    // Black drawing on the left half, transparent ground on the right half.
    QImage half = filled(128, 32, 0x00000000, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            half.setPixel(x, y, 0xFF000000);
    QByteArray halfBytes;
    // Each of the 32 rows is 16 bytes of 8 pixels, so the 64 dark pixels on the left are eight
    // 0xFF bytes and the right half is eight zero bytes.
    for (int row = 0; row < 32; ++row)
        halfBytes += QByteArray(8, char(0xFF)) + QByteArray(8, char(0));
    QTest::newRow("drawing on transparent ground") << half << halfBytes;

    // Bars that do not fall on whole pixels once scaled: smooth scaling greys their edges.
    QImage bars = filled(300, 77, 0xFFFFFFFF);
    for (int y = 0; y < 77; ++y)
        for (int x = 0; x < 300; ++x)
            if (x % 11 < 5 || (x + y) % 13 == 0)
                bars.setPixel(x, y, 0xFF000000);
    // A null byte array skips the exact byte check, so this row is held only to the two-colour
    // round trip below.
    QTest::newRow("bars scaled down") << bars << QByteArray(); // bytes not given
}

void TestPanel::convertLogo()
{
    QFETCH(QImage, picture);
    QFETCH(QByteArray, bytes);
    Panel p;
    const QImage logo = p.convertLogo(picture);
    // Any input is scaled to 128 by 32 in RGB32 and becomes the panel's logo.
    QCOMPARE(logo.size(), QSize(128, 32));
    QCOMPARE(logo.format(), QImage::Format_RGB32);
    QCOMPARE(p.getLogo(), logo);
    if (!bytes.isNull())
        QCOMPARE(allLogoBytes(p), bytes);
    // In the two colours only, so that the page shows what the panel and the project file get:
    // the picture rebuilt from the 512 bytes is the logo itself.
    Panel fromBytes;
    const QByteArray sent = allLogoBytes(p);
    // Copies the bytes into a second panel's bitmap and rebuilds the picture there, which must
    // equal the logo pixel for pixel.
    for (int n = 0; n < sent.size(); ++n)
        fromBytes.logoBitmap[size_t(n)] = quint8(sent.at(n));
    fromBytes.setLogoFromBitmap();
    QCOMPARE(fromBytes.getLogo(), logo);
}

void TestPanel::scaledLogoKeepsSizeInTwoColours()
{
    QImage picture(7, 5, QImage::Format_ARGB32);
    const QRgb colours[] = { 0xFFFFFFFF, 0xFF000000, qRgb(179, 180, 180), qRgb(180, 180, 180),
        0x00000000, 0x80000000, qRgb(255, 0, 0) };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, colours[x]);
    // Unlike convertLogo, scaledLogo keeps the 7 by 5 size and only maps each pixel to one of the
    // two colours.
    const QImage two = Panel::scaledLogo(picture);
    QCOMPARE(two.size(), picture.size());
    QCOMPARE(two.format(), QImage::Format_RGB32);
    // Column by column: white, grey 180 and full transparency become background, while black,
    // qRgb(179, 180, 180), half-transparent black and pure red become lit.
    const QRgb expected[] = { Panel::logoBackground, Panel::logoLit, Panel::logoLit,
        Panel::logoBackground, Panel::logoBackground, Panel::logoLit, Panel::logoLit };
    for (int x = 0; x < 7; ++x)
        QCOMPARE(two.pixel(x, 2), expected[x]);
}

void TestPanel::nullLogo()
{
    Panel p;
    p.convertLogo(filled(8, 8, 0xFF000000));
    // A null picture clears the logo and returns null, and all 512 bytes then read 0.
    QVERIFY(p.convertLogo(QImage()).isNull());
    QVERIFY(p.getLogo().isNull());
    QCOMPARE(allLogoBytes(p), QByteArray(512, char(0)));
    QVERIFY(Panel::scaledLogo(QImage()).isNull());
}

void TestPanel::logoByteOutsideRangeAndImage()
{
    Panel p;
    // A small all-lit picture stored as it is: pixels beyond it read as unlit.
    p.setLogo(filled(12, 2, 0xFFFFFFFF));
    // Byte 1 covers columns 8 to 15 of row 0, but the picture is only 12 wide, so its last four
    // bits are 0 and it reads 0xF0. Byte 16 starts row 1, and byte 32 starts row 2, which lies
    // beyond the two-row picture.
    QCOMPARE(p.logoByte(0), quint8(0xFF));
    QCOMPARE(p.logoByte(1), quint8(0xF0));
    QCOMPARE(p.logoByte(2), quint8(0));
    QCOMPARE(p.logoByte(16), quint8(0xFF));
    QCOMPARE(p.logoByte(32), quint8(0));
    p.setLogo(filled(128, 32, 0xFFFFFFFF));
    QCOMPARE(p.logoByte(511), quint8(0xFF));
    // Indexes outside 0 to 511 read 0.
    QCOMPARE(p.logoByte(512), quint8(0));
    QCOMPARE(p.logoByte(-1), quint8(0));
    QCOMPARE(p.logoByte(INT_MIN), quint8(0));
}

void TestPanel::bitmapToImage()
{
    Panel p;
    p.logoBitmap.fill(0);
    p.setLogoFromBitmap();
    const QImage all = p.getLogo();
    QCOMPARE(all.size(), QSize(128, 32));
    QCOMPARE(all.format(), QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x)
            QCOMPARE(all.pixel(x, y), Panel::logoBackground);

    // Byte 17 is row 1, columns 8..15; 0x80 is its leftmost pixel.
    p.logoBitmap[17] = 0x81;
    p.setLogoFromBitmap();
    const QImage one = p.getLogo();
    // 0x81 lights the first and last pixels of that byte, columns 8 and 15, and leaves column 9
    // and row 0 dark.
    QCOMPARE(one.pixel(8, 1), Panel::logoLit);
    QCOMPARE(one.pixel(15, 1), Panel::logoLit);
    QCOMPARE(one.pixel(9, 1), Panel::logoBackground);
    QCOMPARE(one.pixel(8, 0), Panel::logoBackground);
}

void TestPanel::randomBitmapSurvivesRoundTrip()
{
    // A fixed seed keeps the random bitmap the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20260412);
    Panel p;
    QByteArray original;
    for (quint8& b : p.logoBitmap) {
        b = quint8(random.bounded(256));
        original.append(char(b));
    }
    p.setLogoFromBitmap();
    // Bitmap to picture and back must return the 512 original bytes, whatever they are.
    QCOMPARE(allLogoBytes(p), original);
}

QTEST_GUILESS_MAIN(TestPanel)
#include "tst_panel.moc"

// The CSV export's writer on its own, over a text stream, without the window: a small Apollo
// configuration against a file written by hand from the section tables, and the rules that
// matter to whoever opens the file (no device lines for an empty loop set, the group lists,
// quoting, masked access codes, UTF-8, progress).
#include "app/configurationcsv.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"

#include <QBitArray>
#include <QBuffer>
#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <cstdlib>
#include <ctime>

namespace {

// Runs the writer into an in-memory byte array through a QTextStream and returns the raw bytes, so
// tests can check the exact encoding. When a vector is passed, each percent the callback reports
// is appended in call order; otherwise progress is ignored.
QByteArray exportCsv(QVector<int>* progress = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    writeConfigurationCsv(out, [progress](int percent) {
        if (progress)
            progress->append(percent);
    });
    // QTextStream buffers its output, so without this flush the byte array could still be short or
    // empty when it is returned.
    out.flush();
    return bytes;
}

// Bit indexes are zero-based while the CSV prints one-based group numbers, so { 0, 63 } appears as
// "1,64". The order of the list does not matter.
QBitArray groupBits(std::initializer_list<int> groups)
{
    QBitArray bits(Device::GroupBits);
    for (int g : groups)
        bits.setBit(g);
    return bits;
}

// Loop and address are zero-based here, and the CSV shows them plus one: (0, 0) is written as
// "1,1". The three extra type-code arguments are left at zero.
Device* placeDevice(int loop, int address, int type, const QString& part, const QString& desc)
{
    Device* device = deviceAt(unsigned(loop), unsigned(address));
    device->setTypeCode(type, 0, 0, 0);
    device->setPart(part);
    device->setDescription(desc);
    return device;
}

// The device line of loop 1, address 1 (from the first field to the group lists).
QByteArray firstDeviceLine(const QByteArray& csv)
{
    const QList<QByteArray> lines = csv.split('\n');
    return lines.size() > 1 ? lines.at(1) + '\n' : QByteArray();
}

} // namespace

class TestConfigurationCsv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void smallApolloConfigurationAsWrittenByHand();
    void emptyConfigurationHasNoDeviceLines();
    void groupLists_data();
    void groupLists();
    void textFields_data();
    void textFields();
    void accessCodesAreMasked();
    void progressRunsOncePerPlaceToEightyFive();
};

void TestConfigurationCsv::initTestCase()
{
    // Fixes the process time zone to UTC once before any test, so local-time conversion gives the
    // same result on every machine.
    qputenv("TZ", "UTC");
    tzset();
}

void TestConfigurationCsv::init()
{
    // Every test starts from a freshly created default configuration, and cleanup destroys it, so
    // no state carries over between tests.
    SystemType::reset(); // Apollo, as the window starts
    createConfiguration();
}

void TestConfigurationCsv::cleanup() { destroyConfiguration(); }

void TestConfigurationCsv::smallApolloConfigurationAsWrittenByHand()
{
    Device* detector = placeDevice(0, 0, 1, "55000-600", "Optical Smoke Detector");
    detector->setZone(2);
    // The comma and the quotes force this name to be quoted in the expected file.
    detector->setName(QStringLiteral("Hall, \"north\""));
    detector->setInputGroups(groupBits({ 0, 63 }));
    placeDevice(0, 4, 3, "55100-908", "Call Point")->setZone(0);
    Device* sounder = placeDevice(1, 239, 7, "55000-001", "Sounder");
    sounder->setZone(35);
    sounder->setOutputGroups(groupBits({ 2 }));
    zoneAt(2)->setName(QStringLiteral("Plant room"));
    Groups* group = groupAt(2);
    group->setName(QStringLiteral("Sounders"));
    group->setMode(2);
    group->setCount(3);
    group->setDelay(4);

    QFile golden(QStringLiteral(PANELCONFIG_SOURCE_DIR "/tests/app/data/small_apollo.csv"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // A trailing newline leaves an empty last element in both lists, so the two sizes still match.
    const QList<QByteArray> expected = golden.readAll().split('\n');
    const QList<QByteArray> written = exportCsv().split('\n');
    // Line by line first, so a difference names its line.
    for (int i = 0; i < qMin(expected.size(), written.size()); ++i)
        QCOMPARE(QString::fromUtf8(written.at(i)), QString::fromUtf8(expected.at(i)));
    // Checked after the loop, so a missing or extra line is reported only when all shared lines
    // agree.
    QCOMPARE(written.size(), expected.size());
}

void TestConfigurationCsv::emptyConfigurationHasNoDeviceLines()
{
    const QByteArray csv = exportCsv();
    QVERIFY(csv.startsWith("Devices \nZones\n0,0,DEVICE ZONE 001,0,0,0,0,0,\n"));
    // 122 newlines: 5 section headings, plus 36 zone lines, 64 group lines, 1 panel line and 16
    // sounder profile lines.
    QCOMPARE(csv.count('\n'), 5 + 36 + 64 + 1 + 16);
    for (const char* heading : { "\nGroups\n", "\nPanel \n", "\nSounderProfiles \n" })
        QVERIFY2(csv.contains(heading), heading);
    // The last sounder profile line, numbered 16, closes the file.
    QVERIFY(csv.endsWith("16,1,2,3,1,1,3,1,2,3,1,1,3,0,1,0,1,1,3,1,2,3,1,2,3,1,2,3,0,1,0,\n"));
}

void TestConfigurationCsv::groupLists_data()
{
    QTest::addColumn<QBitArray>("inputs");
    QTest::addColumn<QBitArray>("outputs");
    QTest::addColumn<QByteArray>("ending");
    QTest::newRow("no group") << groupBits({}) << groupBits({})
                              << QByteArray(",1,Input Groups,Output Groups,\n");
    QTest::newRow("inputs 1 and 64") << groupBits({ 63, 0 }) << groupBits({})
                                     << QByteArray(",Input Groups,1,64,Output Groups,\n");
    QTest::newRow("both lists") << groupBits({ 9 }) << groupBits({ 1, 2 })
                                << QByteArray(",Input Groups,10,Output Groups,2,3,\n");
}

void TestConfigurationCsv::groupLists()
{
    QFETCH(QBitArray, inputs);
    QFETCH(QBitArray, outputs);
    QFETCH(QByteArray, ending);
    Device* device = placeDevice(0, 0, 1, "P", "D");
    device->setInputGroups(inputs);
    device->setOutputGroups(outputs);
    const QByteArray line = firstDeviceLine(exportCsv());
    QVERIFY2(line.endsWith(ending), line.constData());
}

void TestConfigurationCsv::textFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    // A field is quoted only when it holds a comma, a double quote, LF or CR, and inner quotes are
    // doubled. Semicolons and leading or trailing blanks are written as they are.
    QTest::newRow("plain") << "Boiler room" << QByteArray(",Boiler room,");
    QTest::newRow("comma") << "Hall, east" << QByteArray(",\"Hall, east\",");
    QTest::newRow("double quote") << "The \"red\" door" << QByteArray(",\"The \"\"red\"\" door\",");
    QTest::newRow("line feed") << "two\nlines" << QByteArray(",\"two\nlines\",");
    QTest::newRow("carriage return") << "a\rb" << QByteArray(",\"a\rb\",");
    QTest::newRow("semicolon and blanks stay") << " a;b " << QByteArray(", a;b ,");
    QTest::newRow("UTF-8") << QString::fromUtf8("Kühlraum Süd")
                           << QByteArray(",K\xc3\xbchlraum S\xc3\xbc"
                                         "d,");
}

void TestConfigurationCsv::textFields()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    // The same name goes on the device and on zone 0, so both the device writer and the zone
    // writer are checked for quoting.
    placeDevice(0, 0, 1, "P", "D")->setName(name);
    zoneAt(0)->setName(name);
    const QByteArray csv = exportCsv();
    QVERIFY2(csv.startsWith("Devices \n1,1,0,0,0,P,1,0,0,D" + field), csv.left(200).constData());
    QVERIFY(csv.contains("\n0,0" + field + "0,0,0,0,0,\n"));
}

void TestConfigurationCsv::accessCodesAreMasked()
{
    Panel* panel = thePanel();
    panel->setAccessLvl2(1357);
    panel->setAccessLvl3(2468);
    panel->setAccessLvl4(9753);
    const QByteArray csv = exportCsv();
    const int at = csv.indexOf("Panel \n");
    QVERIFY(at > 0);
    // Skips the 7 bytes of "Panel \n" and takes the text up to the next newline.
    const QByteArray panelLine = csv.mid(at + 7, csv.indexOf('\n', at + 7) - at - 7);
    // Each of the three access codes is written as four asterisks. The loop below confirms the
    // real digits appear nowhere in the file.
    QVERIFY2(panelLine.contains(",0,****,****,****,1,5,5,"), panelLine.constData());
    for (const char* code : { "1357", "2468", "9753" })
        QVERIFY(!csv.contains(code));
}

void TestConfigurationCsv::progressRunsOncePerPlaceToEightyFive()
{
    QVector<int> progress;
    exportCsv(&progress);
    // The callback fires 960 times, starting at 0 and ending at 85. std::is_sorted only requires
    // the values never to decrease, so repeated percents are allowed.
    QCOMPARE(progress.size(), 960);
    QCOMPARE(progress.first(), 0);
    QCOMPARE(progress.last(), 85);
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
}

QTEST_MAIN(TestConfigurationCsv)
#include "tst_configurationcsv.moc"

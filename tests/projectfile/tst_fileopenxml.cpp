// The project-file reader: round trips of full configurations, damaged files that leave the live
// configuration alone, the system-type switch, recounted memberships, logo checks and progress.
#include "core/componentcatalogue.h"
#include "core/devicetreenotifier.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/namerecord.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "projectfile/fileopenxml.h"
#include "projectfile/projectdocument.h"
#include "projectfile/projectfileformat.h"
#include "projectfile/starttagscanner.h"
#include "tests/common/messagecatcher.h"

#include <QBuffer>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "fullconfiguration.h"
#include "projectfilerunner.h"
#include "timezonefortest.h"

namespace {

// The text of the first attribute `name="..."` after `from` replaced by `value`.
QByteArray withAttribute(
    QByteArray doc, const QByteArray& name, const QByteArray& value, int from = 0)
{
    const int at = doc.indexOf(" " + name + "=\"", from);
    if (at < 0)
        return doc;
    const int start = at + name.size() + 3;
    const int end = doc.indexOf('"', start);
    return doc.replace(start, end - start, value);
}

QByteArray withoutAttribute(QByteArray doc, const QByteArray& name, int from = 0)
{
    const int at = doc.indexOf(" " + name + "=\"", from);
    if (at < 0)
        return doc;
    const int end = doc.indexOf('"', at + name.size() + 3);
    return doc.remove(at, end + 1 - at);
}

// Every attribute `name="..."` of the document given `value`.
QByteArray withEvery(const QByteArray& doc, const QByteArray& name, const QByteArray& value)
{
    QString text = QString::fromUtf8(doc);
    text.replace(QRegularExpression(" " + QString::fromLatin1(name) + "=\"[^\"]*\""),
        " " + QString::fromLatin1(name + "=\"" + value + "\""));
    return text.toUtf8();
}

// Reads a document in memory, without applying it; the error text, empty when it reads.
QString readError(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    ProjectDocument document;
    return document.read(xml) ? QString() : document.errorText();
}

// The time zone of the process for one test, put back as it was when it ends.

QByteArray pngBase64(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png.toBase64();
}

} // namespace

class tst_fileopenxml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void numbersOutOfRangeAreRefused_data();
    void numbersOutOfRangeAreRefused();
    void namesAreSentAsTheFieldsHoldThem();
    void timesOfDayInEveryZone_data();
    void timesOfDayInEveryZone();
    void fuzzSeedsAreWholeProjects();
    void fileThatCannotBeOpened();
    void toleratedContent_data();
    void toleratedContent();
    void logoChecks_data();
    void logoChecks();
    void switchesTheSystemType();
    void summerTimeGapKeepsItsDate();
    void catalogueFillsDeviceData();
    void progressRisesAndEndsAt100();
    void bitsFromString_data();
    void bitsFromString();
    void startTagScanner_data();
    void startTagScanner();

private:
    // Valid files of a full Argus and a full Apollo configuration, saved once.
    QByteArray m_argusFile;
    QByteArray m_apolloFile;
    QTemporaryDir m_dir;
    QString write(const QByteArray& bytes, const QString& name = "test.vesk");
};

void tst_fileopenxml::initTestCase()
{
    QVERIFY(m_dir.isValid());
    FullConfiguration::populate(System_Argus, 7);
    const QString path = m_dir.filePath("argus.vesk");
    QVERIFY(saveProject(path).done);
    m_argusFile = fileBytes(path);
    QVERIFY(m_argusFile.size() > 100000);
    FullConfiguration::populate(System_Apollo, 7);
    const QString apolloPath = m_dir.filePath("apollo.vesk");
    QVERIFY(saveProject(apolloPath).done);
    m_apolloFile = fileBytes(apolloPath);
    QVERIFY(m_apolloFile.contains("protocol=\"Apollo\""));
}

QString tst_fileopenxml::write(const QByteArray& bytes, const QString& name)
{
    const QString path = m_dir.filePath(name);
    if (!writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_fileopenxml::roundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("startType");
    QTest::addColumn<bool>("populated");
    QTest::addColumn<QStringList>("differences");
    QTest::newRow("Argus read under Apollo")
        << int(System_Argus) << int(System_Apollo) << true << QStringList();
    QTest::newRow("Apollo read under Argus")
        << int(System_Apollo) << int(System_Argus) << true << QStringList();
    QTest::newRow("Repeater") << int(System_Repeater) << int(System_Apollo) << true
                              << QStringList();
    // A fresh panel holds clock -1, written as 0, and an empty system name, which reads back as
    // the setter's default; its day and night times have no date and come back without one.
    QTest::newRow("fresh Apollo configuration")
        << int(System_Apollo) << int(System_Argus) << false
        << QStringList { "system name: \"\" != \"System\"", "panel getClock: -1 != 0" };
}

void tst_fileopenxml::roundTrip()
{
    QFETCH(int, type);
    QFETCH(int, startType);
    QFETCH(bool, populated);
    QFETCH(QStringList, differences);
    if (populated) {
        FullConfiguration::populate(System_t(type), 3);
    } else {
        installComponentCatalogues(ComponentCatalogue(), ComponentCatalogue());
        SystemType::setup(System_t(type));
        createConfiguration();
    }
    const auto written = ConfigurationCopy::takeLive();
    const QByteArray options = thePanel()->optionBytes();
    QVERIFY(recountMatchesCounters());
    const QString path = m_dir.filePath("roundtrip.vesk");
    QVERIFY(saveProject(path).done);

    // A fresh configuration of another system type reads it back.
    SystemType::setup(System_t(startType));
    createConfiguration();
    const ProjectFileOutcome outcome = readProject(path);
    QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
    const QStringList found = written->differencesFromLive();
    QVERIFY2(found == differences, qPrintable(found.mid(0, 20).join('\n')));
    QVERIFY(recountMatchesCounters());
    // The panel is sent what it was sent before the save: a day or night start without a date
    // travels as a time of day alone (06:00 as 00 60 00 00), not as a date in 2010.
    QCOMPARE(thePanel()->optionBytes(), options);
    if (!populated)
        QCOMPARE(thePanel()->optionBytes().mid(20, 4), QByteArray::fromHex("00600000"));
}

void tst_fileopenxml::damagedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray& f = m_argusFile;
    const int loop1 = f.indexOf("<LOOP_1>");
    const int zones = f.indexOf("<ZONES>");
    const int device1 = f.indexOf("<DEVICE_1 ");
    QTest::newRow("empty") << QByteArray() << "Premature end of document";
    QTest::newRow("not XML") << QByteArray("PK\x03\x04 not a project") << "line 1";
    QTest::newRow("another XML document")
        << QByteArray("<?xml version=\"1.0\"?><PROJECT/>") << "not a project file";
    QTest::newRow("cut in the first loop") << f.left(device1 + 400) << "Premature end";
    QTest::newRow("cut in the second loop") << f.left(loop1 + 5000) << "Premature end";
    QTest::newRow("cut inside an attribute") << f.left(f.indexOf("name=\"", zones) + 8) << "line";
    QTest::newRow("cut before the end") << f.left(f.size() - 12) << "Premature end";
    QTest::newRow("extra content") << f + "<SYSTEM_/>"
                                   << "Extra content";
    QTest::newRow("bad number") << withAttribute(f, "tone", "x1",
        loop1) << "attribute tone of the device at loop 2, address 1 is not a number";
    // A number too large for its field is named as written and called out of range, past 64
    // bits too; the device by its loop and address as the window numbers them, from 1.
    QTest::newRow("number too large") << withAttribute(f, "type", "99999999999", loop1)
                                      << "the attribute type of the device at loop 2, address 1 "
                                         "is out of range: 99999999999";
    QTest::newRow("zone past 64 bits") << withAttribute(f, "zone", "-99999999999999999999", loop1)
                                       << "the attribute zone of the device at loop 2, address 1 "
                                          "is out of range: -99999999999999999999";
    QTest::newRow("panel number past 64 bits")
        << withAttribute(f, "network_addr", "18446744073709551616")
        << "the attribute network_addr of <PANEL_> is out of range: 18446744073709551616";
    QTest::newRow("access code of ten digits") << withAttribute(f, "access_lvl_4", "1234567890")
                                               << "the attribute access_lvl_4 of <PANEL_> is out "
                                                  "of range: 1234567890";
    // A loop or an address refused is named as written and names no place: not one it would be
    // if it were in range, nor the one of the elements it is written in.
    QTest::newRow("loop past 64 bits") << withAttribute(f, "loop", "99999999999999999999",
        loop1) << "the attribute loop of a device is out of range: 99999999999999999999";
    QTest::newRow("bad panel number") << withAttribute(f, "LCD_cont", "five") << "LCD_cont";
    QTest::newRow("bad time") << withAttribute(f, "day_start", "noon") << "day_start";
    QTest::newRow("bad bit set") << withAttribute(f, "grp_in", "-1") << "grp_in";
    QTest::newRow("unknown element")
        << QByteArray(f).insert(zones + 7, "<WIDGET_1 a=\"1\"/>") << "unknown element <WIDGET_1>";
    QTest::newRow("loop out of range") << withAttribute(f, "loop", "4", loop1)
                                       << "the attribute loop of a device is out of range: 4";
    QTest::newRow("negative loop") << withAttribute(f, "loop", "-1", loop1)
                                   << "the attribute loop of a device is out of range: -1";
    QTest::newRow("address out of range") << withAttribute(
        f, "dev", "240", loop1) << "the attribute dev of the device at loop 2 is out of range: 240";
    QTest::newRow("negative address") << withAttribute(
        f, "dev", "-1", loop1) << "the attribute dev of the device at loop 2 is out of range: -1";
    // Another attribute refused beside a loop out of range names no loop either.
    QTest::newRow("bad number beside a loop out of range")
        << withAttribute(withAttribute(f, "loop", "4", loop1), "tone", "x1", loop1)
        << "the attribute tone of a device is not a number";
    // An attribute written twice: the stream reader refuses the tag, the message names the
    // device as the tag states it, and names no place by an attribute written twice. Each is
    // written after the loop and address of the fifth device of loop 2, which has a zone.
    const int device5 = f.indexOf("<DEVICE_4 ", loop1);
    const int afterAddress5 = f.indexOf("\"", f.indexOf(" dev=\"", device5) + 6) + 1;
    QTest::newRow("zone written twice") << QByteArray(f).insert(afterAddress5,
        " zone=\"3\"") << "the attribute zone of the device at loop 2, address 5 is written twice";
    QTest::newRow("address written twice") << QByteArray(f).insert(afterAddress5,
        " dev=\"7\"") << "the attribute dev of the device at loop 2 is written twice";
    QTest::newRow("loop written twice") << QByteArray(f).insert(afterAddress5, " loop=\"1\"")
                                        << "the attribute loop of a device is written twice";
    QTest::newRow("zone number written twice")
        << QByteArray(f).insert(f.indexOf(" name=\"", f.indexOf("<ZONE_3 ")), " num=\"3\"")
        << "the attribute num of <ZONE_3> is written twice";
    QTest::newRow("device without loop")
        << withoutAttribute(f, "loop", loop1) << "the device at loop 2, address 1 has no loop";
    QTest::newRow("duplicate device") << withAttribute(f, "dev", "0", device1)
                                      << "the device at loop 1, address 1 appears a second time";
    QTest::newRow("zone out of range") << withAttribute(f, "zone", "36", loop1)
                                       << "the attribute zone of the device at loop 2, address 1 "
                                          "is out of range: 36";
    QTest::newRow("control character in a name") << withAttribute(f, "name",
        "A\x01"
        "B",
        loop1) << "line";
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE SYSTEM_ [<!ENTITY a \"aaaaaaaaaaaaaaaa\">";
    for (char e = 'b'; e <= 'h'; ++e) {
        bomb += QByteArray("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 16; ++i)
            bomb += QByteArray("&") + char(e - 1) + ";";
        bomb += "\">";
    }
    bomb += "]><SYSTEM_ name=\"&h;\" protocol=\"Argus\"/>";
    QTest::newRow("entity expansion") << bomb << "expansion limit";
    QTest::newRow("control character reference")
        << withAttribute(f, "name", "A&#1;B", loop1) << "line";

    // What a saved project always holds.
    QTest::newRow("project root alone")
        << QByteArray("<?xml version=\"1.0\"?>\n<SYSTEM_ name=\"x\" protocol=\"Argus\"/>")
        << "not a whole project, it lacks 960 of the 960 loop addresses, <ZONES>, <GROUPS>, "
           "<PANEL_>, <SNDRPROFILES>";
    const int device7 = f.indexOf("<DEVICE_7 ", loop1);
    QTest::newRow("a device missing")
        << QByteArray(f).remove(device7, f.indexOf("/>", device7) + 2 - device7)
        << "lacks 1 of the 960 loop addresses";
    const int profiles = f.indexOf("<SNDRPROFILES>");
    const int profilesEnd = f.indexOf("</SNDRPROFILES>") + int(strlen("</SNDRPROFILES>"));
    QTest::newRow("no sounder profiles")
        << QByteArray(f).remove(profiles, profilesEnd - profiles) << "lacks <SNDRPROFILES>";
    QTest::newRow("unknown protocol")
        << withAttribute(f, "protocol", "Zeta") << "the protocol \"Zeta\" is not a system type";
    QTest::newRow("empty protocol")
        << withAttribute(f, "protocol", "") << "the protocol \"\" is not a system type";
    QTest::newRow("no protocol") << withoutAttribute(f, "protocol") << "has no protocol attribute";

    // Every zone, group and sounder profile once: none of the live project's is left standing.
    const auto without = [&f](const QByteArray& element) {
        const int at = f.indexOf("<" + element + " ");
        return QByteArray(f).remove(at, f.indexOf("/>", at) + 2 - at);
    };
    QTest::newRow("a zone missing") << without("ZONE_5") << "lacks <ZONE_> num 5";
    QTest::newRow("a group missing") << without("GROUP_63") << "lacks <GROUP_> num 63";
    QTest::newRow("a sounder profile missing")
        << without("SNDRPROFILE_0") << "lacks <SNDRPROFILE_> num 0";
    QTest::newRow("zone repeated") << withAttribute(f, "num", "0", f.indexOf("<ZONE_1 "))
                                   << "<ZONE_1> num 0 appears a second time";
    QTest::newRow("group repeated") << withAttribute(f, "num", "62", f.indexOf("<GROUP_63 "))
                                    << "<GROUP_63> num 62 appears a second time";
    QTest::newRow("sounder profile repeated") << withAttribute(f, "num", "2",
        f.indexOf("<SNDRPROFILE_3 ")) << "<SNDRPROFILE_3> num 2 appears a second time";
    QTest::newRow("zone 36") << withAttribute(f, "num", "36", f.indexOf("<ZONE_0 "))
                             << "<ZONE_0> names num 36; these run 0 to 35";
    QTest::newRow("sounder profile 16")
        << withAttribute(f, "num", "16", f.indexOf("<SNDRPROFILE_0 ")) << "names num 16";
    QTest::newRow("group without num")
        << withoutAttribute(f, "num", f.indexOf("<GROUP_7 ")) << "<GROUP_7> has no num attribute";

    // One attribute more than the panel's 73, the most any element has; and a tag of 200,000,
    // which the XML reader alone would take a minute over.
    const int panelLine = f.left(f.indexOf("<PANEL_ ")).count('\n') + 1;
    QTest::newRow("start tag of 74 attributes")
        << QByteArray(f).replace("<PANEL_ ", "<PANEL_ colour=\"3\" ")
        << QString("line %1: a start tag holds more than 73 attributes").arg(panelLine);
    QByteArray crowded;
    for (int i = 0; i < 200000; ++i)
        crowded += " a" + QByteArray::number(i) + "=\"1\"";
    const int device0 = f.indexOf("<DEVICE_0 ") + int(strlen("<DEVICE_0"));
    QTest::newRow("start tag of 200,000 attributes") << QByteArray(f).insert(device0,
        crowded) << QString("line %1: a start tag holds").arg(f.left(device0).count('\n') + 1);
    QTest::newRow("time beyond any date") << withAttribute(f, "day_start", "9223372036854775807")
                                          << "day_start of <PANEL_> is not a time a date can hold";
    QTest::newRow("time long before any date")
        << withAttribute(f, "night_start", "-9223372036854775807") << "night_start";

    // Panel options the panel record cannot hold as they stand: refused, not cut to their width,
    // dropped for the default, or bounded.
    const struct {
        const char* attribute;
        const char* value;
    } outOfRange[] = {
        { "network_addr", "300" },
        { "network_addr", "-1" },
        { "network_onlin", "65536" },
        { "network_opt", "128" },
        { "access_lvl_2", "12345" },
        { "access_lvl_3", "99999" },
        { "access_lvl_4", "10000" },
        { "num_relay", "3" },
        { "num_loops", "5" },
        { "LCD_bright", "3" },
        { "LCD_cont", "0" },
        { "buzz_vol", "6" },
        { "dl_start_int", "5" },
        { "dl_end_day", "7" },
        { "dl_start_mon", "12" },
        { "dl_auto_adj", "2" },
        { "dependency_mode", "5" },
        { "dependency_TYPEA_conf_time", "19" },
        { "dependency_TYPEB_inhibit_time", "8" },
        { "dependency_TYPEB_conf_time", "21" },
        { "dependency_invest_delay", "20" },
        { "apollo_tone", "16" },
        { "apollo_vol", "0" },
    };
    for (const auto& row : outOfRange) {
        QTest::addRow("%s %s", row.attribute, row.value)
            << withAttribute(f, row.attribute, row.value)
            << QString("the attribute %1 of <PANEL_> is out of range: %2")
                   .arg(row.attribute, row.value);
    }

    // The other records' numbers likewise (every bound: numbersOutOfRangeAreRefused), here
    // through the whole opening, which must leave the live project as it was.
    QTest::newRow("device type -1") << withAttribute(f, "type", "-1",
        loop1) << "the attribute type of the device at loop 2, address 1 is out of range: -1";
    QTest::newRow("device volume 4 on Argus") << withAttribute(f, "volume", "4",
        loop1) << "the attribute volume of the device at loop 2, address 1 is out of range: 4";
    QTest::newRow("group mode 99") << withAttribute(f, "mode", "99", f.indexOf("<GROUP_2 "))
                                   << "the attribute mode of <GROUP_2> is out of range: 99";
    QTest::newRow("profile tone 40")
        << withAttribute(f, "alarm_tone", "40", f.indexOf("<SNDRPROFILE_4 "))
        << "the attribute alarm_tone of <SNDRPROFILE_4> is out of range: 40";
    QTest::newRow("access code +123") << withAttribute(f, "access_lvl_3", "+123")
                                      << "access_lvl_3 of <PANEL_> is not a number: \"+123\"";
    QTest::newRow("access code -1")
        << withAttribute(f, "access_lvl_3", "-1") << "access_lvl_3 of <PANEL_> is not a number";
    QTest::newRow("access code with a blank")
        << withAttribute(f, "access_lvl_2", " 123") << "access_lvl_2 of <PANEL_> is not a number";
    const int logo = f.indexOf("<CUSTOM_LOGO_");
    QTest::newRow("logo repeated")
        << QByteArray(f).insert(f.indexOf("/>", logo) + 2, "<CUSTOM_LOGO_ default_logo=\"1\"/>")
        << "<CUSTOM_LOGO_> appears a second time";
}

// Each number of a device, zone, group or sounder profile record that a setter bounds, one past
// each end of its range, and for the ranges that depend on the system type, the range of the
// file's own protocol (both files are read while the project open is an Apollo one).
void tst_fileopenxml::numbersOutOfRangeAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    struct Range {
        const char* attribute;
        int low;
        int high;
    };
    const auto add
        = [](const char* file, const QByteArray& f, const char* element, const Range& range) {
              const int at = f.indexOf(QByteArray("<") + element + " ");
              for (const int value : { range.low - 1, range.high + 1 }) {
                  const QByteArray text = QByteArray::number(value);
                  QTest::addRow("%s %s %s %d", file, element, range.attribute, value)
                      << withAttribute(f, range.attribute, text, at)
                      << QString("the attribute %1 of <%2> is out of range: %3")
                             .arg(range.attribute, element, text);
              }
          };
    const struct {
        const char* name;
        const QByteArray& file;
        bool apollo;
    } files[] = { { "Argus", m_argusFile, false }, { "Apollo", m_apolloFile, true } };
    for (const auto& file : files) {
        const QByteArray& f = file.file;
        // The first device of the second loop, which the full configuration has fitted.
        // Named as the window numbers it, from 1.
        const char* device = "the device at loop 2, address 1";
        const QByteArray fromLoop1 = f.mid(f.indexOf("<LOOP_1>"));
        const QByteArray head = f.left(f.indexOf("<LOOP_1>"));
        const auto addDevice = [&](const Range& range) {
            const QByteArray text = QByteArray::number(range.low - 1);
            const QByteArray above = QByteArray::number(range.high + 1);
            for (const QByteArray& value : { text, above }) {
                QTest::addRow("%s device %s %s", file.name, range.attribute, value.constData())
                    << head + withAttribute(fromLoop1, range.attribute, value)
                    << QString("the attribute %1 of %2 is out of range: %3")
                           .arg(range.attribute, device, QString::fromLatin1(value));
            }
        };
        const int sensitivity = file.apollo ? 5 : 3;
        for (const Range& range : { Range { "type", 0, 254 }, Range { "sub", 0, 63 },
                 Range { "day", 0, sensitivity }, Range { "night", 0, sensitivity },
                 Range { "mode", 0, 2 }, Range { "base", 0, 2 }, Range { "sndr_base", 0, 2 },
                 file.apollo ? Range { "volume", 1, 7 } : Range { "volume", 0, 3 },
                 Range { "beacon", 0, 1 }, Range { "tone", 0, 31 }, Range { "evac", 0, 2 },
                 Range { "alert", 0, 2 }, Range { "class", 0, 2 }, Range { "fault", 0, 2 },
                 Range { "alarm", 0, 2 }, Range { "delays", 0, 2 }, Range { "muster", 0, 2 },
                 Range { "stage", 0, 2 }, Range { "group", 0, 2 }, Range { "zonal", 0, 2 },
                 Range { "profile", 0, 15 } })
            addDevice(range);
        // A category is stored when above 0 and stays 0 (none) otherwise; a tone outside 1..31
        // is stored as 0, so 0 is held as written and -1 is the first tone below the range.
        QTest::addRow("%s device cat -1", file.name)
            << head + withAttribute(fromLoop1, "cat", "-1")
            << "the attribute cat of the device at loop 2, address 1 is out of range: -1";
        QTest::addRow("%s device option bit 30", file.name)
            << head + withAttribute(fromLoop1, "others", "1073741824")
            << "the attribute others of the device at loop 2, address 1 is out of range: "
               "1073741824";
        // A bit set is written unsigned: 2 to the power 63 is named as written, not wrapped.
        QTest::addRow("%s device option bit 63", file.name)
            << head + withAttribute(fromLoop1, "others", "9223372036854775808")
            << "the attribute others of the device at loop 2, address 1 is out of range: "
               "9223372036854775808";
        // Past 64 bits it is named as written too.
        QTest::addRow("%s device input groups past 64 bits", file.name)
            << head + withAttribute(fromLoop1, "grp_in", "18446744073709551616")
            << "the attribute grp_in of the device at loop 2, address 1 is out of range: "
               "18446744073709551616";

        add(file.name, f, "ZONE_3", { "devProp", 0, 999 });
        add(file.name, f, "ZONE_3", { "dependency", 0, 3 });
        for (const Range& range : { Range { "inpDevPop", 0, 1000 }, Range { "outpDevPop", 0, 1000 },
                 Range { "mode", 0, 4 }, Range { "profile", 0, 15 }, Range { "count", 1, 15 },
                 Range { "delay", 0, 240 } })
            add(file.name, f, "GROUP_3", range);
        for (const char* output :
            { "evac", "alert", "CC", "dly", "muster", "stg1", "group", "znl", "alarm", "fault" }) {
            const QByteArray tone = QByteArray(output) + "_tone";
            const QByteArray volume = QByteArray(output) + "_vol";
            add(file.name, f, "SNDRPROFILE_3", { tone.constData(), 0, 31 });
            add(file.name, f, "SNDRPROFILE_3", { volume.constData(), 0, file.apollo ? 7 : 3 });
        }
    }
}

void tst_fileopenxml::numbersOutOfRangeAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // The project open is of the other protocol, whose ranges would take some of these.
    SystemType::setup(bytes.contains("protocol=\"Apollo\"") ? System_Argus : System_Apollo);
    const QString error = readError(bytes);
    QVERIFY2(error.contains(message), qPrintable(error));
}

void tst_fileopenxml::damagedFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    // The live configuration is a different one, of another system type.
    FullConfiguration::populate(System_Apollo, 11);
    const auto before = ConfigurationCopy::takeLive();
    QSignalSpy treeChanged(DeviceTreeNotifier::instance(), &DeviceTreeNotifier::deviceTreeChanged);
    const QString path = write(bytes);

    const ProjectFileOutcome outcome = readProject(path);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.failures.size(), 1);
    const QString text = outcome.failures.first();
    QVERIFY2(text.contains(path), qPrintable(text));
    QVERIFY2(text.contains(message), qPrintable(text));
    QVERIFY(!outcome.progress.contains(100));
    const QStringList differences = before->differencesFromLive();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join('\n')));
    QCOMPARE(SystemType::get(), System_Apollo);
    QCOMPARE(treeChanged.size(), 0);
}

// Names and texts with every kind of character a file can hold: opened and kept as stored, and
// sent to the panel by the rule of the fields that edit them (tabs and line breaks as blanks,
// other characters outside printable Latin-1 dropped), with no control byte and no 0 inside.
void tst_fileopenxml::namesAreSentAsTheFieldsHoldThem()
{
    const QByteArray written = "A&#9;B&#10;C&#13;D&#x7F;E&#x85;F&#x9F;G&#xA0;H&#xE9;I&#x20AC;J"
                               "&#x2028;K&#x1F600;L&#xFFFD;M";
    QString stored = QStringLiteral("A\tB\nC\rD");
    stored += QChar(0x7F) + QStringLiteral("E") + QChar(0x85) + QStringLiteral("F") + QChar(0x9F)
        + QStringLiteral("G") + QChar(0xA0) + QStringLiteral("H") + QChar(0xE9)
        + QStringLiteral("I") + QChar(0x20AC) + QStringLiteral("J") + QChar(0x2028)
        + QStringLiteral("K") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("L")
        + QChar(0xFFFD) + QStringLiteral("M");
    const QByteArray sent = QByteArray("A B C DE FG\xa0H\xe9IJ KLM") + '\0' + QByteArray(11, ' ');
    QCOMPARE(sent.size(), NameRecordSize);
    QCOMPARE(nameRecord(stored), sent);

    QByteArray f = m_argusFile;
    const int loop1 = f.indexOf("<LOOP_1>");
    f = withAttribute(f, "name", written, loop1);
    f = withAttribute(f, "name", written, f.indexOf("<ZONE_2 "));
    f = withAttribute(f, "name", written, f.indexOf("<GROUP_2 "));
    f = withAttribute(f, "name", written, f.indexOf("<PANEL_ "));
    f = withAttribute(f, "pnlname3", written, f.indexOf("<PANEL_ "));
    f = withAttribute(f, "company", written);
    FullConfiguration::populate(System_Apollo, 5);
    const ProjectFileOutcome outcome = readProject(write(f, "names.vesk"));
    QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));

    const Panel* panel = thePanel();
    QCOMPARE(deviceAt(1, 0)->getName(), stored);
    QCOMPARE(zoneAt(2)->getName(), stored);
    QCOMPARE(groupAt(2)->getName(), stored);
    QCOMPARE(panel->getPanelName(0), stored);
    QCOMPARE(panel->getPanelName(2), stored);
    QCOMPARE(panel->getCompany(), stored);
    const QByteArray records[]
        = { deviceAt(1, 0)->nameBytes(), zoneAt(2)->nameBytes(), groupAt(2)->nameBytes(),
              panel->nodeNameBytes(0), panel->nodeNameBytes(2), panel->companyBytes() };
    for (const QByteArray& record : records)
        QCOMPARE(record.toHex(' '), sent.toHex(' '));
    // What an edit leaves in the field sends the same bytes.
    QCOMPARE(nameRecord(panelText(stored)), sent);
}

// Every half hour of the day, as a time without a date, comes back as itself in every zone: the
// writer and the reader agree. In London and Lisbon 1970 began an hour ahead of standard time,
// where a count of seconds once written for 00:00-00:59 read back an hour later.
void tst_fileopenxml::timesOfDayInEveryZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    for (const char* zone : { "Europe/London", "Europe/Lisbon", "America/New_York", "Asia/Kolkata",
             "Pacific/Kiritimati", "UTC" })
        QTest::newRow(zone) << QByteArray(zone);
}

void tst_fileopenxml::timesOfDayInEveryZone()
{
    QFETCH(QByteArray, zone);
    const TimeZoneForTest inZone(zone);
    for (int half = 0; half < 48; ++half) {
        const QTime time(half / 2, half % 2 * 30);
        const qint64 seconds = ProjectFileFormat::timeToSeconds(QDateTime(QDate(), time));
        const QDateTime read = ProjectFileFormat::timeFromSeconds(seconds);
        QVERIFY2(!read.date().isValid() && read.time() == time,
            qPrintable(time.toString() + " came back as " + read.date().toString(Qt::ISODate) + " "
                + read.time().toString()));
    }
    // A panel's night start of 00:00 and day start of 00:30, read from it, saved and reopened,
    // are sent back as they came.
    FullConfiguration::populate(System_Argus, 3);
    thePanel()->setNightStart(QDateTime(QDate(), QTime(0, 0)));
    thePanel()->setDayStart(QDateTime(QDate(), QTime(0, 30)));
    const QByteArray options = thePanel()->optionBytes();
    const QString path = m_dir.filePath("times.vesk");
    QVERIFY(saveProject(path).done);
    createConfiguration();
    const ProjectFileOutcome outcome = readProject(path);
    QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
    // QDateTime finds any two times without a date equal: the date and the time compared apart.
    QVERIFY(!thePanel()->getNightStart().date().isValid());
    QCOMPARE(thePanel()->getNightStart().time(), QTime(0, 0));
    QVERIFY(!thePanel()->getDayStart().date().isValid());
    QCOMPARE(thePanel()->getDayStart().time(), QTime(0, 30));
    QCOMPARE(thePanel()->optionBytes().toHex(' '), options.toHex(' '));
    // A file of an earlier build reads as it did: there, 00:30 was written in London as 1,800 s,
    // which cannot be told from 01:30.
    if (zone == "Europe/London")
        QCOMPARE(ProjectFileFormat::timeFromSeconds(1800).time(), QTime(1, 30));
}

// The fuzzer's seeds are whole projects of each system type that read and open, so that its runs
// reach the code that puts a document into the configuration. To remake them:
// PANELCONFIG_WRITE_FUZZ_SEEDS=tests/fuzz/corpus/projectfile projectfile_tst_fileopenxml
// fuzzSeedsAreWholeProjects
void tst_fileopenxml::fuzzSeedsAreWholeProjects()
{
    const QString seeds = QStringLiteral(PANELCONFIG_SOURCE_DIR "/tests/fuzz/corpus/projectfile");
    const QString remake = qEnvironmentVariable("PANELCONFIG_WRITE_FUZZ_SEEDS");
    if (!remake.isEmpty()) {
        // A few devices of the fuzzer's own catalogue (types 1 and 38 on Argus, the combined
        // codes of type 160 and 64 on Apollo) on fresh configurations, and a full Apollo one.
        for (System_t type : { System_Argus, System_Apollo, System_Repeater }) {
            installComponentCatalogues(ComponentCatalogue(), ComponentCatalogue());
            SystemType::setup(type);
            createConfiguration();
            if (type != System_Repeater) {
                const int codes[2]
                    = { type == System_Argus ? 1 : 160, type == System_Argus ? 38 : 64 };
                for (int address = 0; address < 6; ++address) {
                    Device* d = deviceAt(unsigned(address % 4), unsigned(address));
                    d->setTypeCode(codes[address % 2], address % 2 + 2, address % 2, 2);
                    d->setZone(address);
                    d->setName(QStringLiteral("Seed %1").arg(address));
                }
            }
            thePanel()->setCompany(QStringLiteral("Seed & Co"));
            const QString name = ProjectFileFormat::protocolText(type).toLower();
            QVERIFY(saveProject(remake + "/" + name + ".vesk").done);
        }
        FullConfiguration::populate(System_Apollo, 2);
        QVERIFY(saveProject(remake + "/apollo_full.vesk").done);
    }

    QStringList protocols;
    QDirIterator files(seeds, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        const QByteArray bytes = fileBytes(path);
        for (const char* protocol : { "Argus", "Apollo", "Repeater" }) {
            if (bytes.contains(QByteArray("protocol=\"") + protocol + "\""))
                protocols << protocol;
        }
        FullConfiguration::populate(System_Argus, 1);
        const ProjectFileOutcome outcome = readProject(path);
        QVERIFY2(outcome.done, qPrintable(path + ": " + outcome.failures.join('\n')));
    }
    protocols.removeDuplicates();
    protocols.sort();
    QCOMPARE(protocols, QStringList({ "Apollo", "Argus", "Repeater" }));
}

void tst_fileopenxml::fileThatCannotBeOpened()
{
    FullConfiguration::populate(System_Apollo, 5);
    const auto before = ConfigurationCopy::takeLive();
    // A FIFO would keep the reader waiting for a writer for good: only regular files are read.
    // The path and the system's reason stand on the line under the message.
    const QString fifo = m_dir.filePath("fifo.vesk");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QList<QPair<QString, QString>> cases { { m_dir.filePath("missing.vesk"),
                                                     "No such file or directory" },
        { m_dir.path(), "not a regular file" }, { QString(), "no file name" },
        { fifo, "not a regular file" }, { QString("/dev/zero"), "not a regular file" } };
    for (const auto& [path, reason] : cases) {
        const ProjectFileOutcome outcome = readProject(path);
        QVERIFY2(outcome.finished, qPrintable(path));
        QCOMPARE(outcome.failures, QStringList { "Couldnt open file\n" + path + ": " + reason });
        QVERIFY(outcome.progress.isEmpty());
    }
    // A file far larger than any project (sparse, so the test stays small) is not read at all.
    QFile huge(m_dir.filePath("huge.vesk"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(ProjectFileFormat::MaxFileSize + 1));
    huge.close();
    const ProjectFileOutcome tooLarge = readProject(huge.fileName());
    QCOMPARE(tooLarge.failures.size(), 1);
    QVERIFY2(
        tooLarge.failures.first().contains(huge.fileName()), qPrintable(tooLarge.failures.first()));
    QVERIFY(tooLarge.progress.isEmpty());
    QVERIFY(!tooLarge.done);
    QVERIFY(before->differencesFromLive().isEmpty());
}

void tst_fileopenxml::toleratedContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("check");

    const QByteArray& f = m_argusFile;
    const int loop1 = f.indexOf("<LOOP_1>");
    const int device5 = f.indexOf("<DEVICE_5 ", loop1);
    QTest::newRow("device without a name") << withoutAttribute(f, "name", device5) << 0;
    QTest::newRow("counts in the file are wrong")
        << withEvery(withEvery(f, "inpDevPop", "999"), "devProp", "998") << 1;
    QTest::newRow("Argus ranges while an Apollo project is open")
        << withAttribute(f, "volume", "0", loop1) << 6;
    QTest::newRow("unknown attribute")
        << QByteArray(f).replace("<ZONE_1 ", "<ZONE_1 colour=\"3\" ") << 3;
    const QByteArray zone5Unnamed = withoutAttribute(f, "name", f.indexOf("<ZONE_5 "));
    QTest::newRow("zone and group without a name")
        << withoutAttribute(zone5Unnamed, "name", zone5Unnamed.indexOf("<GROUP_5 ")) << 4;
    QTest::newRow("panel options at the ends of their ranges") << withAttribute(
        withAttribute(withAttribute(f, "network_addr", "255"), "access_lvl_2", "0"), "LCD_cont",
        "10") << 5;
}

void tst_fileopenxml::toleratedContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, check);

    FullConfiguration::populate(System_Apollo, 11);
    const ProjectFileOutcome outcome = readProject(write(bytes));
    QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
    QVERIFY(recountMatchesCounters());
    switch (check) {
    case 0:
        QCOMPARE(deviceAt(1, 5)->getName(), QString("LOOP 2 DEVICE 6"));
        break;
    case 1:
        QVERIFY(zoneAt(0)->getDevProp() < 100);
        QVERIFY(groupAt(0)->getInpDevPop() < 900);
        break;
    case 3:
        QCOMPARE(thePanel()->getType(), 18);
        QCOMPARE(zoneAt(1)->getName(), QString("Zone 2 'west'"));
        break;
    case 6:
        QCOMPARE(deviceAt(1, 0)->getVolume(), 0); // below the Apollo range
        break;
    case 5:
        QCOMPARE(thePanel()->network_addr, quint8(255));
        QCOMPARE(thePanel()->getAccessLvl2(), 0);
        QCOMPARE(thePanel()->getLcdCont(), 10);
        break;
    default:
        QCOMPARE(zoneAt(5)->getName(), QString("DEVICE ZONE 006"));
        QCOMPARE(groupAt(5)->getName(), QString("GROUP 6"));
        QCOMPARE(zoneAt(4)->getName(), QString("Zone 5 'west'"));
        break;
    }
}

void tst_fileopenxml::logoChecks_data()
{
    QTest::addColumn<QByteArray>("logoText");
    QTest::addColumn<int>("expectedWidth"); // 0: the default logo, -1: no picture
    QTest::addColumn<QString>("warning");

    QTest::newRow("logo 128 x 32") << pngBase64(QSize(128, 32)) << 128 << "";
    QTest::newRow("no picture") << QByteArray() << -1 << "";
    QTest::newRow("picture too large") << pngBase64(QSize(4000, 8)) << 0 << "too large";
    QTest::newRow("text too long")
        << QByteArray(ProjectFileFormat::MaxLogoTextLength + 4, 'A') << 0 << "too large";
    QTest::newRow("not a picture")
        << QByteArray("bm90IGEgcGljdHVyZQ==") << 0 << "cannot be decoded";
}

void tst_fileopenxml::logoChecks()
{
    QFETCH(QByteArray, logoText);
    QFETCH(int, expectedWidth);
    QFETCH(QString, warning);
    // The compiled-in default logo: a blank one would make the comparisons below say nothing.
    const QImage defaultLogo(":/IMAGES/VESK_PANEL_LOGO");
    QVERIFY(!defaultLogo.isNull());

    createConfiguration();
    const QByteArray bytes = withAttribute(m_argusFile, "custom_image", logoText);
    MessageCatcher messages;
    const ProjectFileOutcome outcome = readProject(write(bytes));
    QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
    const QImage logo = thePanel()->getLogo();
    if (expectedWidth > 0)
        QCOMPARE(logo.width(), expectedWidth);
    else if (expectedWidth < 0)
        QVERIFY(logo.isNull());
    else
        QCOMPARE(logo, defaultLogo);
    if (!warning.isEmpty())
        QVERIFY(messages.contains(warning));

    // A file without the logo element: the default logo, and the default-logo flag off.
    thePanel()->default_logo = 1;
    const int start = m_argusFile.indexOf("<CUSTOM_LOGO_");
    const int end = m_argusFile.indexOf("/>", start) + 2;
    QVERIFY(readProject(write(QByteArray(m_argusFile).remove(start, end - start))).done);
    QCOMPARE(thePanel()->getLogo(), defaultLogo);
    QCOMPARE(int(thePanel()->default_logo), 0);
}

void tst_fileopenxml::switchesTheSystemType()
{
    SystemType::setup(System_Apollo);
    createConfiguration();
    QSignalSpy treeChanged(DeviceTreeNotifier::instance(), &DeviceTreeNotifier::deviceTreeChanged);
    QSignalSpy panelWidgets(thePanel(), &Panel::update_panel_widgets);
    QSignalSpy profileWidgets(sounderProfileAt(15), &SounderProfile::update_profile_widgets);
    QVERIFY(readProject(write(m_argusFile)).done);
    QCOMPARE(SystemType::get(), System_Argus);
    QCOMPARE(currentComponentCatalogue(), argusComponentCatalogue());
    QCOMPARE(treeChanged.size(), 1);
    QCOMPARE(panelWidgets.size(), 1);
    QCOMPARE(profileWidgets.size(), 1);

    // Read again under Argus: nothing to switch, yet the palette is told again, as after every
    // file read (one a Repeater emptied would otherwise stay empty).
    QVERIFY(readProject(write(m_argusFile)).done);
    QCOMPARE(SystemType::get(), System_Argus);
    QCOMPARE(treeChanged.size(), 2);
}

void tst_fileopenxml::summerTimeGapKeepsItsDate()
{
    // A fresh configuration of its own: the one an earlier case leaves may belong to the other
    // system, whose device values this system's reader refuses.
    SystemType::setup(System_Argus);
    createConfiguration();
    // Central European time: on 2024-03-31 the clocks go from 02:00 straight to 03:00.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    const QDateTime gap(QDate(2024, 3, 31), QTime(2, 30), Qt::LocalTime);
    const QDateTime before(QDate(2024, 3, 30), QTime(2, 30), Qt::LocalTime);
    thePanel()->setDayStart(gap);
    thePanel()->setNightStart(before);
    const QString path = m_dir.filePath("summer.vesk");
    const bool saved = saveProject(path).done;
    createConfiguration();
    const ProjectFileOutcome outcome = readProject(path);
    const QDateTime dayStart = thePanel()->getDayStart();
    const QDateTime nightStart = thePanel()->getNightStart();
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();

    QVERIFY(saved);
    QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
    QCOMPARE(dayStart.date(), QDate(2024, 3, 31));
    QCOMPARE(dayStart.time(), QTime(3, 30)); // where the clocks moved on to
    QCOMPARE(nightStart.date(), QDate(2024, 3, 30));
    QCOMPARE(nightStart.time(), QTime(2, 30));
}

void tst_fileopenxml::catalogueFillsDeviceData()
{
    FullConfiguration::populate(System_Argus, 5);
    Device* d = deviceAt(0, 10);
    d->setTypeCode(1, 2, 3, 0);
    d->setPart("OLD-PART");
    d->setBase(1);
    deviceAt(0, 11)->setTypeCode(1, 2, 3, 0);
    deviceAt(0, 11)->setBase(0);
    deviceAt(0, 12)->setTypeCode(200, 0, 0, 0);
    const QString path = m_dir.filePath("catalogue.vesk");
    QVERIFY(saveProject(path).done);

    // The catalogue now knows the device; reading takes part, description, category and picture
    // from it, and draws the base mark under the picture of the device with a base.
    const QByteArray png = QByteArray::fromBase64(pngBase64(QSize(64, 32)));
    const QVector<QVariant> row { 7, "CAT-PART", "Catalogue description", png, 1, 2, 3, "Detector",
        11, 0, 0, 0, 7 };
    const QVector<QVariant> twoAddresses { 8, "TWIN", "Two-address module", QByteArray(), 201, 0, 0,
        "Module", 3, 1, 9, 0, 8 };
    installComponentCatalogues(ComponentCatalogue({ row, twoAddresses }), ComponentCatalogue());
    SystemType::setup(System_Argus);
    createConfiguration();
    // The live address holds a two-address module, linked to the record of its second address;
    // the file's device there is one the catalogue does not know, so nothing of the module stays.
    deviceAt(0, 12)->setTypeCode(201, 0, 0, 0);
    QCOMPARE(deviceAt(0, 12)->getLinkedCatalogueId(), 9);
    QVERIFY(readProject(path).done);
    QCOMPARE(deviceAt(0, 12)->getType(), 200);
    QCOMPARE(deviceAt(0, 12)->getExtraAddressCount(), 0);
    QCOMPARE(deviceAt(0, 12)->getLinkedCatalogueId(), 0);
    QCOMPARE(SystemType::get(), System_Argus);
    for (int address : { 10, 11 }) {
        const Device* read = deviceAt(0, unsigned(address));
        QCOMPARE(read->getPart(), QString("CAT-PART"));
        QCOMPARE(read->getDescription(), QString("Catalogue description"));
        QCOMPARE(read->getCategory(), 11);
    }
    QCOMPARE(deviceAt(0, 11)->getPixmap().size(), QSize(32, 16));
    QCOMPARE(deviceAt(0, 10)->getPixmap().size(), QSize(32 + 9, 16 + 7));
    installComponentCatalogues(ComponentCatalogue(), ComponentCatalogue());
}

void tst_fileopenxml::progressRisesAndEndsAt100()
{
    createConfiguration();
    const QString path = write(m_argusFile);
    const ProjectFileOutcome outcome = readProject(path);
    QVERIFY(outcome.done);
    QCOMPARE(outcome.progress.size(), 1 + 960 + 1);
    QCOMPARE(outcome.progress.first(), 0);
    QCOMPARE(outcome.progressNames.first(), QString());
    QCOMPARE(outcome.progress.at(960), 85);
    QCOMPARE(outcome.progress.last(), 100);
    QCOMPARE(outcome.progressNames.last(), path);
    for (int i = 1; i < outcome.progress.size() - 1; ++i) {
        QVERIFY(outcome.progress.at(i) >= outcome.progress.at(i - 1));
        QVERIFY(outcome.progress.at(i) <= 99);
    }

    // More device elements than a configuration holds still stay below 100 until the end:
    // a file of 1200 devices without LOOP_ elements, each address once.
    QByteArray many = "<?xml version=\"1.0\"?>\n<SYSTEM_ protocol=\"Argus\">\n";
    for (int i = 0; i < 960; ++i)
        many += QStringLiteral("<DEVICE_%1 loop=\"%2\" dev=\"%3\" type=\"0\"/>\n")
                    .arg(i)
                    .arg(i / 240)
                    .arg(i % 240)
                    .toLatin1();
    for (int i = 0; i < 240; ++i)
        many += "<DEVICE_X loop=\"0\" dev=\"0\" type=\"0\"/>\n";
    many += "</SYSTEM_>\n";
    const ProjectFileOutcome duplicate = readProject(write(many));
    QVERIFY(!duplicate.done); // the 961st device names an address again
    QVERIFY(!duplicate.progress.contains(100));
}

void tst_fileopenxml::bitsFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("bits");

    QTest::newRow("groups 0 and 63") << "9223372036854775809" << 64 << QList<int> { 0, 63 };
    QTest::newRow("all 64") << "18446744073709551615" << 64 << [] {
        QList<int> all;
        for (int i = 0; i < 64; ++i)
            all << i;
        return all;
    }();
    QTest::newRow("bits above 30 dropped") << "3221225473" << 30 << QList<int> { 0 };
    QTest::newRow("not a number") << "12ab" << 64 << QList<int> {};
    QTest::newRow("negative") << "-1" << 64 << QList<int> {};
    QTest::newRow("empty") << "" << 30 << QList<int> {};
}

void tst_fileopenxml::bitsFromString()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QList<int>, bits);
    const QBitArray set = fileopenxml::bitsFromString(text, size);
    QCOMPARE(set.size(), size);
    QList<int> found;
    for (int i = 0; i < set.size(); ++i) {
        if (set.testBit(i))
            found << i;
    }
    QCOMPARE(found, bits);
    if (!bits.isEmpty() && size == 64)
        QCOMPARE(QString::number(ProjectFileFormat::bitsToNumber(set)), text);
}

// Only "=" in start tags, outside quotes, counts; with a limit of 2 the third one is found.
void tst_fileopenxml::startTagScanner_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");

    QTest::newRow("two attributes") << QByteArray("<a x=\"1\" y='2'/>") << 0;
    QTest::newRow("three attributes") << QByteArray("<a x=\"1\" y='2' z=\"3\"/>") << 1;
    QTest::newRow("on the third line")
        << QByteArray("<r>\n<a x='1'/>\n<b x='1' y='2' z='3'/></r>") << 3;
    QTest::newRow("equals signs in values") << QByteArray("<a x=\"a=b=c\" y='=\"='/>") << 0;
    QTest::newRow("quoted > inside the tag") << QByteArray("<a x=\">\" y='1' z='2'/>") << 1;
    QTest::newRow("end tags and text") << QByteArray("<r x='1' y='2'>a=b=c</r>") << 0;
    QTest::newRow("comment") << QByteArray("<!-- <a x='1' y='2' z='3'/> -->\n<b/>") << 0;
    QTest::newRow("comment, then a tag")
        << QByteArray("<!-- a > b -->\n<b x='1' y='2' z='3'/>") << 2;
    QTest::newRow("CDATA") << QByteArray("<r><![CDATA[<a x='1' y='2' z='3'>]]></r>") << 0;
    QTest::newRow("processing instruction") << QByteArray("<?pi a=1 b=2 c=3?><r/>") << 0;
    QTest::newRow("declaration with a quoted >")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"x>y\">]>\n<r a='1' b='2' c='3'/>") << 2;
    // Across the reads of 64 KiB: the tag opens before the boundary and ends after it.
    QTest::newRow("across a read") << QByteArray(65536 - 6, ' ') + "<a x='1' y='2' z='3'/>" << 1;
}

void tst_fileopenxml::startTagScanner()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(StartTagScanner::firstOverfullTag(buffer, 2), line);
    QCOMPARE(buffer.pos(), qint64(0)); // ready for the XML reader
}

QTEST_MAIN(tst_fileopenxml)
#include "tst_fileopenxml.moc"

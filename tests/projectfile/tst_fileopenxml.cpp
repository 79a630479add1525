// The project-file reader: round trips of full configurations, damaged files that leave the live
// configuration alone, the system-type switch, recounted memberships, logo checks and progress.
#include "core/componentcatalogue.h"
#include "core/devicetreenotifier.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "projectfile/fileopenxml.h"
#include "projectfile/projectfileformat.h"
#include "tests/common/messagecatcher.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <ctime>

#include "fullconfiguration.h"
#include "projectfilerunner.h"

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

private:
    // A valid file of a full Argus configuration, saved once.
    QByteArray m_argusFile;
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
    QTest::newRow("bad number") << withAttribute(f, "tone", "x1", loop1)
                                << "attribute tone of <DEVICE_0> is not a number";
    QTest::newRow("number too large")
        << withAttribute(f, "type", "99999999999", loop1) << "attribute type";
    QTest::newRow("bad panel number") << withAttribute(f, "LCD_cont", "five") << "LCD_cont";
    QTest::newRow("bad time") << withAttribute(f, "day_start", "noon") << "day_start";
    QTest::newRow("bad bit set") << withAttribute(f, "grp_in", "-1") << "grp_in";
    QTest::newRow("unknown element")
        << QByteArray(f).insert(zones + 7, "<WIDGET_1 a=\"1\"/>") << "unknown element <WIDGET_1>";
    QTest::newRow("loop out of range") << withAttribute(f, "loop", "4", loop1) << "loop 4";
    QTest::newRow("address out of range") << withAttribute(f, "dev", "240", loop1) << "address 240";
    QTest::newRow("negative address") << withAttribute(f, "dev", "-1", loop1) << "address -1";
    QTest::newRow("device without loop") << withoutAttribute(f, "loop", loop1) << "no loop";
    QTest::newRow("duplicate device")
        << withAttribute(f, "dev", "0", device1) << "loop 0, address 0 appears a second time";
    QTest::newRow("zone out of range") << withAttribute(f, "zone", "36", loop1) << "zone 36";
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
    QTest::newRow("time beyond any date") << withAttribute(f, "day_start", "9223372036854775807")
                                          << "day_start of <PANEL_> is not a time a date can hold";
    QTest::newRow("time long before any date")
        << withAttribute(f, "night_start", "-9223372036854775807") << "night_start";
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

void tst_fileopenxml::fileThatCannotBeOpened()
{
    FullConfiguration::populate(System_Apollo, 5);
    const auto before = ConfigurationCopy::takeLive();
    for (const QString& path : { m_dir.filePath("missing.vesk"), m_dir.path(), QString() }) {
        const ProjectFileOutcome outcome = readProject(path);
        QCOMPARE(outcome.failures, QStringList { "Couldnt open file" });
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
    QTest::newRow("counts in the file are wrong") << QByteArray(f)
                                                         .replace(" inpDevPop=\"", " inpDevPop=\"9")
                                                         .replace(" devProp=\"", " devProp=\"5")
                                                  << 1;
    QTest::newRow("zone 36 and profile 16 change nothing") << withAttribute(
        withAttribute(f, "num", "36", f.indexOf("<ZONE_0 ")), "num", "16",
        f.indexOf("<SNDRPROFILE_0 ")) << 2;
    QTest::newRow("unknown attribute")
        << QByteArray(f).replace("<PANEL_ ", "<PANEL_ colour=\"3\" ") << 3;
    const QByteArray zone5Unnamed = withoutAttribute(f, "name", f.indexOf("<ZONE_5 "));
    QTest::newRow("zone and group without a name")
        << withoutAttribute(zone5Unnamed, "name", zone5Unnamed.indexOf("<GROUP_5 ")) << 4;
}

void tst_fileopenxml::toleratedContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, check);

    FullConfiguration::populate(System_Apollo, 11);
    const QString zone0 = zoneAt(0)->getName();
    const int profile0Tone = sounderProfileAt(0)->output(0)->getTone();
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
    case 2:
        QCOMPARE(zoneAt(0)->getName(), zone0);
        QCOMPARE(sounderProfileAt(0)->output(0)->getTone(), profile0Tone);
        QCOMPARE(zoneAt(1)->getName(), QString("Zone 2 'west'"));
        break;
    case 3:
        QCOMPARE(thePanel()->getType(), 18);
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

    // Read again under Argus: nothing to switch, nothing to tell.
    QVERIFY(readProject(write(m_argusFile)).done);
    QCOMPARE(treeChanged.size(), 1);

    // A panel saved without a system type (an empty protocol) leaves the type as it is.
    QVERIFY(readProject(write(withAttribute(m_argusFile, "protocol", ""))).done);
    QCOMPARE(SystemType::get(), System_Argus);
    QCOMPARE(treeChanged.size(), 1);
}

void tst_fileopenxml::summerTimeGapKeepsItsDate()
{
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

QTEST_MAIN(tst_fileopenxml)
#include "tst_fileopenxml.moc"

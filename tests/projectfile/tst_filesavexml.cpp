// The project-file writer: the document as the format fixes it, the progress it reports, the
// ".backup" copy, saves that fail without losing the previous file, and a saving process killed
// at many points, which never leaves the project's path without a whole document.
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "model/zones.h"
#include "projectfile/filesavexml.h"
#include "projectfile/projectfileformat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <QtTest>

#include <cstdio>

#include "fullconfiguration.h"
#include "projectfilerunner.h"

namespace {

// Attribute names of the first element called `element`, in document order.
QStringList attributeNames(const QByteArray& document, const QString& element)
{
    // Reads start elements until the first one with this name and returns its attributes as
    // written, so the result keeps the writer's attribute order. When no such element is found,
    // the result is an empty list, which no test row expects.
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element) {
            QStringList names;
            const QXmlStreamAttributes attributes = xml.attributes();
            for (const QXmlStreamAttribute& a : attributes)
                names << a.name().toString();
            return names;
        }
    }
    return {};
}

// The value of attribute `name` of the first element `element` inside the loop element `loop`
// (any loop when empty).
QString attributeValue(const QByteArray& document, const QString& element, const QString& name,
    const QString& loop = QString())
{
    QXmlStreamReader xml(document);
    // With no loop given, every element counts as in the loop from the start. Otherwise nothing
    // counts until the named LOOP_ element opens.
    bool inLoop = loop.isEmpty();
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each LOOP_ start element switches the flag. For example, with loop "LOOP_2", devices in
        // LOOP_0 and LOOP_1 are passed over, and LOOP_3 turns the flag off again.
        if (!loop.isEmpty() && xml.name().startsWith(QLatin1String("LOOP_")))
            inLoop = xml.name() == loop;
        const bool device = xml.name().startsWith(QLatin1String("DEVICE_"));
        // Only DEVICE_ elements are held to the chosen loop. Elements such as PANEL_ or ZONE_0
        // match wherever they stand, even after the chosen loop has closed.
        if ((inLoop || !device) && xml.name() == element)
            return xml.attributes().value(name).toString();
    }
    // This is returned only when the element is absent. An element without the attribute gives an
    // empty string, which the "no logo picture" row relies on.
    return QStringLiteral("<missing>");
}

// A save file whose writes fail once `room` bytes have gone, as on a full disk.
class FullDiskSaveFile : public QSaveFile
{
public:
    FullDiskSaveFile(const QString& path, qint64 room)
        : QSaveFile(path)
        , m_room(room)
    {
    }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        // A chunk that would pass the limit is refused whole and counts nothing. With room 0 the
        // very first write fails, and with room 100000 writes go on until the total would exceed
        // 100000 bytes.
        if (m_written + len > m_room)
            return -1;
        m_written += len;
        return QSaveFile::writeData(data, len);
    }

private:
    qint64 m_room;
    qint64 m_written = 0;
};

// A save file whose folder vanishes while the document is written: every write succeeds, but the
// finished file cannot be put in place, so the commit fails after the project file was already
// renamed to its backup name.
class VanishingFolderSaveFile : public QSaveFile
{
public:
    // The file points into a separate folder, not at the project's path, so removing that folder
    // touches neither the project file nor its backup.
    explicit VanishingFolderSaveFile(const QString& folder)
        : QSaveFile(folder + "/site.vesk")
        , m_folder(folder)
    {
    }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        // The removal is tried on each write until it succeeds once, and the flag then stops
        // further attempts. Writes after that still go to the base class, so only putting the
        // finished file in place fails.
        if (!m_gone)
            m_gone = QDir(m_folder).removeRecursively();
        return QSaveFile::writeData(data, len);
    }

private:
    QString m_folder;
    bool m_gone = false;
};

// Makes a folder unwritable, even for root (immutable attribute); undone on destruction.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_path(path)
    {
        // Dropping the owner's write bit is enough for an ordinary user. Root ignores mode bits,
        // which is why the probe follows.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (writable())
            m_immutable = QProcess::execute("chattr", { "+i", path }) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            QProcess::execute("chattr", { "-i", m_path });
        // Full owner rights are restored so that QTemporaryDir can delete the folder afterwards.
        QFile::setPermissions(
            m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool writable() const
    {
        // The folder counts as writable if a file can be created in it, and the probe file is
        // removed again at once.
        QFile probe(m_path + "/probe");
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok)
            probe.remove();
        return ok;
    }

private:
    QString m_path;
    bool m_immutable = false;
};

// The test program started again with this variable set to a path saves a configuration other
// than the test's over that path, once, and exits: the process that the crash test kills. It
// says "saving" as the save starts and "committing" when the new file is about to take the
// path; there it dwells a moment, as a disk does that flushes a large file.
constexpr const char* SaveChildVariable = "PANELCONFIG_SAVE_CHILD";
// The child waits 300 ms after "committing". The commit kills below fire at most 150 ms into this
// window.
constexpr unsigned long CommitDwellUs = 300000;

void say(const char* line)
{
    std::fputs(line, stdout);
    // stdout to a pipe is buffered, so each line is flushed at once. Without this the parent's
    // canReadLine would not see "saving" or "committing" in time to place its kill.
    std::fflush(stdout);
}

int saveInChild(const QString& path)
{
    // This is an Apollo configuration, while init gives the test process Argus. The child's
    // document therefore differs from the one the test writes first.
    FullConfiguration::populate(System_Apollo, 7);
    say("saving\n");
    QElapsedTimer timer;
    timer.start();
    // No save-file factory is passed. The callback runs as the new file is about to replace the
    // old one, announces it, and then sleeps through the dwell.
    const bool saved = saveProject(path, {}, [] {
        say("committing\n");
        QThread::usleep(CommitDwellUs);
    }).done;
    // The time is printed as microseconds, nanoseconds divided by 1000. runSaveChild reads it back
    // as the third word of the last line.
    std::printf("saved in %lld us\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
    std::fflush(stdout);
    // The exit code is the only way the parent learns whether the save succeeded.
    return saved ? 0 : 1;
}

// Where a kill of the saving child lands: after a time from the start of the save, or a time
// after it said "committing".
enum class KillPoint { None, InSave, InCommit };

// One run of the saving child. Returns the microseconds the whole save took as the child
// reports them, or -1 when it was killed or failed.
qint64 runSaveChild(const QString& path, KillPoint point, qint64 afterUs = 0)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(SaveChildVariable), path);
    child.setProcessEnvironment(env);
    // stderr goes straight to the test's stderr, so the stdout channel read below carries only the
    // child's own lines.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The test binary starts itself with no arguments. The environment variable makes main hand
    // over to saveInChild instead of running the tests.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForStarted(30000))
        return -1;
    // The lambda blocks until a whole line is buffered, for at most 60 s per wait for new data. It
    // succeeds only if the trimmed line equals the expected word.
    auto waitForLine = [&child](const QByteArray& expected) {
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(60000))
                return false;
        }
        return child.readLine().trimmed() == expected;
    };
    if (!waitForLine("saving"))
        return -1;
    // For commit kills the delay is counted from "committing". Otherwise it is counted from
    // "saving", the same moment the child's timer starts.
    if (point == KillPoint::InCommit && !waitForLine("committing"))
        return -1;
    if (point != KillPoint::None) {
        QThread::usleep(static_cast<unsigned long>(afterUs));
        child.kill(); // SIGKILL: no handler, no clean-up, as a crash or power cut
        // The result is -1 whatever the kill did. The caller judges the outcome only by the files
        // left on disk.
        child.waitForFinished(30000);
        return -1;
    }
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1;
    // In a whole run "saving" has already been consumed, but "committing" is still buffered.
    // Taking the last line skips it and reaches "saved in N us", and a last line shorter than
    // three words gives -1.
    const QList<QByteArray> lines = child.readAll().trimmed().split('\n');
    const QList<QByteArray> words = lines.last().split(' ');
    return words.size() >= 3 ? words.at(2).toLongLong() : -1;
}

} // namespace

// Each test slot saves the global configuration that init rebuilds before every test function and
// data row. It then inspects the written bytes, the backup and the reported outcome.
class tst_filesavexml : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void attributesInOrder_data();
    void attributesInOrder();
    void layoutAndElementOrder();
    void encodedValues_data();
    void encodedValues();
    void progressReports();
    void copiesTheConfigurationWhenTheSaveStarts();
    void backupRename_data();
    void backupRename();
    void backupOfALinkedProject();
    void noSystemTypeWritesNothing();
    void failedSaveKeepsThePreviousFile_data();
    void failedSaveKeepsThePreviousFile();
    void unwritableFolder();
    void namesXmlCannotCarry();
    void killedSaveLeavesAWholeFile();

private:
    QByteArray saveToBytes();
    // This folder is shared by the tests that use saveToBytes or fixed file names. Tests that
    // check folder contents make their own QTemporaryDir.
    QTemporaryDir m_dir;
};

void tst_filesavexml::init()
{
    QVERIFY(m_dir.isValid());
    // Every test starts from the same Argus configuration, which also undoes system-type changes
    // made by earlier rows.
    FullConfiguration::populate(System_Argus);
}

QByteArray tst_filesavexml::saveToBytes()
{
    const QString path = m_dir.filePath("doc.vesk");
    // The previous document is removed first, so a failed save cannot leave an earlier test's file
    // to be read in its place.
    QFile::remove(path);
    const ProjectFileOutcome outcome = saveProject(path);
    if (!outcome.done)
        qWarning() << "save failed" << outcome.failures;
    return fileBytes(path);
}

void tst_filesavexml::attributesInOrder_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("names");

    // runA is all an empty address writes besides its name. A fitted device writes runA, then
    // runB, then name, then runD.
    const QStringList runA { "loop", "dev", "part", "type", "sub", "var", "ser" };
    const QStringList runB { "cat", "appcode", "zone", "grp_in", "grp_out", "desc" };
    const QStringList runD { "day", "night", "mode", "base", "sndr_base", "volume", "beacon",
        "tone", "evac", "alert", "class", "fault", "alarm", "delays", "muster", "stage", "group",
        "zonal", "others", "depend", "profile", "enable" };
    QTest::newRow("system") << "SYSTEM_"
                            << QStringList { "name", "company", "address", "protocol" };
    QTest::newRow("fitted device") << "DEVICE_1" << runA + runB + QStringList { "name" } + runD;
    QTest::newRow("empty address with its label") << "DEVICE_0" << runA + QStringList { "name" };
    QTest::newRow("zone") << "ZONE_0"
                          << QStringList { "num", "name", "devProp", "dependency", "outputs_del",
                                 "del_cp", "tone_prof", "IS" };
    QTest::newRow("group") << "GROUP_0"
                           << QStringList { "num", "name", "inpDevPop", "outpDevPop", "groupDevPop",
                                  "mode", "profile", "count", "delay", "flags" };
    QStringList panel { "type", "name" };
    for (int k = 2; k <= 16; ++k)
        panel << QStringLiteral("pnlname%1").arg(k);
    panel << QStringList { "UID0", "UID1", "UID2", "num_relay", "resound_alarms",
        "shounder_resound_new", "prepend", "day_start", "night_start", "dl_start_int",
        "dl_start_day", "dl_start_mon", "dl_end_int", "dl_end_day", "dl_end_mon", "dl_auto_adj",
        "clock", "num_loops", "display_inputs", "battery_monitor", "hi_z", "batt_alarm",
        "hi_Z_fault", "charge_alarm", "earth_fault", "alarm_relay", "fault_relay", "UPS",
        "access_lvl_2", "access_lvl_3", "access_lvl_4", "LCD_bright", "LCD_cont", "buzz_vol",
        "poll_led", "CC_ip", "PULSE_ip", "delayed_sounders", "delayed_fare", "dependency_conf_time",
        "dependency_reset_time", "dependency_mode", "dependency_TYPEA_conf_time",
        "dependency_TYPEB_inhibit_time", "dependency_TYPEB_conf_time", "dependency_invest_delay",
        "apollo_core_1", "apollo_core_2", "apollo_core_3", "apollo_core_4", "sync_loops",
        "apollo_tone", "apollo_vol", "network_addr", "network_opt", "network_onlin" };
    // This checks the hand-written list itself: 2 names, plus pnlname2 to pnlname16 (15), plus 56
    // settings, gives 73.
    QCOMPARE(panel.size(), 73);
    QTest::newRow("panel") << "PANEL_" << panel;
    QStringList profile { "num" };
    for (const char* output :
        { "evac", "alert", "CC", "dly", "muster", "stg1", "group", "znl", "alarm", "fault" }) {
        // Each of the 10 outputs contributes _output, _tone and _vol in that order, so with "num"
        // the profile has 31 attributes.
        profile << QString(output) + "_output" << QString(output) + "_tone"
                << QString(output) + "_vol";
    }
    QTest::newRow("sounder profile") << "SNDRPROFILE_0" << profile;
    QTest::newRow("logo") << "CUSTOM_LOGO_" << QStringList { "custom_image", "default_logo" };
}

void tst_filesavexml::attributesInOrder()
{
    QFETCH(QString, element);
    QFETCH(QStringList, names);
    // Address 0 of loop 0 is emptied so that the first DEVICE_0 in the document is the
    // empty-address case. The first DEVICE_1 stays a fitted device.
    deviceAt(0, 0)->clear(); // an empty address keeps its label
    QCOMPARE(attributeNames(saveToBytes(), element), names);
}

void tst_filesavexml::layoutAndElementOrder()
{
    const QByteArray document = saveToBytes();
    const QList<QByteArray> lines = document.split('\n');
    // The count is only a lower bound on the line total. The exact element counts are checked
    // below.
    QVERIFY(lines.size() >= 1095); // one element per line
    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(lines.at(1).startsWith("<SYSTEM_ "));
    // Indentation is four spaces per level, so loops sit at four spaces and devices at eight.
    QCOMPARE(lines.at(2), QByteArray("    <LOOP_0>"));
    QVERIFY(lines.at(3).startsWith("        <DEVICE_0 "));
    QVERIFY(lines.at(3).endsWith("/>"));

    // Element names in document order, with the runs of numbered elements folded.
    QStringList order;
    QXmlStreamReader xml(document);
    QString lastKind;
    int run = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        // The kind is the text before the first underscore, so "DEVICE_17" gives "DEVICE" and
        // "CUSTOM_LOGO_" gives "CUSTOM".
        const QString kind = name.section('_', 0, 0);
        const bool numbered
            = kind == "DEVICE" || kind == "ZONE" || kind == "GROUP" || kind == "SNDRPROFILE";
        // Inside a run each element must be numbered one above the last, and it is counted but not
        // listed.
        if (numbered && kind == lastKind) {
            QCOMPARE(name, kind + "_" + QString::number(++run));
            continue;
        }
        // When a run ends, its last number is appended to the run's first entry. For example, 240
        // devices become "DEVICE_0..239".
        if (!lastKind.isEmpty())
            order.last() += QStringLiteral("..%1").arg(run);
        run = 0;
        // lastKind is cleared for unnumbered elements, so SYSTEM_ or LOOP_1 never get a suffix of
        // their own.
        lastKind = numbered ? kind : QString();
        order << name;
        if (numbered)
            QCOMPARE(name, kind + "_0");
    }
    QVERIFY(!xml.hasError());
    const QStringList expected { "SYSTEM_", "LOOP_0", "DEVICE_0", "LOOP_1", "DEVICE_0", "LOOP_2",
        "DEVICE_0", "LOOP_3", "DEVICE_0", "ZONES", "ZONE_0", "GROUPS", "GROUP_0", "PANEL_",
        "SNDRPROFILES", "SNDRPROFILE_0", "CUSTOM_LOGO_" };
    QStringList bare;
    for (const QString& entry : order)
        bare << entry.section("..", 0, 0);
    QCOMPARE(bare, expected);
    // Each of the four loops holds 240 addresses, and 36 zones and 64 groups follow.
    QVERIFY(order.contains("DEVICE_0..239"));
    QVERIFY(order.contains("ZONE_0..35"));
    QVERIFY(order.contains("GROUP_0..63"));
}

void tst_filesavexml::encodedValues_data()
{
    // The change codes are: 0 keeps the populated configuration, 1 resets the panel to a fresh
    // state, 2 switches to Apollo and 3 switches to Repeater.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    QTest::newRow("input groups 0 and 63") << 0 << "DEVICE_3"
                                           << "grp_in"
                                           << "9223372036854775809";
    QTest::newRow("no output groups") << 0 << "DEVICE_3"
                                      << "grp_out"
                                      << "0";
    QTest::newRow("all 30 option bits") << 0 << "DEVICE_3"
                                        << "others"
                                        << "1073741823";
    QTest::newRow("clock -1 written as 0") << 1 << "PANEL_"
                                           << "clock"
                                           << "0";
    QTest::newRow("no logo picture") << 1 << "CUSTOM_LOGO_"
                                     << "custom_image"
                                     << "";
    QTest::newRow("default logo flag") << 1 << "CUSTOM_LOGO_"
                                       << "default_logo"
                                       << "1";
    QTest::newRow("unsigned identity word") << 0 << "PANEL_"
                                            << "UID0"
                                            << "4294967295";
    QTest::newRow("time after 2038")
        << 0 << "PANEL_"
        << "day_start"
        << QString::number(QDateTime(QDate(2041, 3, 4), QTime(7, 15, 30)).toSecsSinceEpoch());
    QTest::newRow("time of day without date")
        << 1 << "PANEL_"
        << "day_start"
        << QString::number(QDateTime(QDate(1970, 1, 1), QTime(6, 0)).toSecsSinceEpoch());
    QTest::newRow("protocol Argus") << 0 << "SYSTEM_"
                                    << "protocol"
                                    << "Argus";
    QTest::newRow("protocol Apollo") << 2 << "SYSTEM_"
                                     << "protocol"
                                     << "Apollo";
    QTest::newRow("protocol Repeater") << 3 << "SYSTEM_"
                                       << "protocol"
                                       << "Repeater";
    QTest::newRow("escaped text") << 0 << "SYSTEM_"
                                  << "name"
                                  << "Site <North> & \"South\"";
}

void tst_filesavexml::encodedValues()
{
    QFETCH(int, change);
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);

    // The device groups and option bits are set for every row. Only the DEVICE_3 rows read them,
    // and "LOOP_0" ties those rows to loop 0's device.
    Device* d = deviceAt(0, 3);
    QBitArray in(64);
    in.setBit(0);
    in.setBit(63);
    d->setInputGroups(in);
    d->setOutputGroups(QBitArray(64));
    d->setOthers(QBitArray(30, true));
    switch (change) {
    case 1: // a fresh panel: clock -1, no picture, built-in logo, times of day only
        thePanel()->setDefaults();
        thePanel()->setClock(-1);
        thePanel()->setLogo(QImage());
        break;
    case 2:
        SystemType::setup(System_Apollo);
        break;
    case 3:
        SystemType::setup(System_Repeater);
        break;
    default:
        break;
    }
    QCOMPARE(attributeValue(saveToBytes(), element, attribute, "LOOP_0"), expected);
}

void tst_filesavexml::progressReports()
{
    const QString path = m_dir.filePath("progress.vesk");
    const ProjectFileOutcome outcome = saveProject(path);
    QVERIFY(outcome.done);
    // One opening report, one per device (4 loops × 240), and one closing report.
    QCOMPARE(outcome.progress.size(), 1 + 960 + 1);
    QCOMPARE(outcome.progress.first(), 0);
    QCOMPARE(outcome.progressNames.first(), QString());
    // The devices advance the value from 0 to 85 over 960 reports. The 12th is the first to reach
    // 1, which fits 12 × 85 / 960 ≈ 1.06.
    QCOMPARE(outcome.progress.at(12), 1); // the 12th device reaches 1
    QCOMPARE(outcome.progress.at(960), 85);
    QCOMPARE(outcome.progress.last(), 100);
    // The reports must never go down, and every report after the opening one carries the saved
    // path.
    for (int i = 1; i < outcome.progress.size(); ++i) {
        QVERIFY(outcome.progress.at(i) >= outcome.progress.at(i - 1));
        QCOMPARE(outcome.progressNames.at(i), path);
    }
}

void tst_filesavexml::copiesTheConfigurationWhenTheSaveStarts()
{
    const QString path = m_dir.filePath("copy.vesk");
    filesavexml writer;
    // The writer runs as a thread, started with start() and joined with wait(). The spy checks
    // that fileSaved fires exactly once.
    QSignalSpy saved(&writer, &filesavexml::fileSaved);
    writer.setfileName(path);
    // Edits after the save began do not reach the file.
    const QString before = deviceAt(2, 7)->getName();
    deviceAt(2, 7)->setName("changed during the save");
    zoneAt(4)->setName("changed zone");
    writer.start();
    QVERIFY(writer.wait(60000));
    QCOMPARE(saved.size(), 1);
    const QByteArray document = fileBytes(path);
    // The device keeps the name it had before the edit, and neither edited text appears anywhere
    // in the document.
    QCOMPARE(attributeValue(document, "DEVICE_7", "name", "LOOP_2"), before);
    QVERIFY(!document.contains("changed"));
}

void tst_filesavexml::backupRename_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("backupExists");
    QTest::addColumn<QString>("backupName");

    QTest::newRow("no file yet: no backup") << "site.vesk" << false << false << "site.backup";
    QTest::newRow("file: kept as backup") << "site.vesk" << true << false << "site.backup";
    QTest::newRow("file and backup: backup stays") << "site.vesk" << true << true << "site.backup";
    // The backup name keeps only the text before the first dot, so "site.main.vesk" also becomes
    // "site.backup".
    QTest::newRow("several dots") << "site.main.vesk" << true << false << "site.backup";
}

void tst_filesavexml::backupRename()
{
    QFETCH(QString, fileName);
    QFETCH(bool, fileExists);
    QFETCH(bool, backupExists);
    QFETCH(QString, backupName);

    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    const QString backup = dir.filePath(backupName);
    QCOMPARE(ProjectFileFormat::backupPath(path), backup);
    if (fileExists)
        QVERIFY(writeBytes(path, "previous"));
    if (backupExists)
        QVERIFY(writeBytes(backup, "older"));

    const ProjectFileOutcome outcome = saveProject(path);
    QVERIFY(outcome.done);
    QVERIFY(outcome.failures.isEmpty());
    QVERIFY(fileBytes(path).startsWith("<?xml"));
    if (backupExists)
        QCOMPARE(fileBytes(backup), QByteArray("older"));
    else if (fileExists)
        QCOMPARE(fileBytes(backup), QByteArray("previous"));
    else
        QVERIFY(!QFile::exists(backup));
    // Nothing else is left behind (no temporary files).
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), (fileExists || backupExists) ? 2 : 1);
}

// A project opened through a symbolic link: the file the link points to is replaced, and that
// file, as it was, is kept beside it; the link stays a link.
void tst_filesavexml::backupOfALinkedProject()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("projects") && QDir(dir.path()).mkpath("desk"));
    const QString target = dir.filePath("projects/site.vesk");
    const QString link = dir.filePath("desk/site.vesk");
    QVERIFY(writeBytes(target, "previous"));
    // The link in "desk" points at the real file in "projects".
    QVERIFY(QFile::link(target, link));

    const ProjectFileOutcome outcome = saveProject(link);
    QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(fileBytes(target).startsWith("<?xml"));
    const QFileInfo backup(dir.filePath("projects/site.backup"));
    // The backup stands beside the target as a regular file.
    QVERIFY(backup.exists() && !backup.isSymLink());
    QCOMPARE(fileBytes(backup.filePath()), QByteArray("previous"));
    // Both checks are needed because exists() follows links. A dangling link named site.backup
    // would fail the first check only through the second.
    QVERIFY(!QFileInfo::exists(dir.filePath("desk/site.backup"))
        && !QFileInfo(dir.filePath("desk/site.backup")).isSymLink());
}

// A configuration without a system type would make a file without its protocol, which no reader
// opens: the save is refused and the file at the path stays as it was.
void tst_filesavexml::noSystemTypeWritesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("site.vesk");
    QVERIFY(writeBytes(path, "previous"));
    SystemType::setup(System_None);
    const ProjectFileOutcome outcome = saveProject(path);
    // The system type is restored before any check, so a failed check, which returns early, does
    // not leave the rest of the run with System_None.
    SystemType::setup(System_Argus);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.failures.size(), 1);
    QCOMPARE(outcome.failures.first(),
        "Couldnt write file\n" + path + ": the configuration has no system type");
    QCOMPARE(fileBytes(path), QByteArray("previous"));
    // Refusing the save also means no backup is made.
    QVERIFY(!QFileInfo::exists(dir.filePath("site.backup")));
}

void tst_filesavexml::failedSaveKeepsThePreviousFile_data()
{
    QTest::addColumn<bool>("backupExists");
    // Rows 300000 and 100000 stop mid-document. Row 0 fails on the first write.
    QTest::addColumn<qint64>("room"); // bytes the disk takes; -1: the commit fails instead

    QTest::newRow("disk full at once") << false << qint64(0);
    QTest::newRow("disk full in the devices") << false << qint64(100000);
    QTest::newRow("disk full, backup exists") << true << qint64(300000);
    QTest::newRow("commit fails") << false << qint64(-1);
    QTest::newRow("commit fails, backup exists") << true << qint64(-1);
}

void tst_filesavexml::failedSaveKeepsThePreviousFile()
{
    QFETCH(bool, backupExists);
    QFETCH(qint64, room);

    QTemporaryDir dir;
    const QString path = dir.filePath("site.vesk");
    const QString backup = dir.filePath("site.backup");
    QVERIFY(writeBytes(path, "previous good file"));
    if (backupExists)
        QVERIFY(writeBytes(backup, "older"));

    const QString vanishing = dir.filePath("vanishing");
    QVERIFY(QDir(dir.path()).mkdir("vanishing"));
    // The factory chooses the failing save file for each row. The vanishing variant ignores the
    // given path and writes into its own folder.
    const ProjectFileOutcome outcome = saveProject(path, [room, vanishing](const QString& p) {
        if (room < 0)
            return std::unique_ptr<QSaveFile>(new VanishingFolderSaveFile(vanishing));
        return std::unique_ptr<QSaveFile>(new FullDiskSaveFile(p, room));
    });
    // The save ran to its end but did not succeed, and it reported no 100.
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.failures.size(), 1);
    // As a failed open reads: the kind of failure, then on its own line the path and the reason.
    const QString head = "Couldnt write file\n" + path + ": ";
    QVERIFY2(
        outcome.failures.first().startsWith(head) && outcome.failures.first().size() > head.size(),
        qPrintable(outcome.failures.first()));
    QVERIFY(!outcome.progress.contains(100));
    // Even when the commit fails after the previous file was moved to its backup name, the
    // previous file must be back at the path.
    QCOMPARE(fileBytes(path), QByteArray("previous good file"));
    QCOMPARE(QFile::exists(backup), backupExists);
    if (backupExists)
        QCOMPARE(fileBytes(backup), QByteArray("older"));
    // entryList counts only files, so the "vanishing" folder does not matter. A stray temporary
    // file or leftover backup would raise the count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), backupExists ? 2 : 1);
}

void tst_filesavexml::unwritableFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("site.vesk");
    QVERIFY(writeBytes(path, "previous good file"));
    {
        // The inner scope makes the destructor restore permissions before the checks below and
        // before QTemporaryDir cleans up.
        ReadOnlyFolder readOnly(dir.path());
        if (readOnly.writable())
            QSKIP("the folder cannot be made read-only here");
        const ProjectFileOutcome outcome = saveProject(path);
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.failures.size(), 1);
        const QString head = "Couldnt open file\n" + path + ": ";
        QVERIFY2(outcome.failures.first().startsWith(head)
                && outcome.failures.first().size() > head.size(),
            qPrintable(outcome.failures.first()));
        // The open fails before any progress is reported.
        QVERIFY(outcome.progress.isEmpty());
    }
    QCOMPARE(fileBytes(path), QByteArray("previous good file"));
    QVERIFY(!QFile::exists(dir.filePath("site.backup")));

    // A folder that does not exist at all.
    const QString nowhere = dir.filePath("no/such/folder/x.vesk");
    const ProjectFileOutcome missing = saveProject(nowhere);
    QCOMPARE(missing.failures,
        QStringList { "Couldnt open file\n" + nowhere + ": No such file or directory" });
}

void tst_filesavexml::namesXmlCannotCarry()
{
    const QString awkward = FullConfiguration::awkwardName();
    deviceAt(1, 2)->setName(awkward);
    zoneAt(3)->setName(awkward);
    thePanel()->setCompany(awkward);
    const QString path = m_dir.filePath("awkward.vesk");
    QVERIFY(saveProject(path).done);

    // The configuration is rebuilt before reading, so the compared names come from the file and
    // not from memory.
    createConfiguration();
    const ProjectFileOutcome read = readProject(path);
    QVERIFY2(read.done, qPrintable(read.failures.join('\n')));
    // xmlText gives what XML can hold of the name, and the read-back values must equal it exactly.
    const QString expected = ProjectFileFormat::xmlText(awkward);
    QCOMPARE(deviceAt(1, 2)->getName(), expected);
    QCOMPARE(zoneAt(3)->getName(), expected);
    QCOMPARE(thePanel()->getCompany(), expected);
    // Tab, line feed, carriage return and the surrogate pair survive; the rest is U+FFFD.
    QVERIFY(expected.contains("\t\n\r"));
    QVERIFY(expected.endsWith(QString::fromUtf16(u"\U0001F600")));
    // Five characters of the awkward name cannot be carried by XML and come back as U+FFFD.
    QCOMPARE(expected.count(QChar(QChar::ReplacementCharacter)), 5);
}

void tst_filesavexml::killedSaveLeavesAWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("site.vesk");
    const QString backup = dir.filePath("site.backup");
    // The test writes the Argus document first, and this becomes the old file.
    QVERIFY(saveProject(path).done);
    const QByteArray oldFile = fileBytes(path);

    // A whole run first: the new document, and how long the save takes.
    const qint64 saveUs = runSaveChild(path, KillPoint::None);
    QVERIFY2(saveUs > 0, "the saving child did not finish");
    const QByteArray newFile = fileBytes(path);
    QVERIFY(newFile != oldFile);
    // A whole child save leaves the old document as the backup.
    QCOMPARE(fileBytes(backup), oldFile);
    // Both documents load.
    QVERIFY(readProject(path).done);
    // The old file is written back so it can be shown to load as well.
    QVERIFY(writeBytes(path, oldFile));
    QVERIFY(readProject(path).done);

    // Kills spread over the whole save, and kills while the new file is about to take the path;
    // whatever the moment, the path holds one of the two whole documents and the backup, when
    // there is one, the old one.
    struct Kill {
        KillPoint point;
        qint64 afterUs;
    };
    QVector<Kill> kills;
    constexpr int Spread = 16;
    for (int k = 0; k < Spread; ++k)
        kills.append({ KillPoint::InSave, saveUs * 11 / 10 * k / (Spread - 1) });
    // All four delays fall inside the child's 300 ms dwell, before the new file takes the path.
    for (qint64 us : { 0, 1000, 50000, 150000 })
        kills.append({ KillPoint::InCommit, us });

    int newSeen = 0;
    for (const Kill& kill : qAsConst(kills)) {
        QDir folder(dir.path());
        // Each kill starts from the same state: only the old file, with no backup or leftovers.
        for (const QString& name : folder.entryList(QDir::Files))
            QVERIFY(folder.remove(name));
        QVERIFY(writeBytes(path, oldFile));
        // The return value is ignored, since a kill always gives -1. Only the files left behind
        // are judged.
        runSaveChild(path, kill.point, kill.afterUs);

        const QString where
            = QStringLiteral("%1 us after the %2")
                  .arg(kill.afterUs)
                  .arg(kill.point == KillPoint::InCommit ? "commit began" : "save began");
        const QByteArray found = fileBytes(path);
        QVERIFY2(found == oldFile || found == newFile,
            qPrintable(QString("killed %1: the project file holds %2 bytes of neither document")
                           .arg(where)
                           .arg(found.size())));
        newSeen += found == newFile;
        // Killed during the dwell, the path must still hold the old document, while the old file
        // must already exist as the backup.
        if (kill.point == KillPoint::InCommit) {
            QVERIFY2(found == oldFile, qPrintable(where));
            QCOMPARE(fileBytes(backup), oldFile);
        } else if (QFile::exists(backup)) {
            QCOMPARE(fileBytes(backup), oldFile);
        }
    }
    // How many kills landed after the new file was in place is only reported, not checked.
    qDebug() << "of" << kills.size() << "kills," << newSeen
             << "came after the new file was in place";
}

int main(int argc, char* argv[])
{
    // The application is created before the environment check, so the saving child also runs with
    // a Qt application.
    QGuiApplication app(argc, argv);
    // Started by runSaveChild, the process saves once and exits without running any test.
    if (qEnvironmentVariableIsSet(SaveChildVariable))
        return saveInChild(qEnvironmentVariable(SaveChildVariable));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_filesavexml test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filesavexml.moc"

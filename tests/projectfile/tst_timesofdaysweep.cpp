// Every zone of the time-zone database: a day or night start at every half hour of the day, saved
// through the writer and reopened through the reader, is the time the engineer set. The zones are
// taken in batches by area, each zone as the process's TZ in turn.
#include "model/configurationstore.h"
#include "model/panel.h"
#include "projectfile/configurationsnapshot.h"
#include "projectfile/projectdocument.h"
#include "projectfile/projectfileattributes.h"
#include "projectfile/projectfileformat.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <ctime>
#include <set>

#include "fullconfiguration.h"
#include "timezonefortest.h"

namespace {

QDateTime timeOfDay(const QTime& time) { return QDateTime(QDate(), time); }

// A time without a date is not a valid QDateTime, and QDateTime finds any two such equal.
bool isTimeOfDay(const QDateTime& read, const QTime& time)
{
    return !read.date().isValid() && read.time() == time;
}

QString shown(const QDateTime& time)
{
    return (time.date().isValid() ? time.date().toString(Qt::ISODate) + " " : QString())
        + time.time().toString();
}

int attributeIndex(const char* name)
{
    for (int i = 0; i < PanelAttribute::Count; ++i) {
        if (qstrcmp(panelAttributes[std::size_t(i)].def.name, name) == 0)
            return i;
    }
    return -1;
}

// The counts builds before the mend could write for a time of day in the current zone: QDateTime's
// local count of that time on 1970-01-01, and the time-zone database's.
std::set<qint64> earlierCounts()
{
    std::set<qint64> counts;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QDateTime day(QDate(1970, 1, 1), QTime(minute / 60, minute % 60), Qt::LocalTime);
        counts.insert(day.toSecsSinceEpoch());
        counts.insert(
            QDateTime(day.date(), day.time(), QTimeZone::systemTimeZone()).toSecsSinceEpoch());
    }
    return counts;
}

// The whole project in memory: the live configuration written as the writer writes it, read back
// and put into the live configuration as the reader does.
QString saveAndReopen()
{
    const std::unique_ptr<ConfigurationSnapshot> snapshot = ConfigurationSnapshot::capture();
    if (!snapshot)
        return QStringLiteral("no configuration to save");
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&out);
        snapshot->write(writer);
    }
    QXmlStreamReader reader(bytes);
    ProjectDocument document;
    if (!document.read(reader))
        return document.errorText();
    document.apply();
    return QString();
}

} // namespace

class tst_timesofdaysweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyHalfHourInEveryZone_data();
    void everyHalfHourInEveryZone();
    void countsAsWritten_data();
    void countsAsWritten();
    void cleanupTestCase();

private:
    int m_zones = 0;
    int m_wholeProjects = 0;
    qint64 m_elapsed = 0;
};

void tst_timesofdaysweep::initTestCase()
{
    FullConfiguration::populate(System_Argus, 5);
    QVERIFY(attributeIndex("day_start") >= 0 && attributeIndex("night_start") >= 0);
}

void tst_timesofdaysweep::everyHalfHourInEveryZone_data()
{
    QTest::addColumn<QList<QByteArray>>("zones");
    QMap<QString, QList<QByteArray>> areas;
    for (const QByteArray& zone : QTimeZone::availableTimeZoneIds()) {
        const int slash = zone.indexOf('/');
        areas[slash > 0 ? QString::fromLatin1(zone.left(slash)) : QStringLiteral("other")] << zone;
    }
    QVERIFY(areas.size() > 1);
    for (auto area = areas.cbegin(); area != areas.cend(); ++area)
        QTest::newRow(qPrintable(area.key())) << area.value();
}

void tst_timesofdaysweep::everyHalfHourInEveryZone()
{
    QFETCH(QList<QByteArray>, zones);
    QElapsedTimer timer;
    timer.start();
    const PanelAttributeDef& day = panelAttributes[std::size_t(attributeIndex("day_start"))];
    const PanelAttributeDef& night = panelAttributes[std::size_t(attributeIndex("night_start"))];
    QStringList faults;
    for (const QByteArray& zone : zones) {
        const TimeZoneForTest inZone(zone);
        const std::set<qint64> earlier = earlierCounts();
        std::set<qint64> written;
        QTime firstAwkward, lastAwkward;
        for (int half = 0; half < 48; ++half) {
            const QTime time(half / 2, half % 2 * 30);
            // Both start times through the panel's own attribute rows, as the writer takes the
            // count from the panel and the reader gives the panel the count it read.
            for (const PanelAttributeDef* def : { &day, &night }) {
                Panel panel;
                def->setNumber(panel, 0);
                (def == &day ? panel.setDayStart(timeOfDay(time))
                             : panel.setNightStart(timeOfDay(time)));
                const qint64 count = def->getNumber(panel);
                Panel reopened;
                def->setNumber(reopened, count);
                const QDateTime read
                    = def == &day ? reopened.getDayStart() : reopened.getNightStart();
                if (!ProjectFileFormat::isTimeInRange(count) || !isTimeOfDay(read, time))
                    faults << QStringLiteral("%1: %2 %3 written as %4 came back as %5")
                                  .arg(QString::fromLatin1(zone), QLatin1String(def->def.name),
                                      time.toString(), QString::number(count), shown(read));
                if (def != &day)
                    continue;
                if (!written.insert(count).second)
                    faults << QStringLiteral("%1: %2 shares its count %3 with another time")
                                  .arg(QString::fromLatin1(zone), time.toString())
                                  .arg(count);
                // A count the earlier builds did not write for this time must be one they wrote
                // for no time at all, so that their files keep reading as they did.
                const qint64 local
                    = QDateTime(QDate(1970, 1, 1), time, Qt::LocalTime).toSecsSinceEpoch();
                const qint64 zoned = QDateTime(QDate(1970, 1, 1), time, QTimeZone::systemTimeZone())
                                         .toSecsSinceEpoch();
                if (count != local && count != zoned && earlier.count(count))
                    faults << QStringLiteral("%1: %2 written as %3, a count earlier builds "
                                             "wrote for another time")
                                  .arg(QString::fromLatin1(zone), time.toString())
                                  .arg(count);
                if (local != zoned) {
                    if (!firstAwkward.isValid())
                        firstAwkward = time;
                    lastAwkward = time;
                }
            }
        }
        // A whole project in each zone where QDateTime and the time-zone database count the
        // first day of the epoch differently, with the first and the last such half hour as the
        // night and the day start.
        if (!firstAwkward.isValid())
            continue;
        thePanel()->setDayStart(timeOfDay(lastAwkward));
        thePanel()->setNightStart(timeOfDay(firstAwkward));
        const QString failure = saveAndReopen();
        if (!failure.isEmpty())
            faults << QString::fromLatin1(zone) + ": " + failure;
        if (!isTimeOfDay(thePanel()->getDayStart(), lastAwkward)
            || !isTimeOfDay(thePanel()->getNightStart(), firstAwkward))
            faults << QStringLiteral("%1: project saved with day start %2 and night start %3 "
                                     "reopened with %4 and %5")
                          .arg(QString::fromLatin1(zone), lastAwkward.toString(),
                              firstAwkward.toString(), shown(thePanel()->getDayStart()),
                              shown(thePanel()->getNightStart()));
        ++m_wholeProjects;
    }
    m_zones += zones.size();
    m_elapsed += timer.elapsed();
    // QtTest cuts a long message short: every fault on a line of its own, the zones in the verdict.
    QStringList zonesAtFault;
    for (const QString& fault : qAsConst(faults)) {
        qWarning("%s", qPrintable(fault));
        const QString zone = fault.section(QLatin1Char(':'), 0, 0);
        if (!zonesAtFault.contains(zone))
            zonesAtFault << zone;
    }
    QVERIFY2(faults.isEmpty(),
        qPrintable(QStringLiteral("%1 zones at fault: ").arg(zonesAtFault.size())
            + zonesAtFault.join(QLatin1String(", "))));
}

// The counts of a few zones as they stand in files: those of earlier builds read as they did, and
// the hour those builds gave the count of the next hour has a count of its own, on 1970-01-02.
void tst_timesofdaysweep::countsAsWritten_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<qint64>("count");
    QTest::newRow("London 00:30, the database's count")
        << QByteArray("Europe/London") << QTime(0, 30) << qint64(-1800);
    QTest::newRow("London 01:30") << QByteArray("Europe/London") << QTime(1, 30) << qint64(1800);
    QTest::newRow("Riga 01:30") << QByteArray("Europe/Riga") << QTime(1, 30) << qint64(-1800);
    QTest::newRow("Riga 03:00") << QByteArray("Europe/Riga") << QTime(3, 0) << qint64(0);
    QTest::newRow("Riga 03:30") << QByteArray("Europe/Riga") << QTime(3, 30) << qint64(1800);
    QTest::newRow("Riga 02:00, the lost hour")
        << QByteArray("Europe/Riga") << QTime(2, 0) << qint64(82800);
    QTest::newRow("Riga 02:59:59")
        << QByteArray("Europe/Riga") << QTime(2, 59, 59) << qint64(86399);
    QTest::newRow("Ho Chi Minh City 07:00")
        << QByteArray("Asia/Ho_Chi_Minh") << QTime(7, 0) << qint64(82800);
    QTest::newRow("Ho Chi Minh City 08:00")
        << QByteArray("Asia/Ho_Chi_Minh") << QTime(8, 0) << qint64(0);
    QTest::newRow("Hobart 10:30") << QByteArray("Australia/Hobart") << QTime(10, 30)
                                  << qint64(84600);
    QTest::newRow("Norfolk 11:00")
        << QByteArray("Pacific/Norfolk") << QTime(11, 0) << qint64(84600);
    QTest::newRow("New York 19:00")
        << QByteArray("America/New_York") << QTime(19, 0) << qint64(86400);
}

void tst_timesofdaysweep::countsAsWritten()
{
    QFETCH(QByteArray, zone);
    QFETCH(QTime, time);
    QFETCH(qint64, count);
    const TimeZoneForTest inZone(zone);
    QCOMPARE(ProjectFileFormat::timeToSeconds(timeOfDay(time)), count);
    const QDateTime read = ProjectFileFormat::timeFromSeconds(count);
    QVERIFY2(isTimeOfDay(read, time), qPrintable(shown(read)));
}

void tst_timesofdaysweep::cleanupTestCase()
{
    qInfo("%d zones of the time-zone database in %lld ms, %d whole projects saved and reopened",
        m_zones, m_elapsed, m_wholeProjects);
}

QTEST_MAIN(tst_timesofdaysweep)
#include "tst_timesofdaysweep.moc"

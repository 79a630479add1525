#include "projectfile/projectfileformat.h"

#include "model/displaynames.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QTimeZone>

#include <ctime>
#include <limits>
#include <optional>

namespace {
// The day a time of day without a date is kept on.
QDate epochDay() { return QDate(1970, 1, 1); }

// QDateTime takes a local time before 1970 at the zone's standard offset of today, without the
// time-zone database. Where the clocks of 1970-01-01 differed from it (London and Lisbon were an
// hour ahead of their standard time all that year), the first hours of that day lie before the
// epoch and read back as the evening before; the database tells the day they were on.
QDateTime epochDayFromDatabase(qint64 seconds)
{
    constexpr qint64 Day = 24 * 3600;
    if (seconds >= 0 || seconds < -Day)
        return QDateTime();
    const QDateTime zoned = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::systemTimeZone());
    return zoned.date() == epochDay() ? zoned : QDateTime();
}

// How builds before this one read a count: local time, and a count on the first day of the epoch as
// a time of day without a date.
QDateTime earlierReading(qint64 seconds)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    if (time.date() == epochDay())
        return QDateTime(QDate(), time.time());
    const QDateTime early = epochDayFromDatabase(seconds);
    if (early.isValid())
        return QDateTime(QDate(), early.time());
    return time;
}

bool readsAsTimeOfDay(const QDateTime& read, const QTime& time)
{
    return !read.date().isValid() && read.time() == time;
}

// The count builds before this one wrote for a time of day: the seconds of that time on the first
// day of the epoch as QDateTime gives them, or, where that count does not read back as the time it
// stands for (00:30 in London would be written as 1,800 s and read back as 01:30), the count of
// the time-zone database.
qint64 earlierCount(const QTime& time)
{
    const qint64 local = QDateTime(epochDay(), time, Qt::LocalTime).toSecsSinceEpoch();
    if (readsAsTimeOfDay(earlierReading(local), time))
        return local;
    const qint64 zoned
        = QDateTime(epochDay(), time, QTimeZone::systemTimeZone()).toSecsSinceEpoch();
    return readsAsTimeOfDay(earlierReading(zoned), time) ? zoned : local;
}

// The C library's count for a local date of January 1970 and a time of day, when that date and
// time exist in the zone and read back as themselves. Its conversion takes the time-zone database
// for the days around the epoch; QDateTime takes today's standard offset before the epoch, and
// QTimeZone errs for the hour before it in some zones (Australia/Hobart, Antarctica/Macquarie).
std::optional<qint64> libraryCount(int day, const QTime& time)
{
    std::tm local {};
    local.tm_year = 70;
    local.tm_mon = 0;
    local.tm_mday = day;
    local.tm_hour = time.hour();
    local.tm_min = time.minute();
    local.tm_sec = time.second();
    local.tm_isdst = -1;
    const std::time_t count = std::mktime(&local);
    std::tm back {};
    if (!localtime_r(&count, &back))
        return std::nullopt;
    if (back.tm_year != 70 || back.tm_mon != 0 || back.tm_mday != day
        || QTime(back.tm_hour, back.tm_min, back.tm_sec)
            != QTime(time.hour(), time.minute(), time.second()))
        return std::nullopt;
    return qint64(count);
}

// The local time of a count by the C library, when it falls on the given day of January 1970.
std::optional<QTime> libraryTimeOn(int day, qint64 seconds)
{
    const std::time_t count = std::time_t(seconds);
    std::tm local {};
    if (!localtime_r(&count, &local) || local.tm_year != 70 || local.tm_mon != 0
        || local.tm_mday != day)
        return std::nullopt;
    return QTime(local.tm_hour, local.tm_min, local.tm_sec);
}

// The day after the epoch's first day, on which a time of day is counted when the earlier count
// does not read back as it.
constexpr int LostHourDay = 2;

// A time of day without a date as a count of seconds. The count earlier builds wrote is kept
// wherever it reads back as the time it stands for. In zones whose clocks on 1970-01-01 ran an
// hour ahead of today's offset (Riga, Kyiv, Tashkent, Ho Chi Minh City, Hobart and others), that
// count gave two times of day one count for one hour of the day (in Riga 02:xx and 03:xx both
// 0 to 3,599 s); that hour is counted as the same time on 1970-01-02, a count no earlier build
// writes for a time of day (82,800 to 86,399 s in those zones), and read back by timeFromSeconds.
qint64 timeOfDayToSeconds(const QTime& time)
{
    const qint64 earlier = earlierCount(time);
    if (readsAsTimeOfDay(earlierReading(earlier), time))
        return earlier;
    return libraryCount(LostHourDay, time).value_or(earlier);
}
} // namespace

quint64 ProjectFileFormat::bitsToNumber(const QBitArray& bits)
{
    quint64 number = 0;
    const int size = qMin(bits.size(), 64);
    for (int i = 0; i < size; ++i) {
        if (bits.testBit(i))
            number |= quint64(1) << i;
    }
    return number;
}

QBitArray ProjectFileFormat::bitsFromNumber(quint64 number, int size)
{
    QBitArray bits(qMax(size, 0));
    const int used = qMin(bits.size(), 64);
    for (int i = 0; i < used; ++i) {
        if (number & (quint64(1) << i))
            bits.setBit(i);
    }
    return bits;
}

qint64 ProjectFileFormat::timeToSeconds(const QDateTime& time)
{
    if (time.isValid())
        return time.toSecsSinceEpoch();
    if (time.date().isValid() && time.time().isValid()) {
        // A local time that the change to summer time skips: the clock reading taken with the
        // offset from UTC of the day before, which lands just after the change, on its date.
        const qint64 asUtc = QDateTime(time.date(), time.time(), Qt::UTC).toSecsSinceEpoch();
        const int offsetBefore
            = QDateTime::fromSecsSinceEpoch(asUtc - 24 * 3600, Qt::LocalTime).offsetFromUtc();
        return asUtc - offsetBefore;
    }
    // A time of day held without a date: that time on the first day of the epoch, local.
    if (time.time().isValid())
        return timeOfDayToSeconds(time.time());
    return 0;
}

QDateTime ProjectFileFormat::timeFromSeconds(qint64 seconds)
{
    // The mirror of timeOfDayToSeconds: a count reads as a time of day without a date when the
    // writer gives that time this count; every other count reads as it did in earlier builds.
    const QDateTime earlier = earlierReading(seconds);
    if (readsAsTimeOfDay(earlier, earlier.time()) && timeOfDayToSeconds(earlier.time()) == seconds)
        return earlier;
    const std::optional<QTime> later = libraryTimeOn(LostHourDay, seconds);
    if (later && timeOfDayToSeconds(*later) == seconds)
        return QDateTime(QDate(), *later);
    return earlier;
}

bool ProjectFileFormat::isTimeInRange(qint64 seconds)
{
    // Milliseconds are what QDateTime counts in; beyond this the count overflows.
    constexpr qint64 Limit = std::numeric_limits<qint64>::max() / 1000 - 24 * 3600;
    if (seconds > Limit || seconds < -Limit)
        return false;
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return time.isValid() && time.toSecsSinceEpoch() == seconds;
}

namespace {
bool isXmlChar(char16_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD);
}
} // namespace

bool ProjectFileFormat::isXmlText(const QString& text)
{
    const int n = text.size();
    const QChar* d = text.constData();
    for (int i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (isXmlChar(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

QString ProjectFileFormat::xmlText(const QString& text)
{
    if (isXmlText(text))
        return text;
    QString clean;
    clean.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (isXmlChar(c.unicode())) {
            clean.append(c);
        } else if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            clean.append(c);
            clean.append(text.at(++i));
        } else {
            clean.append(QChar(QChar::ReplacementCharacter));
        }
    }
    return clean;
}

QString ProjectFileFormat::backupPath(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + QStringLiteral(".backup");
}

QString ProjectFileFormat::protocolText(int systemType)
{
    if (systemType >= 0 && systemType < systemTypeNames.size())
        return systemTypeNames.at(systemType);
    return QString();
}

int ProjectFileFormat::systemTypeOfProtocol(const QString& text)
{
    // Compared in the order Apollo, Argus, Repeater; the names differ, so the first is the only.
    for (int type : { 1, 0, 2 }) {
        if (type < systemTypeNames.size() && text == systemTypeNames.at(type))
            return type;
    }
    return -1;
}

QByteArray ProjectFileFormat::logoToText(const QImage& logo)
{
    if (logo.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!logo.save(&buffer, "png"))
        return QByteArray();
    return png.toBase64();
}

ProjectFileFormat::LogoText ProjectFileFormat::logoFromText(const QString& text, QImage* picture)
{
    if (text.isEmpty())
        return LogoText::Empty;
    if (text.size() > MaxLogoTextLength)
        return LogoText::TooLarge;
    QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return LogoText::Undecodable;
    if (size.width() > MaxLogoSide || size.height() > MaxLogoSide)
        return LogoText::TooLarge;
    QImage decoded = reader.read();
    if (decoded.isNull())
        return LogoText::Undecodable;
    if (picture)
        *picture = decoded;
    return LogoText::Picture;
}

namespace {
QString failureText(const char* what, const QString& path, const QString& reason)
{
    return QStringLiteral("%1\n%2: %3").arg(QLatin1String(what), path, reason);
}
} // namespace

QString ProjectFileFormat::couldNotOpenText(const QString& path, const QString& reason)
{
    return failureText("Couldnt open file", path, reason);
}

QString ProjectFileFormat::couldNotWriteText(const QString& path, const QString& reason)
{
    return failureText("Couldnt write file", path, reason);
}

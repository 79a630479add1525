// Test helper: the process's local time zone set to a zone of the time-zone database for the
// helper's lifetime (TZ, then tzset), and put back afterwards.
#pragma once

#include <QByteArray>

#include <ctime>

class TimeZoneForTest
{
public:
    explicit TimeZoneForTest(const QByteArray& zone)
        : m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneForTest()
    {
        if (m_before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_before);
        tzset();
    }
    TimeZoneForTest(const TimeZoneForTest&) = delete;
    TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

private:
    QByteArray m_before;
};

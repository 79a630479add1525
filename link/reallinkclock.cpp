/*
 * Gives the link the machine's real time through one process-wide clock. It provides a monotonic
 * nanosecond count, local wall time and blocking sleeps. Its timers wrap a precise QTimer and
 * forward its timeout as LinkTimer::timeout.
 */
#include "link/reallinkclock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <climits>

RealLinkClock& RealLinkClock::instance()
{
    static RealLinkClock clock;
    return clock;
}

qint64 RealLinkClock::nsecsNow() const
{
    // The elapsed timer starts on the first call, so nsecsNow counts from that moment, not from
    // program start. C++ makes this static initialisation thread-safe.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.nsecsElapsed();
}

QDateTime RealLinkClock::localDateTime() const { return QDateTime::currentDateTime(); }

LinkTimer* RealLinkClock::makeTimer(QObject* parent) { return new RealLinkTimer(parent); }

void RealLinkClock::pause(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

RealLinkTimer::RealLinkTimer(QObject* parent)
    : LinkTimer(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &LinkTimer::timeout);
}

void RealLinkTimer::startNs(qint64 ns)
{
    // Adding NsPerMs - 1 before the division rounds up, so any positive value short of a
    // millisecond waits a whole one. Negatives clamp to 0, and huge values clamp to INT_MAX so the
    // int cast cannot overflow.
    m_timer->start(int(qBound<qint64>(0, (ns + NsPerMs - 1) / NsPerMs, INT_MAX)));
}

void RealLinkTimer::stop() { m_timer->stop(); }

bool RealLinkTimer::isActive() const { return m_timer->isActive(); }

void RealLinkTimer::setSingleShot(bool singleShot) { m_timer->setSingleShot(singleShot); }

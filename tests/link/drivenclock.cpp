/*
 * Runs the events of a test's simulated time in order of due time and then of scheduling, from one
 * ordered map indexed by id for cancelling. Link-side events wait while the link thread is held in
 * a pause or a wait; world-side ones go on. DrivenLinkTimer turns each timeout into a link-side
 * event, scheduling the next repeat before emitting.
 */
#include "tests/link/drivenclock.h"

#include <QtGlobal>

namespace {

// Events at one instant, time never moving on: something schedules itself for ever.
constexpr quint64 EventsAtOneInstant = 1000000;

} // namespace

QDateTime DrivenClock::localDateTime() const
{
    // At time 0 this is the fixed start; m_now / Ms adds whole milliseconds.
    return QDateTime(QDate(2024, 3, 5), QTime(10, 0)).addMSecs(m_now / Ms);
}

LinkTimer* DrivenClock::makeTimer(QObject* parent) { return new DrivenLinkTimer(*this, parent); }

void DrivenClock::pause(int ms)
{
    if (ms > 0)
        waitWorld(m_now + ms * Ms);
}

quint64 DrivenClock::at(qint64 ns, Side side, Event event)
{
    const quint64 id = m_nextId++;
    // Ids only grow, so events due at the same time run in scheduling order.
    const Key key { qMax(ns, m_now), id };
    m_events.emplace(key, Entry { side, std::move(event) });
    m_keys.insert(id, key);
    return id;
}

void DrivenClock::cancel(quint64 id)
{
    const auto found = m_keys.find(id);
    if (found == m_keys.end())
        return;
    // An unknown id, such as 0 or one already run, is ignored.
    m_events.erase(found.value());
    m_keys.erase(found);
}

bool DrivenClock::runNext(qint64 ns, bool worldOnly)
{
    for (auto it = m_events.begin(); it != m_events.end(); ++it) {
        // Keys are sorted by time, so the first one past ns ends the search.
        if (it->first.first > ns)
            return false;
        if (worldOnly && it->second.side == Side::Link)
            continue;
        const qint64 due = it->first.first;
        // The event is taken out and erased before it runs, since running it may schedule or
        // cancel.
        const Event event = std::move(it->second.event);
        m_keys.remove(it->first.second);
        m_events.erase(it);
        m_atInstant = due > m_lastInstant ? 0 : m_atInstant + 1;
        m_lastInstant = qMax(m_lastInstant, due);
        // More than 1000000 events due at one time stops the process.
        if (m_atInstant > EventsAtOneInstant)
            qFatal("DrivenClock: events without end at %lld ns", due);
        // A link event held back runs late, so the clock never steps back.
        m_now = qMax(m_now, due);
        ++m_eventsRun;
        event();
        return true;
    }
    return false;
}

void DrivenClock::advanceTo(qint64 ns)
{
    while (runNext(ns, false)) { }
    // After the due events run, time still moves on to ns.
    m_now = qMax(m_now, ns);
}

bool DrivenClock::runUntil(const std::function<bool()>& done, qint64 limitNs)
{
    for (;;) {
        if (done())
            return true;
        if (!runNext(limitNs, false)) {
            m_now = qMax(m_now, limitNs);
            return done();
        }
    }
}

bool DrivenClock::waitWorld(qint64 ns, const std::function<bool()>& done)
{
    for (;;) {
        if (done && done())
            return true;
        if (!runNext(ns, true)) {
            m_now = qMax(m_now, ns);
            // With no done() given, this only waits until ns and returns false.
            return done && done();
        }
    }
}

DrivenLinkTimer::DrivenLinkTimer(DrivenClock& clock, QObject* parent)
    : LinkTimer(parent)
    , m_clock(clock)
{
}

// Cancels any pending timeout, which holds this pointer.
DrivenLinkTimer::~DrivenLinkTimer() { stop(); }

void DrivenLinkTimer::startNs(qint64 ns)
{
    stop();
    m_periodNs = qMax<qint64>(0, ns);
    schedule(m_clock.nsecsNow() + m_periodNs);
}

void DrivenLinkTimer::stop()
{
    m_clock.cancel(m_id);
    m_id = 0;
}

void DrivenLinkTimer::schedule(qint64 due)
{
    m_id = m_clock.at(due, DrivenClock::Side::Link, [this, due] {
        m_id = 0;
        if (!m_singleShot) {
            const qint64 next = due + m_periodNs;
            // Worked example with a period of 10 ms and a timeout due at 10: run at 15, it is next
            // due at 20; run late at 25, it is next due at 35.
            schedule(next < m_clock.nsecsNow() ? m_clock.nsecsNow() + m_periodNs : next);
        }
        emit timeout();
    });
}

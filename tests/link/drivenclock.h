// A link clock that a test drives: time stands still until the test moves it on, and then every
// event falls due exactly at its time, in nanoseconds. Nothing waits on the machine. Events are of
// two sides: those of the link's thread (its timers, its port's notices), which wait while that
// thread is busy, pauses or waits in its port; and those of the world around it (the line, the
// panel), which happen at their times whatever the link's thread does. Used by one thread: the
// test's, which also runs the link worker.
#pragma once

#include "link/linkclock.h"

#include <QHash>

#include <functional>
#include <map>
#include <utility>

class DrivenClock final : public LinkClock
{
public:
    enum class Side { Link, World };
    using Event = std::function<void()>;

    static constexpr qint64 Ms = NsPerMs;

    DrivenClock() = default;
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    qint64 nsecsNow() const override { return m_now; }
    // 10:00 on 5 March 2024 at time 0.
    QDateTime localDateTime() const override;
    LinkTimer* makeTimer(QObject* parent) override;
    // The link's thread sleeps: the world goes on meanwhile, the link's own events wait.
    void pause(int ms) override;

    // Schedules event at ns (not before now). Events due at one time run in the order they were
    // scheduled. Returns an id for cancel().
    quint64 at(qint64 ns, Side side, Event event);
    void cancel(quint64 id);

    // Runs every event due up to ns, in time order, the clock standing at each one's time (or
    // later, where the link's thread was busy); then stands at ns.
    void advanceTo(qint64 ns);
    void advanceBy(qint64 ns) { advanceTo(m_now + ns); }
    // Runs events in time order until done() holds (looked at before each event) or the time
    // reaches limitNs; true when done() held.
    bool runUntil(const std::function<bool()>& done, qint64 limitNs);
    // The link's thread waits (in a pause or its port) until ns or until done() holds, looked at
    // after each event of the world: only the world's events run. True when done() held.
    bool waitWorld(qint64 ns, const std::function<bool()>& done = {});

    // Events run so far; a test that never settles is stopped by its bound.
    quint64 eventsRun() const { return m_eventsRun; }

private:
    using Key = std::pair<qint64, quint64>; // due time, order of scheduling
    struct Entry {
        Side side;
        Event event;
    };
    // Runs the first event (of the world only, if asked) due by ns; false when there is none.
    bool runNext(qint64 ns, bool worldOnly);

    qint64 m_now = 0;
    quint64 m_nextId = 1;
    quint64 m_eventsRun = 0;
    qint64 m_lastInstant = -1; // the latest due time run
    quint64 m_atInstant = 0; // events run at it
    std::map<Key, Entry> m_events;
    QHash<quint64, Key> m_keys; // id -> key of the events still due
};

// A timer of the driven clock: its timeouts are events of the link's thread. A repeating timer
// comes due again one period after the time it was due, or one period from now where it ran
// later than that.
class DrivenLinkTimer final : public LinkTimer
{
    Q_OBJECT

public:
    DrivenLinkTimer(DrivenClock& clock, QObject* parent);
    ~DrivenLinkTimer() override;

    void startNs(qint64 ns) override;
    void stop() override;
    bool isActive() const override { return m_id != 0; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

private:
    void schedule(qint64 due);

    DrivenClock& m_clock;
    quint64 m_id = 0;
    qint64 m_periodNs = 0;
    bool m_singleShot = false;
};

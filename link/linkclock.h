// The link worker's time: the time now and every wait it makes, its timers and the pauses around
// a write. The program runs the link on the real clock (RealLinkClock); a test can hand the
// worker a clock of its own that it drives. A clock's timers live on the thread that uses them.
#pragma once

#include <QDateTime>
#include <QObject>

constexpr qint64 NsPerMs = 1000000;

// A timer of a link clock: started, it emits timeout() that many milliseconds later, once, or
// every period until stopped.
class LinkTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // (Re)starts the timer: the next timeout() ms (ns) from now.
    void start(int ms) { startNs(qint64(ms) * NsPerMs); }
    virtual void startNs(qint64 ns) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;

signals:
    void timeout();
};

// The time the link worker reads and waits on.
class LinkClock
{
public:
    virtual ~LinkClock() = default;

    // Nanoseconds since a fixed moment; never goes back.
    virtual qint64 nsecsNow() const = 0;
    // The PC's local date and time, which the link sets the panel's clock to.
    virtual QDateTime localDateTime() const = 0;
    // A timer of this clock, a child of parent.
    virtual LinkTimer* makeTimer(QObject* parent) = 0;
    // The calling thread waits ms milliseconds and does nothing else meanwhile: its timers and
    // port notices wait until it returns.
    virtual void pause(int ms) = 0;
};

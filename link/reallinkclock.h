// The link's clock on the machine's time, the one the program runs the link on. Its timers live
// on the thread that made them.
#pragma once

#include "link/linkclock.h"

class QTimer;

// The time of the machine: a monotonic clock, precise timers (a coarse timer may fire 5 % early
// or late: a 1000 ms reply wait would end after 950 to 1050 ms), and a sleep of the thread.
class RealLinkClock final : public LinkClock
{
public:
    static RealLinkClock& instance();

    qint64 nsecsNow() const override;
    QDateTime localDateTime() const override;
    LinkTimer* makeTimer(QObject* parent) override;
    void pause(int ms) override;
};

// A timer of the real clock: a precise QTimer, its child.
class RealLinkTimer final : public LinkTimer
{
    Q_OBJECT

public:
    explicit RealLinkTimer(QObject* parent);

    // Whole milliseconds, rounded up: a wait never ends early.
    void startNs(qint64 ns) override;
    void stop() override;
    bool isActive() const override;
    void setSingleShot(bool singleShot) override;

private:
    QTimer* m_timer;
};

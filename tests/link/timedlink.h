// The real link worker on a driven clock, on the test's thread, talking over a test line to the
// simulated panel, at the program's own timings unless told otherwise. The test moves the clock;
// the worker's timers, its writes and the panel's answers happen exactly at their times, and
// nothing waits on the machine. What the worker reports is kept with the clock's time, and the
// replies reach the configuration as the window applies them. Used by the test's thread alone.
#pragma once

#include "link/linktimings.h"
#include "link/replyhandler.h"
#include "link/transferplan.h"
#include "link/transferselection.h"
#include "link/workercommunication.h"
#include "tests/link/drivenclock.h"
#include "tests/link/testline.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class HistoryDatabase;

class TimedLink : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 Ms = DrivenClock::Ms;

    // A re-send the worker reported: why (ResendCause) and when.
    struct Resend {
        int cause = 0;
        qint64 at = 0;
    };
    // A pause for spare answers as the worker reported it, with the clock's times.
    struct Pause {
        SparePause begun;
        SparePause ended;
        qint64 from = 0;
        qint64 to = -1; // -1 while it runs
    };

    explicit TimedLink(quint8 protocol = 3, const LinkTimings& timings = LinkTimings());
    ~TimedLink() override;

    DrivenClock clock;
    TestLine line;
    WorkerCommunication& worker() { return *m_worker; }
    const LinkTimings& timings() const { return m_timings; }

    // The worker's setup (its port opened, polling begun), at the clock's present time.
    void open();
    // Moves the clock on until condition holds (looked at before each event); false, with what
    // was awaited in failure(), once limitMs of the clock's time has passed.
    bool runUntil(const std::function<bool()>& condition, int limitMs, const QString& what);
    void runFor(int ms) { clock.advanceBy(ms * Ms); }
    // Moves the clock on past every timer the link may have running and past the whole life of
    // any message it could still send (its writes, their write and reply waits, the pause for
    // their spare answers). Once the link has ended, or only polls, what it sends and reports up
    // to then is all it ever will; a check that nothing more comes runs the clock this far.
    void runPastEveryTimer();
    qint64 now() const { return clock.nsecsNow(); }
    // What was awaited and the line's story since fromNs.
    QString failure(qint64 fromNs = 0) const;
    // The messages of a poll: identity, LCD page, status.
    static bool isPoll(int command) { return command == 1 || command == 9 || command == 26; }
    // The commands of the line's writes from the first-th on, polls left out.
    QList<int> commandsSince(int first) const;

    // A transfer order, as the link thread receives it.
    void order(TransferPlan plan);
    void orderItems(const QList<TransferItem>& items, bool isDownload);
    void orderDevices(const QString& loops, const QString& addresses, bool isDownload);
    // The orders not yet finished, refused or cut.
    bool transferRunning() const { return !m_running.isEmpty(); }
    // Replies go to this history database (the program's when none is given).
    void setHistory(HistoryDatabase* history) { m_history = history; }
    // A read's replies, handed over when it completes: applied in order (by default).
    std::function<void(const TransferReplies&)> readCompleted;

    // What the worker reported.
    int identitiesTaken = 0;
    QVector<Resend> resends;
    QVector<Pause> pauses;
    QVector<int> finished; // TransferPlan::id of the transfers finished
    QVector<int> notCompleted; // TransferPlan::id of the transfers cut with the connection
    QVector<int> refused;
    int rejections = 0; // update_connection_rejected
    qint64 closedAt = -1; // signal_serial_closed
    bool opened = false;

    // Applies one reply as the window does.
    void apply(const QByteArray& payload, const ReplyOutcome& outcome);

private:
    LinkTimings m_timings;
    std::unique_ptr<WorkerCommunication> m_worker;
    HistoryDatabase* m_history = nullptr;
    QVector<int> m_running;
    int m_lastOrder = 0;
    QString m_failure;
};

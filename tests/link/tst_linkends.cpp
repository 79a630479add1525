// What the link sends and reports once it is done, on a clock the test drives, at the program's
// own timings: after the connection has ended (Disconnect, the line pulled, a panel that falls
// silent, a panel of another protocol, a port that never opened), after a transfer's last answer,
// after a Stop, and after an order turned away because another transfer runs. Each row runs the
// clock past every timer the link could still have running and past the whole life of any message
// it could still send: nothing comes later than that, so "nothing more" is checked exactly here.
// The tests on the real port and in the window check the same cases up to a state they can
// wait for (the link's thread ended, the panel polled again), never after a fixed wait.

#include "link/transferplanner.h"
#include "link/workercommunication.h"
#include "model/configurationstore.h"
#include "tests/link/progressorders.h"
#include "tests/link/replypayloads.h"
#include "tests/link/timedlink.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr qint64 Ms = DrivenClock::Ms;
// Whatever a row waits for comes within a minute of the clock's time.
constexpr int Limit = 60000;

constexpr int EndOfExchange = 25;
constexpr int ZoneRequest = 23;

TransferSelection only(TransferItem item)
{
    TransferSelection selection;
    selection.setAll(false);
    selection.setSelected(item, true);
    return selection;
}

// What the worker reported, signal by signal: the counts, to compare before and after.
class Reports
{
public:
    explicit Reports(WorkerCommunication& worker)
    {
        add(worker, &WorkerCommunication::signal_serial_closed);
        add(worker, &WorkerCommunication::update_connection_rejected);
        add(worker, &WorkerCommunication::update_connection_alive);
        add(worker, &WorkerCommunication::update_panel_info);
        add(worker, &WorkerCommunication::replyReceived);
        add(worker, &WorkerCommunication::update_downloadBar);
        add(worker, &WorkerCommunication::update_uploadBar);
        add(worker, &WorkerCommunication::signal_transferFinished);
        add(worker, &WorkerCommunication::signal_transferNotCompleted);
        add(worker, &WorkerCommunication::signal_transferRefused);
        add(worker, &WorkerCommunication::signal_readCompleted);
        add(worker, &WorkerCommunication::signal_messageResent);
    }

    // One line per signal: its name and how often it came.
    QStringList counts() const
    {
        QStringList lines;
        for (const auto& spy : m_spies)
            lines << QStringLiteral("%1: %2")
                         .arg(QString::fromLatin1(spy->signal()))
                         .arg(spy->count());
        return lines;
    }

private:
    template <typename Signal> void add(WorkerCommunication& worker, Signal signal)
    {
        m_spies.push_back(std::make_unique<QSignalSpy>(&worker, signal));
    }

    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

class TestLinkEnds : public QObject
{
    Q_OBJECT

public:
    enum class End {
        Disconnect, // the engineer's Disconnect
        Unplug, // the line pulled
        Silent, // the panel answers nothing from then on: the retry limit
        CannotOpen, // the port never opened
        OtherProtocol, // the panel's identity answer names another loop protocol
    };
    Q_ENUM(End)

private slots:
    void init();
    void cleanup();
    void nothingAfterTheEnd_data();
    void nothingAfterTheEnd();
    void transferProgressIsFinal_data();
    void transferProgressIsFinal();
    void stoppedTransferSendsNothingMore_data();
    void stoppedTransferSendsNothingMore();
    void readStoppedBeforeALateAnswer();
    void secondOrderWhileOneRuns_data();
    void secondOrderWhileOneRuns();

private:
    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<TimedLink> m_link;
};

Q_DECLARE_METATYPE(TestLinkEnds::End)

void TestLinkEnds::init()
{
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
}

void TestLinkEnds::cleanup()
{
    if (QTest::currentTestFailed() && m_link)
        qWarning("the line:\n%s", qPrintable(m_link->line.trace()));
    m_link.reset();
    m_configuration.reset();
}

void TestLinkEnds::nothingAfterTheEnd_data()
{
    QTest::addColumn<End>("end");
    // Running when the link ends: none, or a read (false) or write (true) of the zones.
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<bool>("isDownload");
    QTest::newRow("Disconnect while polling") << End::Disconnect << false << false;
    QTest::newRow("Disconnect during a write") << End::Disconnect << true << true;
    QTest::newRow("line pulled while polling") << End::Unplug << false << false;
    QTest::newRow("line pulled during a read") << End::Unplug << true << false;
    QTest::newRow("panel falls silent while polling") << End::Silent << false << false;
    QTest::newRow("panel falls silent during a read") << End::Silent << true << false;
    QTest::newRow("port that never opened") << End::CannotOpen << false << false;
    QTest::newRow("panel of another protocol") << End::OtherProtocol << false << false;
}

// The link ends; then the engineer presses a mimic key, orders a write and a read, the history is
// asked for and Disconnect pressed, and a poll tick comes: from the end on nothing is written and
// nothing reported, a transfer cut by the end is reported not completed once.
void TestLinkEnds::nothingAfterTheEnd()
{
    QFETCH(End, end);
    QFETCH(bool, transfer);
    QFETCH(bool, isDownload);
    // An Argus panel for the Apollo project.
    m_link = std::make_unique<TimedLink>(end == End::OtherProtocol ? 1 : 3);
    TimedLink& link = *m_link;
    Reports reports(link.worker());
    if (end == End::CannotOpen) {
        link.line.unplugAt(0);
        link.clock.advanceTo(0);
    }
    link.open();
    if (end != End::CannotOpen && end != End::OtherProtocol) {
        QVERIFY2(link.runUntil([&] { return link.identitiesTaken >= 2; }, Limit,
                     QStringLiteral("two identity answers")),
            qPrintable(link.failure()));
        if (transfer)
            link.orderItems({ TransferItem::Zones }, isDownload);
        // The end comes with a message of the order or a poll on the line.
        const qint64 at = link.now() + 117 * Ms;
        switch (end) {
        case End::Disconnect:
            link.clock.at(at, DrivenClock::Side::Link,
                [&link] { link.worker().event_endSerialCommunication(); });
            break;
        case End::Unplug:
            link.line.unplugAt(at);
            break;
        case End::Silent:
            link.clock.at(at, DrivenClock::Side::World,
                [&link] { link.line.panel().addFault(SimFault::NoReply); });
            break;
        default:
            break;
        }
    }
    QVERIFY2(link.runUntil([&] { return link.closedAt >= 0; }, Limit, QStringLiteral("the end")),
        qPrintable(link.failure()));
    const int writes = link.line.writes().size();
    const QStringList reported = reports.counts();
    QCOMPARE(link.rejections, end == End::OtherProtocol ? 1 : 0);
    QCOMPARE(link.notCompleted.size(), transfer ? 1 : 0);

    WorkerCommunication& worker = link.worker();
    worker.event_send_panelKeys(103);
    link.orderItems({ TransferItem::Zones }, true);
    link.orderDevices(QStringLiteral("none,0"), QStringLiteral("none,4"), false);
    worker.set_toggler(55);
    worker.event_endSerialCommunication();
    worker.event_poll();
    link.runPastEveryTimer();
    QCOMPARE(link.line.writes().size(), writes);
    QCOMPARE(reports.counts(), reported);
}

void TestLinkEnds::transferProgressIsFinal_data() { addProgressRows(); }

// An order given as the link comes up lands behind the identity request and the set-clock
// message: its bar reports each step once, 100 at the end of exchange's answer, and nothing more
// through the polling that follows; the other bar has its 0 of the start only.
void TestLinkEnds::transferProgressIsFinal()
{
    QFETCH(bool, isDownload);
    QFETCH(int, ordered);
    QFETCH(QList<int>, reports);
    m_link = std::make_unique<TimedLink>();
    TimedLink& link = *m_link;
    WorkerCommunication& worker = link.worker();
    QSignalSpy bar(&worker,
        isDownload ? &WorkerCommunication::update_downloadBar
                   : &WorkerCommunication::update_uploadBar);
    QSignalSpy otherBar(&worker,
        isDownload ? &WorkerCommunication::update_uploadBar
                   : &WorkerCommunication::update_downloadBar);
    link.open();
    link.order(progressOrder(isDownload, ordered));
    QCOMPARE(worker.queueLength(), ordered + 2);
    QVERIFY2(link.runUntil([&] { return !link.finished.isEmpty(); }, Limit,
                 QStringLiteral("the transfer's end")),
        qPrintable(link.failure()));
    link.runPastEveryTimer();
    QVERIFY(link.closedAt < 0);
    QList<int> seen;
    for (const QList<QVariant>& report : qAsConst(bar))
        seen << report.first().toInt();
    QCOMPARE(seen, QList<int> { 0 } + reports);
    QCOMPARE(otherBar.count(), 1);
    QCOMPARE(otherBar.first().first().toInt(), 0);
}

void TestLinkEnds::stoppedTransferSendsNothingMore_data()
{
    QTest::addColumn<bool>("isDownload");
    QTest::newRow("write of the groups") << true;
    QTest::newRow("read of the groups") << false;
}

// The groups are being written or read (128 messages) when the engineer leaves the project or
// disconnects and chooses Stop, at every moment of the first messages: before the first is
// written, with a message on the line, with its answer on the way. The message in flight is still
// answered and the exchange closed; nothing else of the transfer goes out, nothing of it is
// reported, and the link polls on.
void TestLinkEnds::stoppedTransferSendsNothingMore()
{
    QFETCH(bool, isDownload);
    for (int stepMs = 0; stepMs <= 150; stepMs += 5) {
        m_link = std::make_unique<TimedLink>();
        TimedLink& link = *m_link;
        link.open();
        QVERIFY2(link.runUntil([&] { return link.identitiesTaken >= 2; }, Limit,
                     QStringLiteral("two identity answers")),
            qPrintable(link.failure()));
        int readsCompleted = 0;
        link.readCompleted = [&readsCompleted](const TransferReplies&) { ++readsCompleted; };
        link.orderItems({ TransferItem::Groups }, isDownload);
        int writesAtStop = -1;
        link.clock.at(link.now() + stepMs * Ms, DrivenClock::Side::Link, [&link, &writesAtStop] {
            link.worker().event_stopTransfers();
            writesAtStop = link.line.writes().size();
        });
        QVERIFY2(link.runUntil(
                     [&] {
                         return writesAtStop >= 0
                             && link.commandsSince(writesAtStop).contains(EndOfExchange);
                     },
                     Limit, QStringLiteral("the end of exchange after the Stop")),
            qPrintable(link.failure()));
        link.runPastEveryTimer();
        const QString story = QStringLiteral("stopped %1 ms after the order:\n%2")
                                  .arg(stepMs)
                                  .arg(link.line.trace());
        QVERIFY2(
            link.commandsSince(writesAtStop) == QList<int> { EndOfExchange }, qPrintable(story));
        QVERIFY2(link.closedAt < 0 && link.finished.isEmpty() && link.notCompleted.isEmpty()
                && readsCompleted == 0,
            qPrintable(story));
        // Polled on.
        QVERIFY2(TimedLink::isPoll(link.line.writes().last().command), qPrintable(story));
    }
}

// The zones are being read; the panel answers the request for zone 10 1.5 s late, and the
// engineer makes a new project meanwhile (New stops the read). The request is asked again after
// its reply wait, the late answer comes, and the exchange is closed: nothing of the read is
// applied or reported, then or later.
void TestLinkEnds::readStoppedBeforeALateAnswer()
{
    m_link = std::make_unique<TimedLink>();
    TimedLink& link = *m_link;
    link.line.panel().addFault(SimFault::LateReply, ZoneRequest, 10, 1);
    link.open();
    QVERIFY2(link.runUntil([&] { return link.identitiesTaken >= 2; }, Limit,
                 QStringLiteral("two identity answers")),
        qPrintable(link.failure()));
    int readsCompleted = 0;
    link.readCompleted = [&readsCompleted](const TransferReplies&) { ++readsCompleted; };
    QVector<ReplyKind> applied;
    connect(&link.worker(), &WorkerCommunication::replyReceived, this,
        [&applied](const QByteArray&, const ReplyOutcome& outcome) { applied << outcome.kind; });
    link.orderItems({ TransferItem::Zones }, false);
    QVERIFY2(link.runUntil([&] { return link.line.writesOf(ZoneRequest).size() == 11; }, Limit,
                 QStringLiteral("the request for zone 10")),
        qPrintable(link.failure()));
    link.runFor(100);
    link.worker().event_stopTransfers();
    const int writesAtStop = link.line.writes().size();
    const int late = link.line.panel().timing().lateReplyMs;
    const qint64 lateAnswer = link.line.writesOf(ZoneRequest).last().arrived + late * Ms;
    QVERIFY(link.now() < lateAnswer);
    QVERIFY2(link.runUntil(
                 [&] { return link.now() > lateAnswer; }, Limit, QStringLiteral("the late answer")),
        qPrintable(link.failure()));
    link.runPastEveryTimer();
    // Asked again once, the exchange closed, then polled on.
    QCOMPARE(link.commandsSince(writesAtStop), (QList<int> { ZoneRequest, EndOfExchange }));
    QVERIFY(TimedLink::isPoll(link.line.writes().last().command));
    QCOMPARE(readsCompleted, 0);
    for (const ReplyKind kind : qAsConst(applied))
        QVERIFY2(kind != ReplyKind::ZoneConfig, qPrintable(link.line.trace()));
    QVERIFY(link.finished.isEmpty() && link.notCompleted.isEmpty() && link.closedAt < 0);
}

void TestLinkEnds::secondOrderWhileOneRuns_data()
{
    QTest::addColumn<int>("secondAfterMs"); // from the first order to the second
    QTest::addColumn<bool>("refused");
    QTest::newRow("second write while the first runs") << 30 << true;
    QTest::newRow("second write with the first's end of exchange on the line") << -1 << true;
    QTest::newRow("control: second write after the first's end") << -2 << false;
}

// Two writes of the sounder profiles (their messages and the end of exchange each): the second
// ordered while the first runs is refused and reported so once; the first goes out whole, with
// one end of exchange, and nothing follows but polls. Ordered once the first has ended, it goes
// out whole too.
void TestLinkEnds::secondOrderWhileOneRuns()
{
    QFETCH(int, secondAfterMs);
    QFETCH(bool, refused);
    m_link = std::make_unique<TimedLink>();
    TimedLink& link = *m_link;
    link.open();
    QVERIFY2(link.runUntil([&] { return link.identitiesTaken >= 2; }, Limit,
                 QStringLiteral("two identity answers")),
        qPrintable(link.failure()));
    const int first = link.line.writes().size();
    link.orderItems({ TransferItem::SounderProfiles }, true);
    const auto second = [&link] { link.orderItems({ TransferItem::SounderProfiles }, true); };
    if (secondAfterMs >= 0) {
        link.clock.at(link.now() + secondAfterMs * Ms, DrivenClock::Side::Link, second);
    } else {
        const bool ended = secondAfterMs == -2;
        QVERIFY2(link.runUntil(
                     [&] {
                         return ended ? !link.finished.isEmpty()
                                      : !link.line.writesOf(EndOfExchange).isEmpty();
                     },
                     Limit, QStringLiteral("the moment of the second order")),
            qPrintable(link.failure()));
        second();
    }
    QVERIFY2(link.runUntil([&] { return link.finished.size() + link.refused.size() == 2; }, Limit,
                 QStringLiteral("both orders settled")),
        qPrintable(link.failure()));
    link.runPastEveryTimer();
    const int writes = refused ? 1 : 2;
    QCOMPARE(link.refused, refused ? QVector<int> { 2 } : QVector<int>());
    QCOMPARE(link.finished.size(), writes);
    QList<int> expected;
    for (int i = 0; i < writes; ++i) {
        for (const PlannedMessage& message :
            TransferPlanner::planFull(only(TransferItem::SounderProfiles), true).messages)
            expected << message.command();
    }
    QCOMPARE(link.commandsSince(first), expected);
    QVERIFY(TimedLink::isPoll(link.line.writes().last().command));
}

QTEST_GUILESS_MAIN(TestLinkEnds)
#include "tst_linkends.moc"

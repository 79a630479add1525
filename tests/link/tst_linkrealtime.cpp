// The link on the machine's own clock and a real serial port, the way the program runs it: the
// worker in its thread with its precise timers, its pauses that sleep and a QSerialPort opened
// on the simulated panel's pseudo-terminal, paced at the line rate with a turn-around, at the
// program's own timings. The times are the panel's: when it wrote its answers and when the link's
// frames came in, so that they do not lean on the link's own clock. Only what a slow machine
// cannot break is checked: lower bounds (the pauses around every write; no re-send within one
// reply wait of its write) and upper bounds several times what a timer takes, which only a timer
// several times too long breaks. The rules themselves are checked exactly on a driven clock
// (tst_linktiming, tst_lineturnaround).

#include "link/linktimings.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "tests/link/replypayloads.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QElapsedTimer>
#include <QtTest>

#include <chrono>
#include <memory>

namespace {

using PanelClock = PanelSimServer::Clock;

const LinkTimings Program; // the program's own timings
// A timer that takes more than this many times its period is several times too long.
constexpr int GrossFactor = 4;
// Waits for what only a loaded machine delays: generous.
constexpr int LongWaitMs = 60000;
constexpr int TurnAroundMs = 20;

constexpr int Identity = 1;
constexpr int SetClock = 5;
constexpr int EndOfExchange = 25;

double msBetween(PanelClock::time_point from, PanelClock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool sameRequest(const SimRequest& a, const SimRequest& b)
{
    return a.command == b.command && a.sequence == b.sequence && a.data == b.data;
}

} // namespace

class TestLinkRealTime : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pausesAroundEveryWrite();
    void resendAfterOneReplyWait();

private:
    // The link to the panel, made now; false (why in m_watch) unless its port opened.
    bool connectLink();

    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<ThreadManagement> m_link;
    std::unique_ptr<LinkWatch> m_watch;
    PanelClock::time_point m_linkMade;
};

void TestLinkRealTime::init()
{
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    m_server = std::make_unique<PanelSimServer>();
    m_server->setPaced(true, 33600);
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.memory().identity.address = 7;
        sim.timing().replyDelayMs = TurnAroundMs;
    });
    QVERIFY2(!m_server->start().isEmpty(), qPrintable(m_server->errorString()));
}

void TestLinkRealTime::cleanup()
{
    if (QTest::currentTestFailed() && m_watch)
        qWarning("what the link did: %s", qPrintable(m_watch->report()));
    m_watch.reset();
    m_link.reset();
    m_server.reset();
    transferSelection().setAll(true);
    m_configuration.reset();
}

bool TestLinkRealTime::connectLink()
{
    m_linkMade = PanelClock::now();
    m_link = std::make_unique<ThreadManagement>(
        nullptr, m_server->portName(), 33600, 8, 0, 1, 0, Program);
    m_watch = std::make_unique<LinkWatch>(m_link.get());
    bool opened = false;
    connect(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection, m_watch.get(),
        [&opened](bool up) { opened = up; });
    return m_watch->waitFor([&opened] { return opened; }, LongWaitMs, "the port to open");
}

// A write of the sounder profiles: each message goes the moment the answer before it is in, after
// the pause before every write, and the port passes it on to the line only after the pause that
// follows the write. On the line, from the panel's last answer byte out to the next frame in, at
// least the two pauses pass; without them, a millisecond or two.
void TestLinkRealTime::pausesAroundEveryWrite()
{
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(m_watch->waitForIdentities(1, LongWaitMs), qPrintable(m_watch->failure()));
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::SounderProfiles, true);
    m_link->process_panelCommandExecute(true);
    QVERIFY2(m_watch->waitFor([this] { return !m_link->isWriting(); }, LongWaitMs,
                 "the write's end", m_server.get()),
        qPrintable(m_watch->failure()));

    const QVector<SimRequest> requests = m_server->requests();
    const QVector<PanelSimServer::RequestTime> times = m_server->requestTimes();
    QCOMPARE(times.size(), requests.size());
    QCOMPARE(requests.last().command, EndOfExchange);
    const double pauses = 2 * Program.writePauseMs;
    int gaps = 0;
    double shortest = -1;
    QStringList tooShort;
    // From the set-clock message on: each request written after the answer before it.
    for (int i = 1; i < requests.size(); ++i) {
        // A message sent again may have crossed an answer late to it; so may the next message.
        if (sameRequest(requests.at(i), requests.at(i - 1))
            || (i >= 2 && sameRequest(requests.at(i - 1), requests.at(i - 2))))
            continue;
        QVERIFY(times.at(i).lastOutput.has_value());
        const double gap = msBetween(*times.at(i).lastOutput, times.at(i).in);
        if (gap < pauses) {
            tooShort << QStringLiteral("request %1 (command %2) %3 ms")
                            .arg(i)
                            .arg(requests.at(i).command)
                            .arg(gap, 0, 'f', 3);
        }
        shortest = shortest < 0 ? gap : qMin(shortest, gap);
        ++gaps;
    }
    QVERIFY2(tooShort.isEmpty(),
        qPrintable(QStringLiteral("came sooner than %1 ms after the panel's answer before them: %2")
                       .arg(pauses)
                       .arg(tooShort.join(QStringLiteral(", ")))));
    // Most of the transfer's 17 messages at least (a message sent again on a machine that left the
    // link unrun for a reply wait is not counted, nor the one after it).
    QVERIFY2(gaps >= 10,
        qPrintable(QStringLiteral("%1 gaps of %2 requests").arg(gaps).arg(requests.size())));
    qInfo("%d requests after an answer, the shortest gap %.3f ms", gaps, shortest);
}

// The set-clock message unanswered the first time: the link writes it again once its reply wait
// has passed, and not before. Its first write went out the two pauses around it after the
// identity answer at the earliest, and its reply wait runs from there; the re-send goes out after
// its own two pauses. The first poll and the re-send each come within a few times their timer.
void TestLinkRealTime::resendAfterOneReplyWait()
{
    m_server->withSimulator(
        [](PanelSimulator& sim) { sim.addFault(SimFault::NoReply, SetClock, 0, 1); });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(m_watch->waitForRequests(*m_server, SetClock, 1, LongWaitMs),
        qPrintable(m_watch->failure()));
    // Answered within its turn-around, the identity request went once: sent again, it would
    // have been left unanswered a whole reply wait.
    const QVector<SimRequest> opened = m_server->requests();
    QCOMPARE(opened.at(0).command, Identity);
    QCOMPARE(opened.at(1).command, SetClock);
    const QVector<PanelSimServer::RequestTime> opening = m_server->requestTimes();
    const double firstPoll = msBetween(m_linkMade, opening.first().in);
    QVERIFY2(firstPoll <= GrossFactor * Program.firstPollMs,
        qPrintable(
            QStringLiteral("the first poll came %1 ms after the link was made").arg(firstPoll)));

    // The bound is the check: past it, the re-send is several times late.
    const PanelClock::time_point firstSend = opening.at(1).in;
    const int bound = GrossFactor * Program.responseTimeoutMs;
    const bool resent = m_watch->waitFor(
        [this, firstSend, bound] {
            return m_server->requestCount(SetClock) >= 2
                || msBetween(firstSend, PanelClock::now()) > bound;
        },
        LongWaitMs, "the re-send", m_server.get());
    QVERIFY2(resent, qPrintable(m_watch->failure()));
    QVERIFY2(m_server->requestCount(SetClock) >= 2,
        qPrintable(QStringLiteral("no re-send within %1 ms of the first send").arg(bound)));

    const QVector<SimRequest> requests = m_server->requests();
    const QVector<PanelSimServer::RequestTime> times = m_server->requestTimes();
    QCOMPARE(requests.at(2).command, SetClock);
    // Nothing went out from the panel between the identity answer and the re-send.
    QVERIFY(times.at(2).lastOutput == times.at(1).lastOutput);
    const double afterAnswer = msBetween(*times.at(2).lastOutput, times.at(2).in);
    const double earliest = 4 * Program.writePauseMs + Program.responseTimeoutMs;
    QVERIFY2(afterAnswer >= earliest,
        qPrintable(QStringLiteral("re-sent %1 ms after the identity answer, before %2 ms")
                       .arg(afterAnswer)
                       .arg(earliest)));
    const double apart = msBetween(times.at(1).in, times.at(2).in);
    QVERIFY2(apart <= bound,
        qPrintable(QStringLiteral("re-sent %1 ms after the first send").arg(apart)));
    qInfo("first poll %.1f ms after the link was made; re-sent %.1f ms after the identity answer, "
          "%.1f ms after the first send",
        firstPoll, afterAnswer, apart);
}

QTEST_GUILESS_MAIN(TestLinkRealTime)
#include "tst_linkrealtime.moc"

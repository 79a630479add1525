// The link worker and its thread against the simulated panel on a real pseudo-terminal:
// connecting and polling, a panel the link keeps or gives up on, a rejected panel, a pulled line,
// the history read, and the ordered end of one connection before the next. What a slow machine
// cannot change is checked here: what reaches the panel and the project, and how the link ends;
// the link's times and re-sends are checked on a driven clock (tst_linktiming,
// tst_lineturnaround).

#include "core/appfolders.h"
#include "core/systemtype.h"
#include "history/historydatabase.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/transferplanner.h"
#include "link/workercommunication.h"
#include "model/configurationstore.h"
#include "tests/common/messagecatcher.h"
#include "tests/link/progressorders.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

Q_DECLARE_METATYPE(SimFault)

namespace {

// Generous: the waits end as soon as what they wait for comes, or at once when the link ends.
constexpr int LongWaitMs = 60000;

QList<int> commandsOf(const QVector<SimRequest>& requests)
{
    QList<int> commands;
    for (const SimRequest& r : requests)
        commands << r.command;
    return commands;
}

QSet<int> commandSet(const QVector<SimRequest>& requests)
{
    const QList<int> commands = commandsOf(requests);
    return QSet<int>(commands.begin(), commands.end());
}

// The pages of LCD page requests, in order.
QList<int> lcdPagesOf(const QVector<SimRequest>& requests)
{
    QList<int> pages;
    for (const SimRequest& r : requests) {
        if (r.command == 9 && !r.data.isEmpty())
            pages << quint8(r.data.at(0));
    }
    return pages;
}

// The pages of the picture that do not hold `base + p` in every byte of page p, as text.
QString pagesOtherThan(const PanelStatus& status, int base)
{
    QStringList wrong;
    for (int page = 1; page <= 8; ++page) {
        for (int k = 0; k < 240; ++k) {
            if (status.lcd().byte((page - 1) * 240 + k) != base + page) {
                wrong << QStringLiteral("page %1 holds %2")
                             .arg(page)
                             .arg(status.lcd().byte((page - 1) * 240 + k));
                break;
            }
        }
    }
    return wrong.join(", ");
}

} // namespace

class TestWorkerCommunication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connectPollsInOrder();
    void keyPressReachesThePanel();
    void lcdNoticeFollowsTheCopyOfItsBatch();
    void mimicRelaysReachTheLinkOnly();
    void frameBeforeTheFirstWriteSettlesNothing();
    void reconnectWhileOpenEndsTheOldLinkFirst();
    void portThatCannotOpen();
    void timingsAndTimers();
    void silentPanelEndsTheLink();
    void pulledLineEndsTheLink();
    void faultyPanel_data();
    void faultyPanel();
    void writeTimeoutsEndTheLinkOnce();
    void transferProgress_data();
    void transferProgress();
    void rejectedPanel();
    void protocolAppliedWhilePolled_data();
    void protocolAppliedWhilePolled();
    void historyReadThenPollingResumes();
    void historyReadEndedByAnotherReply();
    void historyCutThenNewConnectionPolls();
    void historyReadUnderLedFramesStoresEveryEntry();
    void strayPageReplyIsNotApplied_data();
    void strayPageReplyIsNotApplied();
    void pageOfTheLastConnectionIsNotApplied();
    void panelsimStartedByHand();

private:
    // Opens a connection to the simulated panel, at the program's patient timings unless the
    // case is about giving up, and waits until the link is reported up or down. Watched from
    // then on (m_watch).
    bool connectLink(const LinkTimings& timings = patientLinkTimings());
    void disconnectLink();
    // Of the link watched last; with what it did in m_watch->failure() when it fails.
    bool waitForRequests(int command, int count, int timeoutMs = LongWaitMs);
    // The status copy that came before each LCD notice of the link, from now on.
    void collectPictures(QList<PanelStatus>& pictures, PanelStatus& latest);

    std::unique_ptr<MessageCatcher> m_catcher;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<ThreadManagement> m_link;
    std::unique_ptr<QSignalSpy> m_connection; // signal_UpdateSerialConnection(bool)
    std::unique_ptr<LinkWatch> m_watch; // of m_link, or of a worker of this thread
    QString m_path;
};

void TestWorkerCommunication::initTestCase()
{
    // The link's own log lines are part of what is checked.
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.link.debug=true"));
}

void TestWorkerCommunication::init()
{
    SystemType::reset(); // Apollo, as the simulated panel reports by default
    m_catcher = std::make_unique<MessageCatcher>();
    m_server = std::make_unique<PanelSimServer>();
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().identity.address = 7; });
    m_path = m_server->start();
    QVERIFY2(!m_path.isEmpty(), qPrintable(m_server->errorString()));
}

void TestWorkerCommunication::cleanup()
{
    if (QTest::currentTestFailed() && m_watch)
        qWarning("what the link did: %s", qPrintable(m_watch->report()));
    m_watch.reset();
    m_link.reset();
    m_connection.reset();
    m_server.reset();
    // Qt's complaints about threads, and about signals it could not deliver across them.
    const QStringList warnings = m_catcher->crossThreadWarnings();
    m_catcher.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

bool TestWorkerCommunication::connectLink(const LinkTimings& timings)
{
    m_link = std::make_unique<ThreadManagement>(nullptr, m_path, 33600, 8, 0, 1, 0, timings);
    m_watch = std::make_unique<LinkWatch>(m_link.get());
    m_connection = std::make_unique<QSignalSpy>(
        m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    return m_watch->waitFor([this] { return !m_connection->isEmpty(); }, LongWaitMs,
               QStringLiteral("the port to open"))
        && m_connection->first().first().toBool();
}

void TestWorkerCommunication::disconnectLink() { m_link->process_endSerialComms(m_path); }

bool TestWorkerCommunication::waitForRequests(int command, int count, int timeoutMs)
{
    return m_watch->waitForRequests(*m_server, command, count, timeoutMs);
}

void TestWorkerCommunication::collectPictures(QList<PanelStatus>& pictures, PanelStatus& latest)
{
    connect(m_link.get(), &ThreadManagement::panelStatusUpdated, this,
        [&latest](const PanelStatus& status) { latest = status; });
    connect(m_link.get(), &ThreadManagement::update_panel_LCD, this,
        [&latest, &pictures] { pictures << latest; });
}

void TestWorkerCommunication::connectPollsInOrder()
{
    // General Fire lit, steadily.
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().ledBlock[0] = 0x01; });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QSignalSpy alive(m_link.get(), &ThreadManagement::update_connection_alive);
    QSignalSpy lcd(m_link.get(), &ThreadManagement::update_panel_LCD);
    QSignalSpy leds(m_link.get(), &ThreadManagement::update_panel_leds);
    QSignalSpy replies(m_link.get(), &ThreadManagement::replyReceived);
    QSignalSpy statuses(m_link.get(), &ThreadManagement::panelStatusUpdated);

    // Identity, set clock, then cycles of identity, nine LCD pages, status.
    QVERIFY2(waitForRequests(1, 4), qPrintable(m_watch->failure()));
    const QVector<SimRequest> requests = m_server->requests();
    QList<int> expected { 1, 5 };
    for (int cycle = 0; cycle < 2; ++cycle) {
        expected << 1;
        for (int i = 0; i < 9; ++i)
            expected << 9;
        expected << 26;
    }
    expected << 1;
    QCOMPARE(commandsOf(requests).mid(0, expected.size()), expected);

    // The page numbers run on 1 to 8 and round again: nine a cycle, so each cycle starts one on.
    QList<int> pages;
    for (const SimRequest& r : requests) {
        if (r.command == 9)
            pages << quint8(r.data.at(0));
    }
    for (int i = 1; i < pages.size(); ++i)
        QCOMPARE(pages.at(i), pages.at(i - 1) % 8 + 1);
    // Broadcast until the panel told its address; then to the panel.
    QCOMPARE(int(requests.at(0).destination), 0xFF);
    QCOMPARE(int(requests.at(1).destination), 0xFF);
    QCOMPARE(int(requests.at(3).destination), 7);

    QTRY_VERIFY(alive.count() >= 20);
    QTRY_VERIFY(lcd.count() >= 1);
    QTRY_VERIFY(replies.count() >= 20);
    QCOMPARE(replies.first().at(1).value<ReplyOutcome>().kind, ReplyKind::Identity);
    // The GUI's copy of the panel status: address, LEDs and every LCD page as the panel sent
    // them (the simulated panel fills page p with the byte p).
    const PanelStatus status = statuses.last().first().value<PanelStatus>();
    QCOMPARE(int(status.panelAddress()), 7);
    QCOMPARE(status.ledSlot(0), 1);
    for (int page = 1; page <= 8; ++page)
        QCOMPARE(int(status.lcd().byte((page - 1) * 240 + 17)), page);

    disconnectLink();
    QTRY_COMPARE(m_connection->count(), 2);
    QCOMPARE(m_connection->last().first().toBool(), false);
    QVERIFY(!m_link->isThreadRunning());
    // Every relay has arrived by now: the mimic's refresh came at least once per frame. (Nothing
    // is written after a Disconnect: tst_linkends.)
    QVERIFY(leds.count() >= alive.count());
    QVERIFY(m_catcher->contains("comms connected"));
    QVERIFY(m_catcher->contains("comms closed"));
    QVERIFY(m_catcher->contains("thread terminated"));
}

void TestWorkerCommunication::keyPressReachesThePanel()
{
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    m_link->process_panelKeys(103);
    QVERIFY2(waitForRequests(PanelSimulator::keyCommand, 1), qPrintable(m_watch->failure()));
    QList<int> keys;
    m_server->withSimulator([&keys](PanelSimulator& sim) { keys = sim.keyCodes(); });
    QCOMPARE(keys, QList<int> { 103 });
}

// The mimic keeps the latest status copy and draws the LCD on the LCD notice: the copy that
// arrived before each notice must already hold the page that completed the picture.
void TestWorkerCommunication::lcdNoticeFollowsTheCopyOfItsBatch()
{
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    PanelStatus latest;
    QList<int> lastPageBytes; // byte of page 8 in the latest copy, at each LCD notice
    connect(m_link.get(), &ThreadManagement::panelStatusUpdated, this,
        [&latest](const PanelStatus& status) { latest = status; });
    connect(m_link.get(), &ThreadManagement::update_panel_LCD, this,
        [&latest, &lastPageBytes] { lastPageBytes << latest.lcd().byte(7 * 240 + 5); });
    QTRY_VERIFY_WITH_TIMEOUT(lastPageBytes.size() >= 2, LongWaitMs);
    disconnectLink();
    // The simulated panel fills page p with the byte p.
    for (int byte : qAsConst(lastPageBytes))
        QCOMPARE(byte, 8);
}

// The mimic's relay orders pass through the link object and stop there: the panel sees nothing.
void TestWorkerCommunication::mimicRelaysReachTheLinkOnly()
{
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QSignalSpy configuration(m_link.get(), &ThreadManagement::process_serialConfigurationData);
    QSignalSpy testConfiguration(m_link.get(), &ThreadManagement::send_testConfigData);
    QSignalSpy deviceName(m_link.get(), &ThreadManagement::signal_send_deviceName);
    QSignalSpy deviceInfo(
        m_link.get(), &ThreadManagement::signal_send_request_to_upload_deviceInfo);
    QVERIFY2(waitForRequests(1, 2), qPrintable(m_watch->failure()));
    m_link->process_sendConfigurationData();
    m_link->process_send_testConfigData();
    m_link->process_send_deviceName();
    m_link->process_send_request_to_upload_deviceInfo();
    QCOMPARE(configuration.count(), 1);
    QCOMPARE(testConfiguration.count(), 1);
    QCOMPARE(deviceName.count(), 1);
    QCOMPARE(deviceInfo.count(), 1);
    disconnectLink();
    QTRY_COMPARE(m_connection->count(), 2);
    const QList<int> commands = commandsOf(m_server->requests());
    for (int command : commands)
        QVERIFY2(command == 1 || command == 5 || command == 9 || command == 26,
            qPrintable(QString::number(command)));
}

void TestWorkerCommunication::frameBeforeTheFirstWriteSettlesNothing()
{
    LinkTimings timings = patientLinkTimings();
    timings.firstPollMs = 400; // the identity request waits for the first tick
    QVERIFY2(connectLink(timings), qPrintable(m_watch->failure()));
    QSignalSpy statuses(m_link.get(), &ThreadManagement::panelStatusUpdated);
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().ledBlock[0] = 0x02; });
    m_server->sendLedStatus();
    QTRY_VERIFY(!statuses.isEmpty());
    QCOMPARE(statuses.last().first().value<PanelStatus>().ledSlot(0), 2);
    QVERIFY2(waitForRequests(5, 1), qPrintable(m_watch->failure()));
    QCOMPARE(commandsOf(m_server->requests()).mid(0, 2), (QList<int> { 1, 5 }));
}

void TestWorkerCommunication::reconnectWhileOpenEndsTheOldLinkFirst()
{
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(9, 2), qPrintable(m_watch->failure()));
    QSignalSpy* oldConnection = m_connection.release();
    ThreadManagement* old = m_link.release();
    delete old; // the orderly stop: the port is closed in its own thread, the thread has ended
    QCOMPARE(oldConnection->count(), 2);
    QCOMPARE(oldConnection->last().first().toBool(), false);
    delete oldConnection;

    m_server->withSimulator([](PanelSimulator& sim) { sim.resetCounters(); });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(9, 2), qPrintable(m_watch->failure()));
    QCOMPARE(commandsOf(m_server->requests()).mid(0, 3), (QList<int> { 1, 5, 1 }));
}

void TestWorkerCommunication::portThatCannotOpen()
{
    m_path = QStringLiteral("/dev/no-such-panel-port");
    QVERIFY(!connectLink());
    QTRY_VERIFY(!m_link->isThreadRunning());
    QVERIFY(m_catcher->contains("error cannot open the comms"));
    QVERIFY(m_catcher->contains("thread terminated"));
    QCOMPARE(m_connection->count(), 1);
    // Keys and the end of a link that is down go nowhere: its thread has ended, so what is
    // posted to the worker never runs, and nothing is reported here. (The worker itself writes
    // and reports nothing after a port that never opened: tst_linkends.)
    m_link->process_panelKeys(5);
    m_link->process_endSerialComms(QString());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_connection->count(), 1);
}

void TestWorkerCommunication::timingsAndTimers()
{
    // The link's timings as the panel expects them.
    const LinkTimings defaults {};
    QCOMPARE(defaults.firstPollMs, 500);
    QCOMPARE(defaults.pollMs, 50);
    QCOMPARE(defaults.writeTimeoutMs, 1000);
    QCOMPARE(defaults.responseTimeoutMs, 1000);
    QCOMPARE(defaults.restOfFrameMs, 500);
    QCOMPARE(defaults.writePauseMs, 2);
    QCOMPARE(defaults.maxWriteRetries, 2);
    QCOMPARE(defaults.maxRetries, 4);
    QCOMPARE(defaults.shutdownWaitMs, 5000);

    // Its four timers (poll, write, reply, spare answers) keep them to the millisecond.
    WorkerCommunication worker(nullptr, m_path, 33600, 8, 0, 1, 0);
    QCOMPARE(worker.timings().responseTimeoutMs, 1000);
    worker.setup();
    QVERIFY(worker.isPortOpen());
    const QList<QTimer*> timers = worker.findChildren<QTimer*>();
    QCOMPARE(timers.size(), 4);
    for (const QTimer* timer : timers)
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    worker.event_endSerialCommunication();
}

// A panel that never answers: the link gives up on it and ends, having sent the identity request
// alone (how often and when, tst_linktiming checks on its driven clock).
void TestWorkerCommunication::silentPanelEndsTheLink()
{
    m_server->withSimulator([](PanelSimulator& sim) { sim.addFault(SimFault::NoReply); });
    QVERIFY2(connectLink(fastLinkTimings()), qPrintable(m_watch->failure())); // giving up
    QTRY_COMPARE_WITH_TIMEOUT(m_connection->count(), 2, LongWaitMs);
    QCOMPARE(m_connection->last().first().toBool(), false);
    QCOMPARE(commandSet(m_server->requests()), QSet<int> { 1 });
    QTRY_VERIFY(!m_link->isThreadRunning());
}

void TestWorkerCommunication::pulledLineEndsTheLink()
{
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(9, 1), qPrintable(m_watch->failure()));
    m_server->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(m_connection->count(), 2, LongWaitMs);
    QCOMPARE(m_connection->last().first().toBool(), false);
    QTRY_VERIFY(!m_link->isThreadRunning());
}

void TestWorkerCommunication::faultyPanel_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("count"); // replies hit, -1 every one
    QTest::addColumn<bool>("staysUp");
    QTest::newRow("garbage around every reply") << SimFault::Garbage << -1 << true;
    QTest::newRow("LED frame before every reply") << SimFault::UnsolicitedLed << -1 << true;
    QTest::newRow("unknown command in every reply") << SimFault::UnknownCommand << -1 << true;
    QTest::newRow("every payload cut short") << SimFault::ShortPayload << -1 << true;
    QTest::newRow("one late reply") << SimFault::LateReply << 1 << true;
    QTest::newRow("one bad CRC") << SimFault::BadCrc << 1 << true;
    QTest::newRow("noise burst before one reply") << SimFault::NoiseBurstBefore << 1 << true;
    QTest::newRow("damaged LED block before one reply") << SimFault::DamagedLedBefore << 1 << true;
    QTest::newRow("every reply sent twice") << SimFault::DoubleReply << -1 << true;
    QTest::newRow("every frame overlong") << SimFault::OverlongFrame << -1 << false;
    QTest::newRow("every CRC bad") << SimFault::BadCrc << -1 << false;
}

void TestWorkerCommunication::faultyPanel()
{
    QFETCH(SimFault, fault);
    QFETCH(int, count);
    QFETCH(bool, staysUp);
    // A panel the link gives up on, at the scaled timings; one it keeps, at the patient ones.
    const LinkTimings timings = staysUp ? patientLinkTimings() : fastLinkTimings();
    m_server->withSimulator([=](PanelSimulator& sim) {
        sim.timing().lateReplyMs = timings.responseTimeoutMs * 3 / 2; // past the reply wait
        sim.timing().shortPayloadLength = 6;
        sim.addFault(fault, -1, 0, count);
    });
    QVERIFY2(connectLink(timings), qPrintable(m_watch->failure()));
    if (staysUp) {
        QVERIFY2(waitForRequests(26, 2), qPrintable(m_watch->failure()));
        QCOMPARE(m_connection->count(), 1);
    } else {
        // Given up on: the identity request was never answered whole.
        QTRY_COMPARE_WITH_TIMEOUT(m_connection->count(), 2, LongWaitMs);
        QCOMPARE(commandSet(m_server->requests()), QSet<int> { 1 });
    }
}

void TestWorkerCommunication::writeTimeoutsEndTheLinkOnce()
{
    // A pseudo-terminal always reports its bytes written; the time-outs are driven by hand on a
    // worker that lives in this thread, against a panel that stays silent.
    m_server->withSimulator([](PanelSimulator& sim) { sim.addFault(SimFault::NoReply); });
    WorkerCommunication worker(nullptr, m_path, 33600, 8, 0, 1, 0);
    LinkTimings timings = fastLinkTimings();
    timings.firstPollMs = 60000; // nothing written on its own
    timings.writeTimeoutMs = 60000;
    timings.responseTimeoutMs = 60000;
    worker.setTimings(timings);
    QSignalSpy closed(&worker, &WorkerCommunication::signal_serial_closed);
    worker.setup();
    QVERIFY(worker.isPortOpen());
    m_watch = std::make_unique<LinkWatch>(&worker);
    QCOMPARE(worker.queueLength(), 2);

    worker.error_timeout_write(); // re-send 1
    QVERIFY2(waitForRequests(1, 1), qPrintable(m_watch->failure()));
    worker.error_timeout_write(); // re-send 2
    QVERIFY2(waitForRequests(1, 2), qPrintable(m_watch->failure()));
    QCOMPARE(closed.count(), 0);
    worker.error_timeout_write(); // past the limit
    QCOMPARE(closed.count(), 1);
    QCOMPARE(worker.queueLength(), 0);
    QVERIFY(!worker.isPortOpen());
    QCOMPARE(m_server->requestCount(1), 2);

    // Ended once: a later Disconnect, tick or key press does nothing.
    worker.event_endSerialCommunication();
    worker.event_poll();
    worker.event_send_panelKeys(5);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(worker.queueLength(), 0);
}

void TestWorkerCommunication::transferProgress_data() { addProgressRows(); }

void TestWorkerCommunication::transferProgress()
{
    // A worker in this thread, so that the order lands behind exactly the identity request and
    // the set-clock message that setup queued.
    QFETCH(bool, isDownload);
    QFETCH(int, ordered);
    QFETCH(QList<int>, reports);
    WorkerCommunication worker(nullptr, m_path, 33600, 8, 0, 1, 0);
    worker.setTimings(patientLinkTimings());
    QSignalSpy bar(&worker,
        isDownload ? &WorkerCommunication::update_downloadBar
                   : &WorkerCommunication::update_uploadBar);
    QSignalSpy otherBar(&worker,
        isDownload ? &WorkerCommunication::update_uploadBar
                   : &WorkerCommunication::update_downloadBar);
    QSignalSpy info(&worker, &WorkerCommunication::update_panel_info);
    worker.setup();
    m_watch = std::make_unique<LinkWatch>(&worker);
    QCOMPARE(bar.count(), 1);
    QCOMPARE(bar.takeFirst().first().toInt(), 0);
    // Nothing has been written yet: a read that finds no bytes still refreshes the mimic.
    QVERIFY(!worker.event_read());
    QCOMPARE(info.count(), 1);

    worker.event_panelCommandExecute(progressOrder(isDownload, ordered));
    QCOMPARE(worker.queueLength(), ordered + 2);

    QVERIFY2(m_watch->waitFor([&] { return bar.count() >= reports.size(); }, LongWaitMs,
                 QStringLiteral("%1 progress reports").arg(reports.size())),
        qPrintable(m_watch->failure()));
    // The worker runs in this thread: once it has polled twice more it has reported the end of
    // exchange's answer and taken the first poll's. (Nothing more through all the polling that
    // follows: tst_linkends.)
    QVERIFY2(
        m_watch->waitForPollAfter(*m_server, 25, LongWaitMs, 2), qPrintable(m_watch->failure()));
    QList<int> seen;
    for (const QList<QVariant>& report : qAsConst(bar))
        seen << report.first().toInt();
    QCOMPARE(seen, reports);
    QCOMPARE(otherBar.count(), 1); // its 0 at setup only
}

void TestWorkerCommunication::rejectedPanel()
{
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().identity.protocol = 1; });
    std::unique_ptr<QSignalSpy> rejected;
    std::unique_ptr<QSignalSpy> replies;
    m_link = std::make_unique<ThreadManagement>(
        nullptr, m_path, 33600, 8, 0, 1, 0, patientLinkTimings());
    m_watch = std::make_unique<LinkWatch>(m_link.get());
    m_connection = std::make_unique<QSignalSpy>(
        m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    rejected
        = std::make_unique<QSignalSpy>(m_link.get(), &ThreadManagement::update_connection_rejected);
    replies = std::make_unique<QSignalSpy>(m_link.get(), &ThreadManagement::replyReceived);

    QTRY_COMPARE_WITH_TIMEOUT(m_connection->count(), 2, LongWaitMs);
    QCOMPARE(m_connection->at(0).first().toBool(), true);
    QCOMPARE(m_connection->at(1).first().toBool(), false);
    QCOMPARE(rejected->count(), 1);
    QTRY_VERIFY(!m_link->isThreadRunning());
    // Nothing of the rejected panel reaches the configuration, and nothing more is sent.
    QCOMPARE(replies->count(), 0);
    QCOMPARE(commandsOf(m_server->requests()), QList<int> { 1 });
    QCOMPARE(SystemType::get(), System_Apollo);
}

void TestWorkerCommunication::protocolAppliedWhilePolled_data()
{
    QTest::addColumn<int>("protocol"); // the panel's loop protocol byte
    QTest::addColumn<int>("system"); // System_t of the project made for that panel
    QTest::newRow("Argus panel, New of Argus") << 1 << int(System_Argus);
    QTest::newRow("Repeater panel, New of a Repeater") << 4 << int(System_Repeater);
}

// File/New of the connected panel's own protocol, over and over, as the window does it to the
// system type: marked as being chosen, the Apollo stand-in of the open wizard, then the protocol
// the wizard applies and the mark cleared. Meanwhile the link asks for the panel's identity and
// checks each answer on its own thread: never against the stand-in as if it had been chosen.
void TestWorkerCommunication::protocolAppliedWhilePolled()
{
    QFETCH(int, protocol);
    QFETCH(int, system);
    const auto chosen = System_t(system);
    m_server->withSimulator(
        [protocol](PanelSimulator& sim) { sim.memory().identity.protocol = quint8(protocol); });
    SystemType::setup(chosen);
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(1, 2), qPrintable(m_watch->failure()));
    // Seen on the link thread: this thread runs no events while it plays the wizard.
    std::atomic<bool> rejected { false };
    connect(m_link->worker(), &WorkerCommunication::update_connection_rejected,
        [&rejected] { rejected = true; });
    const int identities = m_server->requestCount(1);
    QElapsedTimer time;
    time.start();
    while (!rejected && m_server->requestCount(1) < identities + 40 && time.elapsed() < 60000) {
        for (int i = 0; i < 1000; ++i) {
            SystemType::setBeingChosen(true);
            SystemType::setup(System_Apollo);
            SystemType::setup(chosen);
            SystemType::setBeingChosen(false);
        }
    }
    QVERIFY2(!rejected,
        qPrintable(QStringLiteral("rejected after %1 identity answers")
                       .arg(m_server->requestCount(1) - identities)));
    QVERIFY2(m_server->requestCount(1) >= identities + 40,
        qPrintable(QStringLiteral("the panel was asked for its identity %1 times in %2 ms")
                       .arg(m_server->requestCount(1) - identities)
                       .arg(time.elapsed())));
    // Still up: polled on, nothing reported down.
    QVERIFY2(waitForRequests(1, m_server->requestCount(1) + 2), qPrintable(m_watch->failure()));
    QCOMPARE(m_connection->count(), 1);
}

void TestWorkerCommunication::historyReadThenPollingResumes()
{
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().fillHistory(200); });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QSignalSpy replies(m_link.get(), &ThreadManagement::replyReceived);
    QVERIFY2(waitForRequests(26, 1), qPrintable(m_watch->failure()));
    QMetaObject::invokeMethod(
        m_link->worker(), "set_toggler", Qt::QueuedConnection, Q_ARG(int, 55));
    QVERIFY2(waitForRequests(36, 256, 30000), qPrintable(m_watch->failure()));

    // Polling resumes with an identity request, and no further history request follows.
    QVERIFY2(waitForRequests(1, m_server->requestCount(1) + 1), qPrintable(m_watch->failure()));
    const QVector<SimRequest> requests = m_server->requests();
    QList<int> indexes; // in order, a request written again (a slow machine) counted once
    int lastHistory = -1;
    for (int i = 0; i < requests.size(); ++i) {
        if (requests.at(i).command != 36)
            continue;
        const int index
            = quint8(requests.at(i).data.at(0)) | quint8(requests.at(i).data.at(1)) << 8;
        if (indexes.isEmpty() || indexes.last() != index)
            indexes << index;
        lastHistory = i;
    }
    QCOMPARE(indexes.size(), 256);
    for (int i = 0; i < 256; ++i)
        QCOMPARE(indexes.at(i), i);
    QCOMPARE(requests.at(lastHistory + 1).command, 1);
    const int historyRequests = m_server->requestCount(36);

    // A late "next event" from the GUI after the read has ended does not start it again.
    QMetaObject::invokeMethod(
        m_link->worker(), "set_toggler", Qt::QueuedConnection, Q_ARG(int, 56));
    QVERIFY2(waitForRequests(26, m_server->requestCount(26) + 2), qPrintable(m_watch->failure()));
    QCOMPARE(m_server->requestCount(36), historyRequests);

    int historyReplies = 0;
    for (const QList<QVariant>& reply : qAsConst(replies))
        historyReplies += reply.at(1).value<ReplyOutcome>().kind == ReplyKind::HistoryEvent;
    QCOMPARE(historyReplies, 256);
}

void TestWorkerCommunication::historyReadEndedByAnotherReply()
{
    // The panel answers the fourth history request with something else.
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.memory().fillHistory(50);
        sim.addFault(SimFault::UnknownCommand, 36, 3, 1);
    });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(26, 1), qPrintable(m_watch->failure()));
    QMetaObject::invokeMethod(
        m_link->worker(), "set_toggler", Qt::QueuedConnection, Q_ARG(int, 55));
    QVERIFY2(waitForRequests(36, 4), qPrintable(m_watch->failure()));
    const int identities = m_server->requestCount(1);
    QVERIFY2(waitForRequests(1, identities + 2), qPrintable(m_watch->failure()));
    QCOMPARE(m_server->requestCount(36), 4);
}

void TestWorkerCommunication::historyCutThenNewConnectionPolls()
{
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().fillHistory(256); });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(26, 1), qPrintable(m_watch->failure()));
    QMetaObject::invokeMethod(
        m_link->worker(), "set_toggler", Qt::QueuedConnection, Q_ARG(int, 55));
    QVERIFY2(waitForRequests(36, 20), qPrintable(m_watch->failure()));
    m_link.reset();
    m_connection.reset();

    m_server->withSimulator([](PanelSimulator& sim) { sim.resetCounters(); });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(26, 1), qPrintable(m_watch->failure()));
    QCOMPARE(m_server->requestCount(36), 0);
    QVERIFY(m_server->requestCount(9) >= 9);
}

void TestWorkerCommunication::historyReadUnderLedFramesStoresEveryEntry()
{
    // A panel that sends its LED block of its own accord, often, and right before every reply.
    // The replies are applied as the main window applies them, into a history database of the
    // test's own; what counts is the rows stored, not the replies seen.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    AppFolders::setProgramFolder(folder.path());
    createConfiguration();
    HistoryDatabase history;
    QVERIFY(history.open());
    QObject receiver; // gone before the database
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.memory().fillHistory(256);
        sim.addFault(SimFault::UnsolicitedLed);
    });
    m_server->setUnsolicitedLedInterval(15);
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    connect(m_link.get(), &ThreadManagement::replyReceived, &receiver,
        [&history](const QByteArray& payload, const ReplyOutcome& outcome) {
            ReplyHandler::applyReply(payload, outcome, history);
        });
    QVERIFY2(waitForRequests(26, 1), qPrintable(m_watch->failure()));
    QMetaObject::invokeMethod(
        m_link->worker(), "set_toggler", Qt::QueuedConnection, Q_ARG(int, 55));
    QVERIFY2(waitForRequests(36, 256, 60000), qPrintable(m_watch->failure()));
    // Polling resumes once the read is over.
    QVERIFY2(waitForRequests(1, m_server->requestCount(1) + 1), qPrintable(m_watch->failure()));

    auto storedRows = [] {
        QSqlQuery count(QSqlDatabase::database(QLatin1String(HistoryDatabase::ConnectionName)));
        return count.exec(QStringLiteral("SELECT COUNT(*) FROM EVENTS")) && count.next()
            ? count.value(0).toInt()
            : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(storedRows(), 256, LongWaitMs);
    QCOMPARE(m_connection->count(), 1); // the link stayed up throughout

    m_link.reset();
    m_connection.reset();
    destroyConfiguration();
    AppFolders::setProgramFolder(QString());
}

void TestWorkerCommunication::strayPageReplyIsNotApplied_data()
{
    QTest::addColumn<int>("asked"); // the page whose request the panel answers for the next page
    QTest::newRow("another page") << 2;
    QTest::newRow("the last page") << 7;
}

// The panel answers the request for a page with the next page (holding the page asked for): the
// reply answers nothing and stores nothing, the page is asked for again, and every picture
// drawn holds each page as the panel showed it (the simulated panel fills page p with p).
void TestWorkerCommunication::strayPageReplyIsNotApplied()
{
    QFETCH(int, asked);
    m_server->withSimulator(
        [asked](PanelSimulator& sim) { sim.addFault(SimFault::WrongIndex, 9, asked - 1, 1); });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QList<PanelStatus> pictures;
    PanelStatus latest;
    collectPictures(pictures, latest);
    QTRY_VERIFY_WITH_TIMEOUT(pictures.size() >= 2, LongWaitMs);
    QCOMPARE(m_connection->count(), 1); // the link stayed up
    disconnectLink();
    for (const PanelStatus& picture : qAsConst(pictures))
        QVERIFY2(pagesOtherThan(picture, 0).isEmpty(), qPrintable(pagesOtherThan(picture, 0)));
    // The first round of pages, with the page answered for another asked again.
    QList<int> expected;
    for (int page = 1; page <= 8; ++page)
        expected << page;
    expected.insert(asked, asked);
    QCOMPARE(lcdPagesOf(m_server->requests()).mid(0, expected.size()), expected);
}

// The panel answers the last connection's request for page 8 only after that link has ended:
// the reply reaches the next connection, before it has written anything, and is not drawn with
// the picture the panel now shows.
void TestWorkerCommunication::pageOfTheLastConnectionIsNotApplied()
{
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.timing().lateReplyMs = 300;
        sim.addFault(SimFault::LateReply, 9, 7, 1);
    });
    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QVERIFY2(waitForRequests(9, 8), qPrintable(m_watch->failure()));
    m_link.reset();
    m_connection.reset();
    m_server->withSimulator([](PanelSimulator& sim) {
        for (int i = 0; i < sim.memory().lcd.size(); ++i)
            sim.memory().lcd[i] = static_cast<char>(0x10 + i / 240 + 1);
    });
    LinkTimings timings = patientLinkTimings();
    timings.firstPollMs = 3000; // the late reply comes in well before the first write
    // Watched from the start: the late reply may come in while the link is still coming up.
    m_link = std::make_unique<ThreadManagement>(nullptr, m_path, 33600, 8, 0, 1, 0, timings);
    m_watch = std::make_unique<LinkWatch>(m_link.get());
    m_connection = std::make_unique<QSignalSpy>(
        m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    QList<PanelStatus> pictures;
    PanelStatus latest;
    collectPictures(pictures, latest);
    QTRY_VERIFY_WITH_TIMEOUT(!pictures.isEmpty(), LongWaitMs);
    QCOMPARE(m_connection->count(), 1);
    QVERIFY(m_connection->first().first().toBool());
    disconnectLink();
    QVERIFY2(pagesOtherThan(pictures.first(), 0x10).isEmpty(),
        qPrintable(pagesOtherThan(pictures.first(), 0x10)));
}

void TestWorkerCommunication::panelsimStartedByHand()
{
    // The `panelsim` program, started as an engineer would, serves the link on the path it
    // prints: the link comes up, polls a whole cycle and goes down on Disconnect.
    m_server.reset();
    QProcess panelsim;
    panelsim.start(QStringLiteral(PANELCONFIG_BUILD_DIR "/panelsim"), { "--pace" });
    QVERIFY2(panelsim.waitForStarted(10000), qPrintable(panelsim.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(panelsim.canReadLine(), 10000);
    m_path = QString::fromLocal8Bit(panelsim.readLine()).trimmed();
    QVERIFY2(m_path.startsWith("/dev/"), qPrintable(m_path));

    QVERIFY2(connectLink(), qPrintable(m_watch->failure()));
    QSignalSpy alive(m_link.get(), &ThreadManagement::update_connection_alive);
    QSignalSpy lcd(m_link.get(), &ThreadManagement::update_panel_LCD);
    QSignalSpy statuses(m_link.get(), &ThreadManagement::panelStatusUpdated);
    // Identity, set clock, identity, nine LCD pages: at least one whole LCD picture.
    QTRY_VERIFY_WITH_TIMEOUT(alive.count() >= 12, LongWaitMs);
    QTRY_VERIFY(!lcd.isEmpty());
    QCOMPARE(int(statuses.last().first().value<PanelStatus>().panelAddress()), 1);

    disconnectLink();
    QTRY_COMPARE(m_connection->count(), 2);
    QCOMPARE(m_connection->last().first().toBool(), false);
    QVERIFY(!m_link->isThreadRunning());
    panelsim.terminate();
    QVERIFY(panelsim.waitForFinished(10000));
    QCOMPARE(panelsim.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestWorkerCommunication)
#include "tst_workercommunication.moc"

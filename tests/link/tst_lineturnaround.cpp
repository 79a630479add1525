// Transfers, polling and the history read through the real link worker against the simulated panel
// as a real line carries them: answers paced at the line's 33600 baud, or at full speed from a
// panel that takes 20 ms to answer. There a late answer's second copy (one for the first send,
// one for the re-send) comes in after the next message was written; it must answer nothing, so
// that a message the panel later misses is sent again and no record goes missing.

#include "core/appfolders.h"
#include "history/historydatabase.h"
#include "link/deviceuploadtracker.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/device_handler.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "tests/common/messagecatcher.h"
#include "tests/link/configurationsnapshot.h"
#include "tests/link/replypayloads.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// How the line carries the panel's answers.
enum class Line {
    Paced, // at 33600 baud, 10 bits a byte
    TurnAround, // at full speed, each answer 20 ms after its request
};

// What goes wrong on the line during one transfer.
enum class Trouble {
    LateThenLost, // one answer late mid-block; three messages later one message lost
    Late, // one answer late mid-block
    Twice, // one answer sent twice mid-block
    Lost, // one message lost mid-block
};

// One transfer item as the table runs it: its block's write and read commands, the message of
// that block the trouble starts at, and the lines of configurationBytes() it carries.
struct LineItem {
    const char* name;
    int item; // TransferItem, or -1: devices of one loop, chosen as the loop view chooses them
    int writeCommand;
    int readCommand;
    int middle; // messages of the block before the troubled one
};

const LineItem lineItems[] = {
    { "zones", int(TransferItem::Zones), 22, 23, 17 },
    { "groups", int(TransferItem::Groups), 20, 21, 30 },
    { "sounder profiles", int(TransferItem::SounderProfiles), 18, 19, 6 },
    { "network", int(TransferItem::Network), 7, 10, 6 }, // the panel names
    { "devices of one loop", -1, 13, 14, 10 },
};

// Devices of one loop: loop 1 (the second), addresses 0 to 23; flat indexes 240 to 263.
constexpr int DeviceLoop = 1;
constexpr int DeviceCount = 24;
constexpr int FirstDevice = DeviceLoop * 240;

// The link's waits scaled down, the ratios of a real line kept: a late answer comes half a
// reply wait after the re-send it causes.
constexpr int ReplyWaitMs = 400;
constexpr int LateReplyMs = 600;
constexpr int TurnAroundMs = 20;
constexpr int TransferWaitMs = 120000;

LinkTimings lineTimings()
{
    LinkTimings t;
    t.firstPollMs = 20;
    t.pollMs = 10;
    t.writeTimeoutMs = 1000;
    t.responseTimeoutMs = ReplyWaitMs;
    t.restOfFrameMs = 300;
    return t;
}

QStringList itemPrefixes(const LineItem& item)
{
    switch (item.item) {
    case int(TransferItem::Zones):
        return { "zone " };
    case int(TransferItem::Groups):
        return { "group " };
    case int(TransferItem::SounderProfiles):
        return { "profile 1", "profile 2", "profile 3", "profile 4", "profile 5", "profile 6",
            "profile 7", "profile 8", "profile 9" }; // profile 0 is the panel's own
    case int(TransferItem::Network):
        return { "network", "node " };
    default: {
        QStringList prefixes;
        for (int n = FirstDevice; n < FirstDevice + DeviceCount; ++n)
            prefixes << QStringLiteral("device %1:").arg(n);
        return prefixes;
    }
    }
}

// Detectors at the table's addresses, each in zone (its number + zoneShift) % 36 and under its
// default name. A read brings a device's name only to an address that holds a device.
void placeDevices(int zoneShift)
{
    for (int n = FirstDevice; n < FirstDevice + DeviceCount; ++n) {
        ReplyHandler::applyDeviceConfig(replyPayload(14,
            bytes({ 0, n & 0xFF, n >> 8, 3, 1, 0x04, 0x01, 0x13 }) + QByteArray(8, '\0')
                + bytes({ 0x05, 0, 0, 0, 0, 0, 0, 0x80 }) + QByteArray(8, '\0')
                + bytes({ (n + zoneShift) % 36 })));
    }
}

// A configuration whose every record of the table's items differs from the panel's own.
void editEveryRecord()
{
    for (int i = 0; i < 36; ++i) {
        zoneAt(unsigned(i))->setName(QStringLiteral("East wing %1").arg(i));
        zoneAt(unsigned(i))->setToneProf(1 + i % 15);
    }
    for (int i = 0; i < 64; ++i) {
        groupAt(unsigned(i))->setName(QStringLiteral("Sounders %1").arg(i));
        groupAt(unsigned(i))->setDelay(1 + i);
    }
    for (int i = 0; i < 16; ++i) {
        sounderProfileAt(unsigned(i))->evacOutput()->setTone(1 + i % 10);
        sounderProfileAt(unsigned(i))->alertOutput()->setTone(2 + i % 10);
    }
    thePanel()->setNetworkOptions(0x0005);
    for (int node = 0; node < 16; ++node)
        thePanel()->setPanelName(node, QStringLiteral("Hall %1").arg(node));
    placeDevices(0);
    for (int n = FirstDevice; n < FirstDevice + DeviceCount; ++n)
        deviceAt(n / 240, n % 240)->setName(QStringLiteral("Detector %1").arg(n));
}

// Requests written again right after themselves (the same sequence number twice running).
int resentRequests(const QVector<SimRequest>& requests)
{
    int resent = 0;
    for (int i = 1; i < requests.size(); ++i)
        resent += requests.at(i).sequence == requests.at(i - 1).sequence
            && requests.at(i).command == requests.at(i - 1).command;
    return resent;
}

} // namespace

Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(Trouble)

class TestLineTurnAround : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void transferOnTheLine_data();
    void transferOnTheLine();
    void lostPollRequest_data();
    void lostPollRequest();
    void disconnectWhileSparesAreAwaited();
    void historyReadOnTheLine();

private:
    enum class Outcome { Done, NotCompleted, Stuck };
    void setLine(Line line);
    bool connectLink(const LinkTimings& timings = lineTimings());
    // Keeps why the link did not come up (for the failure message); returns false.
    bool linkTrouble(const QString& what);
    // Orders the item's transfer and waits for its end; elapsedMs receives its length.
    Outcome transfer(const LineItem& item, bool isDownload, qint64& elapsedMs);
    // A new configuration to read into; for the devices one holding other devices there.
    void freshConfiguration(const LineItem& item);
    QStringList panelLines(const LineItem& item);
    QStringList configurationLines(const LineItem& item);

    std::unique_ptr<MessageCatcher> m_catcher;
    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<ThreadManagement> m_link;
    std::unique_ptr<DeviceUploadTracker> m_tracker;
    QString m_path;
    QString m_linkTrouble; // why the last connectLink failed
};

void TestLineTurnAround::initTestCase() { ReplyHandler::registerMetaTypes(); }

void TestLineTurnAround::init()
{
    m_catcher = std::make_unique<MessageCatcher>();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    m_server = std::make_unique<PanelSimServer>();
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.memory().identity.address = 7;
        sim.timing().lateReplyMs = LateReplyMs;
    });
    m_path = m_server->start();
    QVERIFY2(!m_path.isEmpty(), qPrintable(m_server->errorString()));
}

void TestLineTurnAround::cleanup()
{
    m_link.reset();
    m_tracker.reset();
    m_server.reset();
    m_configuration.reset();
    const QStringList warnings = m_catcher->crossThreadWarnings();
    m_catcher.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

void TestLineTurnAround::setLine(Line line)
{
    if (line == Line::Paced)
        m_server->setPaced(true, 33600);
    else
        m_server->withSimulator(
            [](PanelSimulator& sim) { sim.timing().replyDelayMs = TurnAroundMs; });
}

bool TestLineTurnAround::connectLink(const LinkTimings& timings)
{
    m_link = std::make_unique<ThreadManagement>(nullptr, m_path, 33600, 8, 0, 1, 0, timings);
    QSignalSpy connection(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    // The port opens at once; the bound is a loaded machine's, as the other waits of the suite.
    if (!connection.wait(30000)) {
        return linkTrouble(QStringLiteral("no connection reported within 30 s, the link thread %1")
                               .arg(m_link->isThreadRunning() ? "running" : "not running"));
    }
    if (!connection.first().first().toBool())
        return linkTrouble(QStringLiteral("the port did not open"));
    connect(m_link.get(), &ThreadManagement::replyReceived, m_link.get(),
        [](const QByteArray& payload, const ReplyOutcome& outcome) {
            ReplyHandler::applyReply(payload, outcome);
        });
    // A device read hands its old records to the undo bookkeeping, which lets them go here.
    m_tracker = std::make_unique<DeviceUploadTracker>([](int count, Device** olds, Device**) {
        for (int i = 0; i < count; ++i)
            delete olds[i];
    });
    connect(m_link.get(), &ThreadManagement::signal_deviceReadStarted, m_tracker.get(),
        &DeviceUploadTracker::beginRead);
    connect(theDeviceHandler(), &Device_handler::update, m_tracker.get(),
        &DeviceUploadTracker::upload_deviceProperties);
    // The identity reply tells the link the panel's address; orders come after it.
    if (!waitForSimRequests(*m_server, 1, 2, 10000)) {
        return linkTrouble(QStringLiteral("the panel was asked for its identity %1 times in 10 s")
                               .arg(m_server->requestCount(1)));
    }
    return true;
}

bool TestLineTurnAround::linkTrouble(const QString& what)
{
    // What the link logged before, to tell a port that would not open from a silent line.
    m_linkTrouble = m_path + ": " + what + "; last messages: "
        + m_catcher->messages().mid(std::max(0, m_catcher->messages().size() - 8)).join(" | ");
    return false;
}

TestLineTurnAround::Outcome TestLineTurnAround::transfer(
    const LineItem& item, bool isDownload, qint64& elapsedMs)
{
    m_server->withSimulator([](PanelSimulator& sim) { sim.resetCounters(); });
    QSignalSpy notCompleted(m_link.get(), &ThreadManagement::signal_transferNotCompleted);
    QElapsedTimer timer;
    timer.start();
    if (item.item >= 0) {
        transferSelection().setAll(false);
        transferSelection().setSelected(TransferItem(item.item), true);
        m_link->process_panelCommandExecute(isDownload);
    } else {
        QString loops = QStringLiteral("none"), addresses = QStringLiteral("none");
        for (int address = 0; address < DeviceCount; ++address) {
            loops += QStringLiteral(",%1").arg(DeviceLoop);
            addresses += QStringLiteral(",%1").arg(address);
        }
        m_link->process_panelCommandExecuteSelected(loops, addresses, "", "", 5, isDownload);
    }
    while (m_link->isWriting() || m_link->isReading()) {
        if (timer.elapsed() > TransferWaitMs)
            return Outcome::Stuck;
        QTest::qWait(5);
    }
    elapsedMs = timer.elapsed();
    return notCompleted.isEmpty() ? Outcome::Done : Outcome::NotCompleted;
}

void TestLineTurnAround::freshConfiguration(const LineItem& item)
{
    m_configuration.reset();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    if (item.item < 0)
        placeDevices(1);
}

QStringList TestLineTurnAround::panelLines(const LineItem& item)
{
    return linesStartingWith(panelMemoryBytes(*m_server), itemPrefixes(item));
}

QStringList TestLineTurnAround::configurationLines(const LineItem& item)
{
    return linesStartingWith(configurationBytes(), itemPrefixes(item));
}

void TestLineTurnAround::transferOnTheLine_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<Trouble>("trouble");

    const QList<QPair<Trouble, const char*>> troubles {
        { Trouble::LateThenLost, "late answer, then a lost message" },
        { Trouble::Late, "late answer" },
        { Trouble::Twice, "answer sent twice" },
        { Trouble::Lost, "lost message, write and read" },
    };
    const QList<QPair<Line, const char*>> lines { { Line::Paced, "paced" },
        { Line::TurnAround, "20 ms" } };
    for (const auto& line : lines) {
        for (int i = 0; i < int(std::size(lineItems)); ++i) {
            for (const auto& trouble : troubles) {
                QTest::addRow("%s, %s: %s", line.second, lineItems[i].name, trouble.second)
                    << line.first << i << trouble.first;
            }
        }
    }
}

// Never "Done" with a record missing: a write that ends "Done" leaves every record of the item in
// the panel's memory, a read brings every record back; after a late answer and after a lost
// message every later message is written once, and a lost message costs no more than one reply
// wait for its re-send and one for the answers that may still come to it.
void TestLineTurnAround::transferOnTheLine()
{
    QFETCH(Line, line);
    QFETCH(int, itemIndex);
    QFETCH(Trouble, trouble);
    const LineItem& item = lineItems[itemIndex];

    editEveryRecord();
    const QStringList written = configurationLines(item);
    // Every record (settings and name) differs from the panel's own, so a missing one shows.
    const QStringList before = panelLines(item);
    QCOMPARE(before.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        const QStringList own = before.at(i).split(' ');
        const QStringList ours = written.at(i).split(' ');
        QCOMPARE(own.size(), ours.size());
        int k = 0;
        while (k < ours.size() && !ours.at(k).endsWith(':'))
            ++k; // the item's label
        for (++k; k < ours.size(); ++k)
            QVERIFY2(own.at(k) != ours.at(k), qPrintable(written.at(i)));
    }

    setLine(line);
    QVERIFY2(connectLink(), qPrintable(m_linkTrouble));
    m_server->withSimulator([&](PanelSimulator& sim) {
        const int command = item.writeCommand;
        switch (trouble) {
        case Trouble::LateThenLost:
            sim.addFault(SimFault::LateReply, command, item.middle, 1);
            // The late message comes twice (its first send and its re-send): three messages
            // after it is the block's message item.middle + 3, its frame item.middle + 4.
            sim.addFault(SimFault::Lost, command, item.middle + 4, 1);
            break;
        case Trouble::Late:
            sim.addFault(SimFault::LateReply, command, item.middle, 1);
            break;
        case Trouble::Twice:
            sim.addFault(SimFault::DoubleReply, command, item.middle, 1);
            break;
        case Trouble::Lost:
            sim.addFault(SimFault::Lost, command, item.middle, 1);
            break;
        }
    });

    qint64 troubledMs = 0;
    const Outcome outcome = transfer(item, true, troubledMs);
    QVERIFY(outcome != Outcome::Stuck);
    const QVector<SimRequest> requests = m_server->requests();
    int lost = 0;
    m_server->withSimulator([&lost](PanelSimulator& sim) { lost = sim.lostFrames(); });
    if (outcome == Outcome::NotCompleted) {
        // The link may give up on a line this bad, but says so.
        QCOMPARE(trouble, Trouble::LateThenLost);
        return;
    }
    QCOMPARE(panelLines(item), written);
    // The late message was written twice; the lost one reached the panel once, its re-send.
    const int lateResends = trouble == Trouble::Late || trouble == Trouble::LateThenLost;
    QCOMPARE(resentRequests(requests), lateResends);
    QCOMPARE(lost, int(trouble == Trouble::Lost || trouble == Trouble::LateThenLost));
    // The late answer's second copy came in while the link wrote nothing, and answered nothing.
    if (lateResends > 0)
        QVERIFY(m_catcher->contains(QStringLiteral("spare answer 2 of 2")));
    if (trouble != Trouble::Lost)
        return;

    // One reply wait before the re-send and at most one for the answers still owed to it, with a
    // loaded machine's slack on top.
    const auto costsOneResend = [](qint64 troubled, qint64 clean) {
        return troubled - clean <= 2 * ReplyWaitMs + 1000 + clean / 2;
    };
    // The same write on a clean line, to time the re-send against.
    qint64 cleanMs = 0;
    QCOMPARE(transfer(item, true, cleanMs), Outcome::Done);
    QCOMPARE(resentRequests(m_server->requests()), 0);
    QVERIFY2(costsOneResend(troubledMs, cleanMs),
        qPrintable(QStringLiteral("write %1 ms, clean %2 ms").arg(troubledMs).arg(cleanMs)));

    // Read back into a fresh configuration, one request lost.
    freshConfiguration(item);
    m_server->withSimulator([&](PanelSimulator& sim) {
        sim.addFault(SimFault::Lost, item.readCommand, item.middle, 1);
    });
    QCOMPARE(transfer(item, false, troubledMs), Outcome::Done);
    QCOMPARE(configurationLines(item), written);
    QCOMPARE(resentRequests(m_server->requests()), 0);
    m_server->withSimulator([&lost](PanelSimulator& sim) { lost = sim.lostFrames(); });
    QCOMPARE(lost, 1);
    freshConfiguration(item);
    QCOMPARE(transfer(item, false, cleanMs), Outcome::Done);
    QCOMPARE(configurationLines(item), written);
    QVERIFY2(costsOneResend(troubledMs, cleanMs),
        qPrintable(QStringLiteral("read %1 ms, clean %2 ms").arg(troubledMs).arg(cleanMs)));
}

void TestLineTurnAround::lostPollRequest_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<int>("command");
    QTest::newRow("paced, status request") << Line::Paced << 26;
    QTest::newRow("20 ms, status request") << Line::TurnAround << 26;
    QTest::newRow("paced, display page request") << Line::Paced << 9;
    QTest::newRow("20 ms, display page request") << Line::TurnAround << 9;
}

// A poll request lost on the line is sent again once; the poll messages after it are each
// written once.
void TestLineTurnAround::lostPollRequest()
{
    QFETCH(Line, line);
    QFETCH(int, command);
    setLine(line);
    QVERIFY2(connectLink(), qPrintable(m_linkTrouble));
    m_server->withSimulator([command](PanelSimulator& sim) {
        sim.resetCounters();
        sim.addFault(SimFault::Lost, command, 1, 1);
    });
    QVERIFY(waitForSimRequests(*m_server, command, 2, 20000));
    int lostAt = -1; // the request after the lost one's place: its re-send
    QVector<SimRequest> requests;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        requests = m_server->requests();
        int seen = 0;
        for (int i = 0; i < requests.size() && lostAt < 0; ++i) {
            if (requests.at(i).command == command && ++seen == 2)
                lostAt = i;
        }
        if (lostAt >= 0 && requests.size() > lostAt + 20)
            break;
        QVERIFY(waited.elapsed() < 30000);
        QTest::qWait(10);
    }
    int lost = 0;
    m_server->withSimulator([&lost](PanelSimulator& sim) { lost = sim.lostFrames(); });
    QCOMPARE(lost, 1);
    QCOMPARE(resentRequests(requests.mid(0, lostAt + 21)), 0);
}

// The engineer disconnects while the link waits for a re-sent message's spare answers: the end of
// exchange still goes out, once those answers have had their time, and is answered.
void TestLineTurnAround::disconnectWhileSparesAreAwaited()
{
    setLine(Line::TurnAround);
    QVERIFY2(connectLink(), qPrintable(m_linkTrouble));
    m_server->withSimulator([](PanelSimulator& sim) {
        // Zone 5 is answered late and its re-send is lost: one answer comes for two writes, so
        // the link waits a whole reply wait for the other.
        sim.addFault(SimFault::LateReply, 22, 5, 1);
        sim.addFault(SimFault::Lost, 22, 6, 1);
    });
    QSignalSpy connection(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    QSignalSpy notCompleted(m_link.get(), &ThreadManagement::signal_transferNotCompleted);
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Zones, true);
    m_link->process_panelCommandExecute(true);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_catcher->contains(QStringLiteral("waiting for the spare answers")), 10000);
    m_link->process_endSerialComms(m_path);
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isEmpty(), 10000);
    QCOMPARE(connection.last().first().toBool(), false);
    QCOMPARE(notCompleted.count(), 1);
    QCOMPARE(m_server->requestCount(25), 1);
    QCOMPARE(m_server->requestCount(22), 6); // zones 0 to 5; zone 6 never went out
    QVERIFY(m_catcher->contains(QStringLiteral("end of exchange answered")));
}

// A full log of 256 events read on a paced line from a panel that takes longer to answer than
// two poll ticks, one answer late at the tenth request and a display page answered late just
// before the read starts: the database holds every event, in order, once.
void TestLineTurnAround::historyReadOnTheLine()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    AppFolders::setProgramFolder(folder.path());
    m_configuration.reset();
    createConfiguration();
    {
        HistoryDatabase history;
        QVERIFY(history.open());
        LinkTimings timings = lineTimings();
        timings.responseTimeoutMs = 300;
        m_server->setPaced(true, 33600);
        m_server->withSimulator([](PanelSimulator& sim) {
            sim.memory().fillHistory(256);
            sim.timing().replyDelayMs = 25;
            sim.timing().lateReplyMs = 450;
        });
        QVERIFY2(connectLink(timings), qPrintable(m_linkTrouble));
        QObject receiver; // gone before the database
        connect(m_link.get(), &ThreadManagement::replyReceived, &receiver,
            [&history](const QByteArray& payload, const ReplyOutcome& outcome) {
                ReplyHandler::applyReply(payload, outcome, history);
            });
        QVERIFY(waitForSimRequests(*m_server, 26, 1, 10000));
        int pages = 0;
        m_server->withSimulator([&pages](PanelSimulator& sim) {
            pages = sim.requestCount(9);
            sim.addFault(SimFault::LateReply, 9, 0, 1);
            sim.addFault(SimFault::LateReply, 36, 10, 1);
        });
        // The read is asked for while the late page's answer is on its way.
        QVERIFY(waitForSimRequests(*m_server, 9, pages + 1, 10000));
        QMetaObject::invokeMethod(
            m_link->worker(), "set_toggler", Qt::QueuedConnection, Q_ARG(int, 55));
        QVERIFY(waitForSimRequests(*m_server, 36, 256, 90000));
        // Polling resumes once the read is over, so the last answer has come.
        QVERIFY(waitForSimRequests(*m_server, 1, m_server->requestCount(1) + 1, 10000));

        const auto storedNumbers = [] {
            QList<int> numbers;
            QSqlQuery query(QSqlDatabase::database(QLatin1String(HistoryDatabase::ConnectionName)));
            if (query.exec(QStringLiteral("SELECT event_number FROM EVENTS ORDER BY id"))) {
                while (query.next())
                    numbers << query.value(0).toInt();
            }
            return numbers;
        };
        QList<int> expected;
        for (int number = 1; number <= 256; ++number)
            expected << number;
        QTRY_COMPARE_WITH_TIMEOUT(storedNumbers().size(), 256, 10000);
        QCOMPARE(storedNumbers(), expected);
        m_link.reset();
        m_tracker.reset();
    }
    destroyConfiguration();
    AppFolders::setProgramFolder(QString());
}

QTEST_GUILESS_MAIN(TestLineTurnAround)
#include "tst_lineturnaround.moc"

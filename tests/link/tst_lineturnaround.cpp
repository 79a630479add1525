// Transfers, polling and the history read through the real link worker against the simulated panel
// as a real line carries them: answers paced at the line's 33600 baud, or at full speed from a
// panel that takes 20 ms to answer. There a late answer's second copy (one for the first send,
// one for the re-send) comes in after the next message was written; it must answer nothing, so
// that a message the panel later misses is sent again and no record goes missing. A slow panel
// answers the re-send as late as the first send, or later still. Noise that arrives between a
// write and its answer (the panel's LED block damaged, a burst with a wrong CRC) answers nothing:
// the message goes again at once and both answers are awaited. A read of selected devices brings
// the panel's names also to addresses that were empty in the configuration.
// The table runs as several tests side by side (tests/link/CMakeLists.txt), by its functions.

#include "commands/command_deviceaddresses.h"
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
#include "tests/link/undowithoutviews.h"
#include "tools/panelsim/panelsimserver.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// How the line carries the panel's answers.
enum class Line {
    Paced, // at 33600 baud, 10 bits a byte
    TurnAround, // at full speed, each answer 20 ms after its request
    PacedSlow, // at 33600 baud, each answer 50 ms after its request
    TurnAroundSlow, // at full speed, each answer 100 ms after its request
};

// What goes wrong on the line during one transfer.
enum class Trouble {
    LateThenLost, // one answer late mid-block; three messages later one message lost
    // A slow panel: both sends of one message mid-block answered late; three messages later one
    // message lost.
    SlowThenLost,
    Late, // one answer late mid-block
    Twice, // one answer sent twice mid-block
    Lost, // one message lost mid-block
    // Noise 5-10 ms after a message was taken, before its answer: the panel's LED block damaged,
    // or a burst with a wrong CRC; with a message lost three later, or twenty later.
    DamagedLedThenLost,
    NoiseThenLost,
    NoiseThenLostLater,
    DamagedLed,
    Noise,
    // A slow panel answering the re-send later after it than the first send (400 or 700 ms
    // more); three messages later one message lost.
    Later400ThenLost,
    Later700ThenLost,
    Later700,
};

// One transfer item as the table runs it: its block's write and read commands, the message of
// that block the trouble starts at, the message lost after a late one, and the lines of
// configurationBytes() it carries.
struct LineItem {
    const char* name;
    int item; // TransferItem, or -1: devices of one loop, chosen as the loop view chooses them
    int writeCommand;
    int readCommand;
    int middle; // messages of the block before the troubled one
    // After a late message: the command of the message lost and its frame among that command's
    // frames (re-sends counted).
    int lostCommand;
    int lostFrame;
};

// The message three after the late one: the late message goes twice (its first send and its
// re-send), so in a block of one command it is frame middle + 4 of it. The panel options are
// three messages (panel name 0, options, daylight saving): the daylight-saving rule, two after
// the late name, is lost there.
const LineItem lineItems[] = {
    { "zones", int(TransferItem::Zones), 22, 23, 17, 22, 21 },
    { "groups", int(TransferItem::Groups), 20, 21, 30, 20, 34 },
    { "sounder profiles", int(TransferItem::SounderProfiles), 18, 19, 6, 18, 10 },
    { "network", int(TransferItem::Network), 7, 10, 6, 7, 10 }, // the panel names
    { "panel options", int(TransferItem::PanelConfiguration), 7, 10, 0, 8, 0 },
    { "devices of one loop", -1, 13, 14, 10, 13, 14 },
};

// Devices of one loop: loop 1 (the second), addresses 0 to 23; flat indexes 240 to 263.
constexpr int DeviceLoop = 1;
constexpr int DeviceCount = 24;
constexpr int FirstDevice = DeviceLoop * 240;

// The program's own reply wait and wait for the rest of a frame, which a loaded machine keeps:
// rows count the writes of each message, and waits shorter than the machine's stalls would send
// messages again that were answered. A late answer comes half a reply wait after the re-send it
// causes.
constexpr int ReplyWaitMs = 1000;
constexpr int LateReplyMs = ReplyWaitMs * 3 / 2;
constexpr int TurnAroundMs = 20;
constexpr int SlowTurnAroundMs = 100;
constexpr int PacedTurnAroundMs = 50;
constexpr int TransferWaitMs = 120000;
// Messages between the one three after a troubled message and the one twenty after it.
constexpr int LaterLoss = 17;

LinkTimings lineTimings()
{
    LinkTimings t;
    t.firstPollMs = 20;
    t.pollMs = 10;
    t.writeTimeoutMs = 1000;
    t.responseTimeoutMs = ReplyWaitMs;
    t.restOfFrameMs = 500;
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
    case int(TransferItem::PanelConfiguration):
        return { "options", "dst", "node 0:" };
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
    thePanel()->setBuzzVol(1);
    thePanel()->setDlStartDay(3);
    for (int node = 0; node < 16; ++node)
        thePanel()->setPanelName(node, QStringLiteral("Hall %1").arg(node));
    placeDevices(0);
    for (int n = FirstDevice; n < FirstDevice + DeviceCount; ++n)
        deviceAt(n / 240, n % 240)->setName(QStringLiteral("Detector %1").arg(n));
}

// Messages the trouble writes twice (the troubled message itself, when it goes again), and
// messages it takes off the line.
int troubleResends(Trouble trouble)
{
    switch (trouble) {
    case Trouble::Twice:
    case Trouble::Lost:
        return 0;
    default:
        return 1;
    }
}

int troubleLosses(Trouble trouble)
{
    switch (trouble) {
    case Trouble::Late:
    case Trouble::Twice:
    case Trouble::DamagedLed:
    case Trouble::Noise:
    case Trouble::Later700:
        return 0;
    default:
        return 1;
    }
}

bool noiseBeforeAnswer(Trouble trouble)
{
    switch (trouble) {
    case Trouble::DamagedLedThenLost:
    case Trouble::NoiseThenLost:
    case Trouble::NoiseThenLostLater:
    case Trouble::DamagedLed:
    case Trouble::Noise:
        return true;
    default:
        return false;
    }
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
    void pacedTransfers_data();
    void pacedTransfers() { transferOnTheLine(); }
    void turnAroundTransfers_data();
    void turnAroundTransfers() { transferOnTheLine(); }
    void noiseAndSlowerResends_data();
    void noiseAndSlowerResends() { transferOnTheLine(); }
    void selectedReadOfEmptyAddresses_data();
    void selectedReadOfEmptyAddresses();
    void lostPollRequest_data();
    void lostPollRequest();
    void disconnectWhileSparesAreAwaited_data();
    void disconnectWhileSparesAreAwaited();
    void historyReadOnTheLine_data();
    void historyReadOnTheLine();

private:
    enum class Outcome { Done, NotCompleted, Stuck };
    // Rows of items and troubles on one line; the transfer of one row and what it must leave.
    static void transferRows(Line line, const QList<QPair<Trouble, const char*>>& troubles);
    void transferOnTheLine();
    void setLine(Line line);
    bool connectLink(const LinkTimings& timings = lineTimings());
    // Keeps why the link did not come up (for the failure message); returns false.
    bool linkTrouble(const QString& what);
    // Orders a transfer of the devices at the table's first `count` addresses, as the loop view
    // orders the cells selected there.
    void orderCells(int count, bool isDownload);
    // Orders the item's transfer and waits for its end.
    Outcome transfer(const LineItem& item, bool isDownload);
    // A new configuration to read into; for the devices one holding other devices there.
    void freshConfiguration(const LineItem& item);
    QStringList panelLines(const LineItem& item);
    QStringList configurationLines(const LineItem& item);
    // Since the last transfer began: the first pause after a message answered after two writes,
    // with one answer, was bounded by the time between the writes plus the margin, and lasted
    // that long.
    bool pauseEndedAtItsBound() const;
    // Since the last transfer began: a pause after a message answered after two writes ended with
    // both answers in (the late copy came within the pause and answered nothing).
    int pausesTakingBothAnswers() const;
    QString pauseReport() const; // the pauses since the last transfer began
    // Why messages went twice: the requests written again and what the link logged of its waits,
    // re-sends and dropped frames.
    QString resendReport(const QVector<SimRequest>& requests) const;

    std::unique_ptr<MessageCatcher> m_catcher;
    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<ThreadManagement> m_link;
    std::unique_ptr<LinkWatch> m_watch; // of m_link
    std::unique_ptr<DeviceUploadTracker> m_tracker;
    QString m_path;
    QString m_linkTrouble; // why the last connectLink failed
    int m_transferLogFrom = 0; // the first of the caught messages logged since the last transfer
    // The link's pauses for spare answers, as it reports them when they end; those since the
    // last transfer began from m_transferPausesFrom.
    QList<SparePause> m_pauses;
    QList<SparePause> m_pausesBegun;
    int m_transferPausesFrom = 0;
    // Why the link sent messages again (ResendCause), those since the last transfer began from
    // m_transferResendsFrom.
    QList<int> m_resends;
    int m_transferResendsFrom = 0;
    int m_transferStallsFrom = 0; // PanelSimServer::stalls() before the last transfer began
    // The answers the link took more than a reply wait after their write (its thread not run in
    // time to send again), in ms since the write; those since the last transfer began from
    // m_transferLateTakesFrom.
    QList<int> m_lateTakes;
    int m_transferLateTakesFrom = 0;
    // Re-sends since the last transfer began that a late scheduler can cause: with the panel's
    // answer on its way, the rest of a frame or the port's write notice not come in time; and
    // with the panel's own thread left unrun (a stall it noted), the answer itself (one re-send
    // for each reply wait the stall lasted, and one more: two stalls just under half a reply
    // wait each may hold one answer past it).
    int lateSchedulerResends() const;
    // Since the last transfer began: re-sends a late answer would have caused that the link's
    // own lateness saved (it took the answer, late, before it was run to send again).
    int lateTakes() const { return m_lateTakes.size() - m_transferLateTakesFrom; }
    // Since the last transfer began, the panel's thread was left unrun: an answer it owed may
    // have come later than the link's pause for it.
    bool panelStalled() const { return m_server->stalls().size() > m_transferStallsFrom; }
};

void TestLineTurnAround::initTestCase() { ReplyHandler::registerMetaTypes(); }

void TestLineTurnAround::init()
{
    m_catcher = std::make_unique<MessageCatcher>();
    m_transferLogFrom = 0;
    m_pauses.clear();
    m_pausesBegun.clear();
    m_transferPausesFrom = 0;
    m_resends.clear();
    m_transferResendsFrom = 0;
    m_transferStallsFrom = 0;
    m_lateTakes.clear();
    m_transferLateTakesFrom = 0;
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
    // A failed row says, beside its failure, what the link did in it.
    if (QTest::currentTestFailed() && m_watch) {
        QWARN(qPrintable(QStringLiteral("what the link did: %1\n%2")
                             .arg(m_watch->report(), resendReport(m_server->requests()))));
    }
    m_watch.reset();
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
    int turnAround = 0;
    switch (line) {
    case Line::Paced:
        break;
    case Line::TurnAround:
        turnAround = TurnAroundMs;
        break;
    case Line::PacedSlow:
        turnAround = PacedTurnAroundMs;
        break;
    case Line::TurnAroundSlow:
        turnAround = SlowTurnAroundMs;
        break;
    }
    if (line == Line::Paced || line == Line::PacedSlow)
        m_server->setPaced(true, 33600);
    m_server->withSimulator(
        [turnAround](PanelSimulator& sim) { sim.timing().replyDelayMs = turnAround; });
}

bool TestLineTurnAround::connectLink(const LinkTimings& timings)
{
    m_link = std::make_unique<ThreadManagement>(nullptr, m_path, 33600, 8, 0, 1, 0, timings);
    m_watch = std::make_unique<LinkWatch>(m_link.get());
    QSignalSpy connection(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    // The port opens at once; the bound is a loaded machine's, as the other waits of the suite.
    if (!m_watch->waitFor([&connection] { return !connection.isEmpty(); }, 30000,
            QStringLiteral("the port to open"))) {
        return linkTrouble(m_watch->failure());
    }
    if (!connection.first().first().toBool())
        return linkTrouble(QStringLiteral("the port did not open"));
    // What the link waited for, whatever its log shows.
    connect(m_link->worker(), &WorkerCommunication::signal_sparePauseEnded, this,
        [this](const SparePause& pause) { m_pauses << pause; });
    connect(m_link->worker(), &WorkerCommunication::signal_sparePauseBegun, this,
        [this](const SparePause& pause) { m_pausesBegun << pause; });
    connect(m_link->worker(), &WorkerCommunication::signal_messageResent, this,
        [this](int cause) { m_resends << cause; });
    connect(m_link->worker(), &WorkerCommunication::signal_answerTakenLate, this,
        [this](int sinceWriteMs) { m_lateTakes << sinceWriteMs; });
    connect(m_link.get(), &ThreadManagement::replyReceived, m_link.get(),
        [](const QByteArray& payload, const ReplyOutcome& outcome) {
            ReplyHandler::applyReply(payload, outcome);
        });
    // A device read hands its old records to the undo bookkeeping, which lets them go here.
    m_tracker = std::make_unique<DeviceUploadTracker>([](DeviceUploadTracker::Result& read) {
        for (int i = 0; i < read.count; ++i)
            delete read.oldDevices[i];
    });
    connect(m_link.get(), &ThreadManagement::signal_readStarted, m_tracker.get(),
        &DeviceUploadTracker::beginRead);
    connect(m_link.get(), &ThreadManagement::signal_readApplied, m_tracker.get(),
        &DeviceUploadTracker::endRead);
    connect(theDeviceHandler(), &Device_handler::update, m_tracker.get(),
        &DeviceUploadTracker::upload_deviceProperties);
    // The identity reply tells the link the panel's address; orders come after it.
    if (!m_watch->waitForIdentities(1, 30000))
        return linkTrouble(m_watch->failure());
    return true;
}

bool TestLineTurnAround::linkTrouble(const QString& what)
{
    // What the link logged before, to tell a port that would not open from a silent line.
    m_linkTrouble = m_path + ": " + what + "; last messages: "
        + m_catcher->messages().mid(std::max(0, m_catcher->messages().size() - 8)).join(" | ");
    return false;
}

void TestLineTurnAround::orderCells(int count, bool isDownload)
{
    QString loops = QStringLiteral("none"), addresses = QStringLiteral("none");
    for (int address = 0; address < count; ++address) {
        loops += QStringLiteral(",%1").arg(DeviceLoop);
        addresses += QStringLiteral(",%1").arg(address);
    }
    m_link->process_panelCommandExecuteSelected(loops, addresses, "", "", 5, isDownload);
}

TestLineTurnAround::Outcome TestLineTurnAround::transfer(const LineItem& item, bool isDownload)
{
    m_server->withSimulator([](PanelSimulator& sim) { sim.resetCounters(); });
    m_transferLogFrom = m_catcher->messages().size();
    m_transferPausesFrom = m_pauses.size();
    m_transferResendsFrom = m_resends.size();
    m_transferStallsFrom = m_server->stalls().size();
    m_transferLateTakesFrom = m_lateTakes.size();
    QSignalSpy notCompleted(m_link.get(), &ThreadManagement::signal_transferNotCompleted);
    QElapsedTimer timer;
    timer.start();
    if (item.item >= 0) {
        transferSelection().setAll(false);
        transferSelection().setSelected(TransferItem(item.item), true);
        m_link->process_panelCommandExecute(isDownload);
    } else {
        orderCells(DeviceCount, isDownload);
    }
    while (m_link->isWriting() || m_link->isReading()) {
        if (timer.elapsed() > TransferWaitMs)
            return Outcome::Stuck;
        QTest::qWait(5);
    }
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


QString TestLineTurnAround::resendReport(const QVector<SimRequest>& requests) const
{
    QStringList report;
    for (int i = 1; i < requests.size(); ++i) {
        if (requests.at(i).sequence == requests.at(i - 1).sequence
            && requests.at(i).command == requests.at(i - 1).command) {
            report << QStringLiteral("written again: command %1, sequence %2 (request %3)")
                          .arg(requests.at(i).command)
                          .arg(requests.at(i).sequence)
                          .arg(i);
        }
    }
    static const QRegularExpression waits(QStringLiteral(
        "sent again|write timeout|Error|dropped|spare|does not answer|not whole|rest of"));
    const QStringList messages = m_catcher->messages();
    for (int i = m_transferLogFrom; i < messages.size(); ++i) {
        if (waits.match(messages.at(i)).hasMatch())
            report << messages.at(i);
    }
    report << pauseReport();
    QStringList causes;
    for (int i = m_transferResendsFrom; i < m_resends.size(); ++i)
        causes << QString::number(m_resends.at(i));
    report << QStringLiteral("re-sends by cause: %1").arg(causes.join(' '));
    QStringList lateTaken;
    for (int i = m_transferLateTakesFrom; i < m_lateTakes.size(); ++i)
        lateTaken << QString::number(m_lateTakes.at(i));
    report
        << QStringLiteral("answers taken late (ms after the write): %1").arg(lateTaken.join(' '));
    QStringList stalls;
    for (const int ms : m_server->stalls())
        stalls << QString::number(ms);
    report << QStringLiteral("the panel left unrun (ms): %1").arg(stalls.join(' '));
    return report.join('\n');
}

QString TestLineTurnAround::pauseReport() const
{
    QStringList report;
    for (int i = m_transferPausesFrom; i < m_pauses.size(); ++i) {
        const SparePause& p = m_pauses.at(i);
        report << QStringLiteral("pause: %1 writes %2 ms apart, %3 replies, bound %4 ms, waited "
                                 "%5 ms, ended %6")
                      .arg(p.writes)
                      .arg(p.writesApartMs)
                      .arg(p.replies)
                      .arg(p.boundMs)
                      .arg(p.waitedMs)
                      .arg(int(p.end));
    }
    return report.join('\n');
}

int TestLineTurnAround::lateSchedulerResends() const
{
    int resends = 0;
    for (int i = m_transferResendsFrom; i < m_resends.size(); ++i) {
        resends += m_resends.at(i) == int(ResendCause::RestOfFrame)
            || m_resends.at(i) == int(ResendCause::WriteTimeout);
    }
    const QVector<int> stalls = m_server->stalls();
    for (int i = m_transferStallsFrom; i < stalls.size(); ++i)
        resends += 1 + stalls.at(i) / ReplyWaitMs;
    return resends;
}

int TestLineTurnAround::pausesTakingBothAnswers() const
{
    int pauses = 0;
    for (int i = m_transferPausesFrom; i < m_pauses.size(); ++i) {
        const SparePause& p = m_pauses.at(i);
        pauses += p.writes == 2 && p.replies == 2 && p.end == SparePause::End::Answers;
    }
    return pauses;
}

bool TestLineTurnAround::pauseEndedAtItsBound() const
{
    // A message the machine's lateness had sent again may have lost its first answer with the
    // re-send (the port's input cleared before the write) and have such a pause of its own.
    for (int i = m_transferPausesFrom; i < m_pauses.size(); ++i) {
        const SparePause& p = m_pauses.at(i);
        if (p.writes == 2 && p.replies == 1 && p.writesApartMs >= ReplyWaitMs
            && p.boundMs == p.writesApartMs + lineTimings().spareMarginMs()
            && p.end == SparePause::End::Bound && p.waitedMs >= p.boundMs) {
            return true;
        }
    }
    return false;
}

const QList<QPair<Trouble, const char*>> everyItemTroubles {
    { Trouble::LateThenLost, "late answer, then a lost message" },
    { Trouble::SlowThenLost, "slow panel: both sends late, then a lost message" },
    { Trouble::Late, "late answer" },
    { Trouble::Twice, "answer sent twice" },
    { Trouble::Lost, "lost message, write and read" },
};

void TestLineTurnAround::transferRows(
    Line line, const QList<QPair<Trouble, const char*>>& troubles)
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<Trouble>("trouble");
    const char* lineName = line == Line::Paced ? "paced" : "20 ms";
    for (int i = 0; i < int(std::size(lineItems)); ++i) {
        for (const auto& trouble : troubles) {
            QTest::addRow("%s, %s: %s", lineName, lineItems[i].name, trouble.second)
                << line << i << trouble.first;
        }
    }
}

void TestLineTurnAround::pacedTransfers_data() { transferRows(Line::Paced, everyItemTroubles); }

void TestLineTurnAround::turnAroundTransfers_data()
{
    transferRows(Line::TurnAround, everyItemTroubles);
}

// A handful of rows, each with its control: the same trouble without the lost message.
void TestLineTurnAround::noiseAndSlowerResends_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<Trouble>("trouble");
    constexpr int zones = 0;
    constexpr int groups = 1;
    QTest::newRow("20 ms, zones: damaged LED block before an answer, then a lost message")
        << Line::TurnAround << zones << Trouble::DamagedLedThenLost;
    QTest::newRow("20 ms, zones: noise burst before an answer, then a lost message")
        << Line::TurnAround << zones << Trouble::NoiseThenLost;
    QTest::newRow("20 ms, zones: damaged LED block before an answer")
        << Line::TurnAround << zones << Trouble::DamagedLed;
    QTest::newRow("100 ms, zones: noise burst before an answer, then a lost message")
        << Line::TurnAroundSlow << zones << Trouble::NoiseThenLost;
    QTest::newRow("paced 50 ms, groups: damaged LED block before an answer, then a lost message")
        << Line::PacedSlow << groups << Trouble::DamagedLedThenLost;
    QTest::newRow("paced 50 ms, groups: noise burst before an answer, a message lost 20 later")
        << Line::PacedSlow << groups << Trouble::NoiseThenLostLater;
    QTest::newRow("paced 50 ms, groups: noise burst before an answer")
        << Line::PacedSlow << groups << Trouble::Noise;
    QTest::newRow("20 ms, zones: re-send answered 400 ms later, then a lost message")
        << Line::TurnAround << zones << Trouble::Later400ThenLost;
    QTest::newRow("20 ms, zones: re-send answered 700 ms later, then a lost message")
        << Line::TurnAround << zones << Trouble::Later700ThenLost;
    QTest::newRow("20 ms, zones: re-send answered 700 ms later")
        << Line::TurnAround << zones << Trouble::Later700;
    QTest::newRow("paced, groups: re-send answered 700 ms later, then a lost message")
        << Line::Paced << groups << Trouble::Later700ThenLost;
}

// Never "Done" with a record missing: a write that ends "Done" leaves every record of the item in
// the panel's memory, a read brings every record back. A message that goes twice (after a late
// answer, or after noise that arrived before its answer) has both its answers awaited before the
// link writes on, and the second answers nothing; a slow panel's late copy of its answer to the
// re-send too, also one that comes up to 700 ms later than the first. A lost message costs one
// reply wait for its re-send and a pause for the answers that may still come to it, which ends
// at its bound: as long after the re-send as the first send took to be answered, plus one reply
// wait.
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
        case Trouble::Late:
            sim.addFault(SimFault::LateReply, command, item.middle, 1);
            break;
        case Trouble::SlowThenLost:
            sim.addFault(SimFault::LateReply, command, item.middle, 2);
            break;
        case Trouble::Twice:
            sim.addFault(SimFault::DoubleReply, command, item.middle, 1);
            break;
        case Trouble::Lost:
            sim.addFault(SimFault::Lost, command, item.middle, 1);
            break;
        case Trouble::DamagedLedThenLost:
        case Trouble::DamagedLed:
            sim.addFault(SimFault::DamagedLedBefore, command, item.middle, 1);
            break;
        case Trouble::NoiseThenLost:
        case Trouble::NoiseThenLostLater:
        case Trouble::Noise:
            sim.addFault(SimFault::NoiseBurstBefore, command, item.middle, 1);
            break;
        case Trouble::Later400ThenLost:
        case Trouble::Later700ThenLost:
        case Trouble::Later700:
            sim.timing().laterReplyMs = trouble == Trouble::Later400ThenLost ? 400 : 700;
            sim.addFault(SimFault::LateReply, command, item.middle, 1);
            sim.addFault(SimFault::LaterReply, command, item.middle + 1, 1);
            break;
        }
        // The message three after the troubled one (or twenty), which went twice.
        if (trouble != Trouble::Lost && troubleLosses(trouble) > 0) {
            const int later = trouble == Trouble::NoiseThenLostLater ? LaterLoss : 0;
            sim.addFault(SimFault::Lost, item.lostCommand, item.lostFrame + later, 1);
        }
    });

    const Outcome outcome = transfer(item, true);
    QVERIFY(outcome != Outcome::Stuck);
    const QVector<SimRequest> requests = m_server->requests();
    int lost = 0;
    m_server->withSimulator([&lost](PanelSimulator& sim) { lost = sim.lostFrames(); });
    if (outcome == Outcome::NotCompleted) {
        // The link may give up on a line this bad, but says so.
        QCOMPARE(trouble, Trouble::LateThenLost);
        return;
    }
    QVERIFY2(outcome == Outcome::Done, qPrintable(resendReport(requests)));
    QCOMPARE(panelLines(item), written);
    // The troubled message was written twice; the lost one reached the panel once, its re-send.
    // A machine too busy to take an answer within the reply wait may send a message again (its
    // second answer then answers nothing); a message lost and never sent again shows above. A
    // link thread run too late to send the late message again takes its late answer instead,
    // and says so.
    const int resent = resentRequests(requests);
    QVERIFY2(resent >= troubleResends(trouble) - lateTakes()
            && resent <= troubleResends(trouble) + lateSchedulerResends(),
        qPrintable(resendReport(requests)));
    QCOMPARE(lost, troubleLosses(trouble));
    // The second answer to a message sent again late came in while the link paused, and
    // answered nothing. (After noise the two answers come a turn-around apart, and a busy link
    // thread may read both before it writes again: then there is no pause to see. A panel left
    // unrun may send the copy after the pause.)
    if (troubleResends(trouble) > 0 && !noiseBeforeAnswer(trouble) && lateTakes() == 0
        && !panelStalled()) {
        QVERIFY2(pausesTakingBothAnswers() > 0, qPrintable(resendReport(requests)));
    }
    if (trouble != Trouble::Lost)
        return;
    // The pause after the lost message's re-send: its bound is the time between the two writes
    // plus the margin, and it lasted that long, its one spare never coming.
    QVERIFY2(pauseEndedAtItsBound(), qPrintable(resendReport(requests)));

    // Read back into a fresh configuration, one request lost.
    freshConfiguration(item);
    m_server->withSimulator([&](PanelSimulator& sim) {
        sim.addFault(SimFault::Lost, item.readCommand, item.middle, 1);
    });
    QCOMPARE(transfer(item, false), Outcome::Done);
    QCOMPARE(configurationLines(item), written);
    m_server->withSimulator([&lost](PanelSimulator& sim) { lost = sim.lostFrames(); });
    QCOMPARE(lost, 1);
    QVERIFY2(pauseEndedAtItsBound(), qPrintable(resendReport(m_server->requests())));
}

void TestLineTurnAround::selectedReadOfEmptyAddresses_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<bool>("configured"); // the addresses hold devices in the configuration
    QTest::newRow("paced, addresses empty in the configuration") << Line::Paced << false;
    QTest::newRow("paced, addresses that hold devices") << Line::Paced << true;
    QTest::newRow("20 ms, addresses empty in the configuration") << Line::TurnAround << false;
    QTest::newRow("20 ms, addresses that hold devices") << Line::TurnAround << true;
}

// Cells 1 to 12 of loop 2 read from a panel that holds named devices at cells 1 to 10 (added at
// its front) and nothing at 11 and 12. The devices come with the panel's names, whether the
// configuration held devices there or not; 11 and 12 end empty and keep their names. The read
// is one undo step: undo takes records and names back to before the read, redo brings them
// back together.
void TestLineTurnAround::selectedReadOfEmptyAddresses()
{
    QFETCH(Line, line);
    QFETCH(bool, configured);
    constexpr int Cells = 12;
    constexpr int Fitted = 10;
    const auto cellLines = [] {
        QStringList lines;
        for (int n = FirstDevice; n < FirstDevice + Cells; ++n)
            lines << QStringLiteral("device %1: ").arg(n);
        return linesStartingWith(configurationBytes(), lines);
    };

    // The panel's devices, made in a configuration of their own.
    placeDevices(0);
    for (int n = FirstDevice; n < FirstDevice + Fitted; ++n) {
        deviceAt(n / 240, n % 240)
            ->setName(QStringLiteral("STAIR %1 EAST").arg(n - FirstDevice + 1));
    }
    m_server->withSimulator([](PanelSimulator& sim) {
        for (int n = FirstDevice; n < FirstDevice + Fitted; ++n) {
            sim.memory().devices[n] = deviceAt(n / 240, n % 240)->recordBytes();
            sim.memory().deviceNames[n] = deviceAt(n / 240, n % 240)->nameBytes();
        }
        for (int n = FirstDevice + Fitted; n < FirstDevice + Cells; ++n)
            sim.memory().deviceNames[n] = SimPanelMemory::nameRecord("PANEL SPARE");
    });
    const QStringList onPanel = cellLines().mid(0, Fitted);

    // The engineer's configuration: the cells empty, or holding other devices, named apart.
    m_configuration.reset();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    if (configured)
        placeDevices(1);
    for (int n = FirstDevice; n < FirstDevice + Cells; ++n)
        deviceAt(n / 240, n % 240)->setName(QStringLiteral("Cell %1").arg(n - FirstDevice + 1));
    const QStringList before = cellLines();

    setLine(line);
    QVERIFY2(connectLink(), qPrintable(m_linkTrouble));
    QUndoStack undo;
    m_tracker->setReceiver([&undo](DeviceUploadTracker::Result& read) {
        undo.push(new command_uploadDeviceProperties(
            read.count, read.oldDevices, read.liveDevices, noViews(), nullptr));
    });
    const auto keepNoStack = qScopeGuard([this] { m_tracker->setReceiver({}); });
    orderCells(Cells, false);
    QVERIFY2(m_watch->waitFor([&undo] { return undo.count() > 0; }, TransferWaitMs,
                 QStringLiteral("the read's undo step")),
        qPrintable(m_watch->failure()));
    QCOMPARE(undo.count(), 1);
    QTRY_VERIFY(!m_link->isReading());

    const QStringList read = cellLines();
    QCOMPARE(read.mid(0, Fitted), onPanel);
    for (int n = FirstDevice + Fitted; n < FirstDevice + Cells; ++n) {
        const Device* cell = deviceAt(n / 240, n % 240);
        QVERIFY(cell->isEmpty());
        QCOMPARE(cell->getName(), QStringLiteral("Cell %1").arg(n - FirstDevice + 1));
    }
    QCOMPARE(static_cast<const command*>(undo.command(0))->deviceCount(), Cells);
    undo.undo();
    QCOMPARE(cellLines(), before);
    undo.redo();
    QCOMPARE(cellLines(), read);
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
    QVERIFY2(
        m_watch->waitForRequests(*m_server, command, 2, 20000), qPrintable(m_watch->failure()));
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
        QVERIFY2(!m_watch->hasEnded() && waited.elapsed() < 30000, qPrintable(m_watch->report()));
        QTest::qWait(10);
    }
    int lost = 0;
    m_server->withSimulator([&lost](PanelSimulator& sim) { lost = sim.lostFrames(); });
    QCOMPARE(lost, 1);
    QVERIFY2(resentRequests(requests.mid(0, lostAt + 21)) <= lateSchedulerResends(),
        qPrintable(resendReport(requests.mid(0, lostAt + 21))));
}

void TestLineTurnAround::disconnectWhileSparesAreAwaited_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("Disconnect") << false;
    QTest::newRow("Exit") << true;
}

// The engineer disconnects, or leaves the program, while the link waits for a re-sent message's
// spare answers: the pause ends there, and the end of exchange goes out at once, once, and is
// answered.
void TestLineTurnAround::disconnectWhileSparesAreAwaited()
{
    QFETCH(bool, exit);
    setLine(Line::TurnAround);
    // The program's patient reply wait: the pause below lasts two of them, ten seconds, time
    // enough for a loaded machine to act in it.
    const LinkTimings timings = patientLinkTimings();
    QVERIFY2(connectLink(timings), qPrintable(m_linkTrouble));
    m_server->withSimulator([&timings](PanelSimulator& sim) {
        // Zone 5 is answered late and its re-send is lost: one answer comes for two writes, so
        // the link waits two reply waits for the other.
        sim.timing().lateReplyMs = timings.responseTimeoutMs * 3 / 2;
        sim.addFault(SimFault::LateReply, 22, 5, 1);
        sim.addFault(SimFault::Lost, 22, 6, 1);
    });
    QSignalSpy connection(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    QSignalSpy notCompleted(m_link.get(), &ThreadManagement::signal_transferNotCompleted);
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Zones, true);
    m_link->process_panelCommandExecute(true);
    // The pause after the lost re-send, as the link reported it when it began: its writes a
    // reply wait apart, one answer in. (A message the machine's lateness sent again has a pause
    // of its own, its writes closer.)
    const auto lostFrames = [this] {
        int lost = 0;
        m_server->withSimulator([&lost](PanelSimulator& sim) { lost = sim.lostFrames(); });
        return lost;
    };
    const auto lostResendsPause = [&] {
        return lostFrames() == 1 && !m_pausesBegun.isEmpty()
            && m_pausesBegun.last().writesApartMs >= timings.responseTimeoutMs;
    };
    QVERIFY2(m_watch->waitFor(lostResendsPause, TransferWaitMs,
                 QStringLiteral("the pause for the lost re-send's answer")),
        qPrintable(m_watch->failure()));
    QCOMPARE(m_pausesBegun.last().writes, 2);
    QCOMPARE(m_pausesBegun.last().replies, 1);
    if (exit) {
        m_link.reset(); // the window's close deletes the link, which ends the exchange first
    } else {
        m_link->process_endSerialComms(m_path);
        QTRY_VERIFY_WITH_TIMEOUT(!connection.isEmpty(), 10000);
        QCOMPARE(connection.last().first().toBool(), false);
        QCOMPARE(notCompleted.count(), 1);
    }
    QCOMPARE(m_server->requestCount(25), 1);
    QCOMPARE(m_server->requestCount(22), 6); // zones 0 to 5; zone 6 never went out
    QVERIFY(m_catcher->contains(QStringLiteral("end of exchange answered")));
    // The pause ended with the connection, its spare answer still missing.
    QTRY_COMPARE(m_pauses.size(), m_pausesBegun.size());
    QVERIFY2(m_pauses.last().end == SparePause::End::Closed, qPrintable(pauseReport()));
    QCOMPARE(m_pauses.last().replies, 1);
}

void TestLineTurnAround::historyReadOnTheLine_data()
{
    QTest::addColumn<int>("lateSends"); // sends of the tenth request answered late
    QTest::addColumn<int>("laterMs"); // the re-send's answer later than the first send's by this
    QTest::addColumn<bool>("lost"); // the request three after the tenth lost on the line
    QTest::newRow("one answer late") << 1 << 0 << false;
    QTest::newRow("slow panel: both sends late") << 2 << 0 << false;
    QTest::newRow("re-send answered 700 ms later, then a lost request") << 1 << 700 << true;
    QTest::newRow("re-send answered 700 ms later") << 1 << 700 << false;
}

// A log of 16 events read on a paced line from a panel that takes longer to answer than two poll
// ticks, the tenth request answered late (its first send, or its first send and its re-send, or
// the re-send later still) and a display page answered late just before the read starts: the
// database holds every event, in order, once.
void TestLineTurnAround::historyReadOnTheLine()
{
    QFETCH(int, lateSends);
    QFETCH(int, laterMs);
    QFETCH(bool, lost);
    constexpr int Events = 16;
    constexpr int Late = 10; // the request answered late
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    AppFolders::setProgramFolder(folder.path());
    m_configuration.reset();
    createConfiguration();
    {
        HistoryDatabase history;
        QVERIFY(history.open());
        m_server->setPaced(true, 33600);
        m_server->withSimulator([](PanelSimulator& sim) {
            sim.memory().fillHistory(Events);
            sim.timing().replyDelayMs = 25;
        });
        QVERIFY2(connectLink(), qPrintable(m_linkTrouble));
        QObject receiver; // gone before the database
        connect(m_link.get(), &ThreadManagement::replyReceived, &receiver,
            [&history](const QByteArray& payload, const ReplyOutcome& outcome) {
                ReplyHandler::applyReply(payload, outcome, history);
            });
        QVERIFY2(m_watch->waitForRequests(*m_server, 26, 1, 30000), qPrintable(m_watch->failure()));
        int pages = 0;
        m_server->withSimulator([&](PanelSimulator& sim) {
            pages = sim.requestCount(9);
            sim.addFault(SimFault::LateReply, 9, 0, 1);
            sim.addFault(SimFault::LateReply, 36, Late, lateSends);
            if (laterMs > 0) {
                sim.timing().laterReplyMs = laterMs;
                sim.addFault(SimFault::LaterReply, 36, Late + 1, 1);
            }
            if (lost) // frames: the late request's two, then three requests on
                sim.addFault(SimFault::Lost, 36, Late + 4, 1);
        });
        // The read is asked for while the late page's answer is on its way.
        QVERIFY2(m_watch->waitForRequests(*m_server, 9, pages + 1, 30000),
            qPrintable(m_watch->failure()));
        QMetaObject::invokeMethod(
            m_link->worker(), "set_toggler", Qt::QueuedConnection, Q_ARG(int, 55));
        // The read goes on over the empty rest of the log; past the events, the test is done.
        QVERIFY2(m_watch->waitForRequests(*m_server, 36, Events + 4, 90000),
            qPrintable(m_watch->failure()));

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
        for (int number = 1; number <= Events; ++number)
            expected << number;
        QTRY_COMPARE_WITH_TIMEOUT(storedNumbers().size(), Events, 10000);
        QCOMPARE(storedNumbers(), expected);
        // The tenth request went twice; the second copy of its answer answered nothing, as the
        // late page's did; unless the link, run late, took a late answer before it could send
        // again, or the panel, left unrun, sent a copy after the pause for it.
        QVector<SimRequest> historyRequests;
        for (const SimRequest& request : m_server->requests()) {
            if (request.command == 36)
                historyRequests << request;
        }
        QVERIFY2(resentRequests(historyRequests) >= 1 - lateTakes()
                && resentRequests(historyRequests) <= 1 + lateSchedulerResends(),
            qPrintable(resendReport(historyRequests)));
        if (!panelStalled()) {
            QTRY_VERIFY2(pausesTakingBothAnswers() >= 2 - lateTakes(),
                qPrintable(resendReport(historyRequests)));
        }
        int lostFrames = 0;
        m_server->withSimulator([&lostFrames](PanelSimulator& sim) { lostFrames = sim.lostFrames(); });
        QCOMPARE(lostFrames, int(lost));
        m_watch.reset();
        m_link.reset();
        m_tracker.reset();
    }
    destroyConfiguration();
    AppFolders::setProgramFolder(QString());
}

QTEST_GUILESS_MAIN(TestLineTurnAround)
#include "tst_lineturnaround.moc"

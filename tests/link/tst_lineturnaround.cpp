// Transfers, polling and the history read through the real link worker against the simulated
// panel as a real line carries them, on a clock the test drives: bytes at 33,600 baud both ways,
// the panel answering at once or after its turn-around (20, 50 or 100 ms), at the program's own
// timings. There a late answer's second copy (one for the first send, one for the re-send) comes
// in after the next message was written; it must answer nothing, so that a message the panel
// later misses is sent again and no record goes missing. A slow panel answers the re-send as late
// as the first send, or later still. Noise that arrives between a write and its answer (the
// panel's LED block damaged, a burst with a wrong CRC) answers nothing: the message goes again at
// once and both answers are awaited. A read of selected devices brings the panel's names also to
// addresses that were empty in the configuration. Every write is checked against the link's
// timing rules to the nanosecond: nothing waits on the machine, so nothing can be late.

#include "commands/command_deviceaddresses.h"
#include "core/appfolders.h"
#include "history/historydatabase.h"
#include "link/deviceuploadtracker.h"
#include "link/eventhistorynotifier.h"
#include "link/replyhandler.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/device_handler.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "tests/link/configurationsnapshot.h"
#include "tests/link/replypayloads.h"
#include "tests/link/simlinktest.h"
#include "tests/link/timedlink.h"
#include "tests/link/undowithoutviews.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

constexpr qint64 Ms = DrivenClock::Ms;
const LinkTimings Program; // the program's own timings
const qint64 ReplyWait = Program.responseTimeoutMs * Ms;
const qint64 WritePause = Program.writePauseMs * Ms;
const qint64 PollPeriod = Program.pollMs * Ms;

// How the panel answers; the line carries 33,600 baud both ways.
enum class Line {
    Paced, // at once
    TurnAround, // each answer 20 ms after its request
    PacedSlow, // each answer 50 ms after its request
    TurnAroundSlow, // each answer 100 ms after its request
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
    LedBlocksThenLost, // the panel's LED block every 250 ms; one message lost mid-block
    // The panel left unrun right after it took a message mid-block, for 2.1 s (its answer late
    // past two reply waits) or 0.6 s (within one).
    LongStall,
    ShortStall,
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

// A late answer comes half a reply wait after the re-send it causes.
constexpr int LateReplyMs = 1500;
// A whole transfer, a poll cycle or a history read ends well within this much of the clock's time.
constexpr int TransferLimitMs = 600000;
// Messages between the one three after a troubled message and the one twenty after it.
constexpr int LaterLoss = 17;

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
    case Trouble::LedBlocksThenLost:
    case Trouble::ShortStall:
        return 0;
    case Trouble::LongStall:
        return 2;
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
    case Trouble::LongStall:
    case Trouble::ShortStall:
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

bool isReply(const TestLine::Piece& piece)
{
    return piece.what.contains(QLatin1String("reply"))
        && !piece.what.contains(QLatin1String("damaged"));
}

bool sameMessage(const TestLine::Write& a, const TestLine::Write& b)
{
    return a.command == b.command && a.sequence == b.sequence && a.frame == b.frame;
}

// Each write of the link from write first + 1 to write last against the link's timing rules,
// from what went over the line alone: a message sent again after silence goes exactly one reply
// wait after its last write was reported, after noise as soon as the damage has landed; a
// message written once is followed by the next the moment its answer has landed; a message
// written n times by the next the moment its n-th whole reply has landed, or once the pause
// after its answer has lasted as long as its writes were apart and one reply wait more. The next
// message of a transfer is queued already and goes after the pause before every write (2 ms); a
// poll message is queued by the poll tick after that moment and written by the next one.
// Empty, or the first write off its time and why.
QString offTime(const TestLine& line, int first, int last, bool polled = false)
{
    const qint64 next = (polled ? 2 * PollPeriod : 0) + WritePause;
    const QVector<TestLine::Write>& writes = line.writes();
    const QVector<TestLine::Piece>& pieces = line.pieces();
    const auto ms = [](qint64 ns) { return QString::number(double(ns) / Ms, 'f', 3); };
    for (int i = first + 1; i <= last && i < writes.size(); ++i) {
        const TestLine::Write& write = writes.at(i);
        const TestLine::Write& before = writes.at(i - 1);
        qint64 due = -1;
        QString rule;
        if (sameMessage(write, before)) {
            for (const TestLine::Piece& piece : pieces) {
                const qint64 damage = line.damageShows(piece);
                if (damage > before.at && damage < write.at && due < 0) {
                    due = damage + WritePause;
                    rule = QStringLiteral("sent again after noise landed at %1 ms").arg(ms(damage));
                }
            }
            if (due < 0) {
                due = before.reported + ReplyWait + WritePause;
                rule = QStringLiteral("sent again one reply wait after the report at %1 ms")
                           .arg(ms(before.reported));
            }
        } else {
            int writesOfIt = 1;
            while (i - 1 - writesOfIt >= 0 && sameMessage(writes.at(i - 1 - writesOfIt), before))
                ++writesOfIt;
            const TestLine::Write& firstWrite = writes.at(i - writesOfIt);
            if (writesOfIt == 1) {
                for (const TestLine::Piece& piece : pieces) {
                    if (isReply(piece) && piece.end > before.at && piece.end < write.at)
                        due = piece.end + next;
                }
                rule = QStringLiteral("the next message once the answer had landed");
            } else {
                qint64 answered = -1; // the first whole reply after the last write
                QVector<qint64> replies; // whole replies begun since the first write
                for (const TestLine::Piece& piece : pieces) {
                    if (!isReply(piece))
                        continue;
                    if (answered < 0 && piece.start > before.at)
                        answered = piece.end;
                    if (piece.start > firstWrite.at)
                        replies << piece.end;
                }
                if (answered >= 0) {
                    const qint64 bound = answered + (before.at - firstWrite.at) + ReplyWait;
                    const bool allCame
                        = replies.size() >= writesOfIt && replies.at(writesOfIt - 1) <= bound;
                    due = (allCame ? replies.at(writesOfIt - 1) : bound) + next;
                    rule = allCame ? QStringLiteral("the next message once the %1 replies of "
                                                    "%2 writes had landed")
                                         .arg(writesOfIt)
                                         .arg(writesOfIt)
                                   : QStringLiteral("the next message at the pause's bound, "
                                                    "%1 ms after the answer at %2 ms")
                                         .arg(ms(bound - answered), ms(answered));
                }
            }
        }
        if (write.at != due) {
            return QStringLiteral("write %1 (command %2) at %3 ms, due at %4 ms: %5")
                .arg(i)
                .arg(write.command)
                .arg(ms(write.at), due < 0 ? QStringLiteral("?") : ms(due), rule);
        }
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(Trouble)

class TestLineTurnAround : public QObject
{
    Q_OBJECT

private slots:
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
    void wholeTransferTakesTheLineFloor_data();
    void wholeTransferTakesTheLineFloor();
    void lostPollRequest_data();
    void lostPollRequest();
    void disconnectWhileSparesAreAwaited();
    void historyReadOnTheLine_data();
    void historyReadOnTheLine();

private:
    enum class Outcome { Done, NotCompleted, Stuck };
    // Rows of items and troubles on one line; the transfer of one row and what it must leave.
    static void transferRows(Line line, const QList<QPair<Trouble, const char*>>& troubles);
    void transferOnTheLine();
    // The link at the program's timings, on the line's turn-around; false (the line's story in
    // m_linkTrouble) unless the panel's identity was taken: orders come after it.
    bool connectLink(Line line);
    // The device read bookkeeping hears of the devices of the configuration made last.
    void followDeviceHandler();
    // Orders a transfer of the devices at the table's first `count` addresses, as the loop view
    // orders the cells selected there.
    void orderCells(int count, bool isDownload);
    // Orders the item's transfer and runs the clock until it has ended.
    Outcome transfer(const LineItem& item, bool isDownload);
    // A new configuration to read into; for the devices one holding other devices there.
    void freshConfiguration(const LineItem& item);
    QStringList panelLines(const LineItem& item);
    QStringList configurationLines(const LineItem& item);
    // Since the last transfer began: a pause after a message answered after two writes, with one
    // answer, bounded by the writes' distance plus a reply wait, that lasted exactly that long.
    bool pauseEndedAtItsBound() const;
    // Since the last transfer began: pauses after a message answered after two writes or more
    // that ended with every answer in (the late copies came within the pause and answered
    // nothing).
    int pausesTakingBothAnswers() const;
    // The pauses, re-sends and the line since the last transfer began.
    QString story() const;

    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<TimedLink> m_link;
    std::unique_ptr<DeviceUploadTracker> m_tracker;
    QString m_linkTrouble; // why the last connectLink failed
    int m_transferWritesFrom = 0; // the link's first write of the last transfer
    int m_transferPausesFrom = 0;
    int m_transferResendsFrom = 0;
    qint64 m_transferFrom = 0;
};

void TestLineTurnAround::init()
{
    m_transferWritesFrom = 0;
    m_transferPausesFrom = 0;
    m_transferResendsFrom = 0;
    m_transferFrom = 0;
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
}

void TestLineTurnAround::cleanup()
{
    // A failed row says, beside its failure, what went over the line.
    if (QTest::currentTestFailed() && m_link)
        qWarning("%s", qPrintable(story()));
    m_link.reset();
    m_tracker.reset();
    m_configuration.reset();
}

bool TestLineTurnAround::connectLink(Line line)
{
    m_link = std::make_unique<TimedLink>();
    int turnAround = 0;
    switch (line) {
    case Line::Paced:
        break;
    case Line::TurnAround:
        turnAround = 20;
        break;
    case Line::PacedSlow:
        turnAround = 50;
        break;
    case Line::TurnAroundSlow:
        turnAround = 100;
        break;
    }
    PanelSimulator& panel = m_link->line.panel();
    panel.memory().identity.address = 7;
    panel.timing().lateReplyMs = LateReplyMs;
    panel.timing().replyDelayMs = turnAround;
    // A read's replies reach the configuration as the window applies them: a device read as one
    // undo step, through the tracker, which lets the old records go here unless a row keeps them.
    m_tracker = std::make_unique<DeviceUploadTracker>([](DeviceUploadTracker::Result& read) {
        for (int i = 0; i < read.count; ++i)
            delete read.oldDevices[i];
    });
    followDeviceHandler();
    m_link->readCompleted = [this](const TransferReplies& replies) {
        m_tracker->beginRead(replies.requestedDevices);
        for (int i = 0; i < replies.payloads.size() && i < replies.outcomes.size(); ++i)
            m_link->apply(replies.payloads.at(i), replies.outcomes.at(i));
        m_tracker->endRead();
    };
    m_link->open();
    if (!m_link->runUntil([this] { return m_link->identitiesTaken >= 1; }, TransferLimitMs,
            QStringLiteral("the panel's identity"))) {
        m_linkTrouble = m_link->failure();
        return false;
    }
    return true;
}

void TestLineTurnAround::followDeviceHandler()
{
    if (m_tracker) {
        connect(theDeviceHandler(), &Device_handler::update, m_tracker.get(),
            &DeviceUploadTracker::upload_deviceProperties);
    }
}

void TestLineTurnAround::orderCells(int count, bool isDownload)
{
    QString loops = QStringLiteral("none"), addresses = QStringLiteral("none");
    for (int address = 0; address < count; ++address) {
        loops += QStringLiteral(",%1").arg(DeviceLoop);
        addresses += QStringLiteral(",%1").arg(address);
    }
    m_link->orderDevices(loops, addresses, isDownload);
}

TestLineTurnAround::Outcome TestLineTurnAround::transfer(const LineItem& item, bool isDownload)
{
    m_link->line.panel().resetCounters();
    m_transferWritesFrom = m_link->line.writes().size();
    m_transferPausesFrom = m_link->pauses.size();
    m_transferResendsFrom = m_link->resends.size();
    m_transferFrom = m_link->now();
    const int cut = m_link->notCompleted.size();
    if (item.item >= 0)
        m_link->orderItems({ TransferItem(item.item) }, isDownload);
    else
        orderCells(DeviceCount, isDownload);
    if (!m_link->runUntil([this] { return !m_link->transferRunning(); }, TransferLimitMs,
            QStringLiteral("the transfer's end")))
        return Outcome::Stuck;
    return m_link->notCompleted.size() == cut && m_link->closedAt < 0 ? Outcome::Done
                                                                      : Outcome::NotCompleted;
}

void TestLineTurnAround::freshConfiguration(const LineItem& item)
{
    m_configuration.reset();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    followDeviceHandler();
    if (item.item < 0)
        placeDevices(1);
}

QStringList TestLineTurnAround::panelLines(const LineItem& item)
{
    return linesStartingWith(panelMemoryBytes(m_link->line.panel().memory()), itemPrefixes(item));
}

QStringList TestLineTurnAround::configurationLines(const LineItem& item)
{
    return linesStartingWith(configurationBytes(), itemPrefixes(item));
}

QString TestLineTurnAround::story() const
{
    QStringList report;
    for (int i = m_transferPausesFrom; i < m_link->pauses.size(); ++i) {
        const TimedLink::Pause& p = m_link->pauses.at(i);
        report << QStringLiteral("pause from %1 ms: %2 writes %3 ms apart, %4 replies, bound %5 "
                                 "ms, ended %6 after %7 ms with %8 replies")
                      .arg(double(p.from) / Ms)
                      .arg(p.begun.writes)
                      .arg(p.begun.writesApartMs)
                      .arg(p.begun.replies)
                      .arg(p.begun.boundMs)
                      .arg(int(p.ended.end))
                      .arg(p.ended.waitedMs)
                      .arg(p.ended.replies);
    }
    for (int i = m_transferResendsFrom; i < m_link->resends.size(); ++i) {
        report << QStringLiteral("sent again at %1 ms, cause %2")
                      .arg(double(m_link->resends.at(i).at) / Ms)
                      .arg(m_link->resends.at(i).cause);
    }
    report << m_link->line.trace(m_transferFrom);
    return report.join('\n');
}

int TestLineTurnAround::pausesTakingBothAnswers() const
{
    int pauses = 0;
    for (int i = m_transferPausesFrom; i < m_link->pauses.size(); ++i) {
        const SparePause& p = m_link->pauses.at(i).ended;
        pauses += p.writes >= 2 && p.replies == p.writes && p.end == SparePause::End::Answers;
    }
    return pauses;
}

bool TestLineTurnAround::pauseEndedAtItsBound() const
{
    for (int i = m_transferPausesFrom; i < m_link->pauses.size(); ++i) {
        const TimedLink::Pause& p = m_link->pauses.at(i);
        if (p.ended.writes == 2 && p.ended.replies == 1
            && p.begun.boundMs == p.begun.writesApartMs + Program.spareMarginMs()
            && p.ended.end == SparePause::End::Bound && p.ended.waitedMs == p.begun.boundMs) {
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

void TestLineTurnAround::transferRows(Line line, const QList<QPair<Trouble, const char*>>& troubles)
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
    QTest::newRow("20 ms, zones: LED blocks every 250 ms, a lost message")
        << Line::TurnAround << zones << Trouble::LedBlocksThenLost;
    QTest::newRow("20 ms, zones: the panel stalls 2.1 s after taking a message")
        << Line::TurnAround << zones << Trouble::LongStall;
    QTest::newRow("paced, groups: the panel stalls 0.6 s after taking a message")
        << Line::Paced << groups << Trouble::ShortStall;
}

// Never "Done" with a record missing: a write that ends "Done" leaves every record of the item in
// the panel's memory, a read brings every record back. A message that goes twice (after a late
// answer, or after noise that arrived before its answer) has both its answers awaited before the
// link writes on, and the second answers nothing; a slow panel's late copy of its answer to the
// re-send too, also one that comes up to 700 ms later than the first. A lost message costs one
// reply wait for its re-send and a pause for the answers that may still come to it, which ends
// at its bound: as long after the re-send as the first send took to be answered, plus one reply
// wait. Every write keeps the link's timing rules to the nanosecond.
void TestLineTurnAround::transferOnTheLine()
{
    QFETCH(Line, line);
    QFETCH(int, itemIndex);
    QFETCH(Trouble, trouble);
    const LineItem& item = lineItems[itemIndex];

    editEveryRecord();
    const QStringList written = configurationLines(item);
    QVERIFY2(connectLink(line), qPrintable(m_linkTrouble));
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

    PanelSimulator& sim = m_link->line.panel();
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
    case Trouble::LedBlocksThenLost:
        m_link->line.ledBlocksEvery(m_link->now(), 250);
        sim.addFault(SimFault::Lost, command, item.middle, 1);
        break;
    case Trouble::LongStall:
    case Trouble::ShortStall:
        m_link->line.stallAfterRequest(
            command, item.middle, trouble == Trouble::LongStall ? 2100 : 600);
        break;
    }
    // The message three after the troubled one (or twenty), which went twice.
    if (trouble != Trouble::Lost && trouble != Trouble::LedBlocksThenLost
        && troubleLosses(trouble) > 0) {
        const int later = trouble == Trouble::NoiseThenLostLater ? LaterLoss : 0;
        sim.addFault(SimFault::Lost, item.lostCommand, item.lostFrame + later, 1);
    }

    QCOMPARE(transfer(item, true), Outcome::Done);
    QCOMPARE(panelLines(item), written);
    const QVector<SimRequest> requests = sim.requests();
    const int last = m_link->line.writes().size() - 1;
    QVERIFY2(m_link->line.writes().at(last).command == 25, qPrintable(story()));
    const QString late = offTime(m_link->line, m_transferWritesFrom, last);
    QVERIFY2(late.isEmpty(), qPrintable(late));
    // The troubled message was written twice; the lost one reached the panel once, its re-send.
    QCOMPARE(resentRequests(requests), troubleResends(trouble));
    QCOMPARE(sim.lostFrames(), troubleLosses(trouble));
    // The second answer to a message sent again late came in while the link paused, and
    // answered nothing. (After noise the answer and the copy come a turn-around apart.)
    if (troubleResends(trouble) > 0 && !noiseBeforeAnswer(trouble))
        QVERIFY2(pausesTakingBothAnswers() > 0, qPrintable(story()));
    if (trouble != Trouble::Lost && trouble != Trouble::LedBlocksThenLost)
        return;
    // The pause after the lost message's re-send: its bound is the time between the two writes
    // plus a reply wait, and it lasted that long, its one spare never coming.
    QVERIFY2(pauseEndedAtItsBound(), qPrintable(story()));

    // Read back into a fresh configuration, one request lost.
    freshConfiguration(item);
    sim.addFault(SimFault::Lost, item.readCommand, item.middle, 1);
    QCOMPARE(transfer(item, false), Outcome::Done);
    QCOMPARE(configurationLines(item), written);
    QCOMPARE(sim.lostFrames(), 1);
    const QString lateRead
        = offTime(m_link->line, m_transferWritesFrom, m_link->line.writes().size() - 1);
    QVERIFY2(lateRead.isEmpty(), qPrintable(lateRead));
    QVERIFY2(pauseEndedAtItsBound(), qPrintable(story()));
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
    QVERIFY2(connectLink(line), qPrintable(m_linkTrouble));
    SimPanelMemory& panel = m_link->line.panel().memory();
    for (int n = FirstDevice; n < FirstDevice + Fitted; ++n) {
        panel.devices[n] = deviceAt(n / 240, n % 240)->recordBytes();
        panel.deviceNames[n] = deviceAt(n / 240, n % 240)->nameBytes();
    }
    for (int n = FirstDevice + Fitted; n < FirstDevice + Cells; ++n)
        panel.deviceNames[n] = SimPanelMemory::nameRecord("PANEL SPARE");
    const QStringList onPanel = cellLines().mid(0, Fitted);

    // The engineer's configuration: the cells empty, or holding other devices, named apart.
    m_configuration.reset();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    followDeviceHandler();
    if (configured)
        placeDevices(1);
    for (int n = FirstDevice; n < FirstDevice + Cells; ++n)
        deviceAt(n / 240, n % 240)->setName(QStringLiteral("Cell %1").arg(n - FirstDevice + 1));
    const QStringList before = cellLines();

    QUndoStack undo;
    m_tracker->setReceiver([&undo](DeviceUploadTracker::Result& read) {
        undo.push(new command_uploadDeviceProperties(
            read.count, read.oldDevices, read.liveDevices, noViews(), nullptr));
    });
    const auto keepNoStack = qScopeGuard([this] { m_tracker->setReceiver({}); });
    const int writesFrom = m_link->line.writes().size();
    orderCells(Cells, false);
    QVERIFY2(m_link->runUntil([&undo] { return undo.count() > 0; }, TransferLimitMs,
                 QStringLiteral("the read's undo step")),
        qPrintable(m_link->failure()));
    QCOMPARE(undo.count(), 1);
    QVERIFY(!m_link->transferRunning());
    const QString late = offTime(m_link->line, writesFrom, m_link->line.writes().size() - 1);
    QVERIFY2(late.isEmpty(), qPrintable(late));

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

void TestLineTurnAround::wholeTransferTakesTheLineFloor_data()
{
    QTest::addColumn<bool>("isDownload");
    QTest::newRow("write of every item") << true;
    QTest::newRow("read of every item") << false;
}

// A write or a read of every item, to a panel that answers each message at once: one message at
// a time, every frame byte both ways at 33,600 baud 8N1, and around each write the link's pause
// before it and the pause after it, through which the port holds the frame. The transfer takes
// exactly that floor: nothing overlaps on the line, and the link loses no time between an answer
// and the next write.
void TestLineTurnAround::wholeTransferTakesTheLineFloor()
{
    QFETCH(bool, isDownload);
    QVERIFY2(connectLink(Line::Paced), qPrintable(m_linkTrouble));
    const TestLine& line = m_link->line;
    const int from = line.writes().size();
    m_transferFrom = m_link->now();
    QList<TransferItem> items;
    for (int item = 0; item < TransferSelection::ItemCount; ++item)
        items << TransferItem(item);
    m_link->orderItems(items, isDownload);
    QVERIFY2(m_link->runUntil([this] { return !m_link->transferRunning(); }, TransferLimitMs,
                 QStringLiteral("the transfer's end")),
        qPrintable(m_link->failure(m_transferFrom)));
    QCOMPARE(m_link->finished.size(), 1);
    QVERIFY(m_link->resends.isEmpty());

    // From the pause before the first write (a message in flight when the order came, or the
    // transfer's first) to the landing of the answer to the end of exchange.
    const QVector<TestLine::Write> writes = line.writes().mid(from);
    QCOMPARE(writes.last().command, 25);
    const qint64 start = writes.first().at - WritePause;
    const qint64 end = line.pieces().last().end;
    qint64 floor = 0;
    for (const TestLine::Write& write : writes)
        floor += line.bytesNs(write.frame.size()) + 2 * WritePause;
    int answers = 0;
    for (const TestLine::Piece& piece : line.pieces()) {
        if (piece.start > writes.first().at) {
            floor += line.bytesNs(piece.bytes.size());
            ++answers;
        }
    }
    QCOMPARE(answers, writes.size());
    qInfo("%d messages: %.1f ms, the line's floor %.1f ms, ratio %.4f", int(writes.size()),
        double(end - start) / Ms, double(floor) / Ms, double(end - start) / double(floor));
    QCOMPARE(end - start, floor);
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

// A poll request lost on the line is sent again once, one reply wait after its write was
// reported; after the pause for its spare answer, the poll goes on, each message written once,
// two poll periods after the answer before.
void TestLineTurnAround::lostPollRequest()
{
    QFETCH(Line, line);
    QFETCH(int, command);
    QVERIFY2(connectLink(line), qPrintable(m_linkTrouble));
    PanelSimulator& sim = m_link->line.panel();
    sim.resetCounters();
    sim.addFault(SimFault::Lost, command, 1, 1);
    const int from = m_link->line.writes().size();
    QVERIFY2(m_link->runUntil([&] { return sim.requestCount(command) >= 2; }, TransferLimitMs,
                 QStringLiteral("the second request of the command")),
        qPrintable(m_link->failure()));
    // The poll goes on for twenty messages past the lost one.
    const int until = m_link->line.writes().size() + 20;
    QVERIFY2(m_link->runUntil([&] { return m_link->line.writes().size() >= until; },
                 TransferLimitMs, QStringLiteral("twenty poll messages more")),
        qPrintable(m_link->failure()));
    // The panel took the re-send alone; the link wrote the request twice.
    QCOMPARE(sim.lostFrames(), 1);
    QCOMPARE(resentRequests(sim.requests()), 0);
    QCOMPARE(m_link->resends.size(), 1);
    // Poll messages go out two poll periods after the answer before; the lost one's re-send and
    // the message after its pause keep the rules of the link's waits.
    const QVector<TestLine::Write>& writes = m_link->line.writes();
    for (int i = from + 1; i < writes.size(); ++i) {
        const bool afterTrouble = sameMessage(writes.at(i), writes.at(i - 1))
            || (i >= 2 && sameMessage(writes.at(i - 1), writes.at(i - 2)));
        if (afterTrouble)
            continue;
        qint64 answered = -1;
        for (const TestLine::Piece& piece : m_link->line.pieces()) {
            if (piece.end > writes.at(i - 1).at && piece.end < writes.at(i).at)
                answered = piece.end;
        }
        QCOMPARE(writes.at(i).at, answered + 2 * PollPeriod + WritePause);
    }
    int resend = from;
    while (!sameMessage(writes.at(resend), writes.at(resend + 1)))
        ++resend;
    QCOMPARE(writes.at(resend + 1).at, writes.at(resend).reported + ReplyWait + WritePause);
    QVERIFY2(pauseEndedAtItsBound(), qPrintable(story()));
}

// The engineer disconnects, or leaves the program (which ends the link the same way), while the
// link waits for a re-sent message's spare answers: the pause ends there, and the end of
// exchange goes out at once, once, and is answered.
void TestLineTurnAround::disconnectWhileSparesAreAwaited()
{
    QVERIFY2(connectLink(Line::TurnAround), qPrintable(m_linkTrouble));
    // Zone 5 is answered late and its re-send is lost: one answer comes for two writes, so the
    // link waits two reply waits for the other.
    PanelSimulator& sim = m_link->line.panel();
    sim.addFault(SimFault::LateReply, 22, 5, 1);
    sim.addFault(SimFault::Lost, 22, 6, 1);
    m_link->orderItems({ TransferItem::Zones }, true);
    QVERIFY2(m_link->runUntil([this] { return !m_link->pauses.isEmpty(); }, TransferLimitMs,
                 QStringLiteral("the pause for the lost re-send's answer")),
        qPrintable(m_link->failure()));
    const TimedLink::Pause pause = m_link->pauses.last();
    QCOMPARE(pause.begun.writes, 2);
    QCOMPARE(pause.begun.replies, 1);
    QCOMPARE(pause.begun.writesApartMs, 1004);
    // A second into the pause the engineer disconnects.
    m_link->runFor(1000);
    const int writes = m_link->line.writes().size();
    m_link->worker().event_endSerialCommunication();
    // The end of exchange went out at once and was answered before the port closed.
    QCOMPARE(m_link->line.writes().size(), writes + 1);
    QCOMPARE(m_link->line.writes().last().command, 25);
    QCOMPARE(m_link->line.writes().last().at, pause.from + 1000 * Ms + WritePause);
    QVERIFY(m_link->closedAt > m_link->line.writes().last().at);
    QCOMPARE(sim.requestCount(25), 1);
    QCOMPARE(sim.requestCount(22), 6); // zones 0 to 5; zone 6 never went out
    QCOMPARE(m_link->notCompleted.size(), 1);
    // The pause ended with the connection, its spare answer still missing.
    QVERIFY2(m_link->pauses.last().ended.end == SparePause::End::Closed, qPrintable(story()));
    QCOMPARE(m_link->pauses.last().ended.replies, 1);
    QCOMPARE(m_link->pauses.last().to, pause.from + 1000 * Ms);
}

void TestLineTurnAround::historyReadOnTheLine_data()
{
    QTest::addColumn<int>("lateSends"); // sends of the tenth request answered late
    QTest::addColumn<int>("laterMs"); // the re-send's answer later than the first send's by this
    QTest::addColumn<int>("lostIndex"); // the request lost on the line, -1 none
    // The copy owed to the tenth request's re-send, scripted to land after the pause: while the
    // eleventh request waits for its answer, between two requests, or while the twelfth waits;
    // or never.
    QTest::addColumn<QString>("copy");
    // The log: 16 entries all different; the eleventh alike the tenth, byte for byte; or the 16
    // followed by unused entries that read as 18 zero bytes.
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("resentIndex"); // a request sent again, its answer taken for a copy
    QTest::addColumn<QList<int>>("stored"); // event numbers, in the order stored
    QList<int> all;
    for (int number = 1; number <= 16; ++number)
        all << number;
    const QString distinct;
    QTest::newRow("answered at once") << 0 << 0 << -1 << QString() << distinct << -1 << all;
    QTest::newRow("one answer late") << 1 << 0 << -1 << QString() << distinct << -1 << all;
    QTest::newRow("slow panel: both sends late")
        << 2 << 0 << -1 << QString() << distinct << -1 << all;
    QTest::newRow("re-send answered 700 ms later, then a lost request")
        << 1 << 700 << 12 << QString() << distinct << -1 << all;
    QTest::newRow("re-send answered 700 ms later")
        << 1 << 700 << -1 << QString() << distinct << -1 << all;
    QTest::newRow("the tenth request lost") << 0 << 0 << 9 << QString() << distinct << -1 << all;
    // A copy that lands while the eleventh request waits holds the tenth entry, which the link
    // took already while the tenth request still owed an answer: it answers nothing, and the
    // eleventh event's own answer is taken. A copy that lands between two requests answers
    // nothing either.
    QTest::newRow("copy after the pause, a request in flight")
        << 1 << 0 << -1 << "in flight" << distinct << -1 << all;
    QTest::newRow("copy after the pause, between requests")
        << 1 << 0 << -1 << "between" << distinct << -1 << all;
    // Later still, once the eleventh request has been answered, the copy holds an entry other
    // than the one taken last: it is taken for the twelfth request's answer. The tenth event is
    // stored again (the database keeps one row of an event, the one stored last), and the
    // twelfth event's own answer, landing with nothing in flight, is dropped: the twelfth event
    // is missing.
    QTest::newRow("copy two requests late")
        << 1 << 0 << -1 << "two requests late" << distinct << -1
        << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 13, 14, 15, 16 };
    // Two entries alike: the database keeps one row of them (the eleventh event is the tenth's
    // twin). The eleventh answer is the eleventh request's own when the tenth request owes no
    // answer: written once, or its late copy come within the pause. When its copy comes later,
    // in the eleventh request's flight, the copy is dropped and the own answer taken; when the
    // copy never comes, the eleventh request's own answer is taken for it once, and the request
    // goes again one reply wait later.
    QList<int> twins = all;
    twins.removeAll(11);
    const QString alike = QStringLiteral("identical neighbours");
    QTest::newRow("identical neighbours") << 0 << 0 << -1 << QString() << alike << -1 << twins;
    QTest::newRow("identical neighbours, the first answered late")
        << 1 << 0 << -1 << QString() << alike << -1 << twins;
    QTest::newRow("identical neighbours, a copy in the second's flight")
        << 1 << 0 << -1 << "in flight" << alike << -1 << twins;
    QTest::newRow("identical neighbours, the copy never comes")
        << 1 << 0 << -1 << "never" << alike << 10 << twins;
    // Every unused entry alike: one row of zeros after the 16 events, and the read goes on to
    // index 255.
    QTest::newRow("zero-filled tail")
        << 0 << 0 << -1 << QString() << "zero tail" << -1 << (QList<int>(all) << 0);
}

// A log of 16 events read on the line from a panel that takes longer to answer than two poll
// ticks, the tenth request answered late (its first send, or its first send and its re-send, or
// the re-send later still) and a display page answered late just before the read starts: the
// database holds every event, in order, once. Each index is asked for once, in order (the tenth
// as often as its trouble needs), each request two poll periods after the answer before, and
// every write keeps the link's timing rules.
void TestLineTurnAround::historyReadOnTheLine()
{
    QFETCH(int, lateSends);
    QFETCH(int, laterMs);
    QFETCH(int, lostIndex);
    QFETCH(QString, copy);
    QFETCH(QString, log);
    QFETCH(int, resentIndex);
    QFETCH(QList<int>, stored);
    constexpr int Events = 16;
    constexpr int Late = 9; // the index of the tenth request
    constexpr int History = 36;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    AppFolders::setProgramFolder(folder.path());
    m_configuration.reset();
    createConfiguration();
    {
        HistoryDatabase history;
        QVERIFY(history.open());
        QVERIFY2(connectLink(Line::Paced), qPrintable(m_linkTrouble));
        m_link->setHistory(&history);
        // The window hands the next-event notice back to the link.
        QObject relay;
        connect(EventHistoryNotifier::instance(), &EventHistoryNotifier::startEventHistory, &relay,
            [this](int state) { m_link->worker().set_toggler(state); });
        PanelSimulator& sim = m_link->line.panel();
        sim.memory().fillHistory(Events);
        if (log == QLatin1String("identical neighbours"))
            sim.memory().history[Late + 1] = sim.memory().history.at(Late);
        while (log == QLatin1String("zero tail")
            && sim.memory().history.size() < SimPanelMemory::historyCapacity)
            sim.memory().history.append(QByteArray(SimPanelMemory::historyEntryBytes, '\0'));
        sim.timing().replyDelayMs = 25;
        QVERIFY2(m_link->runUntil([&] { return sim.requestCount(26) >= 1; }, TransferLimitMs,
                     QStringLiteral("a status request")),
            qPrintable(m_link->failure()));
        const int pages = sim.requestCount(9);
        sim.addFault(SimFault::LateReply, 9, 0, 1);
        if (lateSends > 0)
            sim.addFault(SimFault::LateReply, History, Late, lateSends);
        if (laterMs > 0) {
            sim.timing().laterReplyMs = laterMs;
            sim.addFault(SimFault::LaterReply, History, Late + 1, 1);
        }
        if (lostIndex >= 0) // its frame, the late request's re-send counted
            sim.addFault(
                SimFault::Lost, History, lostIndex + (lateSends > 0 && lostIndex > Late), 1);
        if (!copy.isEmpty()) // the re-send's answer is the copy scripted below
            sim.addFault(SimFault::NoReply, History, Late + 1, 1);
        // The read is asked for while the late page's answer is on its way.
        QVERIFY2(m_link->runUntil([&] { return sim.requestCount(9) > pages; }, TransferLimitMs,
                     QStringLiteral("the late page's request")),
            qPrintable(m_link->failure()));
        const int from = m_link->line.writes().size();
        m_link->worker().set_toggler(55);
        qint64 copyLanded = -1;
        // The request in whose flight the copy lands (its place among the history writes).
        const int copyCrosses = copy == QLatin1String("two requests late") ? Late + 3 : Late + 2;
        if (!copy.isEmpty() && copy != QLatin1String("never")) {
            QVERIFY2(m_link->runUntil(
                         [&] { return m_link->line.writesOf(History).size() > copyCrosses; },
                         TransferLimitMs, QStringLiteral("the request the copy lands at")),
                qPrintable(m_link->failure()));
            const QVector<TestLine::Write> sent = m_link->line.writesOf(History);
            const QByteArray answer = m_link->line.answerTo(sent.at(Late));
            // In flight: before the request's own answer, which takes the turn-around and both
            // frames' bytes; between: after the eleventh answer and before the next request.
            copyLanded = copy == QLatin1String("between")
                ? sent.at(Late + 2).at + 70 * Ms
                : m_link->now() + m_link->line.bytesNs(answer.size()) + 1 * Ms;
            m_link->line.landAt(copyLanded, answer, QStringLiteral("late copy"));
        }
        // The read goes on over the empty rest of the log to index 255; then polling resumes.
        QVERIFY2(m_link->runUntil(
                     [&] {
                         return m_link->line.writesOf(History).size() >= 256
                             && m_link->worker().pollState() != 57
                             && m_link->worker().pollState() != 56;
                     },
                     TransferLimitMs, QStringLiteral("the whole history read")),
            qPrintable(m_link->failure()));

        QList<int> numbers;
        QSqlQuery query(QSqlDatabase::database(QLatin1String(HistoryDatabase::ConnectionName)));
        QVERIFY(query.exec(QStringLiteral("SELECT event_number FROM EVENTS ORDER BY id")));
        while (query.next())
            numbers << query.value(0).toInt();
        QCOMPARE(numbers, stored);

        const QVector<TestLine::Write> requests = m_link->line.writesOf(History);
        QList<int> indexes;
        for (const TestLine::Write& write : requests)
            indexes << (quint8(write.data.at(0)) | quint8(write.data.at(1)) << 8);
        QList<int> expected;
        for (int index = 0; index < 256; ++index) {
            int writes = 1;
            if (index == Late && lateSends > 0)
                writes = 2;
            if (index == lostIndex || index == resentIndex)
                writes = 2;
            for (int k = 0; k < writes; ++k)
                expected << index;
        }
        QCOMPARE(indexes, expected);
        if (copyLanded >= 0) {
            // Where the copy landed: in the flight of the request it crosses, or after its
            // answer.
            qint64 ownAnswer = -1;
            for (const TestLine::Piece& piece : m_link->line.pieces()) {
                if (ownAnswer < 0 && piece.end > requests.at(copyCrosses).at
                    && piece.end != copyLanded)
                    ownAnswer = piece.end;
            }
            QVERIFY(copyLanded > requests.at(copyCrosses).at);
            QCOMPARE(copyLanded < ownAnswer, copy != QLatin1String("between"));
            QVERIFY(copyLanded < requests.at(copyCrosses + 1).at);
        } else {
            // No copy answered a later request: every write keeps the rules.
            const QString late
                = offTime(m_link->line, from, m_link->line.writes().size() - 1, true);
            QVERIFY2(late.isEmpty(), qPrintable(late));
        }
        // A request after an answer taken at once goes two poll periods after it.
        for (int i = 1; i < requests.size(); ++i) {
            if (sameMessage(requests.at(i), requests.at(i - 1))
                || (i >= 2 && sameMessage(requests.at(i - 1), requests.at(i - 2))))
                continue; // a re-send, or the request after a pause
            if (copyLanded >= 0 && requests.at(i - 1).at < copyLanded
                && requests.at(i).at > copyLanded)
                continue; // the copy took the place of an answer
            qint64 answered = -1;
            for (const TestLine::Piece& piece : m_link->line.pieces()) {
                if (piece.end > requests.at(i - 1).at && piece.end < requests.at(i).at)
                    answered = piece.end;
            }
            QCOMPARE(requests.at(i).at, answered + 2 * PollPeriod + WritePause);
        }
        m_link.reset();
        m_tracker.reset();
    }
    destroyConfiguration();
    AppFolders::setProgramFolder(QString());
}

QTEST_GUILESS_MAIN(TestLineTurnAround)
#include "tst_lineturnaround.moc"

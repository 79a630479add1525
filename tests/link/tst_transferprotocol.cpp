// A transfer never goes to a panel of another loop protocol, on a clock the test drives. The link
// is connected to an Apollo panel at the program's timings, the project that of the panel; right
// after the link has taken an identity answer the engineer opens an Argus project, or makes one
// with New (its wizard open a while, the Apollo stand-in current meanwhile), and orders a write
// or a read at every moment up to the link's next identity answer. Whether the link is told of
// the new project when it is made (as the window does) or learns of it only from the order, the
// panel is turned away once, nothing of the transfer goes out, and the link ends. A project of
// the panel's own protocol is written and read at every such moment, its items and its selected
// devices alike. And a write running when the engineer opens another project and chooses Stop:
// the write sends nothing more, and nothing of the new project goes out to a panel of another
// protocol.

#include "core/systemtype.h"
#include "link/transferplanner.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "tests/link/replypayloads.h"
#include "tests/link/timedlink.h"

#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(System_t)

namespace {

constexpr qint64 Ms = DrivenClock::Ms;
constexpr int Limit = 600000;
constexpr int WizardOpenMs = 300;

constexpr int EndOfExchange = 25;

enum class Change { Open, New };
// What the engineer orders: the panel configuration from the transfer page, or two devices
// selected in a loop view (the property column's buttons).
enum class Order { None, Write, Read, WriteDevices, ReadDevices };

// The order as the window makes it from the live configuration.
TransferPlan planOf(Order order)
{
    const bool isDownload = order == Order::Write || order == Order::WriteDevices;
    if (order == Order::WriteDevices || order == Order::ReadDevices) {
        return TransferPlanner::planSelected(QStringLiteral("none,0,0"), QStringLiteral("none,1,2"),
            TransferPlanner::SelectedDeviceCommand, isDownload);
    }
    TransferSelection selection;
    selection.setAll(false);
    selection.setSelected(TransferItem::PanelConfiguration, true);
    return TransferPlanner::planFull(selection, isDownload);
}

QList<int> commandsOf(const TransferPlan& plan)
{
    QList<int> commands;
    for (const PlannedMessage& message : plan.messages)
        commands << message.command();
    return commands;
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Order)

class TestTransferProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void transferAfterAnotherProject_data();
    void transferAfterAnotherProject();
    void transferBeforeThePanelsIdentity_data();
    void transferBeforeThePanelsIdentity();
    void writeStoppedForAnotherProject_data();
    void writeStoppedForAnotherProject();

private:
    // The link up to the panel and polling; the clock stands where it has taken its second
    // identity answer.
    std::unique_ptr<TimedLink> connectedLink();
    // The project of `system` made from the clock's present time on, as Open or New make it:
    // Open settles it openMs later (the file read), New once its wizard has been open a while
    // (the Apollo stand-in current meanwhile). told: the window then tells the link of the
    // project's protocol. settled runs right after, as the engineer's next step.
    void changeProject(TimedLink& link, Change change, System_t system, bool told, int openMs = 0,
        const std::function<void()>& settled = {});

    std::unique_ptr<ConfigurationFixture> m_configuration;
};

void TestTransferProtocol::init()
{
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
}

void TestTransferProtocol::cleanup()
{
    m_configuration.reset();
    SystemType::setBeingChosen(false);
    SystemType::reset();
}

std::unique_ptr<TimedLink> TestTransferProtocol::connectedLink()
{
    SystemType::setBeingChosen(false);
    SystemType::setup(System_Apollo);
    auto link = std::make_unique<TimedLink>(3);
    link->line.panel().timing().replyDelayMs = 20;
    link->open();
    if (!link->runUntil([&link] { return link->identitiesTaken >= 2; }, Limit,
            QStringLiteral("two identity answers")))
        return nullptr;
    return link;
}

void TestTransferProtocol::changeProject(TimedLink& link, Change change, System_t system, bool told,
    int openMs, const std::function<void()>& settled)
{
    const auto settle = [&link, system, told, settled] {
        SystemType::setup(system);
        SystemType::setBeingChosen(false);
        if (told)
            link.worker().event_configurationChanged(int(system));
        if (settled)
            settled();
    };
    if (change == Change::Open) {
        if (openMs == 0)
            settle();
        else
            link.clock.at(link.now() + openMs * Ms, DrivenClock::Side::Link, settle);
        return;
    }
    // New: the wizard stands in with Apollo while it is open, then applies its choice.
    SystemType::setBeingChosen(true);
    SystemType::setup(System_Apollo);
    link.clock.at(link.now() + WizardOpenMs * Ms, DrivenClock::Side::Link, settle);
}

void TestTransferProtocol::transferAfterAnotherProject_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<System_t>("system"); // of the project made
    QTest::addColumn<bool>("told"); // the link is told of the project when it is settled
    QTest::addColumn<bool>("isDownload");
    // The order: the items of the transfer page, or the devices selected in a loop view (the
    // property column's buttons); the latter a moment every 10 ms.
    QTest::addColumn<bool>("devices");
    QTest::addColumn<int>("stepMs");
    for (const Change change : { Change::Open, Change::New }) {
        const char* changed = change == Change::Open ? "Open" : "New";
        for (const bool told : { true, false }) {
            for (const bool isDownload : { true, false }) {
                QTest::addRow("%s of Argus, %s, %s", changed, told ? "link told" : "link not told",
                    isDownload ? "Write" : "Read")
                    << change << System_Argus << told << isDownload << false << 5;
            }
        }
        for (const bool isDownload : { true, false }) {
            QTest::addRow("%s of Argus, link not told, %s of selected devices", changed,
                isDownload ? "Write" : "Read")
                << change << System_Argus << false << isDownload << true << 10;
        }
        for (const bool isDownload : { true, false }) {
            QTest::addRow("control: %s of Apollo, %s", changed, isDownload ? "Write" : "Read")
                << change << System_Apollo << true << isDownload << false << 5;
        }
        for (const bool isDownload : { true, false }) {
            QTest::addRow("control: %s of Apollo, %s of selected devices", changed,
                isDownload ? "Write" : "Read")
                << change << System_Apollo << true << isDownload << true << 10;
        }
    }
}

void TestTransferProtocol::transferAfterAnotherProject()
{
    QFETCH(Change, change);
    QFETCH(System_t, system);
    QFETCH(bool, told);
    QFETCH(bool, isDownload);
    QFETCH(bool, devices);
    QFETCH(int, stepMs);
    const bool panelsOwn = system == System_Apollo;

    // Where the orders go: from the project's change to the next identity answer the link takes
    // once the project is settled (the wizard's stand-in is the panel's own).
    qint64 from = 0;
    qint64 until = 0;
    {
        std::unique_ptr<TimedLink> link = connectedLink();
        QVERIFY(link);
        from = link->now();
        changeProject(*link, change, System_Apollo, false);
        const int identities = link->identitiesTaken;
        const qint64 settled = from + (change == Change::New ? WizardOpenMs * Ms : 0);
        QVERIFY2(link->runUntil(
                     [&] { return link->now() >= settled && link->identitiesTaken > identities; },
                     Limit, QStringLiteral("the next identity answer")),
            qPrintable(link->failure()));
        until = link->now();
    }
    const qint64 firstOrder = from + (change == Change::New ? WizardOpenMs * Ms : 0);
    // A poll cycle and more: identity, nine display pages and the status.
    QVERIFY(until - firstOrder > 500 * Ms);

    for (qint64 at = firstOrder; at <= until; at += stepMs * Ms) {
        std::unique_ptr<TimedLink> link = connectedLink();
        QVERIFY(link);
        QCOMPARE(link->now(), from);
        changeProject(*link, change, system, told);
        const int writesBefore = link->line.writes().size();
        qint64 ordered = -1; // when the link took the order: it may be busy at `at`
        int writesAtOrder = 0;
        TransferPlan plan;
        link->clock.at(at, DrivenClock::Side::Link, [&, isDownload, devices] {
            plan = planOf(devices ? (isDownload ? Order::WriteDevices : Order::ReadDevices)
                                  : (isDownload ? Order::Write : Order::Read));
            writesAtOrder = link->line.writes().size();
            link->order(plan);
            ordered = link->now();
        });
        // What the link did, for a failure.
        const auto story = [&] {
            return QStringLiteral("ordered %1 ms after the change: %2\nrejected %3, finished %4, "
                                  "closed at %5 ms")
                .arg(double(at - from) / Ms)
                .arg(link->failure(from))
                .arg(link->rejections)
                .arg(link->finished.size())
                .arg(double(link->closedAt) / Ms);
        };
        if (panelsOwn) {
            QVERIFY2(link->runUntil([&] { return ordered >= 0 && !link->transferRunning(); }, Limit,
                         QStringLiteral("the transfer's end")),
                qPrintable(story()));
            QVERIFY2(link->finished.size() == 1 && link->rejections == 0, qPrintable(story()));
            // Every message of the order went to the panel, and nothing else but polls.
            QVERIFY2(link->commandsSince(writesAtOrder) == commandsOf(plan), qPrintable(story()));
            continue;
        }
        QVERIFY2(link->runUntil([&] { return ordered >= 0 && link->closedAt >= 0; }, Limit,
                     QStringLiteral("the link's end")),
            qPrintable(story()));
        // Turned away when the link heard of the project, else with the order.
        QVERIFY2(link->closedAt == (told ? firstOrder : ordered), qPrintable(story()));
        QCOMPARE(link->rejections, 1);
        QVERIFY(link->finished.isEmpty());
        const QVector<TestLine::Write> writes = link->line.writes();
        for (int i = writesBefore; i < writes.size(); ++i) {
            QVERIFY2(TimedLink::isPoll(writes.at(i).command) && writes.at(i).at <= link->closedAt,
                qPrintable(story()));
        }
        // Nothing more once it has ended.
        link->runPastEveryTimer();
        QCOMPARE(link->line.writes().size(), writes.size());
        QCOMPARE(link->rejections, 1);
    }
}

void TestTransferProtocol::transferBeforeThePanelsIdentity_data()
{
    QTest::addColumn<System_t>("ordered"); // the project's system type when the write is ordered
    QTest::addColumn<System_t>("answered"); // ... when the panel's identity answer comes
    QTest::newRow("an Argus project") << System_Argus << System_Argus;
    QTest::newRow("an Argus project, then Open of the panel's own")
        << System_Argus << System_Apollo;
    QTest::newRow("control: the panel's own project") << System_Apollo << System_Apollo;
}

// A write ordered 100 ms after the link came up, before it has asked the Apollo panel for its
// identity: the order waits behind that request. A project of another protocol, whether still
// open when the answer comes (the answer turns the panel away) or replaced by the panel's own
// meanwhile (the transfer's protocol turns it away), sends nothing.
void TestTransferProtocol::transferBeforeThePanelsIdentity()
{
    QFETCH(System_t, ordered);
    QFETCH(System_t, answered);
    SystemType::setup(ordered);
    TimedLink link(3);
    link.open();
    link.clock.at(100 * Ms, DrivenClock::Side::Link, [&] {
        link.orderItems({ TransferItem::PanelConfiguration }, true);
        SystemType::setup(answered);
    });
    QVERIFY2(link.runUntil([&] { return link.closedAt >= 0 || !link.finished.isEmpty(); }, Limit,
                 QStringLiteral("the write's end or the link's")),
        qPrintable(link.failure()));
    QList<int> commands;
    for (const TestLine::Write& write : link.line.writes())
        commands << write.command;
    if (ordered == System_Apollo) {
        QCOMPARE(link.rejections, 0);
        QCOMPARE(commands, (QList<int> { 1, 5, 7, 16, 8, 25 }));
        return;
    }
    QCOMPARE(link.rejections, 1);
    QVERIFY(link.finished.isEmpty());
    // The identity request alone: turned away on its answer.
    QCOMPARE(commands, QList<int> { 1 });
    QCOMPARE(link.closedAt, link.line.pieces().first().end);
}

void TestTransferProtocol::writeStoppedForAnotherProject_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<System_t>("system"); // of the project made
    QTest::addColumn<int>("openMs"); // Open: from the Stop to the project read and settled
    QTest::addColumn<Order>("order"); // given as soon as the project is settled
    QTest::newRow("Open of Argus, settled at once, Write")
        << Change::Open << System_Argus << 0 << Order::Write;
    QTest::newRow("Open of Argus, settled 50 ms later, Read of selected devices")
        << Change::Open << System_Argus << 50 << Order::ReadDevices;
    QTest::newRow("Open of Argus, settled 500 ms later, no order")
        << Change::Open << System_Argus << 500 << Order::None;
    QTest::newRow("New of Argus, Write of selected devices")
        << Change::New << System_Argus << 0 << Order::WriteDevices;
    QTest::newRow("control: Open of Apollo, settled at once, Write")
        << Change::Open << System_Apollo << 0 << Order::Write;
    QTest::newRow("control: Open of Apollo, settled 50 ms later, Read of selected devices")
        << Change::Open << System_Apollo << 50 << Order::ReadDevices;
    QTest::newRow("control: New of Apollo, Write of selected devices")
        << Change::New << System_Apollo << 0 << Order::WriteDevices;
}

// The zones of the Apollo project are being written (73 messages, some 45 ms each) when the
// engineer opens another project or makes one with New, and chooses Stop at the question the
// window asks: the link drops what the write has not sent, still waits for the message in flight
// and closes the exchange. The engineer orders 100 ms after the new project is settled. The Stop
// comes at every moment of the write's first messages: before its first write, with a message on
// the line, with its answer on the way. A project of another protocol turns the panel away when
// the link hears of it: nothing of the write follows the Stop but its end of exchange, nothing of
// the new project goes out, and the link ends. A project of the panel's own protocol keeps the
// link, and its order goes through.
void TestTransferProtocol::writeStoppedForAnotherProject()
{
    QFETCH(Change, change);
    QFETCH(System_t, system);
    QFETCH(int, openMs);
    QFETCH(Order, order);
    const bool panelsOwn = system == System_Apollo;
    constexpr int StopSweepMs = 150; // the first three messages of the write
    constexpr int NewOrder = 2; // TimedLink's number of the order after the stopped write
    constexpr int ClickMs = 100; // from the project settled to the engineer's order

    for (int stepMs = 0; stepMs <= StopSweepMs; stepMs += 5) {
        std::unique_ptr<TimedLink> link = connectedLink();
        QVERIFY(link);
        link->orderItems({ TransferItem::Zones }, true);
        const qint64 from = link->now();
        qint64 stopped = -1;
        int writesAtStop = 0;
        qint64 told = -1;
        int writesAtTold = 0;
        TransferPlan next;
        link->clock.at(from + stepMs * Ms, DrivenClock::Side::Link, [&] {
            link->worker().event_stopTransfers();
            stopped = link->now();
            writesAtStop = link->line.writes().size();
            changeProject(*link, change, system, true, openMs, [&] {
                told = link->now();
                writesAtTold = link->line.writes().size();
                if (order == Order::None)
                    return;
                link->clock.at(told + ClickMs * Ms, DrivenClock::Side::Link, [&] {
                    next = planOf(order);
                    link->order(next);
                });
            });
        });
        const auto story = [&] {
            return QStringLiteral("stopped %1 ms after the order, the project settled at %2 ms: "
                                  "%3\nrejected %4, finished %5, closed at %6 ms")
                .arg(double(stopped - from) / Ms)
                .arg(double(told) / Ms)
                .arg(link->failure(from))
                .arg(link->rejections)
                .arg(link->finished.size())
                .arg(double(link->closedAt) / Ms);
        };
        QVERIFY2(link->runUntil(
                     [&] {
                         return told >= 0 && link->now() >= told + ClickMs * Ms
                             && (link->closedAt >= 0 || order == Order::None
                                 || link->finished.contains(NewOrder));
                     },
                     Limit, QStringLiteral("the project settled and the order's end")),
            qPrintable(story()));
        link->runPastEveryTimer();
        const QList<int> afterStop = link->commandsSince(writesAtStop);

        if (panelsOwn) {
            QVERIFY2(link->closedAt < 0 && link->rejections == 0, qPrintable(story()));
            QVERIFY2(link->finished
                    == (order == Order::None ? QVector<int>() : QVector<int> { NewOrder }),
                qPrintable(story()));
            // The stopped write's end of exchange, then the new order.
            QVERIFY2(
                afterStop == QList<int> { EndOfExchange } + commandsOf(next), qPrintable(story()));
            continue;
        }
        // Turned away the moment the link heard of the project.
        QVERIFY2(link->closedAt == told && link->rejections == 1, qPrintable(story()));
        QVERIFY2(link->finished.isEmpty(), qPrintable(story()));
        // After the Stop only polls and the stopped write's end of exchange, none after the end.
        QVERIFY2(afterStop.count(EndOfExchange) == afterStop.size() && afterStop.size() <= 1,
            qPrintable(story()));
        QVERIFY2(link->line.writes().size() == writesAtTold && link->rejections == 1,
            qPrintable(story()));
    }
}

QTEST_GUILESS_MAIN(TestTransferProtocol)
#include "tst_transferprotocol.moc"

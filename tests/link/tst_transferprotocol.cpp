// A transfer never goes to a panel of another loop protocol, on a clock the test drives. The link
// is connected to an Apollo panel at the program's timings, the project that of the panel; right
// after the link has taken an identity answer the engineer opens an Argus project, or makes one
// with New (its wizard open a while, the Apollo stand-in current meanwhile), and orders a write
// or a read at every moment up to the link's next identity answer. Whether the link is told of
// the new project when it is made (as the window does) or learns of it only from the order, the
// panel is turned away once, nothing of the transfer goes out, and the link ends. A project of
// the panel's own protocol is written and read at every such moment.

#include "core/systemtype.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "tests/link/replypayloads.h"
#include "tests/link/timedlink.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(System_t)

namespace {

constexpr qint64 Ms = DrivenClock::Ms;
constexpr int Limit = 600000;
constexpr int WizardOpenMs = 300;

enum class Change { Open, New };

// The messages of a poll, the only ones the panel may take once the project has changed.
bool isPoll(int command) { return command == 1 || command == 9 || command == 26; }

} // namespace

Q_DECLARE_METATYPE(Change)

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

private:
    // The link up to the panel and polling; the clock stands where it has taken its second
    // identity answer.
    std::unique_ptr<TimedLink> connectedLink();
    // The project of `system` made at the clock's present time, as Open or New make it;
    // told: the window tells the link when the project's protocol is settled.
    void changeProject(TimedLink& link, Change change, System_t system, bool told);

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

void TestTransferProtocol::changeProject(TimedLink& link, Change change, System_t system, bool told)
{
    const auto settled = [&link, system, told] {
        SystemType::setup(system);
        SystemType::setBeingChosen(false);
        if (told)
            link.worker().event_configurationChanged(int(system));
    };
    if (change == Change::Open) {
        settled();
        return;
    }
    // New: the wizard stands in with Apollo while it is open, then applies its choice.
    SystemType::setBeingChosen(true);
    SystemType::setup(System_Apollo);
    link.clock.at(link.now() + WizardOpenMs * Ms, DrivenClock::Side::Link, settled);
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
        link->clock.at(at, DrivenClock::Side::Link, [&link, &ordered, isDownload, devices] {
            if (devices)
                link->orderDevices(
                    QStringLiteral("none,0,0"), QStringLiteral("none,1,2"), isDownload);
            else
                link->orderItems({ TransferItem::PanelConfiguration }, isDownload);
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
            QVERIFY2(isPoll(writes.at(i).command) && writes.at(i).at <= link->closedAt,
                qPrintable(story()));
        }
        // Nothing more once it has ended.
        link->runFor(5000);
        QCOMPARE(link->line.writes().size(), writes.size());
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

QTEST_GUILESS_MAIN(TestTransferProtocol)
#include "tst_transferprotocol.moc"

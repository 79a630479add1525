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
// The moments of the orders: this far apart, from the project's change to the next identity
// answer.
constexpr int StepMs = 5;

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
    for (const Change change : { Change::Open, Change::New }) {
        const char* changed = change == Change::Open ? "Open" : "New";
        for (const bool told : { true, false }) {
            for (const bool isDownload : { true, false }) {
                QTest::addRow("%s of Argus, %s, %s", changed, told ? "link told" : "link not told",
                    isDownload ? "Write" : "Read")
                    << change << System_Argus << told << isDownload;
            }
        }
        for (const bool isDownload : { true, false }) {
            QTest::addRow("control: %s of Apollo, %s", changed, isDownload ? "Write" : "Read")
                << change << System_Apollo << true << isDownload;
        }
    }
}

void TestTransferProtocol::transferAfterAnotherProject()
{
    QFETCH(Change, change);
    QFETCH(System_t, system);
    QFETCH(bool, told);
    QFETCH(bool, isDownload);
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

    for (qint64 at = firstOrder; at <= until; at += StepMs * Ms) {
        std::unique_ptr<TimedLink> link = connectedLink();
        QVERIFY(link);
        QCOMPARE(link->now(), from);
        changeProject(*link, change, system, told);
        const int writesBefore = link->line.writes().size();
        qint64 ordered = -1; // when the link took the order: it may be busy at `at`
        link->clock.at(at, DrivenClock::Side::Link, [&link, &ordered, isDownload] {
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

QTEST_GUILESS_MAIN(TestTransferProtocol)
#include "tst_transferprotocol.moc"

// Transfers through the real link worker and its thread to the simulated panel on a
// pseudo-terminal: a full write read back into a fresh configuration, the stamping of the
// queued messages, progress, refused orders, one undoable result of a device read, and
// transfers cut by a pulled line or a silent panel.

#include "core/systemtype.h"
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

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(SimFault)
Q_DECLARE_METATYPE(TransferItem)

namespace {

// A whole write or read, 2,165 messages: more than 30 s with a dozen tests on two cores under the
// sanitizers (the window's own whole write took 35 s there).
constexpr int WholeTransferWaitMs = 180000;

// For a panel that falls silent: given up on sooner than at the program's own waits, yet only
// after five writes of one message unanswered for half a second each, far longer than a loaded
// machine leaves the panel's thread unrun.
LinkTimings silentPanelTimings()
{
    LinkTimings t = fastLinkTimings();
    t.responseTimeoutMs = 500;
    t.restOfFrameMs = 500;
    return t;
}

// What a write stores on the panel, as line prefixes of configurationBytes(): every item but the
// logo, and the sounder profiles but profile 0, the panel's own.
QStringList storedItems()
{
    return { "company", "options", "dst", "network", "node ", "zone ", "group ", "profile 1",
        "profile 2", "profile 3", "profile 4", "profile 5", "profile 6", "profile 7", "profile 8",
        "profile 9", "device " };
}

// The progress reports of a transfer have reached 100 %.
bool reportsDone(const QSignalSpy& bar)
{
    return !bar.isEmpty() && bar.last().first().toInt() == 100;
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writeThenReadBackIntoAFreshConfiguration();
    void everyReplySentTwice();
    void secondOrdersAreRefused_data();
    void secondOrdersAreRefused();
    void selectedReadGivesOneUndoableResult();
    void progressStaysWithinBounds();
    void cutTransferIsReportedNotCompleted_data();
    void cutTransferIsReportedNotCompleted();

private:
    // Connects at the program's own reply waits unless told otherwise; true once the link has
    // taken the panel's identity answer.
    bool connectLink(const LinkTimings& timings = patientLinkTimings());
    // False at once when the link has ended; why() then says what the link did.
    bool waitForRequests(int command, int count, int timeoutMs = 30000);
    bool waitFor(
        const std::function<bool()>& condition, const QString& what, int timeoutMs = 30000);
    QByteArray why() const { return m_watch ? m_watch->failure().toLocal8Bit() : "no link made"; }
    void applyReplies();

    std::unique_ptr<MessageCatcher> m_catcher;
    std::unique_ptr<ConfigurationFixture> m_configuration;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<ThreadManagement> m_link;
    std::unique_ptr<LinkWatch> m_watch;
    QString m_path;
};

void TestTransfer::initTestCase() { ReplyHandler::registerMetaTypes(); }

void TestTransfer::init()
{
    m_catcher = std::make_unique<MessageCatcher>();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    transferSelection().setAll(true);
    m_server = std::make_unique<PanelSimServer>();
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().identity.address = 7; });
    m_path = m_server->start();
    QVERIFY2(!m_path.isEmpty(), qPrintable(m_server->errorString()));
}

void TestTransfer::cleanup()
{
    m_watch.reset();
    m_link.reset();
    m_server.reset();
    m_configuration.reset();
    // Qt's complaints about threads, and about signals it could not deliver across them.
    const QStringList warnings = m_catcher->crossThreadWarnings();
    m_catcher.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

bool TestTransfer::connectLink(const LinkTimings& timings)
{
    m_link = std::make_unique<ThreadManagement>(nullptr, m_path, 33600, 8, 0, 1, 0, timings);
    m_watch = std::make_unique<LinkWatch>(m_link.get());
    QSignalSpy connection(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    if (!waitFor([&connection] { return !connection.isEmpty(); }, "the port to open")
        || !connection.first().first().toBool())
        return false;
    // The identity reply tells the link the panel's address; orders come after it.
    return m_watch->waitForIdentities(1, 30000);
}

void TestTransfer::applyReplies()
{
    connect(m_link.get(), &ThreadManagement::replyReceived, m_link.get(),
        [](const QByteArray& payload, const ReplyOutcome& outcome) {
            ReplyHandler::applyReply(payload, outcome);
        });
}

bool TestTransfer::waitForRequests(int command, int count, int timeoutMs)
{
    return m_watch->waitForRequests(*m_server, command, count, timeoutMs);
}

bool TestTransfer::waitFor(
    const std::function<bool()>& condition, const QString& what, int timeoutMs)
{
    return m_watch->waitFor(condition, timeoutMs, what);
}

void TestTransfer::writeThenReadBackIntoAFreshConfiguration()
{
    editEveryItem();
    thePanel()->default_logo = 0;
    const QStringList written = configurationBytes();

    QVERIFY2(connectLink(), why());
    applyReplies();
    QSignalSpy download(m_link.get(), &ThreadManagement::update_downloadBar);
    m_link->process_panelCommandExecute(true);
    QVERIFY2(waitForRequests(25, 1, WholeTransferWaitMs), why());
    QVERIFY2(waitFor([&download] { return reportsDone(download); }, "the write's 100 %"), why());

    // Stamped on the link thread: the panel's address and one running sequence number. A
    // message the panel answered late is sent again with its number; none is skipped.
    const QVector<SimRequest> requests = m_server->requests();
    int transferMessages = 0; // a message sent again counts once
    for (int i = 1; i < requests.size(); ++i) {
        const int sequence = requests.at(i).sequence;
        const int previous = requests.at(i - 1).sequence;
        QVERIFY2(sequence == previous || sequence == ((previous + 1) & 0xFF),
            qPrintable(QStringLiteral("%1 after %2").arg(sequence).arg(previous)));
        if (requests.at(i).command != 1 && requests.at(i).command != 5
            && requests.at(i).command != 9 && requests.at(i).command != 26) {
            QCOMPARE(int(requests.at(i).destination), 7);
            transferMessages += sequence != previous;
        }
    }
    QCOMPARE(transferMessages, 2165); // block 186 with the own logo's flag; profiles 1 to 15
    // The panel holds every item as written.
    QCOMPARE(linesStartingWith(panelMemoryBytes(*m_server), storedItems()),
        linesStartingWith(written, storedItems()));
    int previous = 0;
    for (const QList<QVariant>& report : download) {
        const int p = report.first().toInt();
        QVERIFY(p >= previous && p <= 100);
        previous = p;
    }

    // A fresh configuration, read back from the panel.
    m_configuration.reset();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    int results = 0;
    DeviceUploadTracker tracker([&results](DeviceUploadTracker::Result& read) {
        ++results;
        QCOMPARE(read.count, 960);
        for (int i = 0; i < read.count; ++i)
            delete read.oldDevices[i];
    });
    connect(m_link.get(), &ThreadManagement::signal_readStarted, &tracker,
        &DeviceUploadTracker::beginRead);
    connect(m_link.get(), &ThreadManagement::signal_readApplied, &tracker,
        &DeviceUploadTracker::endRead);
    connect(theDeviceHandler(), &Device_handler::update, &tracker,
        &DeviceUploadTracker::upload_deviceProperties);
    const QStringList fresh = configurationBytes();
    QSignalSpy upload(m_link.get(), &ThreadManagement::update_uploadBar);
    m_link->process_panelCommandExecute(false);
    QVERIFY2(waitForRequests(25, 2, WholeTransferWaitMs), why());
    QVERIFY2(waitFor([&upload] { return reportsDone(upload); }, "the read's 100 %"), why());
    QVERIFY2(waitFor([&results] { return results > 0; }, "the devices read as one result"), why());
    QCOMPARE(results, 1);

    const QStringList read = configurationBytes();
    QStringList differences, differingItems;
    for (int i = 0; i < written.size(); ++i) {
        if (written.at(i) != read.at(i)) {
            differences << written.at(i) + "\n   read back: " + read.at(i);
            differingItems << written.at(i).section(QLatin1Char(':'), 0, 0);
        }
    }
    // Everything comes back as written: the own logo with its flag, and profile 0, the panel's
    // own, neither written nor read.
    QVERIFY2(differingItems.isEmpty(), qPrintable(differences.join('\n')));
    // The edits reached every item, so the comparison above covers them all.
    QStringList edited;
    for (int i = 0; i < written.size(); ++i) {
        if (written.at(i) != fresh.at(i))
            edited << written.at(i).section(QLatin1Char(':'), 0, 0);
    }
    for (const char* item : { "company", "options", "dst", "network", "node 0", "node 9", "logo 0",
             "zone 4", "group 10", "profile 3", "profile 15", "device 0", "device 959" })
        QVERIFY2(edited.contains(QString::fromLatin1(item)), item);
}

// The panel answers every message twice, back to back. The second answer answers nothing: it is
// never taken for the next message's, so the write leaves every item on the panel and the read
// brings every item back, each from its own record.
void TestTransfer::everyReplySentTwice()
{
    editEveryItem();
    thePanel()->default_logo = 0;
    const QStringList written = configurationBytes();
    m_server->withSimulator([](PanelSimulator& sim) { sim.addFault(SimFault::DoubleReply); });
    QVERIFY2(connectLink(), why());
    applyReplies();
    QSignalSpy notCompleted(m_link.get(), &ThreadManagement::signal_transferNotCompleted);
    QSignalSpy download(m_link.get(), &ThreadManagement::update_downloadBar);
    m_link->process_panelCommandExecute(true);
    QVERIFY2(
        waitFor([&download] { return reportsDone(download); }, "the write's 100 %", 120000), why());
    QCOMPARE(linesStartingWith(panelMemoryBytes(*m_server), storedItems()),
        linesStartingWith(written, storedItems()));

    m_configuration.reset();
    m_configuration = std::make_unique<ConfigurationFixture>(System_Apollo);
    QSignalSpy upload(m_link.get(), &ThreadManagement::update_uploadBar);
    m_link->process_panelCommandExecute(false);
    QVERIFY2(waitFor([&upload] { return reportsDone(upload); }, "the read's 100 %", 120000), why());
    QCOMPARE(configurationBytes(), written);
    QCOMPARE(notCompleted.count(), 0);
}

void TestTransfer::secondOrdersAreRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<TransferItem>("item"); // what the full orders carry
    QTest::addColumn<bool>("refused");

    QTest::newRow("write during a write") << "write"
                                          << "write" << TransferItem::Zones << true;
    QTest::newRow("read during a write") << "write"
                                         << "read" << TransferItem::Zones << true;
    QTest::newRow("selected read during a read") << "read"
                                                 << "selected read" << TransferItem::Zones << true;
    QTest::newRow("read of devices during a selected read")
        << "selected read"
        << "read" << TransferItem::AllDevices << true;
    QTest::newRow("read without devices during a selected read")
        << "selected read"
        << "read" << TransferItem::Zones << false;
    QTest::newRow("selected write during a read")
        << "read"
        << "selected write" << TransferItem::Zones << false;
    QTest::newRow("selected read during a write")
        << "write"
        << "selected read" << TransferItem::Zones << false;
}

void TestTransfer::secondOrdersAreRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(TransferItem, item);
    QFETCH(bool, refused);

    transferSelection().setAll(false);
    transferSelection().setSelected(item, true);
    QVERIFY2(connectLink(), why());
    const auto order = [this](const QString& kind) {
        if (kind.startsWith("selected")) {
            m_link->process_panelCommandExecuteSelected(
                "none,0,0,0", "none,5,6,7", "", "", 5, kind.endsWith("write"));
        } else {
            m_link->process_panelCommandExecute(kind == "write");
        }
    };
    QSignalSpy refusals(m_link.get(), &ThreadManagement::signal_transferRefused);
    QSignalSpy download(m_link.get(), &ThreadManagement::update_downloadBar);
    QSignalSpy upload(m_link.get(), &ThreadManagement::update_uploadBar);
    // The panel holds its answers until both orders are given, so the first is still running
    // when the second reaches the link however long the second takes to plan.
    m_server->withSimulator([&](PanelSimulator&) {
        order(first);
        order(second);
    });
    QVERIFY2(waitForRequests(25, refused ? 1 : 2), why());
    // Every order given has ended: finished, or refused.
    QVERIFY2(waitFor([this] { return !m_link->isWriting() && !m_link->isReading(); },
                 "the end of the orders"),
        why());
    QCOMPARE(refusals.count(), refused ? 1 : 0);
    QCOMPARE(m_server->requestCount(25), refused ? 1 : 2);
    // Selected orders carry three devices; a full one here carries zones or all devices.
    const bool secondTaken = !refused;
    const int selected
        = int(first.startsWith("selected")) + int(secondTaken && second.startsWith("selected"));
    const int full = 1 + int(secondTaken) - selected;
    const int fullDevices = item == TransferItem::AllDevices ? 960 * full : 0;
    QCOMPARE(m_server->requestCount(13) + m_server->requestCount(14), 3 * selected + fullDevices);
    if (first.startsWith("selected"))
        return;

    // Once the first order has reported 100 %, a new full order is accepted.
    QVERIFY2(waitFor([&] { return reportsDone(download.isEmpty() ? upload : download); },
                 "the first order's 100 %"),
        why());
    order(first);
    QVERIFY2(waitForRequests(25, refused ? 2 : 3), why());
    QCOMPARE(refusals.count(), refused ? 1 : 0);
}

void TestTransfer::selectedReadGivesOneUndoableResult()
{
    QVERIFY2(connectLink(), why());
    applyReplies();
    int results = 0;
    QVector<int> paired;
    DeviceUploadTracker tracker([&](DeviceUploadTracker::Result& read) {
        ++results;
        Device** olds = read.oldDevices;
        Device** lives = read.liveDevices;
        for (int i = 0; i < read.count; ++i) {
            QCOMPARE(olds[i]->getLoop() * 240 + olds[i]->getAddress(),
                lives[i]->getLoop() * 240 + lives[i]->getAddress());
            paired << lives[i]->getLoop() * 240 + lives[i]->getAddress();
            delete olds[i];
        }
    });
    connect(m_link.get(), &ThreadManagement::signal_readStarted, &tracker,
        &DeviceUploadTracker::beginRead);
    connect(m_link.get(), &ThreadManagement::signal_readApplied, &tracker,
        &DeviceUploadTracker::endRead);
    connect(theDeviceHandler(), &Device_handler::update, &tracker,
        &DeviceUploadTracker::upload_deviceProperties);

    // Loop 2 address 3 asked for twice; all of them empty on the panel.
    m_link->process_panelCommandExecuteSelected("none,2,0,2", "none,3,239,3", "", "", 5, false);
    QVERIFY2(waitForRequests(25, 1), why());
    QVERIFY2(waitFor([&results] { return results > 0; }, "the devices read as one result"), why());
    QCOMPARE(results, 1);
    // Asked for in ascending order, whatever the order named them in.
    QCOMPARE(paired, (QVector<int> { 239, 483 }));
    QCOMPARE(m_server->requestCount(14), 3);
}

void TestTransfer::progressStaysWithinBounds()
{
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Zones, true);
    QVERIFY2(connectLink(), why());
    QSignalSpy download(m_link.get(), &ThreadManagement::update_downloadBar);
    m_link->process_panelCommandExecute(true);
    // Key presses queued behind the write outnumber it.
    for (int i = 0; i < 200; ++i)
        m_link->process_panelKeys(23);
    QVERIFY2(waitForRequests(PanelSimulator::keyCommand, 200), why());
    QVERIFY2(waitFor([&download] { return reportsDone(download); }, "the write's 100 %"), why());
    for (const QList<QVariant>& report : download)
        QVERIFY2(report.first().toInt() >= 0 && report.first().toInt() <= 100,
            qPrintable(report.first().toString()));
}

void TestTransfer::cutTransferIsReportedNotCompleted_data()
{
    QTest::addColumn<bool>("isDownload");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("disconnect"); // the engineer presses Disconnect at that point
    QTest::addColumn<TransferItem>("item"); // the first item left undone

    QTest::newRow("write, line pulled")
        << true << SimFault::PortClosed << 13 << false << TransferItem::AllDevices;
    QTest::newRow("read, line pulled")
        << false << SimFault::PortClosed << 14 << false << TransferItem::AllDevices;
    QTest::newRow("write, panel falls silent")
        << true << SimFault::NoReply << 20 << false << TransferItem::Groups;
    QTest::newRow("write, Disconnect")
        << true << SimFault::Garbage << 13 << true << TransferItem::AllDevices;
    QTest::newRow("read, Disconnect")
        << false << SimFault::Garbage << 14 << true << TransferItem::AllDevices;
}

// The transfer is reported not completed once, with the items it left undone from the one it
// was in; a read that did not complete has changed nothing.
void TestTransfer::cutTransferIsReportedNotCompleted()
{
    QFETCH(bool, isDownload);
    QFETCH(SimFault, fault);
    QFETCH(int, command);
    QFETCH(bool, disconnect);
    QFETCH(TransferItem, item);

    m_server->withSimulator([&](PanelSimulator& sim) { sim.addFault(fault, command, 40, -1); });
    editEveryItem(); // a read that changed anything would show against the panel's values
    // Only the silent panel is to be given up on, after its own short waits.
    QVERIFY2(connectLink(fault == SimFault::NoReply ? silentPanelTimings() : patientLinkTimings()),
        why());
    applyReplies();
    DeviceUploadTracker tracker;
    connect(m_link.get(), &ThreadManagement::signal_readStarted, &tracker,
        &DeviceUploadTracker::beginRead);
    QSignalSpy started(&tracker, &DeviceUploadTracker::readAbandoned);
    QSignalSpy notCompleted(m_link.get(), &ThreadManagement::signal_transferNotCompleted);
    QSignalSpy connection(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    QSignalSpy bar(m_link.get(),
        isDownload ? &ThreadManagement::update_downloadBar : &ThreadManagement::update_uploadBar);
    const int devicesBefore = Device::instanceCount();
    const QStringList before = configurationBytes();

    m_link->process_panelCommandExecute(isDownload);
    if (disconnect) {
        QVERIFY2(waitForRequests(command, 40), why());
        m_link->process_endSerialComms(m_path);
    }
    // The transfer's end comes before the link's: it is the one thing awaited here whatever
    // the link does.
    QTRY_VERIFY2_WITH_TIMEOUT(!notCompleted.isEmpty(), qPrintable(m_watch->report()), 60000);
    QCOMPARE(notCompleted.first().first().toBool(), isDownload);
    const QVector<int> itemsLeft = notCompleted.first().at(1).value<QVector<int>>();
    QVERIFY(!itemsLeft.isEmpty());
    QCOMPARE(itemsLeft.first(), int(item));
    QCOMPARE(itemsLeft.last(), int(TransferItem::Network));
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isEmpty(), 30000);
    QCOMPARE(connection.last().first().toBool(), false);
    // Everything the link reported came before its end.
    QCOMPARE(notCompleted.count(), 1);
    // The bar stays where the transfer stopped.
    QVERIFY(!bar.isEmpty());
    QVERIFY2(bar.last().first().toInt() < 100, qPrintable(bar.last().first().toString()));
    QVERIFY(!tracker.isReading());
    QCOMPARE(started.count(), 0);
    QCOMPARE(Device::instanceCount(), devicesBefore);
    if (!isDownload)
        QCOMPARE(configurationBytes(), before);
}

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"

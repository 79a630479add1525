// The panel link at the program's own timings (1 s reply wait, 500 ms for the rest of a frame)
// through the real main window, its connection bar and transfer page, against the simulated
// panel on a pseudo-terminal that the program's own serial port code opens. The panel goes wrong
// once in each case: an answer 1.5 s late, a reply split with 700 ms gaps, a reply sent twice, a
// read reply for another record. Whatever it does, no message is lost and no answer is taken for
// another: "Done" means the panel holds the configuration (write) or the configuration holds the
// panel's (read). A read stopped by New takes no late answer into the new configuration. And the
// end of a connection during a write: one question however many connections came before, and
// Stop closes the exchange before the port.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/startupwizardclass.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/windowfixture.h"
#include "tests/link/configurationsnapshot.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

Q_DECLARE_METATYPE(SimFault)

namespace {

// Generous: a whole connection and transfer at the program's timings on a loaded machine.
constexpr int LongWaitMs = 60000;

QStringList zoneLines() { return linesStartingWith(configurationBytes(), { "zone " }); }

// Every zone set apart from the panel's defaults and from the other zones, so that a zone
// message lost on the way shows.
void setEveryZone(const QString& name, int dependency)
{
    for (int zone = 0; zone < 36; ++zone) {
        zoneAt(zone)->setName(QStringLiteral("%1 %2").arg(name).arg(zone));
        zoneAt(zone)->setDependency(dependency);
    }
}

} // namespace

class TestLinkFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneFaultOnce_data();
    void oneFaultOnce();
    void endingTheConnectionDuringAWrite_data();
    void endingTheConnectionDuringAWrite();

private:
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<LinkWindowDriver> m_driver;
    MainSpace* m_window = nullptr;
    Ui::MainSpace* ui = nullptr;
};

void TestLinkFaults::init()
{
    QString why;
    m_driver = LinkWindowDriver::start(m_server, m_fixture, LinkTimings(), &why); // its own timings
    QVERIFY2(m_driver, qPrintable(why));
    m_window = m_fixture->window();
    ui = m_window->form();
}

void TestLinkFaults::cleanup()
{
    const QString warnings = LinkWindowDriver::finish(m_driver, m_fixture, m_server);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void TestLinkFaults::oneFaultOnce_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("command"); // of the request whose reply goes wrong
    QTest::addColumn<int>("skip"); // requests of that command answered well first
    QTest::addColumn<bool>("stoppedByNew"); // File/New while the late answer is on its way

    // Zones only: 36 settings (write 22, read 23), 36 names (write 7, read 10), the end of
    // exchange (25). Zone 10 is in the middle, zone 35 the last of its block.
    const SimFault late = SimFault::LateReply;
    const SimFault split = SimFault::SplitLongGaps;
    const SimFault twice = SimFault::DoubleReply;
    QTest::newRow("write: late answer to zone 10") << true << late << 22 << 10 << false;
    QTest::newRow("write: late answer to zone 35, the last of its block")
        << true << late << 22 << 35 << false;
    QTest::newRow("write: late answer to zone name 35") << true << late << 7 << 35 << false;
    QTest::newRow("write: late answer to the end of exchange") << true << late << 25 << 0 << false;
    QTest::newRow("write: zone 10 answered in pieces 700 ms apart")
        << true << split << 22 << 10 << false;
    QTest::newRow("write: zone 10 answered twice") << true << twice << 22 << 10 << false;
    QTest::newRow("read: late answer to zone 10") << false << late << 23 << 10 << false;
    QTest::newRow("read: late answer to zone 35, the last of its block")
        << false << late << 23 << 35 << false;
    QTest::newRow("read: late answer to the end of exchange") << false << late << 25 << 0 << false;
    QTest::newRow("read: zone 10 answered in pieces 700 ms apart")
        << false << split << 23 << 10 << false;
    QTest::newRow("read: zone 10 answered twice") << false << twice << 23 << 10 << false;
    QTest::newRow("read: zone 10 answered as zone 11")
        << false << SimFault::WrongIndex << 23 << 10 << false;
    QTest::newRow("read: zone name 10 answered as zone name 11")
        << false << SimFault::WrongIndex << 10 << 10 << false;
    QTest::newRow("read stopped by New before a late answer") << false << late << 23 << 10 << true;
}

void TestLinkFaults::oneFaultOnce()
{
    QFETCH(bool, write);
    QFETCH(SimFault, fault);
    QFETCH(int, command);
    QFETCH(int, skip);
    QFETCH(bool, stoppedByNew);
    QVERIFY2(m_driver->connectThroughTheBar(LongWaitMs), qPrintable(m_driver->failure()));

    // What the panel is to hold after the transfer; for a read the panel holds it already and
    // the window's zones are changed since.
    setEveryZone(QStringLiteral("Zone"), 1);
    const QStringList expected = zoneLines();
    if (!write) {
        m_server->withSimulator([](PanelSimulator& sim) {
            for (int zone = 0; zone < 36; ++zone) {
                sim.memory().zones[zone] = zoneAt(zone)->settingsBytes();
                sim.memory().zoneNames[zone] = zoneAt(zone)->nameBytes();
            }
        });
        setEveryZone(QStringLiteral("Changed"), 2);
    }
    m_server->withSimulator([&](PanelSimulator& sim) { sim.addFault(fault, command, skip, 1); });
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Zones, true);
    m_driver->confirmTransfer(write);

    if (stoppedByNew) {
        // Its answer is late.
        QVERIFY2(m_driver->waitForRequests(command, skip + 1, LongWaitMs),
            qPrintable(m_driver->failure()));
        ui->actionNew->trigger();
        if (m_window->wizard())
            m_window->wizard()->reject();
        const QStringList made = configurationBytes();
        QCOMPARE(undoStack->count(), 0);
        QVERIFY(!m_window->hasUnsavedChanges());
        // The late answer comes; only then does the link close the exchange. Then the link
        // polls on: what it reported of the late answer reaches the window before the answer to
        // its next identity request. (Nothing of the read later still: tst_linkends.)
        QVERIFY2(m_driver->waitForRequests(25, 1, LongWaitMs), qPrintable(m_driver->failure()));
        QVERIFY2(m_driver->waitForIdentityAfter(25, LongWaitMs), qPrintable(m_driver->failure()));
        QCOMPARE(configurationBytes(), made);
        QCOMPARE(undoStack->count(), 0);
        QVERIFY(!m_window->hasUnsavedChanges());
        QVERIFY(m_driver->doneLabel(false)->isHidden());
        QVERIFY(!m_driver->notices().contains("Transfer not completed"));
        return;
    }

    QTRY_VERIFY_WITH_TIMEOUT(
        m_driver->isDone(write) || m_driver->notices().contains("Transfer not completed"),
        LongWaitMs);
    QVERIFY2(m_driver->isDone(write),
        qPrintable(
            m_fixture->dialogs.asked.isEmpty() ? QString() : m_fixture->dialogs.asked.last().text));
    QVERIFY(!m_driver->notices().contains("Transfer not completed"));
    QVERIFY(ui->bar_commsConnect->isConnected());
    if (write)
        QCOMPARE(linesStartingWith(panelMemoryBytes(*m_server), { "zone " }), expected);
    else
        QCOMPARE(zoneLines(), expected);
}

void TestLinkFaults::endingTheConnectionDuringAWrite_data()
{
    QTest::addColumn<QString>("command"); // disconnect or exit
    QTest::addColumn<int>("connections"); // made before, the last one still open
    QTest::addColumn<bool>("endAnswered"); // the panel answers the end of exchange
    QTest::newRow("Disconnect on the third connection, Stop") << "disconnect" << 3 << true;
    QTest::newRow("Disconnect, Stop, the end never answered") << "disconnect" << 1 << false;
    QTest::newRow("Exit, Stop") << "exit" << 1 << true;
    QTest::newRow("Exit, Stop, the end never answered") << "exit" << 1 << false;
}

// Disconnect or Exit while the groups are written asks once whether to stop, however many
// connections were made before. Stop sends the end of exchange, waits for its answer (no
// re-send) and then closes the port; Exit ends the program after that.
void TestLinkFaults::endingTheConnectionDuringAWrite()
{
    QFETCH(QString, command);
    QFETCH(int, connections);
    QFETCH(bool, endAnswered);
    for (int i = 0; i < connections; ++i) {
        if (i > 0) {
            m_driver->pressConnectButton(); // Disconnect, nothing running
            QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
        }
        QVERIFY2(m_driver->connectThroughTheBar(LongWaitMs), qPrintable(m_driver->failure()));
    }
    QVERIFY(m_driver->notices().isEmpty());
    m_server->withSimulator([&](PanelSimulator& sim) {
        sim.timing().replyDelayMs = 10; // the write lasts long enough to be interrupted
        if (!endAnswered)
            sim.addFault(SimFault::NoReply, 25);
    });
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Groups, true);
    m_driver->confirmTransfer(true);
    QVERIFY2(m_driver->waitForRequests(20, 10, LongWaitMs), qPrintable(m_driver->failure()));

    const int asked = m_fixture->dialogs.asked.size();
    m_fixture->dialogs.answers.enqueue(QMessageBox::Abort); // the box's Stop
    if (command == "exit")
        m_window->close();
    else
        m_driver->pressConnectButton();
    const QList<ScriptedDialogs::Asked> questions = m_fixture->dialogs.asked.mid(asked);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().title, QString("Write To Panel"));

    if (command == "exit") {
        QCOMPARE(m_fixture->dialogs.quitCount, 1);
        // The program ends: the window goes, and with it the link, in order.
        const QStringList warnings = m_fixture->messages.crossThreadWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        m_driver.reset();
        m_fixture.reset();
        QCOMPARE(theThreadManagement, nullptr);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    }
    // The end of exchange went out once, after the group message in flight, and no group
    // message after it. Disconnect closes the port right after the end of exchange; on Exit the
    // link may go on polling the panel's front (identity, LCD, status) until the program ends.
    // The link has ended: once the panel has taken in what it wrote, nothing more comes.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->hasUnreadInput(), LongWaitMs);
    const int groups = m_server->requestCount(20);
    QCOMPARE(m_server->requestCount(25), 1);
    QCOMPARE(m_server->requestCount(20), groups);
    QVERIFY(groups < 64);
    const QVector<SimRequest> requests = m_server->requests();
    int end = requests.size() - 1;
    while (requests.at(end).command != 25)
        --end;
    const QVector<int> polls { 1, 9, 26 };
    for (int i = end + 1; i < requests.size(); ++i)
        QVERIFY2(command == "exit" && polls.contains(requests.at(i).command),
            qPrintable(QStringLiteral("request %1 after the end of exchange")
                           .arg(requests.at(i).command)));
}

QTEST_MAIN(TestLinkFaults)
#include "tst_linkfaults.moc"

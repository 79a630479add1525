// The panel connection of the real main window against the simulated panel on a
// pseudo-terminal, chosen and opened through the connection bar: the connected state everywhere,
// a full write and a full read back with its devices as one undo step, selected-device
// transfers from the loop grid and the group lists, a panel of the wrong protocol, a line pulled
// during a read, a refused second order, a second connection through the port dialog, and
// closing the window while connected. No Qt cross-thread or connect warning anywhere.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/command.h"
#include "commands/windowglobals.h"
#include "link/deviceuploadtracker.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "panelui/dialogueportsetting.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/widget_transfercommands.h"
#include "tests/app/windowfixture.h"
#include "tests/link/configurationsnapshot.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int LongWaitMs = 30000;

// A device record as the byte lists send it: what a read must bring back.
QString recordAt(int loop, int address)
{
    const Device* d = deviceAt(unsigned(loop), unsigned(address));
    return QString::fromLatin1(d->recordBytes().toHex() + ' ' + d->nameBytes().toHex());
}

} // namespace

class TestPanelConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectAndDisconnectThroughTheBar();
    void writeAllThenReadAllIntoAFreshConfiguration();
    void selectedCellsOfTheLoopGrid();
    void hiddenRowsOfTheGroupLists();
    void wrongProtocolIsToldOnce();
    void linePulledDuringARead();
    void newPanelDuringAReadDropsIt();
    void secondOrderIsRefused();
    void secondConnectionThroughThePortDialog();
    void closingTheWindowEndsTheLink();
    void repeaterPanelHidesTheLoopItems();
    void screenshot();

private:
    bool connectThroughTheBar();
    bool waitForRequests(int command, int count, int timeoutMs = LongWaitMs);
    // Confirms a full transfer on the transfer page: the box is answered Yes.
    void confirmTransfer(bool write);
    QStringList notices() const;
    void checkNoThreadWarnings();

    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<WindowFixture> m_fixture;
    MainSpace* m_window = nullptr;
    Ui::MainSpace* ui = nullptr;
    QString m_path;
};

void TestPanelConnection::init()
{
    m_server = std::make_unique<PanelSimServer>();
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().identity.address = 7; });
    m_path = m_server->start();
    QVERIFY2(!m_path.isEmpty(), qPrintable(m_server->errorString()));
    qputenv("PANELCONFIG_PORTS", m_path.toLocal8Bit());
    m_fixture = std::make_unique<WindowFixture>();
    m_window = m_fixture->window();
    m_window->setLinkTimings(fastLinkTimings());
    ui = m_window->form();
    m_window->resize(1400, 900);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestPanelConnection::cleanup()
{
    if (m_fixture)
        checkNoThreadWarnings();
    m_fixture.reset();
    m_server.reset();
    qunsetenv("PANELCONFIG_PORTS");
}

void TestPanelConnection::checkNoThreadWarnings()
{
    const QStringList warnings = m_fixture->messages.crossThreadWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

bool TestPanelConnection::waitForRequests(int command, int count, int timeoutMs)
{
    return waitForSimRequests(*m_server, command, count, timeoutMs);
}

bool TestPanelConnection::connectThroughTheBar()
{
    auto* ports = ui->bar_commsConnect->findChild<QComboBox*>("cmb_ports");
    const int index = ports->findText(m_path);
    if (index < 0)
        return false;
    ports->setCurrentIndex(index);
    const int identities = m_server->requestCount(1);
    QTest::mouseClick(ui->bar_commsConnect->findChild<QPushButton*>("btn_connect"), Qt::LeftButton);
    QElapsedTimer timer;
    timer.start();
    while (!ui->bar_commsConnect->isConnected() && timer.elapsed() < LongWaitMs)
        QTest::qWait(5);
    // The identity reply tells the link the panel's address; orders come after it.
    return ui->bar_commsConnect->isConnected() && waitForRequests(1, identities + 2);
}

void TestPanelConnection::confirmTransfer(bool write)
{
    m_fixture->dialogs.answers.enqueue(QMessageBox::Yes);
    auto* button = ui->wig_panelCommands->findChild<QPushButton*>(write ? "btn_write" : "btn_read");
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList TestPanelConnection::notices() const
{
    QStringList titles;
    for (const ScriptedDialogs::Asked& asked : m_fixture->dialogs.asked)
        titles << asked.title;
    return titles;
}

void TestPanelConnection::connectAndDisconnectThroughTheBar()
{
    serialCommsConnect* bar = ui->bar_commsConnect;
    auto* connectButton = bar->findChild<QPushButton*>("btn_connect");
    auto* read = ui->wig_panelCommands->findChild<QPushButton*>("btn_read");
    auto* write = ui->wig_panelCommands->findChild<QPushButton*>("btn_write");
    QVERIFY(!read->isEnabled() && !write->isEnabled());
    QVERIFY(!ui->btn_download->isEnabled() && !ui->btn_upload->isEnabled());

    QVERIFY(connectThroughTheBar());
    QCOMPARE(connectButton->text(), QString("Disconnect"));
    QVERIFY(!bar->findChild<QComboBox*>("cmb_ports")->isEnabled());
    QVERIFY(!bar->findChild<QPushButton*>("btn_refresh")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(bar->indicator(), serialCommsConnect::Indicator::Tick, LongWaitMs);
    QVERIFY(ui->btn_download->isEnabled() && ui->btn_upload->isEnabled());
    QVERIFY(read->isEnabled() && write->isEnabled());

    QTest::mouseClick(connectButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isConnected(), LongWaitMs);
    QCOMPARE(connectButton->text(), QString("Connect"));
    QVERIFY(!ui->btn_download->isEnabled() && !ui->btn_upload->isEnabled());
    QVERIFY(!read->isEnabled() && !write->isEnabled());
    QVERIFY(notices().isEmpty());
}

void TestPanelConnection::writeAllThenReadAllIntoAFreshConfiguration()
{
    QVERIFY(connectThroughTheBar());
    editEveryItem();
    thePanel()->default_logo = 0;
    const QStringList written = configurationBytes();
    const int baseline = m_server->requestCount(25);
    confirmTransfer(true);
    auto* downloadBar = ui->wig_panelCommands->findChild<QProgressBar*>("pBar_download");
    auto* writeDone = ui->wig_panelCommands->findChild<QLabel*>("lbl_writeComplete");
    QTRY_VERIFY_WITH_TIMEOUT(downloadBar->value() == 100 && !writeDone->isHidden(), LongWaitMs);
    QCOMPARE(m_server->requestCount(25), baseline + 1);
    QVERIFY(!m_window->hasUnsavedChanges()); // a write changes nothing here

    // A fresh configuration (File/New; its wizard stays open), then read back from the panel.
    m_window->DoNewPanel();
    QCOMPARE(undoStack->count(), 0);
    const QStringList fresh = configurationBytes();
    confirmTransfer(false);
    auto* uploadBar = ui->wig_panelCommands->findChild<QProgressBar*>("pBar_upload");
    auto* readDone = ui->wig_panelCommands->findChild<QLabel*>("lbl_readComplete");
    QTRY_VERIFY_WITH_TIMEOUT(uploadBar->value() == 100 && !readDone->isHidden(), LongWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    QCOMPARE(static_cast<const command*>(undoStack->command(0))->deviceCount(), 960);
    QVERIFY(undoStack->command(0)->text().startsWith("Upload Device"));
    QVERIFY(m_window->hasUnsavedChanges());

    const QStringList read = configurationBytes();
    QStringList differingItems;
    for (int i = 0; i < written.size(); ++i) {
        if (written.at(i) != read.at(i))
            differingItems << written.at(i).section(QLatin1Char(':'), 0, 0);
    }
    // The own logo comes back with its flag; profile 0, the panel's own, is neither written nor
    // read.
    QCOMPARE(differingItems, QStringList());
    // Undo takes the devices back to the fresh state in one step.
    undoStack->undo();
    for (int n : { 0, 17, 239, 240, 600, 959 }) {
        const QString line = QStringLiteral("device %1: ").arg(n);
        const int at = int(std::find_if(fresh.begin(), fresh.end(), [&](const QString& l) {
            return l.startsWith(line);
        }) - fresh.begin());
        QCOMPARE(configurationBytes().at(at), fresh.at(at));
    }
    QCOMPARE(notices(), (QStringList { "Write To Panel", "Read From Panel" }));
}

void TestPanelConnection::selectedCellsOfTheLoopGrid()
{
    QVERIFY(connectThroughTheBar());
    // Loop 2 shown in the grid; its cells 3, 4 and 13 hold devices.
    m_window->screen_change(1);
    QCOMPARE(currentLoop, 1);
    ui->tab_tableList->setCurrentIndex(ui->tab_tableList->indexOf(ui->tbl_loop1->parentWidget()));
    QTRY_VERIFY(ui->tbl_loop1->isVisible());
    for (int address : { 3, 4, 13 }) {
        const int n = 240 + address;
        ReplyHandler::applyDeviceConfig(replyPayload(14,
            bytes({ 0, n & 0xFF, n >> 8, 3, 1, 0x04, 0x01, 0x13 }) + QByteArray(8, '\0')
                + bytes({ address, 0, 0, 0, 0, 0, 0, 0 }) + QByteArray(8, '\0')
                + bytes({ address % 36 })));
        deviceAt(1, unsigned(address))->setName(QStringLiteral("Cell %1").arg(address));
    }
    QItemSelectionModel* selection = ui->tbl_loop1->selectionModel();
    sharedSelectionModel = selection;
    selection->clearSelection();
    for (const QPoint cell : { QPoint(3, 0), QPoint(4, 0), QPoint(3, 1) })
        selection->select(
            ui->tbl_loop1->model()->index(cell.y(), cell.x()), QItemSelectionModel::Select);

    QSignalSpy orders(m_window, &MainSpace::signal_panelCommandExecuteSelected);
    const int ends = m_server->requestCount(25);
    QTest::mouseClick(ui->btn_download, Qt::LeftButton);
    QVERIFY(waitForRequests(25, ends + 1));
    QCOMPARE(orders.count(), 1);
    QCOMPARE(orders.at(0),
        (QVariantList { "none,1,1,1", "none,3,4,13", QString(), QString(), 5, true }));
    QCOMPARE(undoStack->count(), 0);

    // The devices change here; the read brings back what the panel holds.
    QStringList onPanel, changed;
    for (int address : { 3, 4, 13 }) {
        onPanel << recordAt(1, address);
        deviceAt(1, unsigned(address))->setName(QStringLiteral("Changed %1").arg(address));
        changed << recordAt(1, address);
    }
    QTest::mouseClick(ui->btn_upload, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    QCOMPARE(orders.count(), 2);
    QCOMPARE(orders.at(1),
        (QVariantList { "none,1,1,1", "none,3,4,13", QString(), QString(), 5, false }));
    QCOMPARE(static_cast<const command*>(undoStack->command(0))->deviceCount(), 3);
    QStringList read;
    for (int address : { 3, 4, 13 })
        read << recordAt(1, address);
    QCOMPARE(read, onPanel);
    undoStack->undo();
    QStringList undone;
    for (int address : { 3, 4, 13 })
        undone << recordAt(1, address);
    QCOMPARE(undone, changed);
    undoStack->redo();
    QCOMPARE(recordAt(1, 13), onPanel.at(2));
    QVERIFY(!m_window->deviceRead()->isReading());
}

void TestPanelConnection::hiddenRowsOfTheGroupLists()
{
    QVERIFY(connectThroughTheBar());
    ui->selector_Screen->setCurrentWidget(ui->pageZonesGroups);
    ui->selector_zonesGroups->setCurrentWidget(ui->page_groups);
    QTRY_VERIFY(ui->lst_groupOutputAllDevices->isVisible());
    QTRY_VERIFY(ui->lst_groupInputAllDevices->isVisible());
    // Rows 2 and 245 (loop 0 address 2, loop 1 address 5) shown in the input list, row 245
    // hidden in the output list, whatever group filter the window applied.
    for (QTableView* list : { static_cast<QTableView*>(ui->lst_groupInputAllDevices),
             static_cast<QTableView*>(ui->lst_groupOutputAllDevices) }) {
        list->setRowHidden(2, false);
        list->setRowHidden(245, false);
    }
    ui->lst_groupOutputAllDevices->setRowHidden(245, true);
    QSignalSpy orders(m_window, &MainSpace::signal_panelCommandExecuteSelected);
    const auto selectRows = [](QTableView* list) {
        QItemSelectionModel* selection = list->selectionModel();
        selection->clearSelection();
        for (int row : { 2, 245 })
            selection->select(list->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sharedSelectionModel = selection;
    };

    selectRows(ui->lst_groupOutputAllDevices);
    QTest::mouseClick(ui->btn_download, Qt::LeftButton); // a write takes the hidden row too
    selectRows(ui->lst_groupInputAllDevices);
    QTest::mouseClick(ui->btn_upload, Qt::LeftButton); // shown here: read
    QVERIFY(waitForRequests(25, 2));
    QTRY_VERIFY(!m_window->deviceRead()->isReading());
    // The read's undo step may have shown another page and selection: back to the group page.
    ui->selector_Screen->setCurrentWidget(ui->pageZonesGroups);
    ui->selector_zonesGroups->setCurrentWidget(ui->page_groups);
    QTRY_VERIFY(ui->lst_groupInputAllDevices->isVisible());
    ui->lst_groupInputAllDevices->setRowHidden(2, false);
    ui->lst_groupInputAllDevices->setRowHidden(245, true);
    selectRows(ui->lst_groupInputAllDevices);
    QTest::mouseClick(ui->btn_upload, Qt::LeftButton); // hidden here: skipped
    QCOMPARE(orders.count(), 3);
    QCOMPARE(orders.at(0).mid(0, 2), (QVariantList { "none,0,1", "none,2,5" }));
    QCOMPARE(orders.at(1).mid(0, 2), (QVariantList { "none,0,1", "none,2,5" }));
    QCOMPARE(orders.at(2).mid(0, 2), (QVariantList { "none,0", "none,2" }));
    QCOMPARE(orders.at(2).at(5).toBool(), false);
    QVERIFY(waitForRequests(25, 3));
    QTRY_VERIFY(!m_window->deviceRead()->isReading());

    // No selection, or a selection no shown view has, sends nothing.
    sharedSelectionModel->clearSelection();
    QTest::mouseClick(ui->btn_upload, Qt::LeftButton);
    selectRows(ui->lst_groupInputAllDevices);
    ui->selector_zonesGroups->setCurrentWidget(ui->page_zones);
    QTest::mouseClick(ui->btn_download, Qt::LeftButton);
    // A selection model deleted since reads as none.
    auto* gone = new QItemSelectionModel(ui->lst_groupInputAllDevices->model());
    gone->select(ui->lst_groupInputAllDevices->model()->index(3, 0), QItemSelectionModel::Select);
    sharedSelectionModel = gone;
    delete gone;
    QTest::mouseClick(ui->btn_download, Qt::LeftButton);
    QCOMPARE(orders.count(), 3);
}

void TestPanelConnection::wrongProtocolIsToldOnce()
{
    // The panel reports the Argus protocol to an Apollo configuration.
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.addFault(SimFaultRule { SimFault::WrongProtocol, 1, 0, -1 });
    });
    auto* ports = ui->bar_commsConnect->findChild<QComboBox*>("cmb_ports");
    ports->setCurrentIndex(ports->findText(m_path));
    QTest::mouseClick(ui->bar_commsConnect->findChild<QPushButton*>("btn_connect"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(notices(), QStringList { "Wrong Panel Type" }, LongWaitMs);
    const ScriptedDialogs::Asked asked = m_fixture->dialogs.asked.first();
    QCOMPARE(asked.text, QString("The connected panel is of the wrong type."));
    QCOMPARE(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(asked.defaultButton, QMessageBox::Ok);
    // The link has closed the exchange: the bar offers Connect again, once.
    QTRY_VERIFY_WITH_TIMEOUT(!theThreadManagement->isThreadRunning(), LongWaitMs);
    QTRY_COMPARE(
        ui->bar_commsConnect->findChild<QPushButton*>("btn_connect")->text(), QString("Connect"));
    QTest::qWait(200);
    QCOMPARE(notices(), QStringList { "Wrong Panel Type" });
    QVERIFY(!ui->btn_download->isEnabled());
}

void TestPanelConnection::linePulledDuringARead()
{
    QVERIFY(connectThroughTheBar());
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::AllDevices, true);
    // The panel answers slowly enough to pull the line in the middle of the devices.
    m_server->withSimulator([](PanelSimulator& sim) { sim.timing().replyDelayMs = 5; });
    confirmTransfer(false);
    QVERIFY(waitForRequests(14, 50));
    // The loop views wait while a transfer runs.
    QTRY_VERIFY_WITH_TIMEOUT(!ui->tab_tableList->isEnabled(), LongWaitMs);
    m_server->unplug();
    QTRY_VERIFY_WITH_TIMEOUT(notices().contains("Transfer not completed"), LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    QCOMPARE(notices().count("Transfer not completed"), 1);
    const ScriptedDialogs::Asked asked = m_fixture->dialogs.asked.last();
    QCOMPARE(asked.text, QString("The read from the panel did not complete."));
    // What arrived is one undo step; the rest of the copies are gone.
    QCOMPARE(undoStack->count(), 1);
    const int arrived = static_cast<const command*>(undoStack->command(0))->deviceCount();
    QVERIFY2(arrived >= 49 && arrived < 960, qPrintable(QString::number(arrived)));
    QVERIFY(!m_window->deviceRead()->isReading());
    QCOMPARE(
        ui->bar_commsConnect->findChild<QPushButton*>("btn_connect")->text(), QString("Connect"));
    QVERIFY(!ui->btn_download->isEnabled() && !ui->btn_upload->isEnabled());
    QVERIFY(!ui->wig_panelCommands->findChild<QPushButton*>("btn_read")->isEnabled());
    // The window's display ends as a finished transfer's would; the page's bar keeps where it
    // stopped.
    const int stopped = ui->wig_panelCommands->findChild<QProgressBar*>("pBar_upload")->value();
    QVERIFY2(stopped > 0 && stopped < 100, qPrintable(QString::number(stopped)));
    QVERIFY(ui->tab_tableList->isEnabled());
}

void TestPanelConnection::newPanelDuringAReadDropsIt()
{
    QVERIFY(connectThroughTheBar());
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::AllDevices, true);
    m_server->withSimulator([](PanelSimulator& sim) { sim.timing().replyDelayMs = 2; });
    confirmTransfer(false);
    QVERIFY(waitForRequests(14, 50));
    QVERIFY(m_window->deviceRead()->isReading());
    m_window->DoNewPanel();
    QVERIFY(!m_window->deviceRead()->isReading());
    // The rest of the read arrives into the new configuration: nothing lands on its undo stack.
    auto* uploadBar = ui->wig_panelCommands->findChild<QProgressBar*>("pBar_upload");
    QTRY_COMPARE_WITH_TIMEOUT(uploadBar->value(), 100, LongWaitMs);
    QTest::qWait(100);
    QCOMPARE(undoStack->count(), 0);
    QVERIFY(!m_window->deviceRead()->isReading());
}

void TestPanelConnection::secondOrderIsRefused()
{
    QVERIFY(connectThroughTheBar());
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Groups, true);
    // The panel holds its answers while both orders are given.
    m_server->withSimulator([&](PanelSimulator&) {
        confirmTransfer(true);
        confirmTransfer(true);
        QTest::qWait(100); // the second order reaches the link while the first is queued
    });
    QTRY_VERIFY_WITH_TIMEOUT(notices().contains("Transfer refused"), LongWaitMs);
    QVERIFY(waitForRequests(25, 1));
    QCOMPARE(m_fixture->dialogs.asked.last().text, QString("Another transfer is still running."));
    QTest::qWait(100);
    QCOMPARE(m_server->requestCount(25), 1);
}

void TestPanelConnection::secondConnectionThroughThePortDialog()
{
    QVERIFY(connectThroughTheBar());
    QPointer<ThreadManagement> first = theThreadManagement;
    ui->actionPort_Setting->trigger();
    QCOMPARE(m_window->portDialogs().size(), 1);
    dialoguePortSetting* dialog = m_window->portDialogs().first();
    QVERIFY(dialog->isVisible());
    dialog->portList()->setCurrentIndex(dialog->portList()->findText(m_path));
    const int identities = m_server->requestCount(1);
    QTest::mouseClick(dialog->connectButton(), Qt::LeftButton);
    QVERIFY(!first); // the old link ended first, and reported so
    QVERIFY(theThreadManagement);
    QVERIFY(waitForRequests(1, identities + 2));
    // Then the dialog and the bar show what the new link reports.
    QTRY_VERIFY(ui->bar_commsConnect->isConnected());
    QTRY_COMPARE(dialog->connectButton()->text(), QString("Disconnect"));

    // Each order reaches the new link once.
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::SounderProfiles, true);
    const int ends = m_server->requestCount(25);
    confirmTransfer(true);
    QVERIFY(waitForRequests(25, ends + 1));
    QTest::qWait(200);
    QCOMPARE(m_server->requestCount(25), ends + 1);
    QCOMPARE(m_server->requestCount(18), 15); // profiles 1 to 15

    // The dialog's Disconnect ends the link; the bar and the dialog then show Connect.
    QTest::mouseClick(dialog->connectButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    QCOMPARE(dialog->connectButton()->text(), QString("Connect"));
    QVERIFY(!ui->btn_upload->isEnabled());
    QVERIFY(notices().count("Transfer not completed") == 0);
}

void TestPanelConnection::closingTheWindowEndsTheLink()
{
    QVERIFY(connectThroughTheBar());
    ui->actionPort_Setting->trigger();
    QPointer<dialoguePortSetting> dialog = m_window->portDialogs().first();
    QPointer<ThreadManagement> link = theThreadManagement;
    QVERIFY(link && link->isThreadRunning());
    checkNoThreadWarnings();
    m_fixture.reset();
    QVERIFY(!link);
    QVERIFY(!dialog);
    QCOMPARE(theThreadManagement, nullptr);
}

void TestPanelConnection::repeaterPanelHidesTheLoopItems()
{
    auto* list = ui->wig_panelCommands->findChild<QTableView*>("lst_panelCommands");
    const auto shownRows = [list] {
        QString rows;
        for (int row = 0; row < 7; ++row)
            rows += list->isRowHidden(row) ? '-' : 'v';
        return rows;
    };
    transferSelection().setAll(true);
    MainSpace::setup_System_type(System_Repeater);
    emit thePanel()->update_panel_widgets();
    QCOMPARE(shownRows(), QString("vv----v"));
    for (TransferItem item : { TransferItem::Zones, TransferItem::Groups,
             TransferItem::SounderProfiles, TransferItem::AllDevices })
        QVERIFY(!transferSelection().isSelected(item));
    MainSpace::setup_System_type(System_Apollo);
    emit thePanel()->update_panel_widgets();
    QCOMPARE(shownRows(), QString("vvvvvvv"));
}

void TestPanelConnection::screenshot()
{
    QVERIFY(connectThroughTheBar());
    QTRY_COMPARE_WITH_TIMEOUT(
        ui->bar_commsConnect->indicator(), serialCommsConnect::Indicator::Tick, LongWaitMs);
    QVERIFY(ui->toolBar->grab().save(WindowFixture::screenshotPath("toolbarconnected")));
    ui->selector_Screen->setCurrentWidget(ui->pageTransfer);
    QVERIFY(ui->pageTransfer->grab().save(WindowFixture::screenshotPath("transferpageconnected")));
}

QTEST_MAIN(TestPanelConnection)
#include "tst_panelconnection.moc"

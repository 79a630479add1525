// The panel connection of the real main window against the simulated panel on a
// pseudo-terminal, chosen and opened through the connection bar: the connected state everywhere,
// a full write and a full read back with its devices as one undo step, selected-device
// transfers from the loop grid and the group lists, a panel of the wrong protocol, reads the
// panel answers wrongly or not at all (asked again, or not applied at all), "Done" only once the
// exchange is closed, a refused second order, a second connection through the port dialog that
// shows nothing of the first one's transfers, and closing the window while connected. No Qt
// cross-thread or connect warning anywhere.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/command.h"
#include "commands/windowglobals.h"
#include "core/systemtype.h"
#include "link/deviceuploadtracker.h"
#include "link/replykind.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "panelui/dialogueportsetting.h"
#include "panelui/newpanelsettings.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/startupwizardclass.h"
#include "panelui/widget_transfercommands.h"
#include "tests/app/eventwatch.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "tests/link/configurationsnapshot.h"
#include "tests/link/simlinktest.h"
#include "tests/projectfile/fullconfiguration.h"
#include "tools/panelsim/panelsimserver.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

Q_DECLARE_METATYPE(SimFault)
Q_DECLARE_METATYPE(TransferItem)
Q_DECLARE_METATYPE(QList<QMessageBox::StandardButton>)
Q_DECLARE_METATYPE(System_t)

namespace {

constexpr int LongWaitMs = 30000;
// A whole write or read, 2,165 messages through the simulated panel: 35 s with a dozen tests on
// two cores under the sanitizers.
constexpr int WholeTransferWaitMs = 180000;

// The lines of configurationBytes() that start with one of the prefixes.
QStringList linesOf(const QStringList& lines, const QStringList& prefixes)
{
    QStringList chosen;
    for (const QString& line : lines) {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix))
                chosen << line;
        }
    }
    return chosen;
}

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
    void selectedCellsOfTheLoopGrid_data();
    void selectedCellsOfTheLoopGrid();
    void hiddenRowsOfTheGroupLists();
    void wrongProtocolIsToldOnce();
    void newOfThePanelsProtocolKeepsTheLink_data();
    void newOfThePanelsProtocolKeepsTheLink();
    void newTwiceKeepsTheLink_data();
    void newTwiceKeepsTheLink();
    void readAnswersAreWholeOrAskedAgain_data();
    void readAnswersAreWholeOrAskedAgain();
    void failedReadChangesNothing_data();
    void failedReadChangesNothing();
    void doneOnlyOnceTheExchangeIsClosed_data();
    void doneOnlyOnceTheExchangeIsClosed();
    void newConnectionShowsNoOldResult();
    void leavingDuringATransfer_data();
    void leavingDuringATransfer();
    void secondOrderIsRefused();
    void secondConnectionThroughThePortDialog();
    void closingTheWindowEndsTheLink();
    void repeaterPanelHidesTheLoopItems();
    void readOfAnInterruptedChainReopensAsRead_data();
    void readOfAnInterruptedChainReopensAsRead();
    void selectedReadInAnyOrder_data();
    void selectedReadInAnyOrder();
    void screenshot();

private:
    // Through the driver: with what the link did in m_driver->failure() when they fail.
    bool connectThroughTheBar();
    // The panel made one of the loop protocol (its identity's byte), the window's configuration
    // that panel's project, then connected through the bar.
    bool connectToPanelOfProtocol(int protocol);
    bool waitForRequests(int command, int count, int timeoutMs = LongWaitMs);
    // Confirms a full transfer on the transfer page: the box is answered Yes.
    void confirmTransfer(bool write);
    // Writes the items to the panel through the transfer page and waits for its "Done"; false,
    // with what the link did in m_driver->failure(), when the link ends first.
    bool writeItems(const QList<TransferItem>& items);
    // Selects cells of loop 2's grid as the selection of the device views.
    void selectGridCells(const QList<int>& addresses);
    // File/New with the wizard's answers for the protocol (4 loops), finished.
    void newConfiguration(System_t protocol);
    // A click on the cell of the address of loop 1's grid, shown first.
    void clickLoopOneCell(int address, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // "address:part" (from 1; "-" for none) of loop 1's addresses first to last (from 0).
    static QString partsOfLoopOne(int first, int last);
    // Saved through File/Save as the project name, then opened through File/Open: the
    // configuration as saved, or null when either did not end.
    std::unique_ptr<ConfigurationCopy> saveAndOpenAgain(const QString& name);
    QLabel* doneLabel(bool write) const;
    QProgressBar* progressBar(bool write) const;
    QStringList notices() const;
    void checkNoThreadWarnings();

    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<LinkWindowDriver> m_driver;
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
    // The program's patient reply waits: a loaded machine costs a re-send at most, never the
    // connection. Cases about giving up set the scaled timings.
    m_window->setLinkTimings(patientLinkTimings());
    ui = m_window->form();
    m_window->resize(1400, 900);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_driver = std::make_unique<LinkWindowDriver>(*m_fixture, *m_server, m_path);
}

void TestPanelConnection::cleanup()
{
    if (m_fixture)
        checkNoThreadWarnings();
    m_driver.reset();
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
    return m_driver->waitForRequests(command, count, timeoutMs);
}

bool TestPanelConnection::connectThroughTheBar()
{
    return m_driver->connectThroughTheBar(LongWaitMs);
}

bool TestPanelConnection::connectToPanelOfProtocol(int protocol)
{
    m_server->withSimulator(
        [protocol](PanelSimulator& sim) { sim.memory().identity.protocol = quint8(protocol); });
    // The project of that panel, as one read from its site would be.
    if (MainSpace::setup_System_type(systemTypeOfProtocol(quint8(protocol))))
        emit m_window->updateDevicesInTreeView();
    return connectThroughTheBar();
}

void TestPanelConnection::confirmTransfer(bool write)
{
    m_fixture->dialogs.answers.enqueue(QMessageBox::Yes);
    auto* button = ui->wig_panelCommands->findChild<QPushButton*>(write ? "btn_write" : "btn_read");
    QTest::mouseClick(button, Qt::LeftButton);
}

bool TestPanelConnection::writeItems(const QList<TransferItem>& items)
{
    transferSelection().setAll(false);
    for (TransferItem item : items)
        transferSelection().setSelected(item, true);
    confirmTransfer(true);
    return m_driver->waitFor(
        [this] { return progressBar(true)->value() == 100 && !doneLabel(true)->isHidden(); },
        LongWaitMs, QStringLiteral("the write's Done"));
}

void TestPanelConnection::selectGridCells(const QList<int>& addresses)
{
    m_window->screen_change(1);
    ui->tab_tableList->setCurrentIndex(ui->tab_tableList->indexOf(ui->tbl_loop1->parentWidget()));
    QTRY_VERIFY(ui->tbl_loop1->isVisible());
    QItemSelectionModel* selection = ui->tbl_loop1->selectionModel();
    sharedSelectionModel = selection;
    selection->clearSelection();
    for (int address : addresses) {
        selection->select(
            loopGridCell(ui->tbl_loop1->model(), address), QItemSelectionModel::Select);
    }
}

QLabel* TestPanelConnection::doneLabel(bool write) const
{
    return ui->wig_panelCommands->findChild<QLabel*>(
        write ? "lbl_writeComplete" : "lbl_readComplete");
}

QProgressBar* TestPanelConnection::progressBar(bool write) const
{
    return ui->wig_panelCommands->findChild<QProgressBar*>(write ? "pBar_download" : "pBar_upload");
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

    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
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
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    editEveryItem();
    thePanel()->default_logo = 0;
    const QStringList written = configurationBytes();
    const int baseline = m_server->requestCount(25);
    confirmTransfer(true);
    auto* downloadBar = ui->wig_panelCommands->findChild<QProgressBar*>("pBar_download");
    auto* writeDone = ui->wig_panelCommands->findChild<QLabel*>("lbl_writeComplete");
    QTRY_VERIFY_WITH_TIMEOUT(
        downloadBar->value() == 100 && !writeDone->isHidden(), WholeTransferWaitMs);
    QCOMPARE(m_server->requestCount(25), baseline + 1);
    QVERIFY(!m_window->hasUnsavedChanges()); // a write changes nothing here

    // A fresh configuration (File/New, its wizard cancelled: nothing is read from the panel
    // while it is open), then read back from the panel.
    m_window->DoNewPanel();
    m_window->wizard()->reject();
    QCOMPARE(undoStack->count(), 0);
    const QStringList fresh = configurationBytes();
    confirmTransfer(false);
    auto* uploadBar = ui->wig_panelCommands->findChild<QProgressBar*>("pBar_upload");
    auto* readDone = ui->wig_panelCommands->findChild<QLabel*>("lbl_readComplete");
    QTRY_VERIFY_WITH_TIMEOUT(
        uploadBar->value() == 100 && !readDone->isHidden(), WholeTransferWaitMs);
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

void TestPanelConnection::selectedCellsOfTheLoopGrid_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("devices changed here") << false;
    // Empty in the configuration, as devices added at the panel's front are: the read brings
    // them with their names.
    QTest::newRow("devices deleted here") << true;
}

void TestPanelConnection::selectedCellsOfTheLoopGrid()
{
    QFETCH(bool, deleted);
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    // Loop 2 shown in the grid; its cells 3, 4 and 13 hold devices.
    for (int address : { 3, 4, 13 }) {
        const int n = 240 + address;
        ReplyHandler::applyDeviceConfig(replyPayload(14,
            bytes({ 0, n & 0xFF, n >> 8, 3, 1, 0x04, 0x01, 0x13 }) + QByteArray(8, '\0')
                + bytes({ address, 0, 0, 0, 0, 0, 0, 0 }) + QByteArray(8, '\0')
                + bytes({ address % 36 })));
        deviceAt(1, unsigned(address))->setName(QStringLiteral("Cell %1").arg(address));
    }
    selectGridCells({ 3, 4, 13 });
    QCOMPARE(currentLoop, 1);

    QSignalSpy orders(m_window, &MainSpace::signal_panelCommandExecuteSelected);
    const int ends = m_server->requestCount(25);
    QTest::mouseClick(ui->btn_download, Qt::LeftButton);
    QVERIFY2(waitForRequests(25, ends + 1), qPrintable(m_driver->failure()));
    QCOMPARE(orders.count(), 1);
    QCOMPARE(orders.at(0),
        (QVariantList { "none,1,1,1", "none,3,4,13", QString(), QString(), 5, true }));
    QCOMPARE(undoStack->count(), 0);

    // The devices change here; the read brings back what the panel holds.
    QStringList onPanel, changed;
    for (int address : { 3, 4, 13 }) {
        onPanel << recordAt(1, address);
        if (deleted)
            deviceAt(1, unsigned(address))->clear();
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
    QStringList redone;
    for (int address : { 3, 4, 13 })
        redone << recordAt(1, address);
    QCOMPARE(redone, onPanel);
    QVERIFY(!m_window->deviceRead()->isReading());
}

void TestPanelConnection::hiddenRowsOfTheGroupLists()
{
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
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
    QTest::mouseClick(ui->btn_download, Qt::LeftButton); // hidden here: not written
    selectRows(ui->lst_groupInputAllDevices);
    QTest::mouseClick(ui->btn_upload, Qt::LeftButton); // shown here: read
    QVERIFY2(waitForRequests(25, 2), qPrintable(m_driver->failure()));
    // A read runs until the panel has answered its end of exchange; the next one waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(!theThreadManagement->isReading(), LongWaitMs);
    QVERIFY(!m_window->deviceRead()->isReading());
    // The read's undo step may have shown another page and selection: back to the group page.
    ui->selector_Screen->setCurrentWidget(ui->pageZonesGroups);
    ui->selector_zonesGroups->setCurrentWidget(ui->page_groups);
    QTRY_VERIFY(ui->lst_groupInputAllDevices->isVisible());
    ui->lst_groupInputAllDevices->setRowHidden(2, false);
    ui->lst_groupInputAllDevices->setRowHidden(245, true);
    selectRows(ui->lst_groupInputAllDevices);
    QTest::mouseClick(ui->btn_upload, Qt::LeftButton); // hidden here: skipped
    QCOMPARE(orders.count(), 3);
    QCOMPARE(orders.at(0).mid(0, 2), (QVariantList { "none,0", "none,2" }));
    QCOMPARE(orders.at(0).at(5).toBool(), true);
    QCOMPARE(orders.at(1).mid(0, 2), (QVariantList { "none,0,1", "none,2,5" }));
    QCOMPARE(orders.at(2).mid(0, 2), (QVariantList { "none,0", "none,2" }));
    QCOMPARE(orders.at(2).at(5).toBool(), false);
    QVERIFY2(waitForRequests(25, 3), qPrintable(m_driver->failure()));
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
    // Told once of all the ended link reported. (Turned away once, nothing more: tst_linkends.)
    QVERIFY(LinkWindowDriver::handleWhatTheLinkPosted(LongWaitMs));
    QCOMPARE(notices(), QStringList { "Wrong Panel Type" });
    QVERIFY(!ui->btn_download->isEnabled());
}

void TestPanelConnection::newOfThePanelsProtocolKeepsTheLink_data()
{
    QTest::addColumn<int>("protocol"); // the panel's loop protocol byte
    QTest::addColumn<QString>("choice"); // the wizard's protocol button
    // The window holds inside the wizard's end, the protocol chosen applied and not yet checked
    // against, until the link has taken an identity answer of the panel.
    QTest::addColumn<bool>("polledWhileApplying");
    QTest::newRow("Argus panel, New of Argus") << 1 << "&Argus" << false;
    QTest::newRow("Argus panel, New of Argus, polled while the wizard applies it")
        << 1 << "&Argus" << true;
    QTest::newRow("Apollo panel, New of Apollo, polled while the wizard applies it")
        << 3 << "&Apollo" << true;
}

// File/New while connected, the wizard answered with the connected panel's own protocol: the
// link stays up throughout, the panel answering its identity polls while the wizard is open,
// while it applies its answers and after, and nothing tells of a wrong panel.
void TestPanelConnection::newOfThePanelsProtocolKeepsTheLink()
{
    QFETCH(int, protocol);
    QFETCH(QString, choice);
    QFETCH(bool, polledWhileApplying);
    const System_t system = systemTypeOfProtocol(quint8(protocol));
    QVERIFY2(connectToPanelOfProtocol(protocol), qPrintable(m_driver->failure()));
    LinkWatch link(theThreadManagement, true);

    ui->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = m_window->wizard();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    // Polled on while the wizard is open.
    QVERIFY2(link.waitForIdentities(2, LongWaitMs), qPrintable(link.failure()));
    clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), choice));
    while (wizard->currentId() != StartupWizardClass::conclusionPageId) {
        const int page = wizard->currentId();
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QVERIFY(wizard->currentId() != page);
    }
    int requestsWhileApplying = -1;
    if (polledWhileApplying) {
        // The wizard's end clears the undo stack after applying the protocol, while it still
        // counts as being chosen: a step put there (none can be made while the wizard is open)
        // makes the clearing a moment to hold the window at. The link goes on on its own
        // thread: the panel's identity requested twice more means one of its answers was taken
        // meanwhile.
        undoStack->push(new QUndoCommand(QStringLiteral("held at the wizard's end")));
        connect(undoStack, &QUndoStack::indexChanged, &link, [&] {
            const SystemTypeReading now = SystemType::read();
            if (requestsWhileApplying >= 0 || !now.beingChosen || now.type != system)
                return;
            const int before = m_server->requestCount(1);
            QElapsedTimer waited;
            waited.start();
            while (m_server->requestCount(1) < before + 2 && waited.elapsed() < LongWaitMs)
                QThread::msleep(1);
            requestsWhileApplying = m_server->requestCount(1) - before;
        });
    }
    QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, LongWaitMs);
    QCOMPARE(MainSpace::get_System_type(), system);
    if (polledWhileApplying)
        QVERIFY2(requestsWhileApplying >= 2, qPrintable(link.report()));

    // Checked against the protocol applied: polled on, never turned away.
    QVERIFY2(link.waitForIdentities(link.identities() + 2, LongWaitMs), qPrintable(link.failure()));
    QVERIFY(ui->bar_commsConnect->isConnected());
    QVERIFY2(notices().isEmpty(), qPrintable(notices().join(", ")));
}

void TestPanelConnection::newTwiceKeepsTheLink_data()
{
    QTest::addColumn<int>("protocol"); // the panel's loop protocol byte
    QTest::addColumn<QString>("choice"); // the second wizard's protocol button
    QTest::addColumn<int>("runs");
    QTest::newRow("Argus panel") << 1 << "&Argus" << 8;
    QTest::newRow("Repeater panel") << 4 << "&Repeater Panel" << 8;
    QTest::newRow("control: Argus panel, second New of Apollo") << 1 << "&Apollo" << 1;
}

// File/New while connected, then File/New again while the first wizard is open: the second New
// closes that wizard, its Apollo stand-in still current, and opens its own. The window is held
// inside the second New where the closed wizard lets the pages be enabled a moment, until the
// panel, polled fast on the link's thread, has answered its identity again. The panel is never
// turned away, and the second wizard's answers are applied; answered with another protocol, the
// panel is turned away once, with its notice.
void TestPanelConnection::newTwiceKeepsTheLink()
{
    QFETCH(int, protocol);
    QFETCH(QString, choice);
    QFETCH(int, runs);
    const System_t system = systemTypeOfProtocol(quint8(protocol));
    const bool panelsOwn = choice != QLatin1String("&Apollo");
    QVERIFY2(connectToPanelOfProtocol(protocol), qPrintable(m_driver->failure()));
    LinkWatch link(theThreadManagement, true);

    bool armed = false; // inside the second New
    int heldFor = -1; // identity requests the panel had while the window was held
    EventWatch pages(ui->centralWidget, QEvent::EnabledChange, [&] {
        if (!armed || heldFor >= 0 || !ui->centralWidget->isEnabled())
            return;
        const int before = m_server->requestCount(1);
        QElapsedTimer waited;
        waited.start();
        while (m_server->requestCount(1) < before + 2 && theThreadManagement->isThreadRunning()
            && waited.elapsed() < LongWaitMs)
            QThread::msleep(1);
        heldFor = m_server->requestCount(1) - before;
    });
    for (int run = 1; run <= runs; ++run) {
        const QString systemName = QStringLiteral("Site %1").arg(run);
        // The answers of the run before are not saved.
        if (m_window->hasUnsavedChanges())
            m_fixture->dialogs.answers.enqueue(QMessageBox::No);
        ui->actionNew->trigger();
        QPointer<StartupWizardClass> first = m_window->wizard();
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first.data()));
        QVERIFY(ui->actionNew->isEnabled());
        heldFor = -1;
        armed = true;
        ui->actionNew->trigger();
        armed = false;
        // What the link reported while the window was held, for the message below.
        QCoreApplication::processEvents();
        QVERIFY2(heldFor >= 2,
            qPrintable(QStringLiteral("run %1: held for %2 requests; %3")
                           .arg(run)
                           .arg(heldFor)
                           .arg(link.report())));
        QTRY_VERIFY_WITH_TIMEOUT(!first, LongWaitMs);
        QPointer<StartupWizardClass> wizard = m_window->wizard();
        QVERIFY(wizard);

        clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), choice));
        while (wizard->currentId() != StartupWizardClass::conclusionPageId) {
            if (wizard->currentId() == StartupWizardClass::systemInfomationPageId) {
                QLabel* caption
                    = buttonNamed<QLabel>(wizard->currentPage(), QStringLiteral("&System Name:"));
                QVERIFY(caption && caption->buddy());
                QTest::keyClicks(caption->buddy(), systemName);
            }
            const int page = wizard->currentId();
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QVERIFY(wizard->currentId() != page);
        }
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!wizard, LongWaitMs);
        QCOMPARE(thePanel()->getSystemName(), systemName);
        if (!panelsOwn)
            break;
        QCOMPARE(MainSpace::get_System_type(), system);
        // Checked against the protocol applied: polled on, never turned away.
        QVERIFY2(link.waitForIdentities(link.identities() + 2, LongWaitMs),
            qPrintable(QStringLiteral("run %1: %2").arg(run).arg(link.failure())));
        QVERIFY(ui->bar_commsConnect->isConnected());
        QStringList told = notices();
        told.removeAll(QStringLiteral("Save your file"));
        QVERIFY2(told.isEmpty(), qPrintable(told.join(", ")));
    }
    if (panelsOwn)
        return;
    QCOMPARE(MainSpace::get_System_type(), System_Apollo);
    QTRY_COMPARE_WITH_TIMEOUT(notices(), QStringList { "Wrong Panel Type" }, LongWaitMs);
    QCOMPARE(m_fixture->dialogs.asked.first().text,
        QString("The connected panel is of the wrong type."));
    QTRY_VERIFY_WITH_TIMEOUT(!theThreadManagement->isThreadRunning(), LongWaitMs);
    QTRY_VERIFY(!ui->bar_commsConnect->isConnected());
    QCOMPARE(notices(), QStringList { "Wrong Panel Type" });
}

void TestPanelConnection::readAnswersAreWholeOrAskedAgain_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("command"); // of the requests whose replies go wrong
    QTest::addColumn<int>("skip"); // requests answered well first
    QTest::addColumn<int>("count"); // replies that go wrong then, -1 all
    QTest::addColumn<bool>("completes");
    // Four writes of one request are within the link's five.
    QTest::newRow("zone settings short four times")
        << SimFault::ShortPayload << 23 << 4 << 4 << true;
    QTest::newRow("zone names of another kind twice")
        << SimFault::UnknownCommand << 10 << 2 << 2 << true;
    QTest::newRow("zone settings short from zone 4 on")
        << SimFault::ShortPayload << 23 << 4 << -1 << false;
    QTest::newRow("zone names of another kind from zone 30 on")
        << SimFault::UnknownCommand << 10 << 30 << -1 << false;
}

// The panel holds the zones as written; the window's zones are all changed since. A request the
// panel answers with a short payload or a reply of another kind is asked again: the read ends
// with every zone as the panel holds it, or, when the panel never answers it well, as "not
// completed" with the zones untouched and no "Done".
void TestPanelConnection::readAnswersAreWholeOrAskedAgain()
{
    QFETCH(SimFault, fault);
    QFETCH(int, command);
    QFETCH(int, skip);
    QFETCH(int, count);
    QFETCH(bool, completes);
    // A reply wait with room for a loaded machine: only the faults below may cost a try, or a
    // slow good answer would make the fifth try of "four times" fail.
    LinkTimings timings = fastLinkTimings();
    timings.responseTimeoutMs = 2000;
    m_window->setLinkTimings(timings);
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    const QStringList onPanel = linesOf(configurationBytes(), { "zone " });
    QVERIFY2(writeItems({ TransferItem::Zones }), qPrintable(m_driver->failure()));
    for (int zone = 0; zone < 36; ++zone) {
        zoneAt(zone)->setName(QStringLiteral("Changed %1").arg(zone));
        zoneAt(zone)->setDependency(3);
    }
    const QStringList changed = linesOf(configurationBytes(), { "zone " });
    m_server->withSimulator(
        [&](PanelSimulator& sim) { sim.addFault(fault, command, skip, count); });

    confirmTransfer(false);
    if (completes) {
        QTRY_VERIFY_WITH_TIMEOUT(!doneLabel(false)->isHidden(), LongWaitMs);
        QCOMPARE(progressBar(false)->value(), 100);
        QCOMPARE(linesOf(configurationBytes(), { "zone " }), onPanel);
        QVERIFY(!notices().contains("Transfer not completed"));
        QVERIFY(ui->bar_commsConnect->isConnected());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(notices().contains("Transfer not completed"), LongWaitMs);
        QCOMPARE(m_fixture->dialogs.asked.last().text,
            QString("The read from the panel did not complete. Not read: Zone Configuration. "
                    "The configuration has not been changed."));
        QCOMPARE(linesOf(configurationBytes(), { "zone " }), changed);
        QVERIFY(doneLabel(false)->isHidden());
        QVERIFY(progressBar(false)->value() < 100);
    }
    QCOMPARE(notices().count("Transfer not completed"), completes ? 0 : 1);
}

void TestPanelConnection::failedReadChangesNothing_data()
{
    QTest::addColumn<QList<TransferItem>>("items"); // empty: devices selected in the loop grid
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QString>("notRead");
    QTest::newRow("company, panel and zones; line pulled in the zones") << QList<TransferItem> {
        TransferItem::CompanyInformation, TransferItem::PanelConfiguration, TransferItem::Zones
    } << SimFault::PortClosed << 23 << 10 << "Zone Configuration";
    QTest::newRow("every item; line pulled in the devices")
        << QList<TransferItem> { TransferItem::CompanyInformation, TransferItem::PanelConfiguration,
               TransferItem::Zones, TransferItem::Groups, TransferItem::SounderProfiles,
               TransferItem::AllDevices, TransferItem::Network }
        << SimFault::PortClosed << 14 << 50 << "All Devices Configuration, Network Configuration";
    QTest::newRow("selected devices; the panel falls silent")
        << QList<TransferItem>() << SimFault::NoReply << 14 << 1 << "Selected Devices";
}

// A read the panel does not finish changes nothing of the configuration and makes no undo step;
// the engineer is told which items were not read.
void TestPanelConnection::failedReadChangesNothing()
{
    QFETCH(QList<TransferItem>, items);
    QFETCH(SimFault, fault);
    QFETCH(int, command);
    QFETCH(int, skip);
    QFETCH(QString, notRead);
    m_window->setLinkTimings(fastLinkTimings()); // giving up
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    editEveryItem(); // differs from the panel's in every item
    for (int address : { 3, 4, 13 })
        deviceAt(1, unsigned(address))->setName(QStringLiteral("Cell %1").arg(address));
    const QStringList before = configurationBytes();
    m_server->withSimulator([&](PanelSimulator& sim) {
        sim.timing().replyDelayMs = 2;
        sim.addFault(fault, command, skip, -1);
    });

    if (items.isEmpty()) {
        selectGridCells({ 3, 4, 13 });
        QTest::mouseClick(ui->btn_upload, Qt::LeftButton);
    } else {
        transferSelection().setAll(false);
        for (TransferItem item : items)
            transferSelection().setSelected(item, true);
        confirmTransfer(false);
    }
    QTRY_VERIFY_WITH_TIMEOUT(notices().contains("Transfer not completed"), LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    QCOMPARE(m_fixture->dialogs.asked.last().text,
        "The read from the panel did not complete. Not read: " + notRead
            + ". The configuration has not been changed.");
    QCOMPARE(configurationBytes(), before);
    QCOMPARE(undoStack->count(), 0);
    QVERIFY(!m_window->deviceRead()->isReading());
    QVERIFY(doneLabel(false)->isHidden());
    QVERIFY(ui->tab_tableList->isEnabled());
    // Told once of all the ended link reported. (Reported once, nothing more: tst_linkends.)
    QVERIFY(LinkWindowDriver::handleWhatTheLinkPosted(LongWaitMs));
    QCOMPARE(notices().count("Transfer not completed"), 1);
}

void TestPanelConnection::doneOnlyOnceTheExchangeIsClosed_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("write") << true;
    QTest::newRow("read") << false;
}

// The panel takes every message of the transfer but never answers the end of the exchange: the
// bar stops short of 100, no "Done" shows, and the transfer is reported not completed.
void TestPanelConnection::doneOnlyOnceTheExchangeIsClosed()
{
    QFETCH(bool, write);
    m_window->setLinkTimings(fastLinkTimings()); // giving up
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::SounderProfiles, true);
    const QStringList before = configurationBytes();
    m_server->withSimulator([](PanelSimulator& sim) { sim.addFault(SimFault::NoReply, 25); });
    QSignalSpy bar(theThreadManagement,
        write ? &ThreadManagement::update_downloadBar : &ThreadManagement::update_uploadBar);
    confirmTransfer(write);
    QTRY_VERIFY_WITH_TIMEOUT(notices().contains("Transfer not completed"), LongWaitMs);
    QVERIFY(m_server->requestCount(25) >= 1);
    QVERIFY(!bar.isEmpty());
    for (const QList<QVariant>& report : qAsConst(bar))
        QVERIFY2(report.first().toInt() < 100, qPrintable(report.first().toString()));
    QVERIFY(progressBar(write)->value() < 100);
    QVERIFY(doneLabel(write)->isHidden());
    if (!write)
        QCOMPARE(configurationBytes(), before);
}

// A transfer's result belongs to its connection: after Disconnect and Connect both bars are at 0
// and neither "Done" shows.
void TestPanelConnection::newConnectionShowsNoOldResult()
{
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    QVERIFY2(writeItems({ TransferItem::SounderProfiles }), qPrintable(m_driver->failure()));
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Network, true);
    confirmTransfer(false);
    QTRY_VERIFY_WITH_TIMEOUT(!doneLabel(false)->isHidden(), LongWaitMs);
    auto* connectButton = ui->bar_commsConnect->findChild<QPushButton*>("btn_connect");
    QTest::mouseClick(connectButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    for (bool write : { true, false }) {
        QCOMPARE(progressBar(write)->value(), 0);
        QVERIFY(doneLabel(write)->isHidden());
    }
}

void TestPanelConnection::leavingDuringATransfer_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("command"); // new, open, exit, disconnect
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers"); // Abort is the Stop button
    QTest::addColumn<bool>("goesOn"); // the command is carried out
    using B = QList<QMessageBox::StandardButton>;
    const auto stop = QMessageBox::Abort;
    const auto cancel = QMessageBox::Cancel;
    QTest::newRow("write, New, Stop") << true << "new" << false << B { stop } << true;
    QTest::newRow("write, New, Cancel") << true << "new" << false << B { cancel } << false;
    QTest::newRow("write, Open, Stop") << true << "open" << false << B { stop } << true;
    QTest::newRow("write, Exit, Cancel") << true << "exit" << false << B { cancel } << false;
    QTest::newRow("write, Exit unsaved, Stop then No")
        << true << "exit" << true << B { stop, QMessageBox::No } << true;
    QTest::newRow("write, Disconnect, Stop") << true << "disconnect" << false << B { stop } << true;
    QTest::newRow("write, Disconnect, Cancel")
        << true << "disconnect" << false << B { cancel } << false;
    QTest::newRow("read, New") << false << "new" << false << B {} << true;
    QTest::newRow("read, Exit") << false << "exit" << false << B {} << true;
}

// New, Open, Exit and Disconnect while the groups are written ask whether to stop the write;
// Stop leaves the rest unsent (the exchange is still closed) and the command goes on, Cancel
// lets the write finish and does nothing else. While the groups are read there is no question:
// New ends the read, which changes nothing, and Exit ends the program.
void TestPanelConnection::leavingDuringATransfer()
{
    QFETCH(bool, write);
    QFETCH(QString, command);
    QFETCH(bool, unsaved);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(bool, goesOn);
    // The panel holds its answers below for as long as the command takes on a loaded machine:
    // the link waits for them far longer than the fast timings' few tries.
    LinkTimings timings = fastLinkTimings();
    timings.responseTimeoutMs = LongWaitMs / 3;
    m_window->setLinkTimings(timings);
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    editEveryItem();
    if (unsaved)
        m_window->markUnsaved();
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Groups, true);
    const int groupCommand = write ? 20 : 21;

    // The panel holds its answers while the order and then the command are given, so the
    // command always meets the transfer running: at most its first group message is out.
    QString companyBefore;
    int asked = 0;
    bool runningAtCommand = false;
    m_server->withSimulator([&](PanelSimulator&) {
        confirmTransfer(write);
        runningAtCommand
            = write ? theThreadManagement->isWriting() : theThreadManagement->isReading();
        companyBefore = configurationBytes().first();
        asked = m_fixture->dialogs.asked.size();
        for (QMessageBox::StandardButton answer : answers)
            m_fixture->dialogs.answers.enqueue(answer);
        if (command == "new")
            ui->actionNew->trigger();
        else if (command == "open")
            ui->actionOpen->trigger();
        else if (command == "exit")
            m_window->close();
        else
            QTest::mouseClick(
                ui->bar_commsConnect->findChild<QPushButton*>("btn_connect"), Qt::LeftButton);
    });
    QVERIFY(runningAtCommand);
    const QList<ScriptedDialogs::Asked> questions = m_fixture->dialogs.asked.mid(asked);
    QCOMPARE(questions.size(), answers.size());
    if (write) {
        const ScriptedDialogs::Asked& question = questions.first();
        QCOMPARE(question.title, QString("Write To Panel"));
        QCOMPARE(question.text,
            QString("A write to the panel is in progress. Stopping now leaves the panel partly "
                    "written."));
        QCOMPARE(question.buttons, QMessageBox::Abort | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Cancel);
        QVERIFY2(question.buttonTexts.contains("Stop"), qPrintable(question.buttonTexts.join(',')));
    }
    if (unsaved)
        QCOMPARE(questions.last().title, QString("Save your file"));
    const QStringList afterCommand = configurationBytes();

    // The exchange is closed (unless the line is), all the transfer sent is at the panel and all
    // the link reported of it has reached the window: the link has closed its port, the panel
    // has taken in what it wrote and the window has handled what the link posted; or the link
    // has taken an identity answer after the end of exchange. (A stopped transfer sends nothing
    // more: tst_linkends.)
    if (command == "disconnect" && goesOn) {
        QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->hasUnreadInput(), LongWaitMs);
        QVERIFY(LinkWindowDriver::handleWhatTheLinkPosted(LongWaitMs));
    } else {
        QVERIFY2(m_driver->waitForIdentityAfter(25, LongWaitMs), qPrintable(m_driver->failure()));
    }
    const int groupMessages = m_server->requestCount(groupCommand);
    // Here the program's end is only counted, so a read goes on after Exit.
    const bool stopped = write ? goesOn : command != "exit";
    QCOMPARE(groupMessages < 64, stopped);
    // A transfer let go on shows its "Done" once its last reply has been taken in.
    if (stopped)
        QVERIFY(doneLabel(write)->isHidden());
    else
        QTRY_VERIFY_WITH_TIMEOUT(!doneLabel(write)->isHidden(), LongWaitMs);
    QVERIFY(!notices().contains("Transfer not completed"));

    QCOMPARE(m_fixture->dialogs.quitCount, command == "exit" && goesOn ? 1 : 0);
    QCOMPARE(m_fixture->dialogs.fileDialogs.contains("Open File"), command == "open" && goesOn);
    QCOMPARE(ui->bar_commsConnect->isConnected(), command != "disconnect" || !goesOn);
    // New replaces the configuration: the company edited above is gone.
    QCOMPARE(afterCommand.first() != companyBefore, command == "new" && goesOn);
    // A read brings in nothing once it has been ended.
    if (!write && stopped) {
        QCOMPARE(configurationBytes(), afterCommand);
        QCOMPARE(undoStack->count(), 0);
        QVERIFY(!m_window->deviceRead()->isReading());
    }
}

void TestPanelConnection::secondOrderIsRefused()
{
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Groups, true);
    // The panel holds its answers while both orders are given, until the second has been
    // turned away: the first is still queued then.
    bool refused = false;
    m_server->withSimulator([&](PanelSimulator&) {
        confirmTransfer(true);
        confirmTransfer(true);
        refused = QTest::qWaitFor(
            [this] { return notices().contains("Transfer refused"); }, LongWaitMs);
    });
    QVERIFY(refused);
    QCOMPARE(m_fixture->dialogs.asked.last().text, QString("Another transfer is still running."));
    // The first write whole and closed, then polls: nothing of a second one came before them.
    // (Nothing later either: tst_linkends.)
    QVERIFY2(m_driver->waitForPollAfter(25, LongWaitMs), qPrintable(m_driver->failure()));
    QCOMPARE(m_server->requestCount(25), 1);
    QCOMPARE(m_server->requestCount(20), 64);
}

void TestPanelConnection::secondConnectionThroughThePortDialog()
{
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    QPointer<ThreadManagement> first = theThreadManagement;
    ui->actionPort_Setting->trigger();
    QCOMPARE(m_window->portDialogs().size(), 1);
    dialoguePortSetting* dialog = m_window->portDialogs().first();
    QVERIFY(dialog->isVisible());
    dialog->portList()->setCurrentIndex(dialog->portList()->findText(m_path));
    QTest::mouseClick(dialog->connectButton(), Qt::LeftButton);
    QVERIFY(!first); // the old link ended first, and reported so
    QVERIFY(theThreadManagement);
    // The new link's identity answer, as the link took it.
    LinkWatch second(theThreadManagement);
    QVERIFY2(second.waitForIdentities(1, LongWaitMs), qPrintable(second.failure()));
    // Then the dialog and the bar show what the new link reports.
    QTRY_VERIFY(ui->bar_commsConnect->isConnected());
    QTRY_COMPARE(dialog->connectButton()->text(), QString("Disconnect"));

    // Each order reaches the new link once.
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::SounderProfiles, true);
    const int ends = m_server->requestCount(25);
    confirmTransfer(true);
    QVERIFY2(
        second.waitForRequests(*m_server, 25, ends + 1, LongWaitMs), qPrintable(second.failure()));
    // Then an identity answer: whatever the link reported of the order has reached the window.
    QVERIFY2(second.waitForIdentityAfter(*m_server, 25, LongWaitMs), qPrintable(second.failure()));
    QCOMPARE(m_server->requestCount(25), ends + 1);
    QVERIFY(!notices().contains("Transfer refused"));
    QCOMPARE(m_server->requestCount(18), 15); // profiles 1 to 15

    // Once the window has the write's end (no question about a write running), the dialog's
    // Disconnect ends the link; the bar and the dialog then show Connect.
    QTRY_VERIFY_WITH_TIMEOUT(!theThreadManagement->isWriting(), LongWaitMs);
    QTest::mouseClick(dialog->connectButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    QCOMPARE(dialog->connectButton()->text(), QString("Connect"));
    QVERIFY(!ui->btn_upload->isEnabled());
    QVERIFY(notices().count("Transfer not completed") == 0);
}

void TestPanelConnection::closingTheWindowEndsTheLink()
{
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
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

void TestPanelConnection::newConfiguration(System_t protocol)
{
    m_window->DoNewPanel();
    QPointer<StartupWizardClass> wizard = m_window->wizard();
    QVERIFY(wizard);
    NewPanelSettings& answers = m_window->panelSettings();
    answers.protocol
        = protocol == System_Argus ? QStringLiteral("Argus") : QStringLiteral("Apollo");
    answers.loops = 4;
    answers.zone_leds = 18;
    answers.network_address = 1;
    wizard->accept(); // Finish
    QCOMPARE(MainSpace::get_System_type(), protocol);
    QCOMPARE(undoStack->count(), 0);
}

void TestPanelConnection::clickLoopOneCell(int address, Qt::KeyboardModifiers modifiers)
{
    if (currentLoop != 0 || !ui->tbl_loop1->isVisible()) {
        m_window->screen_change(0);
        ui->tab_tableList->setCurrentIndex(
            ui->tab_tableList->indexOf(ui->tbl_loop1->parentWidget()));
        QTRY_VERIFY(ui->tbl_loop1->isVisible());
        QCOMPARE(currentLoop, 0);
    }
    const QModelIndex cell = loopGridCell(ui->tbl_loop1->model(), address);
    ui->tbl_loop1->scrollTo(cell);
    QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, modifiers,
        ui->tbl_loop1->visualRect(cell).center());
}

std::unique_ptr<ConfigurationCopy> TestPanelConnection::saveAndOpenAgain(const QString& name)
{
    // The start-up panel's empty system name and clock of -1 are no project's, and a file holds
    // neither.
    thePanel()->setSystemName(QStringLiteral("Read back"));
    thePanel()->setClock(0);
    auto saved = ConfigurationCopy::takeLive();
    const QString path = QDir(m_fixture->folder()).filePath(name);
    currentFileName = path;
    m_window->mainMenuSaveFiles();
    if (!waitUntilIdle(m_window))
        return nullptr;
    m_fixture->dialogs.files.enqueue(path);
    ui->actionOpen->trigger();
    if (!waitUntilIdle(m_window))
        return nullptr;
    return saved;
}

QString TestPanelConnection::partsOfLoopOne(int first, int last)
{
    QStringList parts;
    for (int a = first; a <= last; ++a) {
        const Device* d = deviceAt(0, unsigned(a));
        parts << QStringLiteral("%1:%2").arg(a + 1).arg(d->isEmpty() ? "-" : d->getPart());
    }
    return parts.join(' ');
}

// An Argus panel whose loop 1 holds a head claiming the addresses after it and a device of its
// own inside that claim, as the window wrote it there (an SM-216E at 101 claiming 102 to 108 with
// an OP-201 or an SM-216 at 105; an IM-209 inside an RL-316, an SC-213 inside an SC-213T; an
// RL-316 pasted on the OP-201 inside the SM-216E). Read back into a new configuration, each
// device comes back by its part number, category and picture, the inside one as itself although
// the head claims its address; saved and opened again, the project holds every record as read.
// Delete of the head then, and a write, leave the inside device in the panel.
void TestPanelConnection::readOfAnInterruptedChainReopensAsRead_data()
{
    QTest::addColumn<QString>("layout"); // "address:catalogue id", addresses from 0
    QTest::addColumn<int>("inside"); // address of the device inside the claim, from 0
    QTest::addColumn<bool>("pasteRelay"); // an RL-316 at 21 copied and pasted on it
    QTest::addColumn<QString>("parts"); // loop 1 at 101 to 108 after the read
    QTest::addColumn<QString>("screenshot");
    const QString sm = "100:309 101:904 102:904 103:904 105:904 106:904 107:904";
    const QString smParts = "101:SM-216E 102:SM-216E/n 103:SM-216E/n 104:SM-216E/n %1 "
                            "106:SM-216E/n 107:SM-216E/n 108:SM-216E/n";
    QTest::newRow("an OP-201 inside an SM-216E")
        << sm + " 104:101" << 104 << false << smParts.arg("105:OP-201")
        << "panelread_interrupted_chain";
    QTest::newRow("an SM-216 inside an SM-216E")
        << sm + " 104:308" << 104 << false << smParts.arg("105:SM-216") << "";
    QTest::newRow("an IM-209 inside an RL-316")
        << "100:320 101:905 102:301 103:907" << 102 << false
        << "101:RL-316 102:RL-316/2 103:IM-209 104:RL-316/4 105:- 106:- 107:- 108:-"
        << "";
    QTest::newRow("an SC-213 inside an SC-213T")
        << "100:307 101:306 102:903" << 101 << false
        << "101:SC-213T 102:SC-213 103:SC-213T/3 104:- 105:- 106:- 107:- 108:-"
        << "";
    QTest::newRow("an RL-316 pasted on the OP-201 inside an SM-216E")
        << sm + " 104:101 20:320 21:905 22:906 23:907" << 104 << true
        << "101:SM-216E 102:SM-216E/n 103:SM-216E/n 104:SM-216E/n 105:RL-316 106:RL-316/2 "
           "107:RL-316/3 108:RL-316/4"
        << "";
}

void TestPanelConnection::readOfAnInterruptedChainReopensAsRead()
{
    QFETCH(QString, layout);
    QFETCH(int, inside);
    QFETCH(bool, pasteRelay);
    QFETCH(QString, parts);
    QFETCH(QString, screenshot);
    m_server->withSimulator([](PanelSimulator& sim) { sim.memory().resetToDefaults(1); });
    if (MainSpace::setup_System_type(System_Argus))
        emit m_window->updateDevicesInTreeView();
    for (const QString& item : layout.split(' ')) {
        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(item.section(':', 1).toInt()));
        deviceAt(0, item.section(':', 0, 0).toUInt())->assignKeepName(device);
    }
    if (pasteRelay) {
        clickLoopOneCell(20);
        QTest::keySequence(ui->tbl_loop1, QKeySequence::Copy);
        clickLoopOneCell(inside);
        QTest::keySequence(ui->tbl_loop1, QKeySequence::Paste);
        QCOMPARE(undoStack->count(), 1);
    }
    QCOMPARE(partsOfLoopOne(100, 107), parts);
    const auto written = ConfigurationCopy::takeLive();
    const QImage insidePicture = deviceAt(0, unsigned(inside))->getPixmap();
    QVERIFY(!insidePicture.isNull());

    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    QVERIFY2(writeItems({ TransferItem::AllDevices }), qPrintable(m_driver->failure()));
    newConfiguration(System_Argus);
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::AllDevices, true);
    confirmTransfer(false);
    QTRY_VERIFY2_WITH_TIMEOUT(progressBar(false)->value() == 100 && !doneLabel(false)->isHidden(),
        qPrintable(QStringLiteral("read at %1 %, boxes shown: %2")
                       .arg(progressBar(false)->value())
                       .arg(notices().join(", "))),
        WholeTransferWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);

    QCOMPARE(partsOfLoopOne(100, 107), parts);
    const Device* read = deviceAt(0, unsigned(inside));
    QVERIFY(read->getCategory() != FurtherAddressCategory);
    QCOMPARE(read->getPixmap(), insidePicture);
    // The loop grid's cell shows it, not an empty cell.
    QCOMPARE(currentLoop, 0);
    QVERIFY(!ui->tbl_loop1->model()
                 ->index(inside / 10, inside % 10)
                 .data(Qt::DecorationRole)
                 .value<QPixmap>()
                 .isNull());
    // The devices as written (the connection itself told the panel's identity to the options).
    QStringList differences
        = written->differencesFromLive().filter(QRegularExpression(QStringLiteral("^device ")));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 12).join('\n')));
    if (!screenshot.isEmpty()) {
        // A picture of loop 1 as read, the device inside the claim selected with a click.
        clickLoopOneCell(inside);
        QVERIFY(m_window->grab().save(WindowFixture::screenshotPath(screenshot)));
    }

    // The devices as read. The panel's identity words are not compared: after New they wait
    // for the link's next poll, which can come in while the file is saved or opened.
    const auto asRead = saveAndOpenAgain(QStringLiteral("read.vesk"));
    QVERIFY(asRead);
    differences
        = asRead->differencesKeptByAFile().filter(QRegularExpression(QStringLiteral("^device ")));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 12).join('\n')));
    QCOMPARE(deviceAt(0, unsigned(inside))->getPixmap(), insidePicture);
    QCOMPARE(partsOfLoopOne(100, 107), parts);

    // Delete of the head, then a write: the device inside its claim stays, here and in the panel.
    QByteArray onPanel;
    m_server->withSimulator(
        [&](PanelSimulator& sim) { onPanel = sim.memory().devices.at(inside); });
    QCOMPARE(onPanel, deviceAt(0, unsigned(inside))->recordBytes());
    clickLoopOneCell(100);
    QTest::keyClick(ui->tbl_loop1, Qt::Key_Delete);
    QVERIFY(deviceAt(0, 100)->isEmpty());
    QVERIFY(!deviceAt(0, unsigned(inside))->isEmpty());
    QVERIFY2(writeItems({ TransferItem::AllDevices }), qPrintable(m_driver->failure()));
    QByteArray afterDelete;
    m_server->withSimulator(
        [&](PanelSimulator& sim) { afterDelete = sim.memory().devices.at(inside); });
    QCOMPARE(afterDelete, onPanel);
}

// A read of the devices of one multi-address device picked in the loop grid: from its head up
// or from its last address down with Ctrl+click, or as a Shift range. Each address reads back
// as the part written, whatever the order of the clicks, and a save and an open keep them
// (Argus: an RL-316 at 61; Apollo: an XU-069 at 101).
void TestPanelConnection::selectedReadInAnyOrder_data()
{
    QTest::addColumn<System_t>("protocol");
    QTest::addColumn<QString>("layout"); // "address:catalogue id", addresses from 0
    QTest::addColumn<QList<int>>("clicks"); // addresses from 0; the first plain
    QTest::addColumn<bool>("range"); // the later clicks with Shift, not Ctrl
    const QString relay = "60:320 61:905 62:906 63:907";
    const QString unit = "100:308 101:911 102:912 103:913";
    QTest::newRow("Argus, Ctrl+click upwards")
        << System_Argus << relay << QList<int> { 60, 61, 62, 63 } << false;
    QTest::newRow("Argus, Ctrl+click downwards")
        << System_Argus << relay << QList<int> { 63, 62, 61, 60 } << false;
    QTest::newRow("Argus, Shift range") << System_Argus << relay << QList<int> { 60, 63 } << true;
    QTest::newRow("Apollo, Ctrl+click upwards")
        << System_Apollo << unit << QList<int> { 100, 101, 102, 103 } << false;
    QTest::newRow("Apollo, Ctrl+click downwards")
        << System_Apollo << unit << QList<int> { 103, 102, 101, 100 } << false;
    QTest::newRow("Apollo, Shift range")
        << System_Apollo << unit << QList<int> { 100, 103 } << true;
}

void TestPanelConnection::selectedReadInAnyOrder()
{
    QFETCH(System_t, protocol);
    QFETCH(QString, layout);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, range);
    m_server->withSimulator([protocol](PanelSimulator& sim) {
        sim.memory().resetToDefaults(protocol == System_Argus ? 1 : 3);
    });
    if (MainSpace::setup_System_type(protocol))
        emit m_window->updateDevicesInTreeView();
    const QStringList items = layout.split(' ');
    const int first = items.first().section(':', 0, 0).toInt();
    const int last = items.last().section(':', 0, 0).toInt();
    for (const QString& item : items) {
        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(item.section(':', 1).toInt()));
        deviceAt(0, item.section(':', 0, 0).toUInt())->assignKeepName(device);
    }
    const QString parts = partsOfLoopOne(first, last);
    QStringList records;
    for (int a = first; a <= last; ++a)
        records << recordAt(0, a);

    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    QVERIFY2(writeItems({ TransferItem::AllDevices }), qPrintable(m_driver->failure()));
    newConfiguration(protocol);
    for (int i = 0; i < clicks.size(); ++i) {
        clickLoopOneCell(clicks.at(i),
            i == 0      ? Qt::NoModifier
                : range ? Qt::ShiftModifier
                        : Qt::ControlModifier);
    }
    QCOMPARE(ui->tbl_loop1->selectionModel()->selectedIndexes().size(), last - first + 1);
    QTest::mouseClick(ui->btn_upload, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    QCOMPARE(partsOfLoopOne(first, last), parts);
    QStringList read;
    for (int a = first; a <= last; ++a)
        read << recordAt(0, a);
    QCOMPARE(read, records);

    QVERIFY(saveAndOpenAgain(QStringLiteral("selected.vesk")));
    QCOMPARE(partsOfLoopOne(first, last), parts);
}

void TestPanelConnection::screenshot()
{
    QVERIFY2(connectThroughTheBar(), qPrintable(m_driver->failure()));
    QTRY_COMPARE_WITH_TIMEOUT(
        ui->bar_commsConnect->indicator(), serialCommsConnect::Indicator::Tick, LongWaitMs);
    QVERIFY(ui->toolBar->grab().save(WindowFixture::screenshotPath("toolbarconnected")));
    ui->selector_Screen->setCurrentWidget(ui->pageTransfer);
    QVERIFY(ui->pageTransfer->grab().save(WindowFixture::screenshotPath("transferpageconnected")));
}

QTEST_MAIN(TestPanelConnection)
#include "tst_panelconnection.moc"

// A transfer never goes to a panel of another loop protocol, in the real main window against the
// simulated Apollo panel on a pseudo-terminal. Connected with the Apollo project of that panel,
// the engineer opens an Argus project (Ctrl+O) or makes one with File/New, and at once presses
// Write or Read on the transfer page, or for three devices selected in the loop grid: the window
// tells of the wrong panel once, the link ends, and nothing of the transfer reaches the panel.
// The same when a write is running as the project is left and the engineer chooses Stop: nothing
// more of the write, nothing of the new project. Opened with a project of the panel's own
// protocol, the selected devices are written and read. Whenever the link turns the panel away
// (when it hears of the project, or with the order), the outcome is the same; the moments
// themselves are swept on a driven clock (tests/link/tst_transferprotocol.cpp).
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "core/systemtype.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/startupwizardclass.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/placeddevices.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int LongWaitMs = 60000;
constexpr int GroupSettings = 20;
constexpr int EndOfExchange = 25;
// Commands of a write or a read of the zones or of devices, names included.
const QList<int> TransferCommands { 7, 10, 13, 14, 22, 23 };
// The optical smoke detector of either catalogue: OP-201 (Argus), XO-160 (Apollo).
constexpr int DetectorId = 101;
// The devices selected: 1.1 to 1.3.
constexpr int SelectedDevices = 3;

enum class Order { Write, Read, WriteDevices, ReadDevices };

bool isWrite(Order order) { return order == Order::Write || order == Order::WriteDevices; }
bool ofDevices(Order order) { return order == Order::WriteDevices || order == Order::ReadDevices; }

// The project's detectors at 1.1 to 1.3 under names of the protocol's own, and its zones.
void holdSiteOf(const QString& protocol)
{
    for (int address = 0; address < SelectedDevices; ++address)
        placeDevice(0, address, DetectorId, 0, -1, -1)
            ->setName(QStringLiteral("%1 1.%2").arg(protocol).arg(address + 1));
    countMembersAsOpened();
    for (int zone = 0; zone < 36; ++zone)
        zoneAt(zone)->setName(QStringLiteral("%1 zone %2").arg(protocol).arg(zone));
}

// The device records of 1.1 to 1.3 with their names, as hex: of the project, or of the panel.
QStringList projectDevices()
{
    QStringList records;
    for (int address = 0; address < SelectedDevices; ++address) {
        const Device* device = deviceAt(0, unsigned(address));
        records << device->recordBytes().toHex() + ' ' + device->nameBytes().toHex();
    }
    return records;
}

QStringList panelDevices(PanelSimServer& server)
{
    QStringList records;
    server.withSimulator([&records](PanelSimulator& sim) {
        for (int row = 0; row < SelectedDevices; ++row)
            records << sim.memory().devices.at(row).toHex() + ' '
                    + sim.memory().deviceNames.at(row).toHex();
    });
    return records;
}

} // namespace

Q_DECLARE_METATYPE(Order)

class TestWrongPanelTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void transferAfterAnotherProject_data();
    void transferAfterAnotherProject();

private:
    // File/New answered with the protocol button given ("&Argus", "&Apollo"); false when the
    // wizard did not come or go.
    bool newProject(const QString& protocol);
    // The wizard File/New opened, answered so.
    bool answerWizard(const QString& protocol);
    // A project of the protocol ("Argus", "Apollo") saved under "<protocol> site.vesk"; its
    // path, empty when it was not saved.
    QString saveSiteOf(const QString& protocol);
    // Cells 1.1 to 1.3 of the loop grid, clicked and Shift+clicked, and the property column's
    // Write or Read pressed; false when the column did not offer it.
    bool orderSelectedDevices(bool write);

    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<LinkWindowDriver> m_driver;
    MainSpace* m_window = nullptr;
    Ui::MainSpace* ui = nullptr;
};

void TestWrongPanelTransfer::init()
{
    QString why;
    // The program's own timings: the panel's identity is asked for once a poll cycle, about a
    // second apart.
    m_driver = LinkWindowDriver::start(m_server, m_fixture, LinkTimings(), &why);
    QVERIFY2(m_driver, qPrintable(why));
    m_window = m_fixture->window();
    ui = m_window->form();
}

void TestWrongPanelTransfer::cleanup()
{
    const QString warnings = LinkWindowDriver::finish(m_driver, m_fixture, m_server);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

bool TestWrongPanelTransfer::newProject(const QString& protocol)
{
    if (m_window->hasUnsavedChanges())
        m_fixture->dialogs.answers.enqueue(QMessageBox::No);
    ui->actionNew->trigger();
    return answerWizard(protocol);
}

bool TestWrongPanelTransfer::answerWizard(const QString& protocol)
{
    QPointer<StartupWizardClass> wizard = m_window->wizard();
    if (!wizard || !QTest::qWaitForWindowExposed(wizard.data()))
        return false;
    clickMark(buttonNamed<QRadioButton>(wizard->currentPage(), protocol));
    while (wizard->currentId() != StartupWizardClass::conclusionPageId) {
        const int page = wizard->currentId();
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        if (wizard->currentId() == page)
            return false;
    }
    QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    return QTest::qWaitFor([&wizard] { return wizard.isNull(); }, LongWaitMs);
}

QString TestWrongPanelTransfer::saveSiteOf(const QString& protocol)
{
    if (!newProject(QLatin1Char('&') + protocol))
        return QString();
    holdSiteOf(protocol);
    const QString path = QDir(m_fixture->folder()).filePath(protocol + " site.vesk");
    m_fixture->dialogs.files.enqueue(path);
    ui->actionSave_as->trigger();
    return waitUntilIdle(m_window) ? path : QString();
}

bool TestWrongPanelTransfer::orderSelectedDevices(bool write)
{
    clickNavigationTab(ui->wig_navigation, 0);
    ui->tab_tableList->setCurrentIndex(ui->tab_tableList->indexOf(ui->tbl_loop1->parentWidget()));
    QTableView* grid = ui->tbl_loop1;
    if (!QTest::qWaitFor([grid] { return grid->isVisible(); }, LongWaitMs))
        return false;
    const auto click = [grid](int address, Qt::KeyboardModifiers keys) {
        const QModelIndex cell = loopGridCell(grid->model(), address);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->visualRect(cell).center());
    };
    click(0, Qt::NoModifier);
    click(SelectedDevices - 1, Qt::ShiftModifier);
    QPushButton* button = write ? ui->btn_download : ui->btn_upload;
    if (!QTest::qWaitFor([button] { return button->isVisible(); }, LongWaitMs)
        || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void TestWrongPanelTransfer::transferAfterAnotherProject_data()
{
    QTest::addColumn<bool>("open"); // Ctrl+O of a saved project; false: File/New
    QTest::addColumn<bool>("panelsOwn"); // the project made is Apollo, the panel's; else Argus
    QTest::addColumn<Order>("order"); // given at once, once the project is made
    QTest::addColumn<bool>("stopAWrite"); // made while a write runs, Stop chosen
    QTest::newRow("Open of an Argus project, Write") << true << false << Order::Write << false;
    QTest::newRow("Open of an Argus project, Read") << true << false << Order::Read << false;
    QTest::newRow("New of Argus, Write") << false << false << Order::Write << false;
    QTest::newRow("New of Argus, Read") << false << false << Order::Read << false;
    QTest::newRow("Open of an Argus project, Write of selected devices")
        << true << false << Order::WriteDevices << false;
    QTest::newRow("Open of an Argus project, Read of selected devices")
        << true << false << Order::ReadDevices << false;
    QTest::newRow("Open of an Argus project during a write, Stop, Write")
        << true << false << Order::Write << true;
    QTest::newRow("New of Argus during a write, Stop, Write of selected devices")
        << false << false << Order::WriteDevices << true;
    QTest::newRow("control: Open of an Apollo project, Write of selected devices")
        << true << true << Order::WriteDevices << false;
    QTest::newRow("control: Open of an Apollo project, Read of selected devices")
        << true << true << Order::ReadDevices << false;
    QTest::newRow("control: Open of an Apollo project during a write, Stop, Write of selected "
                  "devices")
        << true << true << Order::WriteDevices << true;
}

void TestWrongPanelTransfer::transferAfterAnotherProject()
{
    QFETCH(bool, open);
    QFETCH(bool, panelsOwn);
    QFETCH(Order, order);
    QFETCH(bool, stopAWrite);
    // The row's screenshot name: its tag, lower case, words joined by "_".
    const auto shotName = [] {
        QString name = QString::fromLatin1(QTest::currentDataTag()).toLower();
        return name.replace(QRegularExpression("[^a-z]+"), QStringLiteral("_"));
    };
    const QString protocol = panelsOwn ? QStringLiteral("Apollo") : QStringLiteral("Argus");
    const System_t system = panelsOwn ? System_Apollo : System_Argus;
    // The project to open on disk; then the Apollo project of the panel.
    QString siteFile;
    if (open) {
        siteFile = saveSiteOf(protocol);
        QVERIFY(!siteFile.isEmpty());
    }
    QVERIFY(newProject(QStringLiteral("&Apollo")));
    holdSiteOf(QStringLiteral("Panel's"));
    QCOMPARE(MainSpace::get_System_type(), System_Apollo);
    QVERIFY2(m_driver->connectThroughTheBar(LongWaitMs), qPrintable(m_driver->failure()));
    // The panel holds 1.1 to 1.3 under names of its own.
    LinkWindowDriver::holdDevicesUnderPanelNames(*m_server);
    const QStringList panelBefore = panelMemoryBytes(*m_server);
    const QStringList panelDevicesBefore = panelDevices(*m_server);
    m_server->withSimulator([](PanelSimulator& sim) { sim.resetCounters(); });
    const int asked = m_fixture->dialogs.asked.size();

    // Open or New; during a write of the groups, the panel holding its answers meanwhile, so the
    // question meets the write running: Stop.
    const auto leave = [&] {
        if (stopAWrite)
            m_fixture->dialogs.answers.enqueue(QMessageBox::Abort);
        if (m_window->hasUnsavedChanges())
            m_fixture->dialogs.answers.enqueue(QMessageBox::No);
        if (open) {
            m_fixture->dialogs.files.enqueue(siteFile);
            ui->actionOpen->trigger();
        } else {
            ui->actionNew->trigger();
        }
    };
    if (stopAWrite) {
        transferSelection().setAll(false);
        transferSelection().setSelected(TransferItem::Groups, true);
        bool writing = false;
        m_server->withSimulator([&](PanelSimulator&) {
            m_driver->confirmTransfer(true);
            writing = theThreadManagement->isWriting();
            leave();
        });
        QVERIFY(writing);
        QCOMPARE(m_fixture->dialogs.asked.value(asked).title, QString("Write To Panel"));
    } else {
        leave();
    }
    if (open)
        QVERIFY(waitUntilIdle(m_window));
    else
        QVERIFY(answerWizard(QLatin1Char('&') + protocol));
    QCOMPARE(MainSpace::get_System_type(), system);
    const QStringList projectBefore = projectDevices();

    // The engineer's order, at once, while the window still offers it.
    if (ofDevices(order)) {
        if (!orderSelectedDevices(isWrite(order)))
            QVERIFY2(!panelsOwn, "the property column offers no Write or Read");
    } else {
        transferSelection().setAll(false);
        transferSelection().setSelected(TransferItem::Zones, true);
        auto* button = ui->wig_panelCommands->findChild<QPushButton*>(
            isWrite(order) ? "btn_write" : "btn_read");
        if (button->isEnabled())
            m_driver->confirmTransfer(isWrite(order));
    }

    // A stopped write sends nothing more of its groups: at most the first went out.
    const auto stoppedWriteLeftOff
        = [&] { return !stopAWrite || m_server->requestCount(GroupSettings) <= 1; };
    if (panelsOwn) {
        // The order goes through, and the link stays up.
        QVERIFY2(m_driver->waitForRequests(EndOfExchange, stopAWrite ? 2 : 1, LongWaitMs),
            qPrintable(m_driver->failure()));
        if (isWrite(order)) {
            QCOMPARE(panelDevices(*m_server), projectBefore);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
            QCOMPARE(projectDevices(), panelDevicesBefore);
        }
        // The panel asked for its identity again and kept: all the link reported has reached
        // the window.
        QVERIFY2(m_driver->waitForIdentityAfter(EndOfExchange, LongWaitMs),
            qPrintable(m_driver->failure()));
        QVERIFY(stoppedWriteLeftOff());
        QVERIFY(ui->bar_commsConnect->isConnected());
        QVERIFY(!m_driver->notices().contains("Wrong Panel Type"));
        QVERIFY(m_window->grab().save(WindowFixture::screenshotPath("rightpanel_" + shotName())));
        return;
    }

    QTRY_VERIFY_WITH_TIMEOUT(m_driver->notices().contains("Wrong Panel Type"), LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!theThreadManagement->isThreadRunning(), LongWaitMs);
    // The link has ended: once the panel has taken in what it wrote, nothing more comes.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->hasUnreadInput(), LongWaitMs);
    QVERIFY(LinkWindowDriver::handleWhatTheLinkPosted(LongWaitMs));
    // The questions of Open or New and of the transfer aside, the one notice.
    QStringList told = m_driver->notices().mid(asked);
    for (const char* question : { "Save your file", "Write To Panel", "Read From Panel" })
        told.removeAll(QLatin1String(question));
    QCOMPARE(told, QStringList { "Wrong Panel Type" });
    for (const int command : TransferCommands)
        QCOMPARE(m_server->requestCount(command), 0);
    // The stopped write's end of exchange at most.
    QVERIFY(m_server->requestCount(EndOfExchange) <= (stopAWrite ? 1 : 0));
    QVERIFY(stoppedWriteLeftOff());
    // The panel as it was; a stopped write's first group at most stored.
    QStringList panelAfter = panelMemoryBytes(*m_server);
    if (stopAWrite)
        panelAfter.replace(panelAfter.indexOf(QRegularExpression("^group 0: .*")),
            panelBefore.at(panelBefore.indexOf(QRegularExpression("^group 0: .*"))));
    QCOMPARE(panelAfter, panelBefore);
    QVERIFY(!m_driver->isDone(isWrite(order)));
    QCOMPARE(undoStack->count(), 0);
    QCOMPARE(projectDevices(), projectBefore);
    // The window as the engineer is left with it: the bar offers Connect, nothing done.
    if (!ofDevices(order))
        ui->selector_Screen->setCurrentWidget(ui->pageTransfer);
    QVERIFY(m_window->grab().save(WindowFixture::screenshotPath("wrongpanel_" + shotName())));
}

QTEST_MAIN(TestWrongPanelTransfer)
#include "tst_wrongpaneltransfer.moc"

// A transfer never goes to a panel of another loop protocol, in the real main window against the
// simulated Apollo panel on a pseudo-terminal. Connected with the Apollo project of that panel,
// the engineer opens an Argus project (Ctrl+O) or makes one with File/New, and presses Write or
// Read on the transfer page at once: the window tells of the wrong panel once, the link ends, and
// nothing of the transfer reaches the panel. Whenever the link turns the panel away (when it
// hears of the project, or with the order), the outcome is the same; the moments themselves are
// swept on a driven clock (tests/link/tst_transferprotocol.cpp).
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
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int LongWaitMs = 60000;

// Commands of a write or a read of the zones, and the end of exchange.
const QList<int> TransferCommands { 7, 10, 22, 23, 25 };

} // namespace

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

void TestWrongPanelTransfer::transferAfterAnotherProject_data()
{
    QTest::addColumn<bool>("open"); // Ctrl+O of a saved Argus project; false: File/New of Argus
    QTest::addColumn<bool>("write");
    QTest::newRow("Open of an Argus project, Write") << true << true;
    QTest::newRow("Open of an Argus project, Read") << true << false;
    QTest::newRow("New of Argus, Write") << false << true;
    QTest::newRow("New of Argus, Read") << false << false;
}

void TestWrongPanelTransfer::transferAfterAnotherProject()
{
    QFETCH(bool, open);
    QFETCH(bool, write);
    // An Argus project on disk, its zones named; then the Apollo project of the panel.
    const QString argusFile = QDir(m_fixture->folder()).filePath("Argus site.vesk");
    if (open) {
        QVERIFY(newProject(QStringLiteral("&Argus")));
        for (int zone = 0; zone < 36; ++zone)
            zoneAt(zone)->setName(QStringLiteral("Argus zone %1").arg(zone));
        m_fixture->dialogs.files.enqueue(argusFile);
        ui->actionSave_as->trigger();
        QVERIFY(waitUntilIdle(m_window));
        QVERIFY(newProject(QStringLiteral("&Apollo")));
    }
    QCOMPARE(MainSpace::get_System_type(), System_Apollo);
    QVERIFY2(m_driver->connectThroughTheBar(LongWaitMs), qPrintable(m_driver->failure()));
    const QStringList panelBefore = panelMemoryBytes(*m_server);
    m_server->withSimulator([](PanelSimulator& sim) { sim.resetCounters(); });
    const int asked = m_fixture->dialogs.asked.size();

    if (open) {
        if (m_window->hasUnsavedChanges())
            m_fixture->dialogs.answers.enqueue(QMessageBox::No);
        m_fixture->dialogs.files.enqueue(argusFile);
        ui->actionOpen->trigger();
        QVERIFY(waitUntilIdle(m_window));
    } else {
        QVERIFY(newProject(QStringLiteral("&Argus")));
    }
    QCOMPARE(MainSpace::get_System_type(), System_Argus);
    // The engineer's order, at once, while the page still offers it.
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Zones, true);
    auto* button = ui->wig_panelCommands->findChild<QPushButton*>(write ? "btn_write" : "btn_read");
    if (button->isEnabled())
        m_driver->confirmTransfer(write);

    QTRY_VERIFY_WITH_TIMEOUT(m_driver->notices().contains("Wrong Panel Type"), LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->bar_commsConnect->isConnected(), LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!theThreadManagement->isThreadRunning(), LongWaitMs);
    // The link has ended: once the panel has taken in what it wrote, nothing more comes.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->hasUnreadInput(), LongWaitMs);
    // The questions of Open or New and of the transfer aside, the one notice.
    QStringList told = m_driver->notices().mid(asked);
    for (const char* question : { "Save your file", "Write To Panel", "Read From Panel" })
        told.removeAll(QLatin1String(question));
    QCOMPARE(told, QStringList { "Wrong Panel Type" });
    for (const int command : TransferCommands)
        QCOMPARE(m_server->requestCount(command), 0);
    QCOMPARE(panelMemoryBytes(*m_server), panelBefore);
    QVERIFY(!m_driver->isDone(write));
    // The window as the engineer is left with it: the bar offers Connect, nothing done.
    ui->selector_Screen->setCurrentWidget(ui->pageTransfer);
    QVERIFY(m_window->grab().save(WindowFixture::screenshotPath(
        QStringLiteral("wrongpanel_%1_%2").arg(open ? "open" : "new", write ? "write" : "read"))));
}

QTEST_MAIN(TestWrongPanelTransfer)
#include "tst_wrongpaneltransfer.moc"

// File/New on the main window: the configuration rebuilt with its defaults and empty type
// counters, the wizard opened without blocking the window, its answers applied to the panel
// when it closes (whatever closed it), one wizard at a time.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "model/zones.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/windowfixture.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"

#include <QApplication>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

// The panel as update_panel_widgets finds it.
struct PanelSeen {
    int systemType = -1;
    bool argusCatalogue = false;
    int loops = -1;
    int networkAddress = -1;
    int zoneCount = -1;
    QString node0;
    QString node15;
    QString systemName;
    QString company;
    QString address;
    bool treeAlreadyRebuilt = false;

    bool operator==(const PanelSeen& o) const
    {
        return systemType == o.systemType && argusCatalogue == o.argusCatalogue && loops == o.loops
            && networkAddress == o.networkAddress && zoneCount == o.zoneCount && node0 == o.node0
            && node15 == o.node15 && systemName == o.systemName && company == o.company
            && address == o.address && treeAlreadyRebuilt == o.treeAlreadyRebuilt;
    }
};

char* toString(const PanelSeen& s)
{
    return qstrdup(QStringLiteral("type %1 argus %2 loops %3 net %4 zones %5 [%6] [%7] [%8] [%9] "
                                  "[%10] tree-first %11")
                       .arg(s.systemType)
                       .arg(s.argusCatalogue)
                       .arg(s.loops)
                       .arg(s.networkAddress)
                       .arg(s.zoneCount)
                       .arg(s.node0, s.node15, s.systemName, s.company, s.address)
                       .arg(s.treeAlreadyRebuilt)
                       .toUtf8()
                       .constData());
}

NewPanelSettings answers(
    const QString& protocol, int loops, bool networked, int address, int zoneLeds = 18)
{
    NewPanelSettings record;
    record.protocol = protocol;
    record.loops = loops;
    record.networked = networked;
    record.network_address = address;
    record.zone_leds = zoneLeds;
    return record;
}

PanelSeen expect(int type, bool argus, int loops, int net, const QString& node0 = "Panel 1",
    const QString& system = "System", const QString& company = "Company",
    const QString& address = QString())
{
    PanelSeen seen;
    seen.systemType = type;
    seen.argusCatalogue = argus;
    seen.loops = loops;
    seen.networkAddress = net;
    seen.zoneCount = 36;
    seen.node0 = node0;
    seen.node15 = QStringLiteral("Repeater 8");
    seen.systemName = system;
    seen.company = company;
    seen.address = address;
    return seen;
}

} // namespace

Q_DECLARE_METATYPE(NewPanelSettings)
Q_DECLARE_METATYPE(PanelSeen)

class TestNewPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newPanelRebuildsAndOpensTheWizard();
    void wizardAnswersApplied_data();
    void wizardAnswersApplied();
    void secondNewClosesTheFirstWizardUnapplied();
    void fileOpenedMeanwhileClosesTheWizardUnapplied();
    void loopListKeepsItsColumnsAfterNew();

private:
    MainSpace* w() const { return f->window(); }

    std::unique_ptr<WindowFixture> f;
    int counter = 0;
};

void TestNewPanel::init()
{
    f = std::make_unique<WindowFixture>();
    counter = 0;
    currentFileName.clear();
}

void TestNewPanel::cleanup()
{
    f.reset();
    SystemType::reset();
}

void TestNewPanel::newPanelRebuildsAndOpensTheWizard()
{
    Device* device = deviceAt(0, 3);
    device->setTypeCode(7, 0, 0, 0);
    QCOMPARE(deviceTypeUsage[7].load(), 1);
    device->setTypeCode(9, 0, 0, 0);
    QCOMPARE(deviceTypeUsage[7].load(), 0);
    QCOMPARE(deviceTypeUsage[9].load(), 1);
    device->setName(QStringLiteral("Old name"));
    zoneAt(4)->setName(QStringLiteral("Old zone"));

    w()->form()->actionNew->trigger();

    QVERIFY(f->dialogs.asked.isEmpty()); // nothing was unsaved
    for (int type = 0; type < DeviceTypeCodes; ++type)
        QCOMPARE(deviceTypeUsage[std::size_t(type)].load(), 0);
    QVERIFY(deviceAt(0, 3)->isEmpty());
    QCOMPARE(deviceAt(0, 3)->getName(), QStringLiteral("LOOP 1 DEVICE 4"));
    QCOMPARE(zoneAt(4)->getName(), QStringLiteral("DEVICE ZONE 005"));
    for (int loop = 0; loop < 4; ++loop) {
        QVERIFY(loopListModels[loop] && loopGridModels[loop]);
        QCOMPARE(loopListModels[loop]->loop(), loop);
        QCOMPARE(loopGridModels[loop]->loop(), loop);
    }
    QCOMPARE(undoStack->count(), 0);
    QVERIFY(!w()->hasUnsavedChanges());

    StartupWizardClass* wizard = w()->wizard();
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    QVERIFY(!wizard->isModal());
    QVERIFY(!wizard->parent());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(w()->isEnabled());
    QVERIFY(!w()->isBusy());
}

void TestNewPanel::wizardAnswersApplied_data()
{
    QTest::addColumn<NewPanelSettings>("record");
    QTest::addColumn<PanelSeen>("expected");
    QTest::newRow("Argus, 2 loops, networked at 5")
        << answers("Argus", 2, true, 5) << expect(0, true, 2, 34);
    QTest::newRow("Repeater after Apollo")
        << answers("Repeater", 1, false, 3) << expect(2, false, 1, 30);
    QTest::newRow("start values") << NewPanelSettings() << expect(1, false, 0, 30);
    QTest::newRow("networked at 1") << answers("Apollo", 4, true, 1) << expect(1, false, 4, 30);
    QTest::newRow("networked at 16") << answers("Apollo", 1, true, 16) << expect(1, false, 1, 45);
    QTest::newRow("address out of range")
        << answers("Apollo", 1, true, 17) << expect(1, false, 1, 30);
    QTest::newRow("protocol in other case")
        << answers("argus", 3, false, 1) << expect(1, false, 3, 30);
    QTest::newRow("zone LEDs 18") << answers("Apollo", 1, false, 1, 18) << expect(1, false, 1, 30);
    QTest::newRow("zone LEDs 36") << answers("Apollo", 1, false, 1, 36) << expect(1, false, 1, 30);
    NewPanelSettings named = answers("Argus", 1, false, 1);
    named.panel_name = QStringLiteral("Boiler house");
    named.system_name = QStringLiteral("North site");
    named.company = QStringLiteral("Acme, \"Fire\"");
    named.address = QStringLiteral("1 High Street");
    QTest::newRow("names") << named
                           << expect(0, true, 1, 30, "Boiler house", "North site", "Acme, \"Fire\"",
                                  "1 High Street");
}

void TestNewPanel::wizardAnswersApplied()
{
    QFETCH(NewPanelSettings, record);
    QFETCH(PanelSeen, expected);
    w()->mainMenuNewFilesDialog();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    w()->panelSettings() = record;
    // The window stays usable while the wizard is open; what is done there is wiped.
    undoStack->push(new CountingCommand(&counter));

    bool treeRebuilt = false;
    connect(w(), &MainSpace::updateDevicesInTreeView, this, [&treeRebuilt] { treeRebuilt = true; });
    PanelSeen seen;
    int panelSignals = 0;
    connect(thePanel(), &Panel::update_panel_widgets, this, [&] {
        ++panelSignals;
        const Panel* panel = thePanel();
        seen.systemType = SystemType::get();
        seen.argusCatalogue = currentComponentCatalogue() == argusComponentCatalogue();
        seen.loops = panel->getNumLoops();
        seen.networkAddress = panel->network_addr;
        seen.zoneCount = panel->getType();
        seen.node0 = panel->getPanelName(0);
        seen.node15 = panel->getPanelName(15);
        seen.systemName = panel->getSystemName();
        seen.company = panel->getCompany();
        seen.address = panel->getAddress();
        seen.treeAlreadyRebuilt = treeRebuilt;
    });

    wizard->reject(); // Cancel applies the record as Finish does
    QCOMPARE(panelSignals, 1);
    QCOMPARE(seen, expected);
    QVERIFY(treeRebuilt);
    QCOMPARE(undoStack->count(), 0);
    QVERIFY(w()->hasUnsavedChanges());
    QTRY_VERIFY(wizard.isNull()); // a finished wizard is deleted
    QVERIFY(!w()->wizard());

    f->dialogs.answers.enqueue(QMessageBox::Cancel);
    w()->form()->actionExit->trigger();
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.asked.first().title, QStringLiteral("Save your file"));
    QCOMPARE(f->dialogs.quitCount, 0);
}

void TestNewPanel::secondNewClosesTheFirstWizardUnapplied()
{
    w()->mainMenuNewFilesDialog();
    QPointer<StartupWizardClass> first = w()->wizard();
    QVERIFY(first);
    w()->panelSettings() = answers("Argus", 2, true, 5);

    w()->mainMenuNewFilesDialog(); // nothing unsaved yet: no question
    QVERIFY(f->dialogs.asked.isEmpty());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(SystemType::get(), System_Apollo); // the closed wizard applied nothing
    QCOMPARE(thePanel()->network_addr, quint8(30));
    QVERIFY(!w()->hasUnsavedChanges());
    QPointer<StartupWizardClass> second = w()->wizard();
    QVERIFY(second);
    QVERIFY(second->isVisible());

    // The record keeps its answers between wizards.
    second->reject();
    QCOMPARE(SystemType::get(), System_Argus);
    QCOMPARE(thePanel()->network_addr, quint8(34));
}

void TestNewPanel::fileOpenedMeanwhileClosesTheWizardUnapplied()
{
    const QString project = f->folder() + QStringLiteral("/site.vesk");
    thePanel()->setSystemName(QStringLiteral("From the file"));
    f->dialogs.files.enqueue(project);
    w()->mainMenuSaveasFiles();
    QVERIFY(waitUntilIdle(w()));

    w()->mainMenuNewFilesDialog();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    w()->panelSettings() = answers("Argus", 2, true, 5);
    f->dialogs.files.enqueue(project);
    w()->mainMenuOpenFilesDialog(); // the wizard's answers are not applied yet: nothing unsaved
    QVERIFY(waitUntilIdle(w()));
    QTRY_VERIFY(wizard.isNull());
    QCOMPARE(thePanel()->getSystemName(), QStringLiteral("From the file"));
    QCOMPARE(SystemType::get(), System_Apollo);
    QVERIFY(!w()->hasUnsavedChanges());
}

// File/New leaves the loop list without a model while the configuration is rebuilt, which takes
// its header's sections; the list must show its columns again, at their widths, with the new
// configuration's addresses.
void TestNewPanel::loopListKeepsItsColumnsAfterNew()
{
    Ui::MainSpace* ui = w()->form();
    w()->resize(1600, 1000);
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    ui->tab_tableList->setCurrentWidget(ui->tab_listView);

    ui->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    wizard->accept();
    QTRY_VERIFY(wizard.isNull());

    customListTableView* list = ui->lst_loop1;
    QCOMPARE(list->model(), loopListModels[0]);
    const int widths[] = { 35, 200, 225, 225, 50, 50 };
    for (int column = 0; column < 6; ++column)
        QCOMPARE(list->columnWidth(column), widths[column]);
    QVERIFY(!list->isColumnHidden(5));
    // The name of address 1 is where the engineer reads it.
    const QRect name = list->visualRect(list->model()->index(0, 3));
    QCOMPARE(name.width(), 225);
    QVERIFY(list->viewport()->rect().intersects(name));
    QVERIFY(w()->grab().save(WindowFixture::screenshotPath(QStringLiteral("loop_list_after_new"))));
}

QTEST_MAIN(TestNewPanel)
#include "tst_newpanel.moc"

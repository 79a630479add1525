// The main window as the program starts it, in a program folder with the device catalogues the
// build made: what the engineer sees first, the objects the constructor makes, the tool bar and
// status bar it completes, no warning from the form's connections, and the screenshots.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "core/devicetreenotifier.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "panelui/dialoguepanelsimulator.h"
#include "tests/app/windowfixture.h"
#include "views/diaglogdevicegroups.h"

#include <QAction>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include "ui_mainspace.h"

// The test functions run in the order they are declared and share one window, built once in
// initTestCase. So a test that changes the window has to leave it as the next test expects:
// renamedWidgetIsReported restores the widget's name, and screenshots restores both selectors.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstSight();
    void noConnectionWarnings();
    void renamedWidgetIsReported();
    void sharedObjects();
    void toolBarCompleted();
    void statusBarHoldsProgress();
    void catalogueChangeRefreshesPaletteThenPanel();
    void screenshots();

private:
    // Owns the window and its program folder. It is reset only in cleanupTestCase, so that test
    // can check what destroying the window leaves behind.
    std::unique_ptr<WindowFixture> f;
    // Borrowed from the window's form and not owned. It is valid only while f holds the window.
    Ui::MainSpace* ui = nullptr;
};

void TestStartup::initTestCase()
{
    // Generated puts the build's device catalogues into the folder, which is why firstSight can
    // expect both catalogues to have rows.
    f = std::make_unique<WindowFixture>(WindowFixture::Catalogues::Generated);
    ui = f->window()->form();
}

void TestStartup::cleanupTestCase()
{
    // Destroying the window must bring the globals back to null. A window, or a link it made, that
    // outlived the fixture would fail the two comparisons that follow.
    f.reset();
    QCOMPARE(mainWindow, nullptr);
    QCOMPARE(theThreadManagement, nullptr);
}

void TestStartup::firstSight()
{
    MainSpace* w = f->window();
    QCOMPARE(w->windowTitle(), QStringLiteral("Addressable Configuration Panel 1.119"));
    QVERIFY(QFileInfo::exists(f->folder() + QStringLiteral("/History.db")));
    QVERIFY(argusComponentCatalogue()->rowCount() > 0);
    QVERIFY(apolloComponentCatalogue()->rowCount() > 0);
    QCOMPARE(currentComponentCatalogue(), apolloComponentCatalogue());
    QCOMPARE(MainSpace::get_System_type(), System_Apollo);
    QVERIFY(isConfigurationBuilt());
    QVERIFY(!ui->btn_upload->isEnabled());
    QVERIFY(!ui->btn_download->isEnabled());
    QCOMPARE(ui->selector_Screen->currentIndex(), 0);
    // Index 3 of the info selector is the loop page, the fourth entry of the page list that the
    // screenshots test walks through.
    QCOMPARE(ui->selector_info->currentIndex(), 3);
    QVERIFY(!w->hasUnsavedChanges());
    // The fixture's dialogs record every question asked and every quit. A clean start-up does
    // neither.
    QVERIFY(f->dialogs.asked.isEmpty());
    QCOMPARE(f->dialogs.quitCount, 0);
}

void TestStartup::noConnectionWarnings()
{
    QStringList bad;
    // Warnings are caught while the window is built. Only those from auto-connection by name or
    // from failed connect calls count. All of them are joined into the failure text, so one run
    // shows every broken connection.
    for (const QString& m : f->messages.warnings()) {
        if (m.contains(QLatin1String("connectSlotsByName"))
            || m.contains(QLatin1String("QObject::connect")))
            bad << m;
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

void TestStartup::renamedWidgetIsReported()
{
    // A widget whose name no longer matches its slot leaves the slot unconnected, which Qt only
    // reports as a warning: the catcher must see it. (Connecting by name again here also doubles
    // the other connections; nothing below relies on them.)
    MessageCatcher catcher;
    const QString oldName = ui->txt_info_grpCount->objectName();
    ui->txt_info_grpCount->setObjectName(QStringLiteral("txt_info_grpCountRenamed"));
    // Matches the window's slots to its children by object name. With the child renamed,
    // on_txt_info_grpCount_valueChanged finds no partner, and Qt warns with the slot's name in the
    // message.
    QMetaObject::connectSlotsByName(f->window());
    // The old name goes back at once, so the form's widget is named as before for any later lookup
    // by name.
    ui->txt_info_grpCount->setObjectName(oldName);
    QVERIFY(catcher.contains(QStringLiteral("on_txt_info_grpCount_valueChanged")));
}

void TestStartup::sharedObjects()
{
    QCOMPARE(mainWindow, f->window());
    // Stays null because no link has been opened yet.
    QCOMPARE(theThreadManagement, nullptr);
    QCOMPARE(currentLoop, 0);
    QVERIFY(paletteModel && infoPanelScene && loopScene && zoneScene);
    QVERIFY(loopScene != zoneScene && infoPanelScene != loopScene);
    // Each fade animation must drive the "opacity" property of its own effect. Sharing one effect
    // would fade the loop overlay and the progress bar together.
    QVERIFY(loopOverlayOpacity && progressBarOpacity && loopOverlayOpacity != progressBarOpacity);
    QCOMPARE(loopOverlayFade->targetObject(), loopOverlayOpacity);
    QCOMPARE(progressBarFade->targetObject(), progressBarOpacity);
    QCOMPARE(loopOverlayFade->propertyName(), QByteArray("opacity"));
    QCOMPARE(progressBarFade->propertyName(), QByteArray("opacity"));
    QVERIFY(zoneListModel && undoHistoryDelegate && imageDelegate && listTableDelegate);
    QVERIFY(listDevicesDelegate && allZonesDelegate && disabledZonesDelegate && allDevicesDelegate);
    QVERIFY(sharedSelectionModel);
    QVERIFY(
        allDevicesModel && zoneDevicesModel && groupInputDevicesModel && groupOutputDevicesModel);
    QVERIFY(groupListModel);
    QVERIFY(
        undoStack && undoHistoryView && undoHistoryDialog && stackUndoAction && stackRedoAction);
    QCOMPARE(undoStack->index(), 0);
    QVERIFY(f->window()->actions().contains(stackUndoAction));
    QVERIFY(f->window()->actions().contains(stackRedoAction));
    // Compared with the platform's own standard bindings, so the check holds on any platform and
    // not just where the undo key is Ctrl+Z.
    QCOMPARE(stackUndoAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
    QCOMPARE(stackRedoAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));

    // The pop-ups shown at a device are made when first asked for, the same one after.
    const QList<DiaglogDeviceGroups*> popups { inputGroupsPopup,
        f->window()->clickedGroupPopup(0), outputGroupsPopup, f->window()->clickedGroupPopup(1),
        f->window()->clickedGroupPopup(2) };
    QCOMPARE(f->window()->clickedGroupPopup(0), inputGroupsClickedPopup);
    QCOMPARE(f->window()->clickedGroupPopup(1), outputGroupsClickedPopup);
    QCOMPARE(f->window()->clickedGroupPopup(2), bothGroupsClickedPopup);
    // Follows the order of the popups list: both input pop-ups use mode 0, both output pop-ups use
    // mode 1, and the pop-up for both uses mode 2.
    const QList<int> modes { 0, 0, 1, 1, 2 };
    for (int i = 0; i < popups.size(); ++i) {
        QVERIFY(popups[i]);
        QCOMPARE(popups[i]->mode(), modes[i]);
        // Each pop-up is a parentless, frameless top-level window that stays hidden until it is
        // asked for.
        QCOMPARE(popups[i]->parent(), nullptr);
        QVERIFY(popups[i]->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!popups[i]->isVisible());
    }
    QVERIFY(f->window()->mimic());
    QCOMPARE(f->window()->mimic()->parent(), nullptr);
    QVERIFY(!f->window()->mimic()->isVisible());
    QVERIFY(f->window()->sharedMessageBox());
    QCOMPARE(f->window()->sharedMessageBox()->parent(), f->window());
}

void TestStartup::toolBarCompleted()
{
    QToolBar* bar = ui->toolBar;
    QStringList order;
    // Turns the tool bar into one name per slot. Separators become "|". Embedded widgets other
    // than tool buttons use the widget's name. Plain actions, whose buttons the bar makes itself,
    // use the action's name. An unnamed action with an unnamed widget becomes "spacer", which is
    // how the two expanding gaps beside wig_navigation appear.
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            order << QStringLiteral("|");
        else if (QWidget* w = bar->widgetForAction(a);
                 w && !w->objectName().isEmpty() && !qobject_cast<QToolButton*>(w))
            order << w->objectName();
        else if (!a->objectName().isEmpty())
            order << a->objectName();
        else
            order << QStringLiteral("spacer");
    }
    const QStringList expected { "actionNew", "actionOpen", "actionSave", "actionSave_as",
        "actionExport", "|", "actionUndo", "actionRedo", "|", "spacer", "wig_navigation", "spacer",
        "|", "bar_commsConnect" };
    QCOMPARE(order, expected);

    // Picks out the spacer widgets: unnamed actions whose widget is neither the navigation nor the
    // connection bar. Each spacer expands sideways from 1 up to 1000 pixels.
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || !a->objectName().isEmpty())
            continue;
        QWidget* spacer = bar->widgetForAction(a);
        if (!spacer || spacer == ui->wig_navigation || spacer == ui->bar_commsConnect)
            continue;
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(spacer->minimumWidth(), 1);
        QCOMPARE(spacer->maximumWidth(), 1000);
    }
    QCOMPARE(bar->styleSheet(), QStringLiteral("QToolBar{border:0px;}"));
    // Equal minimum and maximum fix the bar at 72 pixels high.
    QCOMPARE(bar->minimumHeight(), 72);
    QCOMPARE(bar->maximumHeight(), 72);
    QCOMPARE(ui->wig_navigation->parentWidget(), bar);
    QCOMPARE(ui->bar_commsConnect->parentWidget(), bar);
    // An index of -1 shows that the widget has left horizontalLayout_5 and now sits only in the
    // tool bar or the status bar.
    QCOMPARE(ui->horizontalLayout_5->indexOf(ui->wig_navigation), -1);
    QCOMPARE(ui->horizontalLayout_5->indexOf(ui->bar_commsConnect), -1);
    QCOMPARE(ui->horizontalLayout_5->indexOf(ui->progressBar), -1);
}

void TestStartup::statusBarHoldsProgress()
{
    QCOMPARE(ui->progressBar->parentWidget(), ui->statusBar);
    QVERIFY(!ui->statusBar->isHidden());
}

void TestStartup::catalogueChangeRefreshesPaletteThenPanel()
{
    QStringList order;
    // Both lambdas capture the local order by reference but live as long as this, so they are
    // disconnected at the end. Otherwise a later signal would write into a list that no longer
    // exists.
    QMetaObject::Connection a = connect(f->window(), &MainSpace::updateDevicesInTreeView, this,
        [&order] { order << QStringLiteral("palette"); });
    QMetaObject::Connection b = connect(thePanel(), &Panel::update_panel_widgets, this,
        [&order] { order << QStringLiteral("panel"); });
    notifyDeviceTreeChanged();
    // The two signals may arrive after notifyDeviceTreeChanged returns. QTRY processes events
    // while polling, for up to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 10000);
    QCOMPARE(order, (QStringList { "palette", "panel" }));
    disconnect(a);
    disconnect(b);
}

void TestStartup::screenshots()
{
    MainSpace* w = f->window();
    // A fixed size keeps the screenshots comparable between runs. The grab waits for the window to
    // be exposed so there is something painted to capture.
    w->resize(1600, 1000);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->grab().save(WindowFixture::screenshotPath(QStringLiteral("mainwindow"))));

    const QStringList pages { "info_deviceInfo", "info_zoneInfo", "info_groupInfo", "info_loop",
        "info_zone" };
    for (int i = 0; i < pages.size(); ++i) {
        ui->selector_info->setCurrentIndex(i);
        // Lets the page switch be laid out and painted before the selector is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(ui->selector_info->grab().save(WindowFixture::screenshotPath(pages[i])));
    }
    // Restores the start values that firstSight checks: info page 3 and screen 0.
    ui->selector_info->setCurrentIndex(3);

    // Screen page 8 is the event history, saved as mainwindow_history.
    ui->selector_Screen->setCurrentIndex(8);
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(WindowFixture::screenshotPath(QStringLiteral("mainwindow_history"))));
    ui->selector_Screen->setCurrentIndex(0);
    w->hide();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

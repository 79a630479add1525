// Page switching in the main window: each navigation tab's work page, information page, status
// bar and tool-bar line; the loop tabs' models, census and big loop number; the mimic toggle;
// and screenshots of the window on its main tabs.
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/startupwizardclass.h"
#include "panelui/widget_navigation.h"
#include "tests/app/wiredwindow.h"
#include "tests/common/darkpixels.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"

#include <QApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTest>

#include "ui_mainspace.h"

namespace {

const QString Plain = QStringLiteral("QToolBar{border-bottom: 0px;}");
const QString Lined = QStringLiteral("QToolBar{border-bottom: 1px solid rgb(185,185,185);}");

int childSelectionModels(QObject* view)
{
    return view->findChildren<QItemSelectionModel*>(QString(), Qt::FindDirectChildrenOnly).size();
}

} // namespace

class TestPageSwitching : public QObject, private WindowUnderTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(openWindow());
    }

    void cleanupTestCase() { wired.reset(); }

    void pagesOfEachTab_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("screen"); // selector_Screen page
        QTest::addColumn<int>("zonesGroups"); // selector_zonesGroups page, -1 not checked
        QTest::addColumn<int>("info"); // selector_info page
        QTest::addColumn<bool>("infoShown");
        QTest::addColumn<bool>("statusShown");
        QTest::addColumn<QString>("toolBar");
        // From the panel page: the indexes that change nothing leave it as it is.
        QTest::newRow("-2 nothing") << -2 << 4 << -1 << 3 << false << false << Plain;
        QTest::newRow("-1 nothing") << -1 << 4 << -1 << 3 << false << false << Plain;
        for (int loop = 0; loop < 4; ++loop)
            QTest::addRow("%d loop %d", loop, loop + 1)
                << loop << 0 << -1 << 3 << true << true << Plain;
        QTest::newRow("4 zones") << 4 << 1 << 0 << 4 << true << true << Plain;
        QTest::newRow("5 groups") << 5 << 1 << 1 << 2 << true << true << Plain;
        QTest::newRow("6 Argus profiles") << 6 << 2 << -1 << 3 << false << true << Lined;
        QTest::newRow("7 Apollo profiles") << 7 << 3 << -1 << 3 << false << true << Plain;
        QTest::newRow("8 panel") << 8 << 4 << -1 << 3 << false << false << Plain;
        QTest::newRow("9 network") << 9 << 5 << -1 << 3 << false << false << Plain;
        QTest::newRow("10 transfer") << 10 << 6 << -1 << 3 << false << false << Plain;
        QTest::newRow("12 nothing") << 12 << 4 << -1 << 3 << false << false << Plain;
    }

    void pagesOfEachTab()
    {
        QFETCH(int, index);
        QFETCH(int, screen);
        QFETCH(int, zonesGroups);
        QFETCH(int, info);
        QFETCH(bool, infoShown);
        QFETCH(bool, statusShown);
        QFETCH(QString, toolBar);
        window->screen_change(8);
        ui->selector_info->setCurrentIndex(3);
        window->screen_change(index);
        QCOMPARE(ui->selector_Screen->currentIndex(), screen);
        if (zonesGroups >= 0)
            QCOMPARE(ui->selector_zonesGroups->currentIndex(), zonesGroups);
        QCOMPARE(ui->selector_info->currentIndex(), info);
        QCOMPARE(!ui->selector_info->isHidden(), infoShown);
        QCOMPARE(!ui->statusBar->isHidden(), statusShown);
        QCOMPARE(ui->toolBar->styleSheet(), toolBar);
    }

    // The loop page shows the census of the loop shown; the zone page the zones available and
    // in use.
    void loopAndZoneCounts()
    {
        Device detector(-1, -1);
        detector.loadDefaults(findCatalogueRow(101));
        for (int address : { 3, 4, 9 })
            deviceAt(1, address)->assignKeepName(detector);
        window->screen_change(1);
        QCOMPARE(currentLoop, 1);
        QCOMPARE(ui->txt_loop_no->text(), QStringLiteral("2"));
        const QList<int> census = loopDeviceCensus(1);
        QCOMPARE(census.value(0), 3);
        const QLabel* labels[]
            = { ui->txt_loop_population, ui->txt_loop_detector, ui->txt_loop_callPoint,
                  ui->txt_loop_module, ui->txt_loop_sounder, ui->txt_loop_visual };
        for (int i = 0; i < 6; ++i)
            QCOMPARE(labels[i]->text(), QString::number(census.value(i)));
        window->screen_change(0);
        QCOMPARE(ui->txt_loop_population->text(), QStringLiteral("0"));

        window->screen_change(4);
        QCOMPARE(ui->txt_zone_no->text(), QString::number(thePanel()->getType()));
        QCOMPARE(ui->txt_loop_usedZonesNo->text(), QString::number(countZonesInUse()));
        for (int address : { 3, 4, 9 })
            deviceAt(1, address)->clear();
    }

    // The same loop again starts both views afresh and flashes the number again; switching
    // leaves no selection models behind.
    void sameLoopTwiceStartsAfresh()
    {
        window->screen_change(1);
        QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay->isVisible(), 10000);
        const int gridSelections = childSelectionModels(ui->tbl_loop1);
        const int listSelections = childSelectionModels(ui->lst_loop1);
        ui->tbl_loop1->selectionModel()->select(
            ui->tbl_loop1->model()->index(0, 3), QItemSelectionModel::Select);
        sharedSelectionModel = ui->tbl_loop1->selectionModel();
        QVERIFY(ui->tbl_loop1->selectionModel()->hasSelection());

        window->screen_change(1);
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[1]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[1]);
        QVERIFY(!ui->tbl_loop1->selectionModel()->hasSelection());
        QCOMPARE(sharedSelectionModel, ui->tbl_loop1->selectionModel());
        QVERIFY(loopNumberOverlay->isVisible());
        QCOMPARE(loopNumberOverlay->text(), QStringLiteral("2"));
        QCOMPARE(loopOverlayFade->state(), QAbstractAnimation::Running);
        // The number takes neither pointer nor keys: a click on the grid while it fades selects.
        QVERIFY(!QApplication::activePopupWidget());
        const QModelIndex cell = ui->tbl_loop1->model()->index(0, 5);
        QTest::mouseClick(ui->tbl_loop1->viewport(), Qt::LeftButton, {},
            ui->tbl_loop1->visualRect(cell).center());
        QVERIFY(ui->tbl_loop1->selectionModel()->isSelected(cell));
        ui->tbl_loop1->selectionModel()->clear();

        for (int i = 0; i < 12; ++i)
            window->screen_change(i % 4);
        QCOMPARE(childSelectionModels(ui->tbl_loop1), gridSelections);
        QCOMPARE(childSelectionModels(ui->lst_loop1), listSelections);
        // The fade closes the number by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay->isVisible(), 10000);
        window->screen_change(0);
    }

    void loopNumberOnlyOverAShownWindow_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("newPanel"); // File/New before the loop tab
        QTest::newRow("made, not shown") << false << false;
        QTest::newRow("New while not shown") << false << true;
        QTest::newRow("shown, loop 2") << true << false;
        QTest::newRow("shown, New, then loop 2") << true << true;
    }

    // The big loop number flashes over a window the engineer sees, not at the window's own
    // first page switch nor at New before it is shown. It is painted inside the window over the
    // loop views, the number and not a box, and a click at the window where it shows reaches the
    // grid cell below it.
    void loopNumberOnlyOverAShownWindow()
    {
        QFETCH(bool, shown);
        QFETCH(bool, newPanel);
        QVERIFY(openWindow(shown ? Shown::Exposed : Shown::No));
        const auto flashed = [] {
            return loopNumberOverlay->isVisible()
                || loopOverlayFade->state() != QAbstractAnimation::Stopped;
        };
        QVERIFY(!flashed());
        if (newPanel) {
            window->DoNewPanel();
            QVERIFY(window->wizard());
            window->wizard()->reject();
            QTRY_VERIFY(!window->wizard());
            QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay->isVisible(), 10000);
        }
        ui->tab_tableList->setCurrentIndex(
            ui->tab_tableList->indexOf(ui->tbl_loop1->parentWidget()));
        window->screen_change(1);
        if (!shown) {
            QVERIFY(!flashed());
            QVERIFY(openWindow()); // the other tests' window
            return;
        }
        QVERIFY(loopNumberOverlay->isVisible());
        QCOMPARE(loopNumberOverlay->text(), QStringLiteral("2"));
        QVERIFY(!loopNumberOverlay->isWindow());
        QCOMPARE(loopNumberOverlay->window(), static_cast<QWidget*>(window));
        // Held at the start of its fade, fully opaque, while it is looked at and clicked through.
        loopOverlayFade->pause();
        loopOverlayFade->setCurrentTime(0);
        const QRect number = loopNumberOverlay->geometry();
        const QRect views(
            ui->tab_tableList->mapTo(window, QPoint(0, 0)), ui->tab_tableList->size());
        QVERIFY2(views.contains(number.center()),
            qPrintable(QStringLiteral("number at %1,%2; the loop views %3,%4 %5 x %6")
                           .arg(number.center().x())
                           .arg(number.center().y())
                           .arg(views.x())
                           .arg(views.y())
                           .arg(views.width())
                           .arg(views.height())));
        const QImage shot = window->grab().toImage();
        QVERIFY(shot.save(WiredWindow::screenshotPath(QStringLiteral("pages_loop_number"))));
        const QImage withNumber = shot.copy(number);

        const QPoint inGrid = ui->tbl_loop1->viewport()->mapFrom(window, number.center());
        const QModelIndex cell = ui->tbl_loop1->indexAt(inGrid);
        QVERIFY(cell.isValid());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, number.center());
        QVERIFY(ui->tbl_loop1->selectionModel()->isSelected(cell));
        QVERIFY(!loopNumberOverlay->hasFocus());

        loopOverlayFade->resume();
        QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay->isVisible(), 10000);
        ui->tbl_loop1->selectionModel()->clear(); // as the grid was under the number
        const QImage without = window->grab().toImage().copy(number);
        // The number's strokes over the grid, and not a box.
        const int area = number.width() * number.height();
        const int dark = darkPixels(withNumber);
        QVERIFY2(dark > darkPixels(without) + area / 20 && dark < area * 7 / 10,
            qPrintable(QStringLiteral("%1 dark pixels of %2 with the number, %3 without")
                           .arg(dark)
                           .arg(area)
                           .arg(darkPixels(without))));
    }

    void mimicToggles()
    {
        window->screen_change(5);
        ui->wig_navigation->set_index(11);
        QVERIFY(window->mimic()->isVisible());
        QCOMPARE(ui->selector_Screen->currentIndex(), 1);
        ui->wig_navigation->set_index(11);
        QVERIFY(!window->mimic()->isVisible());
        QCOMPARE(ui->wig_navigation->get_index(), 5); // the groups page's tab
        QCOMPARE(ui->selector_Screen->currentIndex(), 1);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("loop") << 0;
        QTest::newRow("zones") << 4;
        QTest::newRow("groups") << 5;
        QTest::newRow("panel") << 8;
        QTest::newRow("transfer") << 10;
    }

    void screenshots()
    {
        QFETCH(int, index);
        ui->wig_navigation->set_index(index);
        QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay->isVisible(), 10000);
        const QString name = QStringLiteral("pages_") + QTest::currentDataTag();
        QVERIFY(window->grab().save(WiredWindow::screenshotPath(name)));
    }
};

QTEST_MAIN(TestPageSwitching)
#include "tst_pageswitching.moc"

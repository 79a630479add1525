// The loop views in the main window: set up at start-up with loop 1's models and their painters,
// their edit signals made into commands by the window's slots, and undo selecting what it
// restored in both views.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/undoviewcontext.h"
#include "commands/windowglobals.h"
#include "core/appfolders.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "tests/app/silentdialogs.h"
#include "tests/common/loopgridcell.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"
#include "views/imagedelegate.h"
#include "tests/app/wiredwindow.h"
#include "views/listtabledelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTest>
#include <QUndoStack>

namespace {
QSet<int> selectedRows(QAbstractItemView* view, int columns)
{
    QSet<int> cells;
    const QModelIndexList indexes = view->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : indexes)
        cells << (columns == 10 ? i.row() * 10 + i.column() : i.row());
    return cells;
}
} // namespace

// The window's loop views, found by their object names.
struct LoopViews {
    explicit LoopViews(MainSpace& window)
        : tbl_loop1(window.findChild<customTableView*>(QStringLiteral("tbl_loop1")))
        , lst_loop1(window.findChild<customListTableView*>(QStringLiteral("lst_loop1")))
    {
    }
    customTableView* tbl_loop1;
    customListTableView* lst_loop1;
};

// A main window with silent dialogs and its loop views.
struct Window {
    QuietDialogs dialogs;
    MainSpace window { &dialogs };
    LoopViews views { window };
};

class TestMainLoopViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR)); }
    void cleanupTestCase() { AppFolders::setProgramFolder(QString()); }

    void setUpAtStartUp()
    {
        Window w;
        MainSpace& window = w.window;
        const LoopViews* ui = &w.views;
        QVERIFY(ui->tbl_loop1 && ui->lst_loop1);
        QCOMPARE(currentLoop, 0);
        for (int loop = 0; loop < 4; ++loop) {
            QVERIFY(loopGridModels[loop]);
            QCOMPARE(loopGridModels[loop]->loop(), loop);
            QCOMPARE(loopListModels[loop]->loop(), loop);
            QVERIFY(!loopGridModels[loop]->QObject::parent());
        }
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[0]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[0]);
        QCOMPARE(ui->tbl_loop1->itemDelegate(), imageDelegate);
        QCOMPARE(ui->lst_loop1->itemDelegate(), listTableDelegate);
        QVERIFY(!imageDelegate->parent());
        const int widths[] = { 60, 115, 155, 145, 50, 80 };
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(ui->lst_loop1->columnWidth(c), widths[c]);
            QCOMPARE(ui->lst_loop1->horizontalHeader()->sectionResizeMode(c), QHeaderView::Fixed);
        }
        QVERIFY(!ui->lst_loop1->isColumnHidden(5));
        QVERIFY(undoViewContext);
        QCOMPARE(undoViewContext->tbl_loop1(), static_cast<UndoLoopGridTarget*>(ui->tbl_loop1));
        QCOMPARE(undoViewContext->lst_loop1(), static_cast<UndoLoopListTarget*>(ui->lst_loop1));

        // Another loop's tab gives both views that loop's models.
        window.screen_change(2);
        QCOMPARE(currentLoop, 2);
        QCOMPARE(ui->tbl_loop1->model(), loopGridModels[2]);
        QCOMPARE(ui->lst_loop1->model(), loopListModels[2]);
        window.screen_change(0);
    }

    // A grid paste is one command through the window's slot; undo selects the restored cells in
    // both views.
    void pasteAndUndo()
    {
        Window w;
        MainSpace& window = w.window;
        const LoopViews* ui = &w.views;
        window.resize(1600, 1000);
        window.show();
        QApplication::setActiveWindow(&window);
        // A panel update (a file read, a panel reply) that switches the loop between small and
        // full reaches both views: they show 13 grid rows and 126 list rows, then 24 and 240.
        for (const bool core : { false, true }) {
            thePanel()->setApolloCore(0, core);
            thePanel()->emitUpdatePanelWidgets();
            QTRY_COMPARE(ui->tbl_loop1->verticalHeader()->count(), core ? 24 : 13);
            QCOMPARE(ui->lst_loop1->verticalHeader()->count(), core ? 240 : 126);
        }

        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(101));
        deviceAt(0, 0)->assignKeepName(device);
        customTableView* grid = ui->tbl_loop1;
        const auto centre = [grid](int address) {
            return grid->visualRect(loopGridCell(grid->model(), address)).center();
        };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(0));
        grid->copyCell();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(11));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(12));
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(deviceAt(0, 11)->getPart(), device.getPart());
        QVERIFY(deviceAt(0, 12)->isEmpty()); // one clipboard device: the first cell only
        window.grab().save(QCoreApplication::applicationDirPath() + "/mainloopviews.png");

        undoStack->undo();
        QVERIFY(deviceAt(0, 11)->isEmpty());
        QCOMPARE(selectedRows(grid, 10), QSet<int> { 11 });
        QCOMPARE(selectedRows(ui->lst_loop1, 7), QSet<int> { 11 });
        QVERIFY(recountMatchesCounters());
        undoStack->redo();
        QCOMPARE(deviceAt(0, 11)->getPart(), device.getPart());
        QCOMPARE(w.dialogs.boxes, 0);
        undoStack->clear();
    }
};

QTEST_MAIN(TestMainLoopViews)
#include "tst_mainloopviews.moc"

// The loop views at work in the real main window (offscreen, every view it holds), next to a bare
// Qt view doing the same: a paste of 240 devices onto a whole selected loop, a delete of a whole
// loop's 240 devices and a type change of all 240 (a palette device dropped on the selected
// loop), and the undo of each, given as the engineer gives them (keys and a drop) against a bare
// QTableView over the same cells (their part texts and pictures in a plain model) with its own
// minimal undo command, which writes the cells back and selects them; and a full repaint of the
// 240-cell grid of configured devices against a bare QTableView of the same cell sizes over a
// plain model with the same texts and pictures as icons. Prints the medians and their ratios;
// the goal is at most 2 for each. Then a group ticked for the 240 devices of a whole selected loop
// in the input groups pop-up of the property panel's button (a click on the cell's check box), its
// undo and its redo, each with the refresh the window makes of it, against a frame of a 60 Hz
// display (16 ms).
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/windowdialogs.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/displaynames.h"
#include "model/panel.h"
#include "tests/common/checkindicatorprobe.h"
#include "tools/bench/benchwindow.h"
#include "tools/bench/benchtiming.h"
#include "views/customdelegatedevicegroup.h"
#include "views/customtabledevicemodel.h"
#include "views/customtablegroupsview.h"
#include "views/customtableview.h"
#include "views/devicepixmap.h"
#include "views/diaglogdevicegroups.h"
#include "views/imagedelegate.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

int Runs = 15; // 1 in the short mode
constexpr double Goal = 2.0;
constexpr int SourceLoop = 0;
constexpr int TargetLoop = 1;
constexpr int Cells = Dimensions::AddressesPerLoop;
constexpr int TypeChangeId = 301; // the catalogue device every address is changed to
constexpr double FrameMs = 16.0; // a frame of a 60 Hz display
constexpr int TickedGroup = 5; // input group 6

// The window's questions answered by nobody (none is expected).
class NoDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox*) override { }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    void quit() override { }
};

void processToIdle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers);
    QApplication::sendEvent(target, &release);
}

// A left click at a point of a widget.
void click(QWidget* target, const QPoint& at)
{
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &release);
}

// A click on the first cell (it makes the grid the view the edit keys act on), then Ctrl+A.
void selectWholeLoop(QTableView* grid)
{
    click(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    key(grid, Qt::Key_A, Qt::ControlModifier);
}

void selectAll(QTableView* view)
{
    view->selectionModel()->select(
        QItemSelection(view->model()->index(0, 0),
            view->model()->index(view->model()->rowCount() - 1, view->model()->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

// A palette device dragged onto the first cell of the selection: the drop the drag delivers.
void dropCatalogueDevice(QTableView* grid, int catalogueId)
{
    QMimeData data;
    data.setText(QStringLiteral("new") + separatorMark + QString::number(catalogueId));
    data.setImageData(QImage::fromData(currentComponentCatalogue()->bytes(
        findCatalogueRow(catalogueId), CatalogueColumn::Picture)));
    const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &drop);
}

using CellData = QMap<int, QVariant>;

// The bare view's own undo: the cells' data before and after an edit; undo and redo write one of
// them back, select the cells in one step and scroll to them.
class BareEdit : public QUndoCommand
{
public:
    BareEdit(QTableView* view, QStandardItemModel* model, QVector<CellData> before,
        QVector<CellData> after)
        : view(view)
        , model(model)
        , before(std::move(before))
        , after(std::move(after))
    {
    }
    void undo() override { write(before); }
    void redo() override { write(after); }

private:
    void write(const QVector<CellData>& data)
    {
        view->clearSelection();
        QItemSelection selection;
        for (int i = 0; i < data.size(); ++i) {
            const QModelIndex index = model->index(i / 10, i % 10);
            model->setItemData(index, data[i]);
            selection.select(index, index);
        }
        view->selectionModel()->select(selection, QItemSelectionModel::Select);
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        if (!selected.isEmpty()) {
            view->scrollTo(selected.last());
            view->scrollTo(selected.first());
        }
    }

    QTableView* view;
    QStandardItemModel* model;
    QVector<CellData> before;
    QVector<CellData> after;
};

// A plain grid cell of a device: the part text under the address, and the picture as its icon.
QStandardItem* plainCell(int address, const Device* d)
{
    auto* item = new QStandardItem(QString::number(address + 1) + "\n" + d->getPart());
    if (!d->isEmpty())
        item->setIcon(QIcon(devicePixmap(d->getPixmap())));
    return item;
}

// A plain grid model of a loop's devices.
void fillPlainGrid(QStandardItemModel& model, int loop)
{
    for (int a = 0; a < Cells; ++a)
        model.setItem(a / 10, a % 10, plainCell(a, deviceAt(unsigned(loop), unsigned(a))));
}

QVector<CellData> cellsOf(const QStandardItemModel& model)
{
    QVector<CellData> cells;
    for (int a = 0; a < Cells; ++a)
        cells << model.itemData(model.index(a / 10, a % 10));
    return cells;
}

void gridSections(QTableView* view)
{
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setDefaultSectionSize(76);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(86);
    view->setIconSize(QSize(50, 42));
    view->setShowGrid(false);
}

void report(const char* what, double ms, const char* against, double bareMs)
{
    const double ratio = ms / bareMs;
    std::printf("  %-26s %8.2f ms   %-18s %8.2f ms   ratio %5.2f  %s\n", what, ms, against, bareMs,
        ratio, ratio <= Goal ? "(goal <= 2: met)" : "(goal <= 2: NOT met)");
}

// The six timed edits, in the order each run makes them.
enum Edit { Paste, PasteUndo, Delete, DeleteUndo, TypeChange, TypeChangeUndo, Edits };
const char* const EditNames[Edits] = { "paste 240 devices", "  its undo", "delete 240 devices",
    "  its undo", "type change of 240", "  its undo" };

using Times = std::vector<std::vector<double>>; // [edit][run]

bool failed(const char* what)
{
    std::fprintf(stderr, "bench_loopviews: %s\n", what);
    return false;
}

bool loopHolds(int loop, const std::function<bool(const Device*)>& holds)
{
    for (int a = 0; a < Cells; ++a) {
        if (!holds(deviceAt(unsigned(loop), unsigned(a))))
            return false;
    }
    return true;
}

// One run of the six edits through the window's grid; false when an edit did not do its work.
bool windowRun(MainSpace& window, QTableView* grid, const std::vector<QString>& sourceParts,
    Times& times)
{
    const auto timed = [&times](Edit edit, const std::function<void()>& run) {
        times[edit].push_back(timeMs([&run] {
            run();
            processToIdle();
        }));
    };
    const auto undo = [] { stackUndoAction->trigger(); };
    const auto asSource = [&sourceParts](int loop) {
        for (int a = 0; a < Cells; ++a) {
            if (deviceAt(unsigned(loop), unsigned(a))->getPart() != sourceParts[size_t(a)])
                return false;
        }
        return true;
    };
    const auto empty = [](const Device* d) { return d->isEmpty(); };

    window.screen_change(TargetLoop);
    processToIdle();
    selectWholeLoop(grid);
    processToIdle();
    timed(Paste, [grid] { key(grid, Qt::Key_V, Qt::ControlModifier); });
    if (!asSource(TargetLoop))
        return failed("the paste did not fill the loop");
    timed(PasteUndo, undo);
    if (!loopHolds(TargetLoop, empty))
        return failed("the paste's undo did not empty the loop");

    window.screen_change(SourceLoop);
    processToIdle();
    selectWholeLoop(grid);
    processToIdle();
    timed(Delete, [grid] { key(grid, Qt::Key_Delete); });
    if (!loopHolds(SourceLoop, empty))
        return failed("the delete did not empty the loop");
    timed(DeleteUndo, undo);
    if (!asSource(SourceLoop))
        return failed("the delete's undo did not bring the devices back");

    selectWholeLoop(grid);
    processToIdle();
    Device changed(-1, -1);
    changed.loadDefaults(findCatalogueRow(TypeChangeId));
    const QString part = changed.getPart();
    timed(TypeChange, [grid] { dropCatalogueDevice(grid, TypeChangeId); });
    if (!loopHolds(SourceLoop, [&part](const Device* d) { return d->getPart() == part; }))
        return failed("the drop did not change every device's type");
    timed(TypeChangeUndo, undo);
    if (!asSource(SourceLoop))
        return failed("the type change's undo did not bring the devices back");
    undoStack->clear();
    processToIdle();
    return true;
}

// The same six edits on the bare view: each one command on its own stack, pushed and undone.
void bareRun(QTableView& view, QStandardItemModel& model, const QVector<CellData>& source,
    const QVector<CellData>& changed, Times& times)
{
    QUndoStack stack;
    const QVector<CellData> empty = cellsOf(model);
    const auto edit = [&](Edit timedEdit, const QVector<CellData>& before,
                          const QVector<CellData>& after) {
        selectAll(&view);
        processToIdle();
        times[timedEdit].push_back(timeMs([&] {
            stack.push(new BareEdit(&view, &model, before, after));
            processToIdle();
        }));
        times[timedEdit + 1].push_back(timeMs([&] {
            stack.undo();
            processToIdle();
        }));
        stack.clear();
    };
    edit(Paste, empty, source);
    // The delete and the type change start from a loop full of the source devices.
    stack.push(new BareEdit(&view, &model, empty, source));
    stack.clear();
    edit(Delete, source, empty);
    edit(TypeChange, source, changed);
    stack.push(new BareEdit(&view, &model, source, empty));
    stack.clear();
    processToIdle();
}

// The group tick, its undo and its redo, each timed with the window's refresh.
enum TickStep { Tick, TickUndo, TickRedo, TickSteps };
const char* const TickStepNames[TickSteps]
    = { "group tick on 240 devices", "  its undo", "  its redo" };

// One run of the tick through the window: the whole source loop selected in the grid, the input
// groups pop-up of the panel's button open, the group's check box clicked; false when a step did
// not do its work. The loop ends as it started, without the group.
bool groupTickRun(MainSpace& window, QTableView* grid, QPushButton* button, Times& times)
{
    window.screen_change(SourceLoop);
    processToIdle();
    selectWholeLoop(grid);
    processToIdle();
    if (!inputGroupsPopup->isVisible()) {
        button->setChecked(false);
        click(button, button->rect().center());
        processToIdle();
    }
    customTableGroupsView* cells = inputGroupsPopup->inputGrid();
    if (!cells->isVisible())
        return failed("the input groups pop-up did not open");
    const CheckIndicatorProbe<customDelegateDeviceGroup> probe;
    const QPoint check
        = probe.checkRect(cells, cells->model()->index(TickedGroup / 8, TickedGroup % 8)).center();
    const auto inGroup = [](const Device* d) { return d->isInInputGroup(TickedGroup); };
    const auto notInGroup = [](const Device* d) { return !d->isInInputGroup(TickedGroup); };
    const auto timed = [&times](TickStep step, const std::function<void()>& run) {
        times[step].push_back(timeMs([&run] {
            run();
            processToIdle();
        }));
    };
    timed(Tick, [cells, check] { click(cells->viewport(), check); });
    if (!loopHolds(SourceLoop, inGroup))
        return failed("the tick did not reach every device of the loop");
    timed(TickUndo, [] { stackUndoAction->trigger(); });
    if (!loopHolds(SourceLoop, notInGroup))
        return failed("the tick's undo did not take the group back");
    timed(TickRedo, [] { stackRedoAction->trigger(); });
    if (!loopHolds(SourceLoop, inGroup))
        return failed("the tick's redo did not give the group again");
    stackUndoAction->trigger();
    processToIdle();
    return true;
}

void reportFrame(const char* what, double ms)
{
    std::printf("  %-26s %8.2f ms   %s\n", what, ms,
        ms <= FrameMs ? "(goal <= 16 ms, a frame: met)" : "(goal <= 16 ms, a frame: NOT met)");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (shortMode(argc, argv))
        Runs = 1;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // The program folder is a folder of the run's own with the catalogues: the window makes its
    // History.db there.
    QTemporaryDir folder;
    if (!useProgramFolderWithCatalogues(folder, PANELCONFIG_BUILD_DIR, "bench_loopviews"))
        return 1;

    NoDialogs dialogs;
    auto window = std::make_unique<MainSpace>(&dialogs);
    window->resize(1600, 1000);
    window->show();
    window->activateWindow();
    MainSpace::setup_System_type(System_Argus);
    emit window->updateDevicesInTreeView();
    auto* grid = window->findChild<QTableView*>(QStringLiteral("tbl_loop1"));
    if (!grid || findCatalogueRow(TypeChangeId) < 0) {
        std::fprintf(stderr, "bench_loopviews: no loop grid or no Argus catalogue\n");
        return 1;
    }

    // The source loop: a configured single-address device on every address, of varied types,
    // copied into the grid's clipboard.
    const int ids[] = { 101, 102, 103, 104, 105, 201, 202, 203 };
    std::vector<QString> sourceParts;
    for (int a = 0; a < Cells; ++a) {
        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(ids[a % 8]));
        deviceAt(SourceLoop, unsigned(a))->assignKeepName(device);
        sourceParts.push_back(device.getPart());
    }
    window->applyAllDevicesFilter();
    thePanel()->emitUpdatePanelWidgets();
    window->screen_change(SourceLoop);
    processToIdle();
    selectWholeLoop(grid);
    key(grid, Qt::Key_C, Qt::ControlModifier);
    processToIdle();

    // The bare view over the same cells: the source loop's and the type-changed loop's cells as
    // plain data, written into an empty grid by its own undo commands.
    QStandardItemModel sourceModel(24, 10);
    fillPlainGrid(sourceModel, SourceLoop);
    Device changedDevice(-1, -1);
    changedDevice.loadDefaults(findCatalogueRow(TypeChangeId));
    QStandardItemModel changedModel(24, 10);
    for (int a = 0; a < Cells; ++a)
        changedModel.setItem(a / 10, a % 10, plainCell(a, &changedDevice));
    QStandardItemModel bareModel(24, 10);
    fillPlainGrid(bareModel, TargetLoop);
    QTableView bareView;
    bareView.setModel(&bareModel);
    gridSections(&bareView);
    bareView.resize(1600, 1000);
    bareView.show();
    processToIdle();

    // A warm-up of each, then the runs in turn, so that the machine's other load weighs on both.
    Times windowTimes(Edits), bareTimes(Edits);
    Times warm(Edits);
    if (!windowRun(*window, grid, sourceParts, warm))
        return 1;
    bareRun(bareView, bareModel, cellsOf(sourceModel), cellsOf(changedModel), warm);
    for (int i = 0; i < Runs; ++i) {
        if (!windowRun(*window, grid, sourceParts, windowTimes))
            return 1;
        bareRun(bareView, bareModel, cellsOf(sourceModel), cellsOf(changedModel), bareTimes);
    }
    std::printf("loop views: edits of a whole loop in the main window (Argus, offscreen) against a "
                "bare QTableView with its own undo, medians of %d runs\n",
        Runs);
    for (int e = 0; e < Edits; ++e)
        report(EditNames[e], median(windowTimes[size_t(e)]), "bare QTableView",
            median(bareTimes[size_t(e)]));

    // The group tick on the whole loop, with the window as the engineer sees it.
    auto* button = window->findChild<QPushButton*>(QStringLiteral("btn_deviceInputGroup"));
    if (!button) {
        std::fprintf(stderr, "bench_loopviews: no input group button\n");
        return 1;
    }
    Times tickTimes(TickSteps);
    if (!groupTickRun(*window, grid, button, tickTimes))
        return 1;
    tickTimes = Times(TickSteps);
    for (int i = 0; i < Runs; ++i) {
        if (!groupTickRun(*window, grid, button, tickTimes))
            return 1;
    }
    inputGroupsPopup->closePopup();
    std::printf("group tick: input group 6 ticked in the pop-up for a whole selected loop of 240 "
                "devices, medians of %d runs\n",
        Runs);
    for (int step = 0; step < TickSteps; ++step)
        reportFrame(TickStepNames[step], median(tickTimes[size_t(step)]));

    // A full repaint of the grid of 240 configured devices, every cell on screen.
    window->hide();
    bareView.hide();
    customTableView repaintGrid;
    repaintGrid.setModel(loopGridModels[SourceLoop]);
    repaintGrid.setItemDelegate(imageDelegate);
    QTableView bareRepaint;
    bareRepaint.setModel(&sourceModel);
    gridSections(&bareRepaint);
    for (QTableView* v : { static_cast<QTableView*>(&repaintGrid), &bareRepaint }) {
        v->resize(10 * 76 + 4, 24 * 86 + 4);
        v->show();
    }
    processToIdle();
    std::vector<double> gridTimes, bareRepaintTimes;
    repaintGrid.viewport()->repaint();
    bareRepaint.viewport()->repaint();
    for (int i = 0; i < Runs; ++i) {
        gridTimes.push_back(timeMs([&] { repaintGrid.viewport()->repaint(); }));
        bareRepaintTimes.push_back(timeMs([&] { bareRepaint.viewport()->repaint(); }));
    }
    report("repaint of the 240 cells", median(gridTimes), "bare QTableView",
        median(bareRepaintTimes));
    repaintGrid.setModel(nullptr);
    window.reset();
    return 0;
}

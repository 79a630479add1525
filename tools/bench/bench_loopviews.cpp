// The loop views at work, next to a bare Qt view doing the same: a paste of 240 devices onto a
// whole selected loop followed by its undo, with both loop views shown and the project's command
// refreshing them, against a bare QTableView over the same devices (their part texts and
// pictures in a plain model) with its own minimal undo command, which writes the cells back and
// selects them; and a full repaint of the 240-cell grid of configured devices against a bare
// QTableView of the same cell sizes over a plain model with the same texts and pictures as icons.
// Prints the medians and their ratios; the goal is at most 2 for each.
#include "commands/commands.h"
#include "commands/undoviewcontext.h"
#include "commands/windowglobals.h"
#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "tools/bench/benchtiming.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"
#include "views/devicepixmap.h"
#include "views/imagedelegate.h"
#include "views/listtabledelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QStandardItemModel>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 15;
constexpr int SourceLoop = 0;
constexpr int TargetLoop = 1;

// Medians of the runs, timed in turn so that the machine's other load weighs on all alike.
std::vector<double> pairedMedians(const std::vector<std::function<void()>>& runs)
{
    for (const auto& run : runs)
        run();
    std::vector<std::vector<double>> times(runs.size());
    for (int i = 0; i < Runs; ++i)
        for (size_t r = 0; r < runs.size(); ++r)
            times[r].push_back(timeMs(runs[r]));
    std::vector<double> medians;
    for (const auto& t : times)
        medians.push_back(median(t));
    return medians;
}

void processToIdle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

void selectAll(QTableView* view)
{
    view->selectionModel()->select(
        QItemSelection(view->model()->index(0, 0),
            view->model()->index(view->model()->rowCount() - 1, view->model()->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

std::unique_ptr<UndoViewContext> contextWith(UndoLoopGridTarget* grid, UndoLoopListTarget* list)
{
    return std::make_unique<UndoViewContext>(nullptr, nullptr, grid, list, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr);
}

using CellData = QMap<int, QVariant>;

// The bare view's own undo: the cells' data before and after a paste; undo and redo write one of
// them back, select the cells in one step and scroll to them.
class BarePaste : public QUndoCommand
{
public:
    BarePaste(QTableView* view, QStandardItemModel* model, QVector<int> cells,
        QVector<CellData> before, QVector<CellData> after)
        : view(view)
        , model(model)
        , cells(std::move(cells))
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
        for (int i = 0; i < cells.size(); ++i) {
            const QModelIndex index = model->index(cells[i] / 10, cells[i] % 10);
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
    QVector<int> cells;
    QVector<CellData> before;
    QVector<CellData> after;
};

// A plain grid model of a loop's devices: each cell the part text under the address, and the
// picture as its icon.
void fillPlainGrid(QStandardItemModel& model, int loop)
{
    for (int a = 0; a < 240; ++a) {
        const Device* d = deviceAt(unsigned(loop), unsigned(a));
        auto* item = new QStandardItem(QString::number(a + 1) + "\n" + d->getPart());
        if (!d->isEmpty())
            item->setIcon(QIcon(devicePixmap(d->getPixmap())));
        model.setItem(a / 10, a % 10, item);
    }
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

void report(const char* what, double ms, const QString& against, double bareMs)
{
    std::printf(
        "%s %.2f ms, %s %.2f ms, ratio %.2f\n", what, ms, qPrintable(against), bareMs, ms / bareMs);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.*=false"));
    AppFolders::setProgramFolder(QCoreApplication::applicationDirPath() + "/..");
    loadComponentCatalogues();
    if (argusComponentCatalogue()->rowCount() == 0) {
        std::fprintf(stderr, "bench_loopviews: no catalogues beside the build\n");
        return 1;
    }
    SystemType::setup(System_Argus);
    createConfiguration();

    // The source loop: a configured single-address device on every address, of varied types.
    const int ids[] = { 101, 102, 103, 104, 105, 201, 202, 203 };
    for (int a = 0; a < 240; ++a) {
        Device device(-1, -1);
        device.loadDefaults(findCatalogueRow(ids[a % 8]));
        deviceAt(SourceLoop, unsigned(a))->assignKeepName(device);
    }

    // The loop views as the main window has them.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* grid = new customTableView;
    auto* list = new customListTableView;
    layout->addWidget(grid);
    layout->addWidget(list);
    customTableDeviceModel gridModel(nullptr, SourceLoop);
    customListDeviceModel listModel(nullptr, SourceLoop);
    ImageDelegate imageDelegate;
    ListTableDelegate listDelegate;
    grid->setModel(&gridModel);
    grid->setItemDelegate(&imageDelegate);
    list->setModel(&listModel);
    list->setItemDelegate(&listDelegate);
    window.resize(1400, 900);
    window.show();
    QUndoStack stack;
    const auto context = contextWith(grid, list);
    QObject::connect(
        grid, &LoopViewBase::multipleDevicesPasted, [&](int n, Device** olds, Device** lives) {
            stack.push(new command_pasteDevicesAtAddresses(n, olds, lives, context.get()));
        });
    currentLoop = SourceLoop;
    selectAll(grid);
    grid->copyCell();
    currentLoop = TargetLoop;
    processToIdle();

    // The bare view over the same devices: the target loop's cells in a plain model, the source
    // loop's cells as its clipboard.
    QStandardItemModel bareModel(24, 10);
    fillPlainGrid(bareModel, TargetLoop);
    QStandardItemModel sourceModel(24, 10);
    fillPlainGrid(sourceModel, SourceLoop);
    QVector<CellData> bareClipboard;
    for (int a = 0; a < 240; ++a)
        bareClipboard << sourceModel.itemData(sourceModel.index(a / 10, a % 10));
    QTableView bareView;
    bareView.setModel(&bareModel);
    gridSections(&bareView);
    bareView.resize(1400, 900);
    bareView.show();
    QUndoStack bareStack;
    processToIdle();

    const std::vector<double> paste = pairedMedians({
        [&] {
            selectAll(grid);
            grid->pasteCell();
            processToIdle();
            stack.undo();
            processToIdle();
        },
        [&] {
            selectAll(&bareView);
            QVector<int> cells;
            QVector<CellData> before;
            QVector<CellData> after;
            for (const QModelIndex& i : bareView.selectionModel()->selectedIndexes()) {
                if (after.size() == bareClipboard.size())
                    break;
                cells << i.row() * 10 + i.column();
                before << bareModel.itemData(i);
                after << bareClipboard[after.size()];
            }
            bareStack.push(new BarePaste(&bareView, &bareModel, cells, before, after));
            processToIdle();
            bareStack.undo();
            processToIdle();
        },
    });
    std::printf("loop views, %d runs each, medians\n", Runs);
    report("paste 240 devices and undo: loop views", paste[0],
        QStringLiteral("bare QTableView with its own undo"), paste[1]);

    // A full repaint of the grid of 240 configured devices, every cell on screen.
    currentLoop = SourceLoop;
    grid->clearSelection();
    window.hide();
    bareView.hide();
    customTableView repaintGrid;
    repaintGrid.setModel(&gridModel);
    repaintGrid.setItemDelegate(&imageDelegate);
    QTableView bareRepaint;
    QStandardItemModel plain(24, 10);
    fillPlainGrid(plain, SourceLoop);
    bareRepaint.setModel(&plain);
    gridSections(&bareRepaint);
    for (QTableView* v : { static_cast<QTableView*>(&repaintGrid), &bareRepaint }) {
        v->resize(10 * 76 + 4, 24 * 86 + 4);
        v->show();
    }
    processToIdle();
    const std::vector<double> repaint = pairedMedians({
        [&] { repaintGrid.viewport()->repaint(); },
        [&] { bareRepaint.viewport()->repaint(); },
    });
    report("repaint of the 240-cell grid: loop grid", repaint[0], QStringLiteral("bare QTableView"),
        repaint[1]);
    return 0;
}

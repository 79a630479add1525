// The loop views at work, next to bare Qt views doing the same: a paste of 240 devices onto a
// whole selected loop followed by its undo, with both loop views shown and the command refreshing
// them, against the same edit and command refreshing two bare QTableViews through minimal
// adapters (select and scroll); and a full repaint of the 240-cell grid of configured devices
// against a bare QTableView of the same cell sizes over a plain model with the same texts and
// pictures as icons. Prints the medians and their ratios; the goal is at most 2 for each.
#include "tools/bench/benchtiming.h"
#include "commands/commands.h"
#include "commands/undoviewcontext.h"
#include "commands/windowglobals.h"
#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "views/customlistdevicemodel.h"
#include "views/customlisttableview.h"
#include "views/customtabledevicemodel.h"
#include "views/customtableview.h"
#include "views/devicepixmap.h"
#include "views/imagedelegate.h"
#include "views/listtabledelegate.h"
#include "views/loopedit.h"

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

// What the commands need of a view, done by a bare QTableView: select and scroll.
class BareGrid : public UndoLoopGridTarget
{
public:
    explicit BareGrid(QTableView* view)
        : view(view)
    {
    }
    void resetView() override { view->reset(); }
    void clearViewSelection() override { view->clearSelection(); }
    void focusView() override { view->setFocus(); }
    bool isViewVisible() const override { return view->isVisible(); }
    void undoRedoCells(int address) override
    {
        view->selectionModel()->select(
            view->model()->index(address / 10, address % 10), QItemSelectionModel::Select);
    }
    void selectionRoutine() override { }
    void scrollToSelections() override { scrollEnds(view); }

    static void scrollEnds(QTableView* view)
    {
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        if (selected.isEmpty())
            return;
        view->scrollTo(selected.last());
        view->scrollTo(selected.first());
    }

private:
    QTableView* view;
};

class BareList : public UndoLoopListTarget
{
public:
    explicit BareList(QTableView* view)
        : view(view)
    {
    }
    void resetView() override { view->reset(); }
    void clearViewSelection() override { view->clearSelection(); }
    void focusView() override { view->setFocus(); }
    bool isViewVisible() const override { return view->isVisible(); }
    void undoRedoCells(int address) override
    {
        view->selectionModel()->select(view->model()->index(address, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void selectionRoutine() override { }
    void scrollToSelections() override { BareGrid::scrollEnds(view); }
    void scrollToRight() override { }
    QPoint screenTopLeft() const override { return view->mapToGlobal(QPoint()); }
    int columnViewportX(int column) const override { return view->columnViewportPosition(column); }
    int rowViewportY(int row) const override { return view->rowViewportPosition(row); }

private:
    QTableView* view;
};

std::unique_ptr<UndoViewContext> contextWith(UndoLoopGridTarget* grid, UndoLoopListTarget* list)
{
    return std::make_unique<UndoViewContext>(nullptr, nullptr, grid, list, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The bare edit: the selected addresses pasted and the command pushed on the stack.
void pasteAndPush(const LoopClipboard& clipboard, const QVector<int>& addresses,
    UndoViewContext* context, QUndoStack& stack)
{
    LoopChangeRecord change;
    LoopEdit::paste(change, clipboard, currentLoop, addresses);
    change.release();
    stack.push(new command_pasteDevicesAtAddresses(
        change.count(), change.oldDevices(), change.newDevices(), context));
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
    LoopClipboard clipboard;
    LoopEdit::copy(clipboard, SourceLoop, grid->selectedAddresses());
    currentLoop = TargetLoop;
    processToIdle();

    // The bare views: plain models of the same shape, refreshed through the adapters.
    QWidget bareWindow;
    auto* bareLayout = new QHBoxLayout(&bareWindow);
    QTableView bareGridView;
    QTableView bareListView;
    bareLayout->addWidget(&bareGridView);
    bareLayout->addWidget(&bareListView);
    QStandardItemModel bareGridModel(24, 10);
    QStandardItemModel bareListModel(240, 7);
    bareGridView.setModel(&bareGridModel);
    bareListView.setModel(&bareListModel);
    bareListView.setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSections(&bareGridView);
    bareWindow.resize(1400, 900);
    bareWindow.show();
    BareGrid bareGrid(&bareGridView);
    BareList bareList(&bareListView);
    const auto bareContext = contextWith(&bareGrid, &bareList);
    const auto noViews = contextWith(nullptr, nullptr);
    QUndoStack bareStack;
    QUndoStack aloneStack;
    processToIdle();

    const QVector<int> everyAddress = [] {
        QVector<int> all;
        for (int a = 0; a < 240; ++a)
            all << a;
        return all;
    }();

    const std::vector<double> paste = pairedMedians({
        [&] {
            selectAll(grid);
            grid->pasteCell();
            processToIdle();
            stack.undo();
            processToIdle();
        },
        [&] {
            selectAll(&bareGridView);
            QVector<int> addresses;
            for (const QModelIndex& i : bareGridView.selectionModel()->selectedIndexes())
                addresses << i.row() * 10 + i.column();
            pasteAndPush(clipboard, addresses, bareContext.get(), bareStack);
            processToIdle();
            bareStack.undo();
            processToIdle();
        },
        [&] {
            pasteAndPush(clipboard, everyAddress, noViews.get(), aloneStack);
            aloneStack.undo();
        },
    });
    std::printf("loop views, %d runs each, medians\n", Runs);
    report("paste 240 devices and undo: loop views", paste[0],
        QStringLiteral("bare edit alone %1 ms, bare views").arg(paste[2], 0, 'f', 2), paste[1]);

    // A full repaint of the grid of 240 configured devices, every cell on screen.
    currentLoop = SourceLoop;
    grid->clearSelection();
    window.hide();
    bareWindow.hide();
    customTableView repaintGrid;
    repaintGrid.setModel(&gridModel);
    repaintGrid.setItemDelegate(&imageDelegate);
    QTableView bareRepaint;
    QStandardItemModel plain(24, 10);
    for (int a = 0; a < 240; ++a) {
        const Device* d = deviceAt(SourceLoop, unsigned(a));
        auto* item = new QStandardItem(
            QIcon(devicePixmap(d->getPixmap())), QString::number(a + 1) + "\n" + d->getPart());
        plain.setItem(a / 10, a % 10, item);
    }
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

// Undo and Redo of a full read from the panel (all items, 960 devices) in the real main window
// (Apollo, offscreen) against the simulated panel (unpaced), on every page: the loop pages,
// zones, groups, the sounder profiles, the panel, the network and the transfer page. The panel
// and the project differ in every device (each address a device of another type) and in the
// names of the devices, zones and groups. Each page and run is a program of its own (the bench
// starts itself again with --page): the window made, connected, the read ordered on the transfer
// page with the page shown while it runs (the step is the page's); once the read's progress has
// faded from the status bar, Undo pressed there (the first Undo of the program, as after the
// engineer's first read), Redo, then Undo and Redo again, warm. Each press is timed with the
// window's refresh of it (the event loop run until idle). Prints the medians; the goal is a frame
// of a 60 Hz display (16.7 ms) for the warm Undo and Redo, and the first ones no slower than
// before. The short mode: one run of the loop page and the zones page, one warm pair each.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/windowdialogs.h"
#include "commands/undoviewtargets.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "link/replyhandler.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/widget_navigation.h"
#include "tests/link/simlinktest.h"
#include "tools/bench/benchwindow.h"
#include "tools/bench/benchtiming.h"
#include "tools/panelsim/panelsimserver.h"
#include "tools/panelsim/panelsimulator.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

int Runs = 3; // 1 in the short mode
int WarmSteps = 3; // Undo and Redo pairs after the first, each run and page
constexpr double FrameMs = 1000.0 / 60.0;
constexpr int Bound = 120000; // ms: the longest any one wait may take
constexpr int ChildBound = 600000; // ms: the longest a page's program may take
constexpr int EndExchange = 25;

using Tab = UndoNavigationTarget::Tab;
struct Page {
    int tab;
    const char* name;
};
const Page Pages[] = { { Tab::Loop1Tab, "loop 1" }, { Tab::Loop1Tab + 1, "loop 2" },
    { Tab::ZonesTab, "zones" }, { Tab::GroupsTab, "groups" },
    { Tab::ApolloProfilesTab, "sounder profiles" }, { Tab::PanelTab, "panel" },
    { Tab::NetworkTab, "network" }, { Tab::TransferTab, "transfer" } };
constexpr int PageCount = int(sizeof Pages / sizeof Pages[0]);
enum Step { FirstUndo, FirstRedo, WarmUndo, WarmRedo, StepCount };
const char* const StepNames[StepCount] = { "first undo", "first redo", "undo, warm", "redo, warm" };

// The one box of a read ("read from the panel?") answered Yes; nothing else is asked.
class YesDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox* box) override
    {
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        if (yes)
            yes->click();
        else if (QAbstractButton* escape = box->escapeButton())
            escape->click();
    }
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

bool failed(const char* what)
{
    std::fprintf(stderr, "bench_readundo: %s\n", what);
    return false;
}

void processToIdle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The catalogue rows a device can be placed from (not the further addresses of another, nor a
// device that takes further addresses).
std::vector<int> singleAddressRows()
{
    const ComponentCatalogue& c = *currentComponentCatalogue();
    std::vector<int> rows;
    for (int row = 0; row < c.rowCount(); ++row) {
        if (c.intValue(row, CatalogueColumn::Category) != 6
            && c.intValue(row, CatalogueColumn::ExtraAddresses) == 0)
            rows.push_back(row);
    }
    return rows;
}

// Every address a device, zone and groups set; side 1 the panel's, side 2 the project's: the
// devices of one side are the catalogue's rows shifted by one against the other's.
void holdConfiguration(int side, const std::vector<int>& rows)
{
    const QString tag = side == 1 ? QStringLiteral("PANEL") : QStringLiteral("LOCAL");
    for (int n = 0; n < Dimensions::DeviceCount; ++n) {
        Device* d = deviceAtIndex(unsigned(n));
        Device record(-1, -1);
        record.loadDefaults(rows[size_t(n + side) % rows.size()]);
        d->assignKeepName(record);
        d->setZone((n + side) % Dimensions::ZoneCount);
        QBitArray groups(Dimensions::GroupCount);
        groups.setBit((n + side) % Dimensions::GroupCount);
        d->setInputGroups(groups);
        d->setOutputGroups(groups);
        d->setName(QStringLiteral("%1 %2").arg(tag).arg(n + 1));
    }
    for (int zone = 0; zone < Dimensions::ZoneCount; ++zone)
        zoneAt(unsigned(zone))->setName(QStringLiteral("%1 ZONE %2").arg(tag).arg(zone + 1));
    for (int group = 0; group < Dimensions::GroupCount; ++group)
        groupAt(unsigned(group))->setName(QStringLiteral("%1 GROUP %2").arg(tag).arg(group + 1));
}

using Times = std::vector<std::vector<double>>; // [step][sample], of one page

class Bench
{
public:
    Bench(MainSpace& window, PanelSimServer& panel)
        : m_window(window)
        , m_panel(panel)
    {
    }

    // A full read ordered on the transfer page, the tab shown while it runs; true once it has
    // been applied as one new step.
    bool readAll(int tab);
    // The read with the page shown, then its Undo and Redo pressed there.
    bool undoRedoOnPage(int page, Times& times);

private:
    void showTab(int tab)
    {
        if (auto* navigation = m_window.findChild<Widget_navigation*>())
            navigation->set_index(tab);
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    // The action triggered, the window idle; its time in milliseconds, -1 when the stack did
    // not move to index.
    double timed(QAction* action, int index)
    {
        const double ms = timeMs([action] {
            action->trigger();
            processToIdle();
        });
        return undoStack->index() == index ? ms : -1;
    }

    MainSpace& m_window;
    PanelSimServer& m_panel;
};

bool Bench::readAll(int tab)
{
    showTab(Tab::TransferTab);
    auto* button = m_window.findChild<QPushButton*>(QStringLiteral("btn_read"));
    auto* bar = m_window.findChild<QProgressBar*>(QStringLiteral("pBar_upload"));
    auto* done = m_window.findChild<QLabel*>(QStringLiteral("lbl_readComplete"));
    if (!button || !bar || !done || !button->isEnabled())
        return failed("no read button enabled");
    transferSelection().setAll(true);
    const int ends = m_panel.requestCount(EndExchange);
    // The step before, if any, is undone: the read's step takes its place.
    const int steps = undoStack->index();
    button->click();
    showTab(tab);
    if (!runEventsUntil(
            [&] {
                return m_panel.requestCount(EndExchange) > ends && bar->value() == 100
                    && !done->isHidden() && undoStack->index() == steps + 1;
            },
            Bound, 5)) {
        return failed("the read did not end as a new step");
    }
    processToIdle();
    return undoStack->index() == steps + 1 && undoStack->count() == steps + 1;
}

bool Bench::undoRedoOnPage(int p, Times& times)
{
    const int before = undoStack->index();
    // Pressed on the page, as the engineer presses Ctrl+Z there.
    const auto press = [&](Step step, QAction* action, int index) {
        showTab(Pages[p].tab);
        const double ms = timed(action, index);
        times[step].push_back(ms);
        return ms >= 0;
    };
    if (!readAll(Pages[p].tab))
        return false;
    // As the engineer presses it: once the read's progress has faded out of the status bar.
    const QProgressBar* progress = m_window.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    if (!progress || !runEventsUntil([progress] { return !progress->isVisible(); }, Bound, 5))
        return failed("the progress bar did not fade out");
    if (!press(FirstUndo, stackUndoAction, before)
        || !press(FirstRedo, stackRedoAction, before + 1))
        return failed("the first undo or redo did not move the stack");
    for (int i = 0; i < WarmSteps; ++i) {
        if (!press(WarmUndo, stackUndoAction, before)
            || !press(WarmRedo, stackRedoAction, before + 1))
            return failed("a warm undo or redo did not move the stack");
    }
    return true;
}


// One page in a program of its own: its figures as one line on standard output, "times" and
// then, step by step, the samples separated by commas. 0 when it ran to its end.
int runPage(int page)
{
    dropPlatformNotices();
    ReplyHandler::registerMetaTypes();
    QTemporaryDir folder;
    if (!useProgramFolderWithCatalogues(folder, PANELCONFIG_BUILD_DIR, "bench_readundo"))
        return 1;
    PanelSimServer panel(3);
    const QString panelPath = panel.start();
    if (panelPath.isEmpty()) {
        std::fprintf(
            stderr, "bench_readundo: no simulated panel: %s\n", qPrintable(panel.errorString()));
        return 1;
    }
    panel.setPaced(false);

    YesDialogs dialogs;
    auto window = std::make_unique<MainSpace>(&dialogs);
    window->resize(1600, 1000);
    window->show();
    window->activateWindow();
    processToIdle();
    const std::vector<int> rows = singleAddressRows();
    if (rows.size() < 2) {
        std::fprintf(stderr, "bench_readundo: no Apollo catalogue\n");
        return 1;
    }
    holdConfiguration(1, rows);
    panel.withSimulator([](PanelSimulator& sim) { holdInPanel(sim.memory()); });
    holdConfiguration(2, rows);
    window->applyAllDevicesFilter();
    window->clearUndoStack();

    window->CommsThreadStart(panelPath, 33600, 8, 0, 1, 0);
    auto* connection = window->findChild<serialCommsConnect*>();
    if (!connection
        || !runEventsUntil(
            [connection] { return connection->indicator() == serialCommsConnect::Indicator::Tick; },
            Bound, 5)) {
        std::fprintf(stderr, "bench_readundo: no connection to the simulated panel\n");
        return 1;
    }
    Bench bench(*window, panel);
    Times times(StepCount);
    if (!bench.undoRedoOnPage(page, times))
        return 1;
    std::printf("times");
    for (const std::vector<double>& samples : times) {
        std::printf(" ");
        for (size_t i = 0; i < samples.size(); ++i)
            std::printf("%s%.3f", i ? "," : "", samples[i]);
    }
    std::printf("\n");
    std::fflush(stdout);
    undoStack->clear();
    window.reset();
    panel.stop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = shortMode(argc, argv);
    if (quick) {
        Runs = 1;
        WarmSteps = 1;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const QStringList arguments = app.arguments();
    const int pageArgument = arguments.indexOf(QStringLiteral("--page"));
    if (pageArgument > 0 && pageArgument + 1 < arguments.size())
        return runPage(arguments.at(pageArgument + 1).toInt());

    // [page][step][sample]
    std::vector<Times> times(PageCount, Times(StepCount));
    for (int run = 0; run < Runs; ++run) {
        for (int p = 0; p < PageCount; ++p) {
            // The short mode: the loop page and the zones page, each program a whole read.
            if (quick && Pages[p].tab != Tab::Loop1Tab && Pages[p].tab != Tab::ZonesTab)
                continue;
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QStringList childArguments { QStringLiteral("--page"), QString::number(p) };
            if (quick)
                childArguments << QStringLiteral("--short");
            child.start(QCoreApplication::applicationFilePath(), childArguments);
            if (!child.waitForFinished(ChildBound) || child.exitCode() != 0) {
                std::fprintf(stderr, "bench_readundo: run %d, page %s did not finish\n", run + 1,
                    Pages[p].name);
                return 1;
            }
            const QStringList line = QString::fromLatin1(child.readAllStandardOutput())
                                         .split(QLatin1Char('\n'))
                                         .filter(QStringLiteral("times"))
                                         .value(0)
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (line.size() != StepCount + 1) {
                std::fprintf(stderr, "bench_readundo: page %s gave no figures\n", Pages[p].name);
                return 1;
            }
            for (int s = 0; s < StepCount; ++s) {
                for (const QString& sample : line.at(s + 1).split(QLatin1Char(',')))
                    times[size_t(p)][size_t(s)].push_back(sample.toDouble());
            }
        }
    }
    std::printf("read undo: Undo and Redo of a full read (960 devices) on each page, the read "
                "applied there (Apollo, offscreen), a program each, medians of %d runs, warm of "
                "%d each; goal: warm within a frame (%.1f ms)\n",
        Runs, Runs * WarmSteps, FrameMs);
    std::printf("  %-18s", "page");
    for (const char* name : StepNames)
        std::printf(" %12s", name);
    std::printf("\n");
    bool met = true;
    for (int p = 0; p < PageCount; ++p) {
        if (times[size_t(p)][FirstUndo].empty())
            continue;
        std::printf("  %-18s", Pages[p].name);
        for (int s = 0; s < StepCount; ++s) {
            const double ms = median(times[size_t(p)][size_t(s)]);
            std::printf(" %9.2f ms", ms);
            if ((s == WarmUndo || s == WarmRedo) && ms > FrameMs)
                met = false;
        }
        std::printf("\n");
    }
    std::printf("  warm undo and redo within a frame on every page: %s\n", met ? "met" : "NOT met");
    return 0;
}

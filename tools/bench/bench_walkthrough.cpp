// The walkthrough's work with the window and without it: a new configuration, a few edits, save
// as and open, the CSV export, a connection to the simulated panel (unpaced), a write of every
// item, a new configuration read back whole, and the save and open at exit. The window run drives
// the real main window (offscreen) through its slots with the dialogs answered in advance; the
// bare run does the same model edits, project writer and reader, CSV writer and transfers through
// the link with no window. The two runs alternate and the medians are compared; the goal is a
// ratio of at most 1.3. The edits are made on the records in both runs (no drags: this measures
// speed, not input); the mimic and event-history steps are not in it yet.
#include "tools/bench/benchtiming.h"
#include "app/configurationcsv.h"
#include "app/mainspace.h"
#include "app/windowdialogs.h"
#include "commands/windowglobals.h"
#include "core/appfolders.h"
#include "core/systemtype.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/startupwizardclass.h"
#include "projectfile/fileopenxml.h"
#include "projectfile/filesavexml.h"
#include "tools/panelsim/panelsimserver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QQueue>
#include <QRadioButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr double Goal = 1.3;
constexpr int Bound = 60000; // ms: the longest any one wait may take
constexpr int EndExchange = 25;

const QString SystemName = QStringLiteral("Harbour House");
const QString Company = QStringLiteral("Acme Fire Ltd");
const QString Address = QStringLiteral("1 Quay Street");

const char* const StepNames[] = { "2 new", "3-4 edits", "5 save as, open", "6 export CSV",
    "7 connect", "8 write all", "9 new, read all", "12 save at exit, open" };
constexpr int Steps = int(sizeof StepNames / sizeof StepNames[0]);

// Boxes answered from a queue, file dialogs from another, nothing shown.
class BenchDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox* box) override
    {
        QAbstractButton* button = answers.isEmpty() ? nullptr : box->button(answers.dequeue());
        if (!button)
            button = box->escapeButton();
        if (button)
            button->click();
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return files.isEmpty() ? QString() : files.dequeue();
    }
    void quit() override { ++quits; }

    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> files;
    int quits = 0;
};

bool failed(const char* what)
{
    std::fprintf(stderr, "did not finish: %s\n", what);
    return false;
}

// Runs the event loop until done() holds; false after the bound.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > Bound)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// The edits both runs make: a zone and a group named, a group delay, a panel option.
void makeEdits()
{
    zoneAt(2)->setName(QStringLiteral("East wing"));
    groupAt(3)->setDelay(45);
    thePanel()->setSystemName(SystemName);
}

struct Timings {
    std::vector<double> steps = std::vector<double>(Steps, 0.0);
    double total() const
    {
        double sum = 0;
        for (double s : steps)
            sum += s;
        return sum;
    }
};

class StepClock
{
public:
    explicit StepClock(Timings& t) : m_t(t) { m_clock.start(); }
    void end(int step) { m_t.steps[size_t(step)] = double(m_clock.nsecsElapsed()) / 1e6; m_clock.restart(); }

private:
    Timings& m_t;
    QElapsedTimer m_clock;
};

class Bench
{
public:
    Bench(const QString& folder, PanelSimServer& panel, const QString& panelPath)
        : m_folder(folder), m_panel(panel), m_panelPath(panelPath)
    {
    }

    bool windowRun(Timings& t);
    bool bareRun(Timings& t);

private:
    QString path(const char* name) const { return m_folder + QLatin1Char('/') + QLatin1String(name); }
    bool newThroughWizard();
    bool startWindow();
    bool openInWindow(const QString& file);
    bool transferInWindow(bool write);
    bool transferBare(ThreadManagement& link, bool write);

    QString m_folder;
    PanelSimServer& m_panel;
    QString m_panelPath;
    BenchDialogs m_dialogs;
    std::unique_ptr<MainSpace> m_window;
};

bool Bench::startWindow()
{
    m_window = std::make_unique<MainSpace>(&m_dialogs);
    m_window->show();
    return waitFor([this] { return m_window->isVisible(); });
}

template <typename Button> Button* buttonNamed(QWidget* page, const QString& text)
{
    for (Button* button : page->findChildren<Button*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// File/New and the wizard's answers: Apollo, two loops, the system's texts.
bool Bench::newThroughWizard()
{
    m_window->mainMenuNewFilesDialog();
    QPointer<StartupWizardClass> wizard = m_window->wizard();
    if (!wizard)
        return failed("wizard 1");
    auto* apollo = buttonNamed<QRadioButton>(wizard->currentPage(), QStringLiteral("A&pollo"));
    if (!apollo)
        apollo = buttonNamed<QRadioButton>(wizard->currentPage(), QStringLiteral("&Apollo"));
    auto* twoLoops = buttonNamed<QRadioButton>(wizard->currentPage(), QStringLiteral("2 Loops"));
    if (!apollo || !twoLoops)
        return failed("wizard 2");
    apollo->click();
    twoLoops->click();
    while (wizard->currentId() != StartupWizardClass::systemInfomationPageId) {
        const int before = wizard->currentId();
        wizard->button(QWizard::NextButton)->click();
        if (wizard->currentId() == before)
            return failed("wizard 3");
    }
    const QList<QLineEdit*> edits = wizard->currentPage()->findChildren<QLineEdit*>();
    if (edits.size() != 3)
        return failed("wizard 4");
    const QStringList texts { SystemName, Company, Address };
    for (int i = 0; i < 3; ++i)
        edits[i]->setText(texts[i]);
    wizard->next();
    if (wizard->currentId() != StartupWizardClass::conclusionPageId)
        return failed("wizard conclusion");
    wizard->accept();
    if (!waitFor([&wizard] { return wizard.isNull() || !wizard->isVisible(); }))
        return failed("wizard closed");
    if (thePanel()->getSystemName() != SystemName) {
        std::fprintf(stderr, "system name '%s'\n", qPrintable(thePanel()->getSystemName()));
        return failed("wizard answers");
    }
    return true;
}

bool Bench::openInWindow(const QString& file)
{
    m_dialogs.files << file;
    m_window->mainMenuOpenFiles();
    return waitFor([this] { return !m_window->isBusy(); }) && zoneAt(2)->getName() == QLatin1String("East wing");
}

bool Bench::transferInWindow(bool write)
{
    auto* button = m_window->findChild<QPushButton*>(write ? QStringLiteral("btn_write") : QStringLiteral("btn_read"));
    auto* bar = m_window->findChild<QProgressBar*>(write ? QStringLiteral("pBar_download") : QStringLiteral("pBar_upload"));
    auto* done = m_window->findChild<QLabel*>(write ? QStringLiteral("lbl_writeComplete") : QStringLiteral("lbl_readComplete"));
    if (!button || !bar || !done || !button->isEnabled())
        return false;
    const int ends = m_panel.requestCount(EndExchange);
    m_dialogs.answers << QMessageBox::Yes;
    button->click();
    return waitFor([&] {
        return m_panel.requestCount(EndExchange) > ends && bar->value() == 100 && !done->isHidden();
    });
}

bool Bench::windowRun(Timings& t)
{
    if (!startWindow())
        return failed("windowRun 1");
    StepClock clock(t);
    if (!newThroughWizard())
        return failed("windowRun 2");
    clock.end(0);
    makeEdits();
    m_window->markUnsaved();
    clock.end(1);
    const QString project = path("window.vesk");
    m_dialogs.files << project;
    m_window->mainMenuSaveasFiles();
    if (!waitFor([this] { return !m_window->isBusy(); }))
        return failed("windowRun 3");
    m_window->mainMenuExitDialog();
    m_window.reset();
    if (!startWindow() || !openInWindow(project))
        return failed("windowRun 4");
    clock.end(2);
    m_dialogs.files << path("window.csv");
    m_window->mainMenuExport();
    clock.end(3);
    m_window->CommsThreadStart(m_panelPath, 33600, 8, 0, 1, 0);
    auto* connection = m_window->findChild<serialCommsConnect*>();
    if (!connection || !waitFor([connection] { return connection->indicator() == serialCommsConnect::Indicator::Tick; }))
        return failed("windowRun 5");
    clock.end(4);
    if (!transferInWindow(true))
        return failed("windowRun 6");
    clock.end(5);
    if (!newThroughWizard() || !transferInWindow(false))
        return failed("windowRun 7");
    clock.end(6);
    const QString read = path("window-read.vesk");
    const int quits = m_dialogs.quits;
    m_dialogs.answers << QMessageBox::Save;
    m_dialogs.files << read;
    m_window->mainMenuExitDialog();
    if (!waitFor([&] { return m_dialogs.quits > quits && !m_window->isBusy(); }))
        return failed("windowRun 8");
    // With the configuration still named after the project opened, the save goes there unasked.
    const QString written = m_dialogs.files.isEmpty() ? read : project;
    m_dialogs.files.clear();
    m_window.reset();
    if (!startWindow() || !openInWindow(written))
        return failed("windowRun 9");
    clock.end(7);
    m_window.reset();
    return true;
}

void saveBare(const QString& file)
{
    filesavexml writer;
    writer.setfileName(file);
    writer.start();
    writer.wait();
}

bool openBare(const QString& file)
{
    fileopenxml reader;
    bool done = false;
    bool ok = false;
    QObject::connect(&reader, &fileopenxml::fileRead, [&] { done = ok = true; });
    QObject::connect(&reader, &fileopenxml::readFailed, [&] { done = true; });
    reader.setfileName(file);
    reader.start();
    reader.wait();
    return waitFor([&done] { return done; }) && ok;
}

void newBare()
{
    ::createConfiguration();
    SystemType::setup(System_Apollo);
    Panel* panel = thePanel();
    panel->setDefaults();
    panel->setNumLoops(2);
    panel->setSystemName(SystemName);
    panel->setCompany(Company);
    panel->setAddress(Address);
}

bool Bench::transferBare(ThreadManagement& link, bool write)
{
    const int ends = m_panel.requestCount(EndExchange);
    int progress = 0;
    const QMetaObject::Connection bar = write
        ? QObject::connect(&link, &ThreadManagement::update_downloadBar, [&progress](int p) { progress = p; })
        : QObject::connect(&link, &ThreadManagement::update_uploadBar, [&progress](int p) { progress = p; });
    link.process_panelCommandExecute(write);
    const bool ok = waitFor([&] { return m_panel.requestCount(EndExchange) > ends && progress == 100; });
    QObject::disconnect(bar);
    return ok;
}

bool Bench::bareRun(Timings& t)
{
    StepClock clock(t);
    newBare();
    clock.end(0);
    makeEdits();
    clock.end(1);
    const QString project = path("bare.vesk");
    saveBare(project);
    destroyConfiguration();
    ::createConfiguration();
    if (!openBare(project))
        return failed("bareRun 1");
    clock.end(2);
    {
        QSaveFile file(path("bare.csv"));
        if (!file.open(QIODevice::WriteOnly))
            return failed("bareRun 2");
        QTextStream out(&file);
        writeConfigurationCsv(out, [](int) {});
        out.flush();
        if (!file.commit())
            return failed("bareRun 3");
    }
    clock.end(3);
    auto link = std::make_unique<ThreadManagement>(nullptr, m_panelPath, 33600, 8, 0, 1, 0);
    QObject::connect(link.get(), &ThreadManagement::replyReceived, link.get(),
        [](const QByteArray& payload, const ReplyOutcome& outcome) { ReplyHandler::applyReply(payload, outcome); });
    // Connected once the panel has answered, as the window's tick shows.
    bool connected = false;
    QObject::connect(link.get(), &ThreadManagement::update_connection_alive,
        [&connected] { connected = true; });
    if (!waitFor([&connected] { return connected; }))
        return failed("bareRun 4");
    clock.end(4);
    transferSelection().setAll(true);
    if (!transferBare(*link, true))
        return failed("bareRun 5");
    clock.end(5);
    newBare();
    transferSelection().setAll(true);
    if (!transferBare(*link, false))
        return failed("bareRun 6");
    clock.end(6);
    const QString read = path("bare-read.vesk");
    saveBare(read);
    link.reset();
    ::createConfiguration();
    if (!openBare(read))
        return failed("bareRun 7");
    clock.end(7);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    ReplyHandler::registerMetaTypes();
    AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR));
    QTemporaryDir folder;
    PanelSimServer panel(3);
    const QString panelPath = panel.start();
    if (!folder.isValid() || panelPath.isEmpty()) {
        std::fprintf(stderr, "no folder or simulated panel: %s\n", qPrintable(panel.errorString()));
        return 1;
    }
    panel.setPaced(false);

    Bench bench(folder.path(), panel, panelPath);
    std::vector<Timings> windowTimes(Runs), bareTimes(Runs);
    Timings warm;
    if (!bench.windowRun(warm) || !bench.bareRun(warm)) {
        std::fprintf(stderr, "the warm-up run did not finish\n");
        return 1;
    }
    for (int i = 0; i < Runs; ++i) {
        if (!bench.windowRun(windowTimes[size_t(i)]) || !bench.bareRun(bareTimes[size_t(i)])) {
            std::fprintf(stderr, "run %d did not finish\n", i + 1);
            return 1;
        }
    }
    auto stepMedian = [](const std::vector<Timings>& runs, int step) {
        std::vector<double> v;
        for (const Timings& t : runs)
            v.push_back(step < 0 ? t.total() : t.steps[size_t(step)]);
        return median(v);
    };
    std::printf("walkthrough steps, window against bare (medians of %d runs, simulated panel unpaced)\n", Runs);
    for (int s = 0; s < Steps; ++s)
        std::printf("  %-24s %9.1f ms   bare %9.1f ms\n", StepNames[s], stepMedian(windowTimes, s),
            stepMedian(bareTimes, s));
    const double w = stepMedian(windowTimes, -1);
    const double b = stepMedian(bareTimes, -1);
    const double ratio = w / b;
    std::printf("walkthrough %.1f bare %.1f ratio %.2f  %s\n", w, b, ratio,
        ratio <= Goal ? "(goal <= 1.3: met)" : "(goal <= 1.3: NOT met)");
    panel.stop();
    destroyConfiguration();
    return 0;
}

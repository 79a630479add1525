// The walkthrough's work with the window and without it: a new configuration, devices placed on
// two loops, copied, pasted and deleted with an undo and a redo, devices moved into a zone and a
// group, names and options set, save as and open, the CSV export, a connection to the simulated
// panel (unpaced), a write of every item, a new configuration read back whole, the mimic's LEDs,
// LCD picture and a key, the panel's event log read into History.db and listed, and the save and
// open at exit. The window run drives the real main window (offscreen) through its widgets, keys
// and slots with the dialogs answered in advance; the bare run makes the same edits with the same
// commands on an undo stack, and uses the project writer and reader, the CSV writer, the link and
// the history database with no window. The two runs alternate and the medians are compared; the
// goal is a ratio of at most 1.3. The offscreen platform has no drag loop: where the engineer
// drags, the window gets the drop the drag would have delivered.
#include "tools/bench/benchwindow.h"
#include "tools/bench/benchtiming.h"
#include "app/configurationcsv.h"
#include "app/devicedragbuilder.h"
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/windowdialogs.h"
#include "commands/commands.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "history/event_history_model.h"
#include "history/historydatabase.h"
#include "history/widget_eventhistory.h"
#include "link/eventhistorynotifier.h"
#include "link/panelstatus.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "link/workercommunication.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/lcd_image.h"
#include "panelui/led_image.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/startupwizardclass.h"
#include "projectfile/fileopenxml.h"
#include "projectfile/filesavexml.h"
#include "tools/panelsim/panelsimserver.h"
#include "tools/panelsim/panelsimulator.h"
#include "views/loopedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QQueue>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTreeView>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

int Runs = 5; // 1 in the short mode, with no warm-up run
constexpr double Goal = 1.3;
constexpr int Bound = 60000; // ms: the longest any one wait may take
constexpr int EndExchange = 25;
constexpr int HistoryRequest = 36;
constexpr int HistorySlots = 256;
constexpr int HistoryEntries = 60;
constexpr int ResetKeyCode = 2;

// Tabs of the navigation bar.
constexpr int Loop1Tab = 0;
constexpr int Loop2Tab = 1;
constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int PanelTab = 8;
constexpr int MimicTab = 11;

const QString SystemName = QStringLiteral("Harbour House");
const QString Company = QStringLiteral("Acme Fire Ltd");
const QString Address = QStringLiteral("1 Quay Street");

const char* const StepNames[] = { "2 new", "3 devices on two loops", "4 zones, names, options",
    "5 save as, open", "6 export CSV", "7 connect", "8 write all", "9 new, read all", "10 mimic",
    "11 event history", "12 save at exit, open" };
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
bool waitFor(const std::function<bool()>& done) { return runEventsUntil(done, Bound, 5); }

// --- input as the toolkit delivers it ----------------------------------------------------------

void click(QWidget* target, const QPoint& at)
{
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
}

void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// The field clicked and given the focus (the toolkit moves the focus only on a click from the
// window system), everything in it replaced by typed text, then Return.
void typeInto(QWidget* field, const QString& text)
{
    click(field, field->rect().center());
    field->setFocus(Qt::MouseFocusReason);
    key(field, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        key(field, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    key(field, Qt::Key_Return);
}

QPoint centreOf(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    return view->visualRect(index).center();
}

// --- the catalogue and the records ---------------------------------------------------------------

int catalogueRow(const QString& part)
{
    const ComponentCatalogue& catalogue = *currentComponentCatalogue();
    for (int row = 0; row < catalogue.rowCount(); ++row) {
        if (catalogue.text(row, int(CatalogueColumn::Part)) == part)
            return row;
    }
    return -1;
}

Device* deviceOf(int loop, int address) { return deviceAt(unsigned(loop), unsigned(address)); }

// What the edits of steps 3 and 4 leave, the same in both runs.
bool editsDone()
{
    const Device* first = deviceOf(0, 1);
    return first->getPart() == QLatin1String("XO-160") && first->getName() == QLatin1String("Reception")
        && first->getStoredZone() == 2 && deviceOf(0, 2)->getPart() == QLatin1String("XO-160")
        && deviceOf(0, 3)->isEmpty() && deviceOf(0, 5)->getPart() == QLatin1String("XO-160")
        && deviceOf(0, 13)->getPart() == QLatin1String("XU-069/4")
        && deviceOf(1, 8)->getPart() == QLatin1String("XR-100") && deviceOf(0, 2)->isInInputGroup(3)
        && zoneAt(2)->getName() == QLatin1String("East wing") && groupAt(3)->getDelay() == 45;
}

// A picture for the panel's LCD (a frame and a bar) and the LED block beside it (zone 2 in
// alarm): what the mimic has to show.
QByteArray panelPicture()
{
    QByteArray bytes(LcdBitmap::ByteCount, '\0');
    for (int y = 0; y < LcdBitmap::Height; ++y) {
        for (int x = 0; x < LcdBitmap::Width; ++x) {
            const bool frame = x == 0 || y == 0 || x == LcdBitmap::Width - 1 || y == LcdBitmap::Height - 1;
            const bool bar = y >= 20 && y < 40 && x >= 20 && x < 200 && x % 2 == 0;
            if (frame || bar) {
                const int at = y * LcdBitmap::BytesPerRow + x / 8;
                bytes[at] = char(quint8(bytes.at(at)) | (1u << (x % 8)));
            }
        }
    }
    return bytes;
}

bool pictureLit(const QByteArray& picture, int x, int y)
{
    return (quint8(picture.at(y * LcdBitmap::BytesPerRow + x / 8)) >> (x % 8)) & 1;
}

constexpr int AlarmZone = 2;
constexpr int AlarmState = 2;

QByteArray alarmLeds()
{
    QByteArray block(PanelStatus::LedBlockSize, '\0');
    block[5 + AlarmZone - 1] = char(AlarmState); // zone byte i: zone i + 1 in bits 0-2
    return block;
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
    void end(int step)
    {
        m_t.steps[size_t(step)] = double(m_clock.nsecsElapsed()) / 1e6;
        m_clock.restart();
    }

private:
    Timings& m_t;
    QElapsedTimer m_clock;
};

template <typename Widget> Widget* named(QObject* parent, const char* name)
{
    return parent->findChild<Widget*>(QLatin1String(name));
}

template <typename Button> Button* buttonNamed(QWidget* page, const QString& text)
{
    for (Button* button : page->findChildren<Button*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class Bench
{
public:
    Bench(const QString& folder, PanelSimServer& panel, const QString& panelPath)
        : m_folder(folder), m_panel(panel), m_panelPath(panelPath), m_picture(panelPicture())
    {
    }

    bool windowRun(Timings& t);
    bool bareRun(Timings& t);

private:
    QString path(const char* name) const { return m_folder + QLatin1Char('/') + QLatin1String(name); }
    bool startAfresh();
    QString historyFile() const { return path(HistoryDatabase::FileName); }
    int historyQuery(const QString& statement);
    int storedHistoryRows();
    void fillPanelLog();
    bool newThroughWizard();
    bool startWindow();
    void showTab(int tab);
    bool openInWindow(const QString& file);
    bool placeInWindow();
    bool editInWindow();
    bool transferInWindow(bool write);
    bool mimicInWindow();
    bool historyInWindow();
    bool placeBare();
    bool editBare();
    bool transferBare(ThreadManagement& link, bool write);
    bool mimicBare(ThreadManagement& link);
    bool historyBare(ThreadManagement& link);

    QString m_folder;
    PanelSimServer& m_panel;
    QString m_panelPath;
    QByteArray m_picture;
    BenchDialogs m_dialogs;
    std::unique_ptr<MainSpace> m_window;
    std::unique_ptr<QUndoStack> m_bareStack;
};

// Before each run, outside its clock: the panel's front dark again, so that the mimic step has
// something to show, and no events in History.db, so that the log read stores every entry anew.
bool Bench::startAfresh()
{
    m_panel.withSimulator([](PanelSimulator& sim) {
        sim.memory().lcd = QByteArray(LcdBitmap::ByteCount, '\0');
        sim.memory().ledBlock = QByteArray(PanelStatus::LedBlockSize, '\0');
    });
    return !QFile::exists(historyFile()) || historyQuery(QStringLiteral("DELETE FROM EVENTS")) == 0;
}

// Runs a statement on History.db through a connection of the bench's own; the count it gives
// (COUNT(*)), 0 for a statement that gives none, -1 on failure.
int Bench::historyQuery(const QString& statement)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(historyFile());
    }
    if (!db.isOpen() && !db.open())
        return -1;
    QSqlQuery query(db);
    if (!query.exec(statement))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

int Bench::storedHistoryRows() { return historyQuery(QStringLiteral("SELECT COUNT(*) FROM EVENTS")); }

void Bench::fillPanelLog()
{
    m_panel.withSimulator([](PanelSimulator& sim) {
        sim.memory().fillHistory(HistoryEntries);
        sim.resetCounters();
    });
}

// A tab of the navigation bar chosen, and the page laid out as the event loop would.
void Bench::showTab(int tab)
{
    m_window->screen_change(tab);
    QCoreApplication::processEvents();
}

bool Bench::startWindow()
{
    m_window = std::make_unique<MainSpace>(&m_dialogs);
    m_window->show();
    // No window manager runs offscreen: the window takes the activation itself.
    m_window->activateWindow();
    return waitFor([this] { return m_window->isVisible() && m_window->isActiveWindow(); });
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
    // The window manager hands the activation back to the window once the wizard has gone.
    m_window->activateWindow();
    if (!waitFor([this] { return m_window->isActiveWindow(); }))
        return failed("window active again");
    if (thePanel()->getSystemName() != SystemName) {
        std::fprintf(stderr, "system name '%s'\n", qPrintable(thePanel()->getSystemName()));
        return failed("wizard answers");
    }
    return true;
}

// Step 3 in the window: the palette row pressed, then cells clicked in stamp mode; a copy, a
// paste and a delete with the keys; undo and redo from their actions; loop 2.
bool Bench::placeInWindow()
{
    auto* grid = named<QTableView>(m_window.get(), "tbl_loop1");
    auto* palette = named<QTreeView>(m_window.get(), "treeView_devices");
    auto* stamp = named<QAbstractButton>(m_window.get(), "btn_stamp");
    if (!grid || !palette || !stamp)
        return failed("loop views");
    const auto cell = [grid](int address) {
        return centreOf(grid, grid->model()->index(address / 10, address % 10));
    };
    const auto pick = [palette](const QString& part) {
        QAbstractItemModel* model = palette->model();
        const QModelIndex found = model->match(model->index(0, 0), Qt::DisplayRole,
                                            part + QLatin1Char(' '), 1,
                                            Qt::MatchStartsWith | Qt::MatchRecursive)
                                      .value(0);
        if (!found.isValid())
            return false;
        // The row's middle can lie past the palette's right edge (the column is as wide as the
        // longest name): the press goes on the part of the row the engineer sees.
        palette->scrollTo(found);
        click(palette->viewport(),
            palette->visualRect(found).intersected(palette->viewport()->rect()).center());
        return true;
    };
    const auto clickCell = [&](int address) { click(grid->viewport(), cell(address)); };
    const auto setStamp = [stamp](bool on) {
        if (stamp->isChecked() != on)
            stamp->click();
    };

    showTab(Loop1Tab);
    if (!pick(QStringLiteral("XO-160")))
        return failed("palette XO-160");
    setStamp(true);
    for (int address : { 1, 2, 3 })
        clickCell(address);
    if (!pick(QStringLiteral("XU-069")))
        return failed("palette XU-069");
    clickCell(10);
    setStamp(false);

    clickCell(2);
    key(grid, Qt::Key_C, Qt::ControlModifier);
    clickCell(5);
    key(grid, Qt::Key_V, Qt::ControlModifier);
    clickCell(3);
    key(grid, Qt::Key_Delete);
    stackUndoAction->trigger();
    stackRedoAction->trigger();

    showTab(Loop2Tab);
    if (!pick(QStringLiteral("XR-100")))
        return failed("palette XR-100");
    setStamp(true);
    clickCell(7);
    clickCell(8);
    setStamp(false);
    return deviceOf(0, 5)->getPart() == QLatin1String("XO-160") && deviceOf(0, 3)->isEmpty()
        && deviceOf(1, 8)->getPart() == QLatin1String("XR-100") && undoStack->count() == 8;
}

// Step 4 in the window: a device of the all-devices list dropped on zone 3 and another on group
// 4, the zone named, the group's delay set, a device named and a panel option ticked.
bool Bench::editInWindow()
{
    auto* all = named<QTableView>(m_window.get(), "tbl_allDevices");
    auto* zones = named<QTableView>(m_window.get(), "lst_zoneMap");
    auto* groups = named<QTableView>(m_window.get(), "lst_groupsAll");
    auto* zoneName = named<QLineEdit>(m_window.get(), "txt_info_zoneName");
    auto* delay = named<QSpinBox>(m_window.get(), "txt_info_grpDelay");
    auto* deviceName = named<QLineEdit>(m_window.get(), "txt_info_deviceName");
    auto* grid = named<QTableView>(m_window.get(), "tbl_loop1");
    auto* resound = named<QCheckBox>(m_window.get(), "chb_resoundNewZone");
    if (!all || !zones || !groups || !zoneName || !delay || !deviceName || !grid || !resound)
        return failed("zone and group views");
    // The press on a row of the list starts its drag; the drop lands where the drag would.
    const auto dragOnto = [&](int flatIndex, QTableView* target, const QModelIndex& row) {
        click(all->viewport(), centreOf(all, all->model()->index(flatIndex, 0)));
        QMimeData data;
        data.setText(DeviceDragBuilder::fromTable(all).text);
        const QPoint at = centreOf(target, row);
        // The toolkit delivers a drop only to the widget that took the drag's entry.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &drop);
        m_window->applyAllDevicesFilter();
    };

    showTab(ZonesTab);
    const QModelIndex zone3 = zones->model()->index(2, 1);
    dragOnto(1, zones, zone3);
    click(zones->viewport(), centreOf(zones, zone3));
    typeInto(zoneName, QStringLiteral("East wing"));
    showTab(GroupsTab);
    const QModelIndex group4 = groups->model()->index(3, 1);
    dragOnto(2, groups, group4);
    click(groups->viewport(), centreOf(groups, group4));
    typeInto(delay, QStringLiteral("45"));

    showTab(Loop1Tab);
    click(grid->viewport(), centreOf(grid, grid->model()->index(0, 1)));
    typeInto(deviceName, QStringLiteral("Reception"));

    showTab(PanelTab);
    resound->click();
    return editsDone();
}

bool Bench::openInWindow(const QString& file)
{
    m_dialogs.files << file;
    m_window->mainMenuOpenFiles();
    return waitFor([this] { return !m_window->isBusy(); }) && editsDone();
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

// Step 10 in the window: the Mimic tab shows the panel's LEDs and picture; the reset key reaches
// the panel; the tab again hides the mimic.
bool Bench::mimicInWindow()
{
    m_panel.withSimulator([this](PanelSimulator& sim) {
        sim.memory().lcd = m_picture;
        sim.memory().ledBlock = alarmLeds();
    });
    Dialoguepanelsimulator* mimic = m_window->mimic();
    if (!mimic)
        return failed("mimic");
    showTab(MimicTab);
    const bool shown = waitFor([&] {
        if (!mimic->isVisible() || mimic->zoneLed(AlarmZone - 1)->state != AlarmState)
            return false;
        for (int y = 0; y < LcdBitmap::Height; ++y) {
            for (int x = 0; x < LcdBitmap::Width; ++x) {
                if ((mimic->lcd()->pixel(x, y) != 0) != pictureLit(m_picture, x, y))
                    return false;
            }
        }
        return true;
    });
    auto* reset = named<QPushButton>(mimic, "btn_resetSystem");
    if (!shown || !reset)
        return failed("mimic picture");
    const int keys = m_panel.requestCount(PanelSimulator::keyCommand);
    reset->click();
    if (!waitFor([&] { return m_panel.requestCount(PanelSimulator::keyCommand) > keys; }))
        return failed("mimic key");
    showTab(MimicTab);
    return !mimic->isVisible();
}

// Step 11 in the window: the event-history page's own buttons (no tab shows the page).
bool Bench::historyInWindow()
{
    auto* page = m_window->findChild<widget_eventHistory*>();
    auto* extract = page ? named<QPushButton>(page, "pb_ReadAll_History") : nullptr;
    auto* reload = page ? named<QPushButton>(page, "pb_load_all") : nullptr;
    auto* list = page ? named<QTableView>(page, "history_table_view") : nullptr;
    if (!extract || !reload || !list)
        return failed("history page");
    fillPanelLog();
    const int before = storedHistoryRows();
    extract->click();
    if (!waitFor([&] {
            return m_panel.requestCount(HistoryRequest) == HistorySlots
                && storedHistoryRows() == before + HistoryEntries;
        }))
        return failed("history read");
    reload->click();
    return waitFor([list] { return list->model() && list->model()->rowCount() > 0; });
}

bool Bench::windowRun(Timings& t)
{
    if (!startAfresh())
        return failed("History.db");
    if (!startWindow())
        return failed("windowRun 1");
    StepClock clock(t);
    int step = 0;
    if (!newThroughWizard())
        return failed("windowRun 2");
    clock.end(step++);
    if (!placeInWindow())
        return failed("windowRun 3");
    clock.end(step++);
    if (!editInWindow())
        return failed("windowRun 4");
    clock.end(step++);
    const QString project = path("window.vesk");
    m_dialogs.files << project;
    m_window->mainMenuSaveasFiles();
    if (!waitFor([this] { return !m_window->isBusy(); }))
        return failed("windowRun 5");
    m_window->mainMenuExitDialog();
    m_window.reset();
    if (!startWindow() || !openInWindow(project))
        return failed("windowRun 5 open");
    clock.end(step++);
    m_dialogs.files << path("window.csv");
    m_window->mainMenuExport();
    clock.end(step++);
    m_window->CommsThreadStart(m_panelPath, 33600, 8, 0, 1, 0);
    auto* connection = m_window->findChild<serialCommsConnect*>();
    if (!connection || !waitFor([connection] { return connection->indicator() == serialCommsConnect::Indicator::Tick; }))
        return failed("windowRun 7");
    clock.end(step++);
    if (!transferInWindow(true))
        return failed("windowRun 8");
    clock.end(step++);
    if (!newThroughWizard() || !transferInWindow(false))
        return failed("windowRun 9");
    clock.end(step++);
    if (!mimicInWindow())
        return failed("windowRun 10");
    clock.end(step++);
    if (!historyInWindow())
        return failed("windowRun 11");
    clock.end(step++);
    const QString read = path("window-read.vesk");
    const int quits = m_dialogs.quits;
    m_dialogs.answers << QMessageBox::Save;
    m_dialogs.files << read;
    m_window->mainMenuExitDialog();
    if (!waitFor([&] { return m_dialogs.quits > quits && !m_window->isBusy(); }))
        return failed("windowRun 12");
    // With the configuration still named after the project opened, the save goes there unasked.
    const QString written = m_dialogs.files.isEmpty() ? read : project;
    m_dialogs.files.clear();
    m_window.reset();
    if (!startWindow() || !openInWindow(written))
        return failed("windowRun 12 open");
    clock.end(step++);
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

// The views the commands of the bare run refresh: none.
UndoViewContext* noViews()
{
    static UndoViewContext views(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr);
    return &views;
}

// What a view hands over after an edit of devices, pushed as the window pushes it.
template <typename Command> void recordDevices(QUndoStack& stack, LoopChangeRecord& change)
{
    change.release();
    pushIfChanging(stack, new Command(change.count(), change.oldDevices(), change.newDevices(), noViews()));
}

// Step 3 with no window: the same placements, copy, paste, delete, undo and redo as commands
// on an undo stack.
bool Bench::placeBare()
{
    m_bareStack = std::make_unique<QUndoStack>();
    QUndoStack& stack = *m_bareStack;
    const auto place = [&stack](int loop, const QString& part, int address) {
        LoopChangeRecord change;
        LoopEdit::place(change, loop, catalogueRow(part), address, false, {});
        recordDevices<command_dragNewDevicesToAddresses>(stack, change);
    };
    for (int address : { 1, 2, 3 })
        place(0, QStringLiteral("XO-160"), address);
    place(0, QStringLiteral("XU-069"), 10);
    LoopClipboard clipboard;
    LoopEdit::copy(clipboard, 0, { 2 });
    {
        LoopChangeRecord change;
        LoopEdit::paste(change, clipboard, 0, { 5 });
        recordDevices<command_pasteDevicesAtAddresses>(stack, change);
    }
    {
        LoopChangeRecord change;
        LoopEdit::remove(change, 0, { 3 });
        recordDevices<command_deleteDevicesFromAddresses>(stack, change);
    }
    stack.undo();
    stack.redo();
    place(1, QStringLiteral("XR-100"), 7);
    place(1, QStringLiteral("XR-100"), 8);
    return deviceOf(0, 5)->getPart() == QLatin1String("XO-160") && deviceOf(0, 3)->isEmpty()
        && deviceOf(1, 8)->getPart() == QLatin1String("XR-100") && stack.count() == 8;
}

// Step 4 with no window: the zone and group memberships and the property edits as commands.
bool Bench::editBare()
{
    QUndoStack& stack = *m_bareStack;
    std::array<Zones*, Zones::Count> zones {};
    for (unsigned z = 0; z < zones.size(); ++z)
        zones[z] = zoneAt(z);
    {
        LoopChangeRecord change;
        change.snapshot(deviceOf(0, 1));
        deviceOf(0, 1)->releaseZoneIfPresent();
        deviceOf(0, 1)->setZone(2);
        change.release();
        pushIfChanging(stack, new command_dragNewDevicesToZones(change.count(), change.oldDevices(),
                                  change.newDevices(), noViews(), thePanel(), zones.data()));
    }
    {
        Zones* old = new Zones(2);
        old->copyFrom(*zoneAt(2));
        zoneAt(2)->setName(QStringLiteral("East wing"));
        Zones* live = zoneAt(2);
        pushIfChanging(stack, new command_changeZonesProperties(1, &old, &live, noViews(), nullptr));
    }
    {
        LoopChangeRecord change;
        Device* detector = deviceOf(0, 2);
        change.snapshot(detector);
        QBitArray bits = detector->getInputGroups();
        bits.setBit(3);
        detector->setInputGroups(bits);
        recordDevices<command_dragNewDevicesToGroups>(stack, change);
    }
    {
        Groups* old = new Groups(3);
        old->copyFrom(*groupAt(3));
        groupAt(3)->setDelay(45);
        Groups* live = groupAt(3);
        pushIfChanging(stack, new command_changeGroupsProperties(1, &old, &live, noViews(), nullptr));
    }
    {
        Device* live = deviceOf(0, 1);
        auto* old = new Device(-1, -1);
        old->copyValues(*live);
        live->setName(QStringLiteral("Reception"));
        pushIfChanging(stack, new command_changeDevicesProperites(1, &old, &live, noViews(), nullptr));
    }
    {
        auto* old = new Panel;
        old->copyFrom(*thePanel());
        thePanel()->setShounderResoundNew(!thePanel()->getShounderResoundNew());
        pushIfChanging(stack, new command_changePanelInfo(old, thePanel(), noViews(), nullptr));
    }
    return editsDone();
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

// Step 10 with no window: the panel's status as the link reports it, taken when the link says
// the LEDs or a whole LCD picture are in (as the mimic takes it), and a key code sent.
bool Bench::mimicBare(ThreadManagement& link)
{
    m_panel.withSimulator([this](PanelSimulator& sim) {
        sim.memory().lcd = m_picture;
        sim.memory().ledBlock = alarmLeds();
    });
    PanelStatus status;
    bool ledsShown = false;
    bool pictureShown = false;
    const QMetaObject::Connection connections[] = {
        QObject::connect(&link, &ThreadManagement::panelStatusUpdated,
            [&status](const PanelStatus& s) { status = s; }),
        QObject::connect(&link, &ThreadManagement::update_panel_leds,
            [&] { ledsShown = status.zoneLed(AlarmZone) == AlarmState; }),
        QObject::connect(&link, &ThreadManagement::update_panel_LCD, [&] {
            pictureShown = true;
            for (int y = 0; y < LcdBitmap::Height; ++y) {
                for (int x = 0; x < LcdBitmap::Width; ++x) {
                    if (status.lcd().pixel(x, y) != pictureLit(m_picture, x, y))
                        pictureShown = false;
                }
            }
        }),
    };
    const bool shown = waitFor([&] { return ledsShown && pictureShown; });
    for (const QMetaObject::Connection& c : connections)
        QObject::disconnect(c);
    if (!shown)
        return failed("bare panel picture");
    const int keys = m_panel.requestCount(PanelSimulator::keyCommand);
    link.process_panelKeys(ResetKeyCode);
    return waitFor([&] { return m_panel.requestCount(PanelSimulator::keyCommand) > keys; });
}

// Step 11 with no window: the log read into History.db, then the rows the page would list.
bool Bench::historyBare(ThreadManagement& link)
{
    fillPanelLog();
    WorkerCommunication* worker = link.worker();
    const QMetaObject::Connection next = QObject::connect(EventHistoryNotifier::instance(),
        &EventHistoryNotifier::startEventHistory, worker, &WorkerCommunication::set_toggler);
    const int before = storedHistoryRows();
    QMetaObject::invokeMethod(worker, [worker] { worker->set_toggler(widget_eventHistory::StartHistoryRead); });
    const bool read = waitFor([&] {
        return m_panel.requestCount(HistoryRequest) == HistorySlots
            && storedHistoryRows() == before + HistoryEntries;
    });
    QObject::disconnect(next);
    if (!read)
        return failed("bare history read");
    event_history_model model;
    HistoryDatabase* db = HistoryDatabase::instance();
    model.setQuery(db->eventsQuery(db->panelId()));
    return model.rowCount() > 0;
}

bool Bench::bareRun(Timings& t)
{
    if (!startAfresh())
        return failed("History.db");
    StepClock clock(t);
    int step = 0;
    newBare();
    clock.end(step++);
    if (!placeBare())
        return failed("bareRun 3");
    clock.end(step++);
    if (!editBare())
        return failed("bareRun 4");
    clock.end(step++);
    const QString project = path("bare.vesk");
    saveBare(project);
    m_bareStack.reset();
    destroyConfiguration();
    ::createConfiguration();
    if (!openBare(project) || !editsDone())
        return failed("bareRun 5");
    clock.end(step++);
    {
        QSaveFile file(path("bare.csv"));
        if (!file.open(QIODevice::WriteOnly))
            return failed("bareRun 6");
        QTextStream out(&file);
        writeConfigurationCsv(out, [](int) {});
        out.flush();
        if (!file.commit())
            return failed("bareRun 6 commit");
    }
    clock.end(step++);
    auto link = std::make_unique<ThreadManagement>(nullptr, m_panelPath, 33600, 8, 0, 1, 0);
    QObject::connect(link.get(), &ThreadManagement::replyReceived, link.get(),
        [](const QByteArray& payload, const ReplyOutcome& outcome) { ReplyHandler::applyReply(payload, outcome); });
    // Connected once the panel has answered, as the window's tick shows.
    bool connected = false;
    QObject::connect(link.get(), &ThreadManagement::update_connection_alive,
        [&connected] { connected = true; });
    if (!waitFor([&connected] { return connected; }))
        return failed("bareRun 7");
    clock.end(step++);
    transferSelection().setAll(true);
    if (!transferBare(*link, true))
        return failed("bareRun 8");
    clock.end(step++);
    newBare();
    transferSelection().setAll(true);
    if (!transferBare(*link, false))
        return failed("bareRun 9");
    clock.end(step++);
    if (!mimicBare(*link))
        return failed("bareRun 10");
    clock.end(step++);
    if (!historyBare(*link))
        return failed("bareRun 11");
    clock.end(step++);
    const QString read = path("bare-read.vesk");
    saveBare(read);
    link.reset();
    ::createConfiguration();
    if (!openBare(read) || !editsDone())
        return failed("bareRun 12");
    clock.end(step++);
    return true;
}


} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = shortMode(argc, argv);
    if (quick)
        Runs = 1;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    dropPlatformNotices();
    ReplyHandler::registerMetaTypes();
    // The program folder is a folder of the run's own, with the catalogues: History.db is made
    // and filled there.
    QTemporaryDir folder;
    if (!useProgramFolderWithCatalogues(folder, PANELCONFIG_BUILD_DIR, "bench_walkthrough"))
        return 1;
    PanelSimServer panel(3);
    const QString panelPath = panel.start();
    if (panelPath.isEmpty()) {
        std::fprintf(stderr, "no simulated panel: %s\n", qPrintable(panel.errorString()));
        return 1;
    }
    panel.setPaced(false);

    Bench bench(folder.path(), panel, panelPath);
    std::vector<Timings> windowTimes(Runs), bareTimes(Runs);
    Timings warm;
    if (!quick && (!bench.windowRun(warm) || !bench.bareRun(warm))) {
        std::fprintf(stderr, "the warm-up run did not finish\n");
        return 1;
    }
    // The short mode shows that the walkthrough runs to its end through the window; the bare
    // run is there only for the ratio, which the short mode does not judge.
    for (int i = 0; i < Runs; ++i) {
        if (!bench.windowRun(windowTimes[size_t(i)])
            || (!quick && !bench.bareRun(bareTimes[size_t(i)]))) {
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
    const auto finish = [&panel] {
        panel.stop();
        destroyConfiguration();
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        return 0;
    };
    if (quick) {
        std::printf("short mode: walkthrough steps through the window, no bare run\n");
        for (int s = 0; s < Steps; ++s)
            std::printf("  %-24s %9.1f ms\n", StepNames[s], windowTimes[0].steps[size_t(s)]);
        std::printf("walkthrough %.1f ms\n", windowTimes[0].total());
        return finish();
    }
    std::printf("walkthrough steps, window against bare (medians of %d runs, simulated panel unpaced)\n", Runs);
    for (int s = 0; s < Steps; ++s)
        std::printf("  %-24s %9.1f ms   bare %9.1f ms\n", StepNames[s], stepMedian(windowTimes, s),
            stepMedian(bareTimes, s));
    const double w = stepMedian(windowTimes, -1);
    const double b = stepMedian(bareTimes, -1);
    const double ratio = w / b;
    std::printf("walkthrough %.1f bare %.1f ratio %.2f  %s\n", w, b, ratio,
        ratio <= Goal ? "(goal <= 1.3: met)" : "(goal <= 1.3: NOT met)");
    return finish();
}

// Real keys and clicks do what the window shows. One table, a row for each thing the engineer
// meets: the stamp places the palette item shown current (after a click and the arrow keys,
// after New, where the palette hides the starting row: nothing); a day start typed and not ended
// is what Save writes, with nothing unsaved after, and a night start typed is what Exit asks
// about; a real click on a check box of the device
// panel, while a typed name is still open, changes the box; the Undo and Redo keys after undoing
// a group count or a node name undo and redo the next step; New while connected to an Argus panel
// keeps the connection, gives the wizard the keyboard and checks the panel against the protocol
// the wizard chose, and a message shown over the open wizard gives it the keyboard back; New
// clears the transfer page; the undo list names zones from 1; Ctrl+E
// exports with the caret in a text box; after Open (of the same protocol or another) the property
// column shows nothing of the project gone and an edit there reaches the record it shows; a
// filter or a collapsed heading that hides the stamp's item leaves nothing current and nothing
// to place, and showing it again makes it current again; after Open the palette is as after New;
// the Undo and Redo keys straight after Return in a node-name box; a device picked in the grid,
// then the list shown and Delete pressed: the device the panel shows goes; a click on the grid
// cell under the big loop number right after a loop tab selects it. Beside them, controls that
// always worked.
//
// Rows whose fault lives in the window system (the first click, Ctrl+E, the keyboard undo, the
// wizard's focus, the loop number) run only on a real X display under a window manager (CTest's
// app_tst_engineerinput_openbox_1280x800), keys and mouse sent through the X server with
// xdotool, keys once the X server has given the window the keyboard, clicks once the place aimed
// at has held; the others run offscreen, with key and mouse events at the window's widgets.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/startupwizardclass.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "panelui/widget_transfercommands.h"
#include "projectfile/projectfileformat.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "tests/app/eventwatch.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/modalwidgetanswer.h"
#include "tests/app/windowfixture.h"
#include "tests/app/xsessiontools.h"
#include "tests/common/darkpixels.h"
#include "tests/common/loopgridcell.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"
#include "tools/panelsim/panelsimulator.h"
#include "views/customlisttableview.h"
#include "views/customtableview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

#include "ui_mainspace.h"

namespace {

enum class Case {
    StampAfterKeys,
    StampAfterNew,
    StampStartingRowHidden,
    StampAfterClick,
    StampAfterHeadingPress,
    DayStartSaved,
    NightStartAskedOnExit,
    ZoneNameSaved,
    ClickEndsNameEdit,
    WriteClickEndsNameEdit,
    UndoKeysGroupCount,
    UndoKeysNodeName,
    NewWhileConnected,
    MessageOverWizard,
    NewClearsTransferPage,
    UndoListZoneNumber,
    ExportKeyInTextBox,
    OpenAfterNamedDevice,
    OpenArgusAfterNamedDevice,
    StampHiddenByFilter,
    StampFilterCleared,
    StampFilterThenOpen,
    StampPressThenOpen,
    StampHeadingCollapsed,
    StampHeadingExpandedAgain,
    UndoKeysAfterNodeNameReturn,
    UndoKeysAfterZoneNameReturn,
    GridThenListDelete,
    ListThenGridDelete,
    ClickUnderLoopNumber,
};

constexpr int Bound = 60000; // ms: the longest one wait may take on a loaded machine
// ms: how long a widget's place on the screen stays the same before a click is aimed at it; a
// window manager placing or maximising the window moves it in steps.
constexpr int GeometryHeldMs = 300;
// ms: a whole read from the simulated panel, some hundreds of messages one after another, each
// answered by the panel's own thread: a steady run that took just over a minute on a machine
// loaded with a dozen sanitizer builds of the suite.
constexpr int ReadBound = 3 * Bound;
constexpr int DeviceAddress = 5; // loop 1, address 6
constexpr int StampAddress = 20; // loop 1, address 21: empty
constexpr int ListAddress = 30; // loop 1, address 31: a second device, chosen in the list
constexpr int GroupRow = 1; // group 2
constexpr int ZoneRow = 3; // Zone 4
// Navigation tabs.
constexpr int Loop1Tab = 0;
constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int PanelTab = 8;
constexpr int NetworkTab = 9;
constexpr int TransferTab = 10;
// Catalogue ids: of the Apollo catalogue, the detector the set-up places, a heat detector and a
// low-airflow smoke detector; of the Argus catalogue, an optical smoke detector.
constexpr int ApolloHeatDetector = 105; // XH-192
constexpr int ApolloLowAirflow = 104; // XO-165
constexpr int ArgusSmokeDetector = 101; // OP-201

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The day start a project file holds, as a time of day; invalid when it holds none.
QTime savedDayStart(const QByteArray& file)
{
    static const QRegularExpression attribute(QStringLiteral("day_start=\"(-?\\d+)\""));
    const QRegularExpressionMatch match = attribute.match(QString::fromUtf8(file));
    if (!match.hasMatch())
        return QTime();
    return ProjectFileFormat::timeFromSeconds(match.captured(1).toLongLong()).time();
}

// A palette item that names a catalogue row (a heading names none).
bool isDeviceItem(const QModelIndex& index)
{
    bool isRow = false;
    index.data(Qt::UserRole).toInt(&isRow);
    return isRow;
}

// The catalogue row of a palette item; -1 for a heading or no item.
int rowOf(const QModelIndex& index)
{
    return isDeviceItem(index) ? index.data(Qt::UserRole).toInt() : -1;
}

QString partOfRow(int row) { return currentComponentCatalogue()->text(row, CatalogueColumn::Part); }

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Runs xdotool to its end; its XTEST events go through the X server as the engineer's do.
bool xdotool(const QStringList& arguments)
{
    return XSession::runTool(QStringLiteral("xdotool"), arguments);
}

// The window system has given window the keyboard: the X server's input focus is on it, and the
// program has made it its active window. Keys sent before both go elsewhere.
bool xHasFocus(QWidget* window)
{
    if (!window || QApplication::activeWindow() != window)
        return false;
    const QString focused
        = XSession::toolOutput(QStringLiteral("xdotool"), { QStringLiteral("getwindowfocus") });
    return focused.trimmed() == QString::number(window->winId());
}

bool xFocusOn(const QPointer<QWidget>& window)
{
    return QTest::qWaitFor([&window] { return xHasFocus(window); }, Bound);
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestEngineerInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void engineerSeesItDone_data();
    void engineerSeesItDone();

private:
    MainSpace* w() const { return m_fixture->window(); }
    Ui::MainSpace* ui() const { return w()->form(); }
    QString path(const QString& name) const { return m_fixture->folder() + '/' + name; }
    bool managed() const { return m_manager.managed(); }
    void startWindowManager(const QString& name);
    void showWindow();
    void placeDetector();

    // Offscreen: events at the widgets.
    void clickTab(int tab);
    void clickRow(QAbstractItemView* view, int row, int column = 0);
    QPoint gridCell(int address) const;
    QModelIndex paletteItem(const std::function<bool(const QModelIndex&)>& wanted) const;
    void pressPalette(const QModelIndex& index);
    void setStamp(bool on);
    void newCancelled();
    // The X server: the engineer's own mouse and keys.
    bool xClick(QWidget* widget, const QPoint& at);
    bool xClick(QWidget* widget) { return xClick(widget, widget->rect().center()); }
    bool xClickTab(int tab);
    bool xClickRow(QAbstractItemView* view, int row, int column = 0);
    bool xKeys(const QStringList& keys);
    bool xType(const QString& text);
    // Types text into a box through the X server: a click into it, all selected, the text.
    bool xTypeInto(QWidget* box, const QString& text);

    // The simulated panel of the protocol served, the window made again so that its connection
    // bar offers the panel's line, prepared, shown and connected.
    bool startWithPanel(quint8 protocol, const std::function<void()>& prepare = {});
    void screenshot(const QString& name, bool wholeScreen = false);

    void stamp(Case which);
    // A day or night start typed and not ended, then Save or Exit from their keys.
    void startTimeEnded(Case which);
    void zoneNameSaved();
    void clickEndsNameEdit();
    void writeClickEndsNameEdit();
    // The detector's name typed into the device panel through the X server, not ended.
    bool xTypeDeviceName(const QString& text);
    void undoKeysGroupCount();
    void undoKeysNodeName();
    // The simulated Argus panel connected to the window of an Argus configuration, then File/New
    // from its keys: the wizard, once it has the keyboard.
    void newWithArgusPanel(QPointer<StartupWizardClass>& wizard);
    void newWhileConnected();
    void messageOverWizard();
    void newClearsTransferPage();
    void undoListZoneNumber();
    void exportKeyInTextBox();
    // A project file of the configuration as it stands: saved through Save as.
    void saveProjectAs(const QString& file);
    // File/Open of file from its keys, with No for the unsaved-changes question when one comes;
    // awaited until the file has been read.
    void openProject(const QString& file);
    // The device at address of loop 1 made one of the catalogue row of id in the catalogue of
    // the system type (which then becomes the configuration's), its name kept.
    void placeDevice(int address, int catalogueId);
    void useSystem(System_t system);
    // The name typed into the device panel, for the device clicked in the grid, ended with Return.
    void nameDevice(int address, const QString& name);
    void openAfterNamedDevice(Case which);
    // The palette's device item of a catalogue id; invalid when the palette does not show it.
    QModelIndex paletteItemOf(int catalogueId) const;
    // The engineer's click into the palette's filter box, then the text typed over its own.
    void typeFilter(const QString& text);
    // The click on the arrow of the heading above item, which collapses or expands it.
    void clickHeadingArrow(const QModelIndex& item);
    void stampShown(Case which);
    void undoKeysAfterReturn(Case which);
    // A device chosen in one loop view, another in the other, then the first shown again and
    // Delete pressed.
    void loopViewsDelete(Case which);
    void clickUnderLoopNumber();

    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<PanelSimServer> m_server;
    XSession::WindowManager m_manager;
};

void TestEngineerInput::initTestCase()
{
    const QString windowManager = qEnvironmentVariable("PANELCONFIG_TEST_WINDOW_MANAGER");
    if (onX() && !windowManager.isEmpty())
        startWindowManager(windowManager);
}

// The window manager started on the test's display, awaited until it manages the screen.
void TestEngineerInput::startWindowManager(const QString& name)
{
    const QString missing = XSession::WindowManager::missingTool(
        name, { QStringLiteral("xdotool"), QStringLiteral("xprop") });
    if (!missing.isEmpty())
        QSKIP(qPrintable(
            QStringLiteral("%1 is not installed (scripts/deps installs it)").arg(missing)));
    const QString trouble = m_manager.start(name);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

void TestEngineerInput::init()
{
    currentFileName.clear(); // the program's one project name: none yet
    m_fixture = std::make_unique<WindowFixture>();
    placeDetector();
}

void TestEngineerInput::placeDetector()
{
    Device detector(-1, -1);
    detector.loadDefaults(findCatalogueRow(101));
    deviceAt(0, DeviceAddress)->assignKeepName(detector);
}

void TestEngineerInput::cleanup()
{
    m_fixture.reset();
    m_server.reset();
    qunsetenv("PANELCONFIG_PORTS");
}

void TestEngineerInput::cleanupTestCase() { m_manager.stop(); }

void TestEngineerInput::showWindow()
{
    if (onX()) {
        w()->showMaximized();
    } else {
        w()->resize(1600, 1000);
        w()->show();
    }
    w()->activateWindow();
    QApplication::setActiveWindow(w());
    QVERIFY(QTest::qWaitForWindowActive(w(), Bound));
    if (onX()) {
        QTRY_VERIFY_WITH_TIMEOUT(w()->isMaximized(), Bound);
        QVERIFY(xFocusOn(w()));
    }
}

// --- offscreen: events at the widgets -----------------------------------------------------

void TestEngineerInput::clickTab(int tab)
{
    Table_navigation* tabs = ui()->wig_navigation->view();
    QTest::mouseClick(tabs->viewport(), Qt::LeftButton, {},
        tabs->visualRect(tabs->model()->index(0, tab)).center());
}

void TestEngineerInput::clickRow(QAbstractItemView* view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

QPoint TestEngineerInput::gridCell(int address) const
{
    const QModelIndex index = loopGridCell(ui()->tbl_loop1->model(), address);
    ui()->tbl_loop1->scrollTo(index);
    return ui()->tbl_loop1->visualRect(index).center();
}

QModelIndex TestEngineerInput::paletteItem(
    const std::function<bool(const QModelIndex&)>& wanted) const
{
    QTreeView* tree = ui()->treeView_devices;
    for (QModelIndex index = tree->model()->index(0, 0); index.isValid();
         index = tree->indexBelow(index)) {
        if (wanted(index))
            return index;
    }
    return QModelIndex();
}

// A press on a palette item, as the mouse makes it (offscreen the drag it starts ends at once).
void TestEngineerInput::pressPalette(const QModelIndex& index)
{
    QTreeView* tree = ui()->treeView_devices;
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestEngineerInput::setStamp(bool on)
{
    if (ui()->btn_stamp->isChecked() != on)
        QTest::mouseClick(ui()->btn_stamp, Qt::LeftButton);
    QCOMPARE(ui()->btn_stamp->isChecked(), on);
}

// File/New from its keys, the wizard then closed with its Cancel button.
void TestEngineerInput::newCancelled()
{
    QTest::keyClick(w(), Qt::Key_N, Qt::ControlModifier);
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), Bound);
}

// --- the X server ---------------------------------------------------------------------------

bool TestEngineerInput::xClick(QWidget* widget, const QPoint& at)
{
    // Where the engineer sees it: a page just shown is still being laid out (the information
    // column takes the width of the page it shows), and the window manager may still be placing
    // the window; a click aimed before would land beside. Aimed once the place has held.
    QRect seen;
    QElapsedTimer held;
    held.start();
    const bool settled = QTest::qWaitFor(
        [widget, &seen, &held] {
            const QRect now(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            if (now != seen || !widget->isVisible()) {
                seen = now;
                held.restart();
                return false;
            }
            return held.elapsed() >= GeometryHeldMs;
        },
        Bound);
    if (!settled)
        return false;
    const QPoint global = widget->mapToGlobal(at);
    return xdotool({ QStringLiteral("mousemove"), QString::number(global.x()),
        QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1") });
}

bool TestEngineerInput::xClickTab(int tab)
{
    Table_navigation* tabs = ui()->wig_navigation->view();
    return xClick(tabs->viewport(), tabs->visualRect(tabs->model()->index(0, tab)).center());
}

bool TestEngineerInput::xClickRow(QAbstractItemView* view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    return xClick(view->viewport(), view->visualRect(index).center());
}

bool TestEngineerInput::xKeys(const QStringList& keys)
{
    return xdotool(
        QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100") }
        + keys);
}

bool TestEngineerInput::xType(const QString& text)
{
    return xdotool(
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
}

bool TestEngineerInput::xTypeInto(QWidget* box, const QString& text)
{
    if (!QTest::qWaitFor([box] { return box->isVisible(); }, Bound) || !xClick(box)
        || !QTest::qWaitFor([box] { return box->hasFocus(); }, Bound))
        return false;
    return xKeys({ QStringLiteral("ctrl+a") }) && xType(text);
}

// --- set-up with the simulated panel ------------------------------------------------------

bool TestEngineerInput::startWithPanel(quint8 protocol, const std::function<void()>& prepare)
{
    m_server = std::make_unique<PanelSimServer>(protocol);
    const QString port = m_server->start();
    if (port.isEmpty())
        return false;
    qputenv("PANELCONFIG_PORTS", port.toLocal8Bit());
    // The window made again, so that its connection bar offers the panel's line.
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>();
    placeDetector();
    if (prepare)
        prepare();
    w()->setLinkTimings(patientLinkTimings());
    showWindow();
    return LinkWindowDriver(*m_fixture, *m_server, port).connectThroughTheBar(Bound);
}

void TestEngineerInput::screenshot(const QString& name, bool wholeScreen)
{
    const QPixmap picture = wholeScreen ? w()->screen()->grabWindow(0) : w()->grab();
    QVERIFY(picture.save(WindowFixture::screenshotPath(QStringLiteral("engineerinput_") + name)));
}

// --- the table ------------------------------------------------------------------------------

void TestEngineerInput::engineerSeesItDone_data()
{
    QTest::addColumn<Case>("which");
    QTest::addColumn<bool>("needsX");
    QTest::newRow("stamp: the item made current by a click and three Down keys")
        << Case::StampAfterKeys << false;
    QTest::newRow("stamp after New: the starting row, shown current")
        << Case::StampAfterNew << false;
    QTest::newRow("stamp after New, the starting row filtered out: nothing placed")
        << Case::StampStartingRowHidden << false;
    QTest::newRow("control: stamp places the item clicked") << Case::StampAfterClick << false;
    QTest::newRow("control: device, then heading pressed: stamp places the device")
        << Case::StampAfterHeadingPress << false;
    QTest::newRow("day start typed, Ctrl+S: saved as shown, nothing unsaved after")
        << Case::DayStartSaved << false;
    QTest::newRow("night start typed, Ctrl+Q: the question covers it")
        << Case::NightStartAskedOnExit << false;
    QTest::newRow("control: zone name typed, Ctrl+S: saved") << Case::ZoneNameSaved << false;
    QTest::newRow("device name typed, first real click on a check box counts")
        << Case::ClickEndsNameEdit << true;
    QTest::newRow("device name typed, first real click on Write writes it")
        << Case::WriteClickEndsNameEdit << true;
    QTest::newRow("group count undone: the next Ctrl+Z and Ctrl+Shift+Z act")
        << Case::UndoKeysGroupCount << true;
    QTest::newRow("node name undone: the next Ctrl+Z and Ctrl+Shift+Z act")
        << Case::UndoKeysNodeName << true;
    QTest::newRow("New while connected to an Argus panel: kept, wizard has the keys")
        << Case::NewWhileConnected << true;
    QTest::newRow("message over the wizard while connected: the wizard has the keys again")
        << Case::MessageOverWizard << true;
    QTest::newRow("New clears the transfer page's result") << Case::NewClearsTransferPage << false;
    QTest::newRow("undo list: a drop on Zone 4 reads \"to zone 4\"")
        << Case::UndoListZoneNumber << false;
    QTest::newRow("Ctrl+E with the caret in a text box exports")
        << Case::ExportKeyInTextBox << true;
    QTest::newRow("Open after a device named: the panel shows none of the project gone")
        << Case::OpenAfterNamedDevice << false;
    QTest::newRow("Open of an Argus project after an Apollo device named: nothing of Apollo shown")
        << Case::OpenArgusAfterNamedDevice << false;
    QTest::newRow("stamp: the item pressed, then hidden by the filter: nothing current or placed")
        << Case::StampHiddenByFilter << false;
    QTest::newRow("stamp: the item pressed, hidden by the filter, the filter cleared: it again")
        << Case::StampFilterCleared << false;
    QTest::newRow("stamp: a filter hiding the starting row, then Ctrl+O: nothing, as after New")
        << Case::StampFilterThenOpen << false;
    QTest::newRow("stamp: an item pressed, then Ctrl+O of the same protocol: the starting row")
        << Case::StampPressThenOpen << false;
    QTest::newRow("stamp: the item pressed, its heading collapsed: nothing current or placed")
        << Case::StampHeadingCollapsed << false;
    QTest::newRow("stamp: the item pressed, its heading collapsed and expanded: it again")
        << Case::StampHeadingExpandedAgain << false;
    QTest::newRow("node name ended with Return: Ctrl+Z and Ctrl+Shift+Z act, the box shows it")
        << Case::UndoKeysAfterNodeNameReturn << true;
    QTest::newRow("control: zone name ended with Return: Ctrl+Z and Ctrl+Shift+Z act")
        << Case::UndoKeysAfterZoneNameReturn << true;
    QTest::newRow("a device picked in the grid, then List View, then Delete: that device goes")
        << Case::GridThenListDelete << false;
    QTest::newRow("a device picked in the list, then Table View, then Delete: that device goes")
        << Case::ListThenGridDelete << false;
    QTest::newRow("a loop tab pressed, then a click on the cell under the loop number selects it")
        << Case::ClickUnderLoopNumber << true;
}

void TestEngineerInput::engineerSeesItDone()
{
    QFETCH(Case, which);
    QFETCH(bool, needsX);
    if (needsX && (!onX() || !managed()))
        QSKIP("needs the window system: runs under Xvfb and openbox "
              "(app_tst_engineerinput_openbox_1280x800)");
    if (!needsX && onX())
        QSKIP("runs offscreen (app_tst_engineerinput)");
    switch (which) {
    case Case::StampAfterKeys:
    case Case::StampAfterNew:
    case Case::StampStartingRowHidden:
    case Case::StampAfterClick:
    case Case::StampAfterHeadingPress:
        stamp(which);
        break;
    case Case::DayStartSaved:
    case Case::NightStartAskedOnExit:
        startTimeEnded(which);
        break;
    case Case::ZoneNameSaved:
        zoneNameSaved();
        break;
    case Case::ClickEndsNameEdit:
        clickEndsNameEdit();
        break;
    case Case::WriteClickEndsNameEdit:
        writeClickEndsNameEdit();
        break;
    case Case::UndoKeysGroupCount:
        undoKeysGroupCount();
        break;
    case Case::UndoKeysNodeName:
        undoKeysNodeName();
        break;
    case Case::NewWhileConnected:
        newWhileConnected();
        break;
    case Case::MessageOverWizard:
        messageOverWizard();
        break;
    case Case::NewClearsTransferPage:
        newClearsTransferPage();
        break;
    case Case::UndoListZoneNumber:
        undoListZoneNumber();
        break;
    case Case::ExportKeyInTextBox:
        exportKeyInTextBox();
        break;
    case Case::OpenAfterNamedDevice:
    case Case::OpenArgusAfterNamedDevice:
        openAfterNamedDevice(which);
        break;
    case Case::StampHiddenByFilter:
    case Case::StampFilterCleared:
    case Case::StampFilterThenOpen:
    case Case::StampPressThenOpen:
    case Case::StampHeadingCollapsed:
    case Case::StampHeadingExpandedAgain:
        stampShown(which);
        break;
    case Case::UndoKeysAfterNodeNameReturn:
    case Case::UndoKeysAfterZoneNameReturn:
        undoKeysAfterReturn(which);
        break;
    case Case::GridThenListDelete:
    case Case::ListThenGridDelete:
        loopViewsDelete(which);
        break;
    case Case::ClickUnderLoopNumber:
        clickUnderLoopNumber();
        break;
    }
}

void TestEngineerInput::stamp(Case which)
{
    showWindow();
    QTreeView* tree = ui()->treeView_devices;
    int expected = -1; // the catalogue row the stamp must place; -1: nothing
    switch (which) {
    case Case::StampAfterKeys: {
        // A device item with three more device items below it.
        const QModelIndex first = paletteItem([tree](const QModelIndex& index) {
            QModelIndex below = index;
            for (int i = 0; i < 4; ++i, below = tree->indexBelow(below)) {
                if (!isDeviceItem(below))
                    return false;
            }
            return rowOf(index) != 1;
        });
        QVERIFY(first.isValid());
        pressPalette(first);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(tree, Qt::Key_Down);
        expected = rowOf(tree->currentIndex());
        QVERIFY(expected >= 0);
        QVERIFY(expected != rowOf(first));
        break;
    }
    case Case::StampAfterNew: {
        newCancelled();
        // The palette shows the starting row as its current item.
        QCOMPARE(rowOf(tree->currentIndex()), 1);
        expected = 1;
        break;
    }
    case Case::StampStartingRowHidden: {
        // A filter that leaves some device shown but not the starting row.
        const QString part = partOfRow(rowOf(paletteItem([](const QModelIndex& index) {
            return isDeviceItem(index) && !partOfRow(1).contains(partOfRow(rowOf(index)))
                && !partOfRow(rowOf(index)).contains(partOfRow(1));
        })));
        QVERIFY(!part.isEmpty());
        QTest::keyClicks(ui()->txt_filterDevices, part);
        newCancelled();
        QVERIFY(!paletteItem([](const QModelIndex& index) { return rowOf(index) == 1; }).isValid());
        QVERIFY(!isDeviceItem(tree->currentIndex()));
        expected = -1;
        break;
    }
    case Case::StampAfterClick:
    case Case::StampAfterHeadingPress: {
        const QModelIndex device = paletteItem(
            [](const QModelIndex& index) { return isDeviceItem(index) && rowOf(index) != 1; });
        QVERIFY(device.isValid());
        pressPalette(device);
        expected = rowOf(device);
        if (which == Case::StampAfterHeadingPress) {
            const QModelIndex heading
                = paletteItem([](const QModelIndex& index) { return !isDeviceItem(index); });
            pressPalette(heading);
            QVERIFY(!isDeviceItem(tree->currentIndex()));
        }
        break;
    }
    default:
        QFAIL("not a stamp row");
    }
    setStamp(true);
    QTest::mouseClick(ui()->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(StampAddress));
    const Device* placed = deviceAt(0, StampAddress);
    if (expected < 0) {
        QVERIFY2(placed->isEmpty(), qPrintable(placed->getPart()));
    } else {
        QCOMPARE(placed->getPart(), partOfRow(expected));
        if (which != Case::StampAfterHeadingPress) // a heading shown current names no device
            QCOMPARE(rowOf(tree->currentIndex()), expected);
    }
    const QStringList shots { QStringLiteral("stamp_after_keys"), QStringLiteral("stamp_after_new"),
        QStringLiteral("stamp_starting_row_hidden"), QStringLiteral("stamp_after_click"),
        QStringLiteral("stamp_after_heading_press") };
    screenshot(shots.value(int(which) - int(Case::StampAfterKeys)));
    setStamp(false);
}

void TestEngineerInput::startTimeEnded(Case which)
{
    const bool day = which == Case::DayStartSaved;
    const auto stored
        = [day] { return (day ? thePanel()->getDayStart() : thePanel()->getNightStart()).time(); };
    showWindow();
    clickTab(PanelTab);
    auto* editor = ui()->configuration_panelSettings->findChild<QDateTimeEdit*>(
        day ? "dateTime_dayStart" : "dateTime_nightStart");
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), Bound);
    const QTime before = stored();
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(6, editor->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), Bound);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, day ? QStringLiteral("7:45") : QStringLiteral("9:15"));
    const QTime typed = editor->time(); // shown, not yet ended
    QVERIFY2(typed != before, qPrintable(typed.toString()));
    QCOMPARE(stored(), before);
    QVERIFY(!w()->hasUnsavedChanges());

    if (day) {
        const QString file = path(QStringLiteral("site.vesk"));
        m_fixture->dialogs.files.enqueue(file);
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(waitUntilIdle(w()));
        QCOMPARE(savedDayStart(readAll(file)), typed);
        // The focus leaving the editor afterwards changes nothing: nothing unsaved.
        clickTab(Loop1Tab);
        QVERIFY(!w()->hasUnsavedChanges());
    } else {
        // Exit asks about the time typed; Cancel keeps the program and the time, one step.
        m_fixture->dialogs.answers.enqueue(QMessageBox::Cancel);
        QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_fixture->dialogs.asked.size(), 1);
        QCOMPARE(m_fixture->dialogs.asked.first().title, QStringLiteral("Save your file"));
        QCOMPARE(m_fixture->dialogs.quitCount, 0);
        QCOMPARE(undoStack->count(), 1);
    }
    QCOMPARE(stored(), typed);
}

void TestEngineerInput::zoneNameSaved()
{
    showWindow();
    clickTab(ZonesTab);
    clickRow(ui()->lst_zoneMap, ZoneRow);
    QLineEdit* name = ui()->txt_info_zoneName;
    QTRY_VERIFY_WITH_TIMEOUT(name->isVisible(), Bound);
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(5, name->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(name->hasFocus(), Bound);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("East stairs"));
    const QString file = path(QStringLiteral("site.vesk"));
    m_fixture->dialogs.files.enqueue(file);
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(readAll(file).contains("East stairs"));
    QVERIFY(!w()->hasUnsavedChanges());
}

bool TestEngineerInput::xTypeDeviceName(const QString& text)
{
    if (!xClickTab(Loop1Tab))
        return false;
    customTableView* grid = ui()->tbl_loop1;
    ui()->tab_tableList->setCurrentIndex(ui()->tab_tableList->indexOf(grid->parentWidget()));
    QLineEdit* name = ui()->txt_info_deviceName;
    return QTest::qWaitFor([grid] { return grid->isVisible(); }, Bound)
        && xClick(grid->viewport(), gridCell(DeviceAddress)) && xTypeInto(name, text)
        && QTest::qWaitFor([name, text] { return name->text() == text; }, Bound)
        && deviceAt(0, DeviceAddress)->getName() != text;
}

void TestEngineerInput::clickEndsNameEdit()
{
    showWindow();
    const QString typed = QStringLiteral("Stairwell west");
    QVERIFY(xTypeDeviceName(typed));

    // The first check box the panel shows for the detector.
    QCheckBox* box = nullptr;
    for (QCheckBox* candidate : ui()->page_deviceInfo->findChildren<QCheckBox*>()) {
        if (candidate->isVisible() && candidate->isEnabled()) {
            box = candidate;
            break;
        }
    }
    QVERIFY(box);
    const bool wasChecked = box->isChecked();
    QVERIFY(xClick(box, QPoint(box->height() / 2, box->height() / 2)));
    QTRY_COMPARE_WITH_TIMEOUT(deviceAt(0, DeviceAddress)->getName(), typed, Bound);
    QTRY_VERIFY2_WITH_TIMEOUT(box->isChecked() != wasChecked,
        qPrintable(QStringLiteral("%1 did not change").arg(box->objectName())), Bound);
    // Two steps: the name, then the box.
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 2, Bound);
}

void TestEngineerInput::writeClickEndsNameEdit()
{
    QVERIFY(startWithPanel(3));
    const QString typed = QStringLiteral("Riser east");
    QVERIFY(xTypeDeviceName(typed));
    QVERIFY(ui()->btn_download->isEnabled());
    QVERIFY(xClick(ui()->btn_download));
    // The name is a step of its own, and the write takes it to the panel.
    QTRY_COMPARE_WITH_TIMEOUT(deviceAt(0, DeviceAddress)->getName(), typed, Bound);
    const auto sent = [this] {
        QByteArray record;
        m_server->withSimulator([&record](PanelSimulator& sim) {
            record = sim.memory().deviceNames.value(DeviceAddress);
        });
        return record;
    };
    QTRY_VERIFY_WITH_TIMEOUT(sent().contains(typed.toLatin1()), Bound);
    QCOMPARE(undoStack->count(), 1);
}

void TestEngineerInput::undoKeysGroupCount()
{
    showWindow();
    QVERIFY(xClickTab(GroupsTab));
    QTRY_VERIFY_WITH_TIMEOUT(ui()->lst_groupsAll->isVisible(), Bound);
    QVERIFY(xClickRow(ui()->lst_groupsAll, GroupRow));
    QSpinBox* count = ui()->txt_info_grpCount;
    const int original = groupAt(GroupRow)->getCount();
    // Two steps, each ended with Return.
    for (const int value : { 7, 9 }) {
        QVERIFY(xTypeInto(count, QString::number(value)));
        QVERIFY(xKeys({ QStringLiteral("Return") }));
        QTRY_COMPARE_WITH_TIMEOUT(groupAt(GroupRow)->getCount(), value, Bound);
    }
    QCOMPARE(undoStack->index(), 2);
    // Undo, undo: both steps; then redo, redo: both again.
    QVERIFY(xKeys({ QStringLiteral("ctrl+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->index(), 1, Bound);
    QCOMPARE(groupAt(GroupRow)->getCount(), 7);
    QVERIFY(xKeys({ QStringLiteral("ctrl+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->index(), 0, Bound);
    QCOMPARE(groupAt(GroupRow)->getCount(), original);
    QVERIFY(xKeys({ QStringLiteral("ctrl+shift+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->index(), 1, Bound);
    QVERIFY(xKeys({ QStringLiteral("ctrl+shift+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->index(), 2, Bound);
    QCOMPARE(groupAt(GroupRow)->getCount(), 9);
}

void TestEngineerInput::undoKeysNodeName()
{
    showWindow();
    QVERIFY(xClickTab(NetworkTab));
    const QString before2 = thePanel()->getPanelName(1);
    const QString before3 = thePanel()->getPanelName(2);
    const QList<QPair<const char*, QString>> names = { { "Le_pnl_name_2", QStringLiteral("North") },
        { "Le_pnl_name_3", QStringLiteral("South") } };
    for (const auto& [box, text] : names) {
        auto* field = ui()->configuration_repeaterSettings->findChild<QLineEdit*>(box);
        QVERIFY(field);
        QVERIFY(xTypeInto(field, text));
        QVERIFY(xKeys({ QStringLiteral("Return") }));
    }
    QTRY_COMPARE_WITH_TIMEOUT(thePanel()->getPanelName(2), QStringLiteral("South"), Bound);
    QCOMPARE(thePanel()->getPanelName(1), QStringLiteral("North"));
    const int steps = undoStack->index();
    // The engineer goes on elsewhere (a zone chosen in the zone list), then undoes twice and
    // redoes twice with the keys.
    QVERIFY(xClickTab(ZonesTab));
    QTRY_VERIFY_WITH_TIMEOUT(ui()->lst_zoneMap->isVisible(), Bound);
    QVERIFY(xClickRow(ui()->lst_zoneMap, ZoneRow, 1));
    QTRY_VERIFY_WITH_TIMEOUT(ui()->lst_zoneMap->hasFocus(), Bound);
    QVERIFY(xKeys({ QStringLiteral("ctrl+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(thePanel()->getPanelName(2), before3, Bound);
    QVERIFY(xKeys({ QStringLiteral("ctrl+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(thePanel()->getPanelName(1), before2, Bound);
    QCOMPARE(undoStack->index(), steps - 2);
    QVERIFY(xKeys({ QStringLiteral("ctrl+shift+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(thePanel()->getPanelName(1), QStringLiteral("North"), Bound);
    QVERIFY(xKeys({ QStringLiteral("ctrl+shift+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(thePanel()->getPanelName(2), QStringLiteral("South"), Bound);
}

void TestEngineerInput::newWithArgusPanel(QPointer<StartupWizardClass>& wizard)
{
    constexpr quint8 ArgusProtocol = 1;
    // The configuration of an Argus panel, as one read from the panel's site would be.
    QVERIFY(startWithPanel(ArgusProtocol, [this] {
        if (MainSpace::setup_System_type(System_Argus))
            emit w()->updateDevicesInTreeView();
    }));
    QVERIFY(ui()->bar_commsConnect->isConnected());
    QVERIFY(xKeys({ QStringLiteral("ctrl+n") }));
    QTRY_VERIFY_WITH_TIMEOUT(w()->wizard(), Bound);
    wizard = w()->wizard();
    // The wizard has the keyboard when it opens.
    QVERIFY(xFocusOn(wizard.data()));
}

namespace {
// The wizard's radio button that reads text.
QRadioButton* wizardChoice(QWidget* wizard, const QString& text)
{
    for (QRadioButton* button : wizard->findChildren<QRadioButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
} // namespace

void TestEngineerInput::newWhileConnected()
{
    QPointer<StartupWizardClass> wizard;
    newWithArgusPanel(wizard);
    if (QTest::currentTestFailed())
        return;
    serialCommsConnect* bar = ui()->bar_commsConnect;
    // The panel is polled on while the wizard is open, and nothing rejects it.
    const int identities = m_server->requestCount(1);
    QVERIFY(waitForSimRequests(*m_server, 1, identities + 2, Bound));
    QVERIFY(bar->isConnected());
    QVERIFY2(
        m_fixture->dialogs.asked.isEmpty(), qPrintable(m_fixture->dialogs.asked.value(0).title));
    QVERIFY(xKeys({ QStringLiteral("alt+a") }));
    QRadioButton* argus = wizardChoice(wizard, QStringLiteral("&Argus"));
    QVERIFY(argus);
    QTRY_VERIFY_WITH_TIMEOUT(argus->isChecked(), Bound);
    // The big loop number New flashed over the loop views has faded.
    QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay || !loopNumberOverlay->isVisible(), Bound);
    // Drawn again where it was: without a compositor the X screen keeps its last picture there
    // until the windows below have repainted.
    w()->repaint();
    wizard->repaint();
    screenshot(QStringLiteral("new_while_connected_wizard"), true);
    // Return on every page: Next, and Finish on the last; each once the page before has gone.
    for (int page = 0; page < 8 && wizard; ++page) {
        const int shown = wizard->currentId();
        QVERIFY(xKeys({ QStringLiteral("Return") }));
        QTRY_VERIFY_WITH_TIMEOUT(!wizard || wizard->currentId() != shown, Bound);
    }
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), Bound);
    QCOMPARE(MainSpace::get_System_type(), System_Argus);
    // Checked against Argus: accepted; the usual read from the panel then works.
    const int afterWizard = m_server->requestCount(1);
    QVERIFY(waitForSimRequests(*m_server, 1, afterWizard + 2, Bound));
    QVERIFY(bar->isConnected());
    QVERIFY(m_fixture->dialogs.asked.isEmpty());
    clickTab(TransferTab);
    LinkWindowDriver link(*m_fixture, *m_server, qEnvironmentVariable("PANELCONFIG_PORTS"));
    link.confirmTransfer(false);
    QTRY_VERIFY_WITH_TIMEOUT(link.isDone(false), ReadBound);
    QVERIFY2(!link.notices().contains(QStringLiteral("Wrong Panel Type")),
        qPrintable(link.notices().join(", ")));
    screenshot(QStringLiteral("new_while_connected_read"));
}

void TestEngineerInput::messageOverWizard()
{
    QPointer<StartupWizardClass> wizard;
    newWithArgusPanel(wizard);
    if (QTest::currentTestFailed())
        return;
    serialCommsConnect* bar = ui()->bar_commsConnect;
    QRadioButton* repeater = wizardChoice(wizard, QStringLiteral("&Repeater Panel"));
    QVERIFY(repeater);
    QVERIFY(!repeater->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay || !loopNumberOverlay->isVisible(), Bound);

    // The engineer exports from the window's tool bar while the wizard is open, into a folder
    // that is not there: the window says so in a real box over the wizard, closed with Return.
    m_fixture->dialogs.realMessageBoxes = true;
    m_fixture->dialogs.files.enqueue(path(QStringLiteral("gone/site.csv")));
    bool returned = false;
    ModalWidgetAnswer notice("QMessageBox", [this, &returned, &wizard](QWidget* box) {
        // Once, when the box has the keyboard: a second Return would reach the wizard.
        if (returned || !xHasFocus(box))
            return;
        w()->repaint();
        if (wizard)
            wizard->repaint();
        box->repaint();
        screenshot(QStringLiteral("message_over_wizard"), true);
        returned = xKeys({ QStringLiteral("Return") });
    });
    QWidget* exportButton = ui()->toolBar->widgetForAction(ui()->actionExport);
    QVERIFY(exportButton);
    QVERIFY(xClick(exportButton));
    QTRY_VERIFY_WITH_TIMEOUT(returned, Bound);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), Bound);
    QCOMPARE(m_fixture->dialogs.asked.size(), 1);
    QCOMPARE(m_fixture->dialogs.asked.first().title, QStringLiteral("Export File"));
    QVERIFY(wizard);

    // The wizard has the keyboard again: its own key chooses the Repeater protocol.
    QVERIFY2(xFocusOn(wizard.data()),
        QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                     : "no window");
    QVERIFY(xKeys({ QStringLiteral("alt+r") }));
    QTRY_VERIFY_WITH_TIMEOUT(repeater->isChecked(), Bound);
    // Nothing of this touched the connection.
    QVERIFY(bar->isConnected());
    QVERIFY(xKeys({ QStringLiteral("Escape") }));
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), Bound);
}

void TestEngineerInput::newClearsTransferPage()
{
    QVERIFY(startWithPanel(3));
    LinkWindowDriver link(*m_fixture, *m_server, qEnvironmentVariable("PANELCONFIG_PORTS"));
    clickTab(TransferTab);
    link.confirmTransfer(false);
    QTRY_VERIFY_WITH_TIMEOUT(link.isDone(false), ReadBound);
    // New: whatever the read changed is not kept.
    m_fixture->dialogs.answers.enqueue(QMessageBox::No);
    newCancelled();
    clickTab(TransferTab);
    QCOMPARE(link.progressBar(false)->value(), 0);
    QVERIFY(link.doneLabel(false)->isHidden());
    QCOMPARE(link.progressBar(true)->value(), 0);
    QVERIFY(link.doneLabel(true)->isHidden());
}

void TestEngineerInput::undoListZoneNumber()
{
    showWindow();
    clickTab(ZonesTab);
    QTableView* zones = ui()->lst_zoneMap;
    QTRY_VERIFY_WITH_TIMEOUT(zones->isVisible(), Bound);
    // The all-devices drag of the detector (loop, address, type, all from 0), dropped on Zone 4.
    QMimeData data;
    data.setText(
        QStringLiteral("0,%1,%2,").arg(DeviceAddress).arg(deviceAt(0, DeviceAddress)->getType()));
    const QModelIndex zone = zones->model()->index(ZoneRow, 1);
    const QPoint at = zones->visualRect(zone).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zones->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zones->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zones->viewport(), &drop);
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, Bound);
    QCOMPARE(deviceAt(0, DeviceAddress)->getZone(), ZoneRow);
    const QString text = undoStack->text(0);
    QVERIFY2(text.endsWith(QLatin1String(" to zone 4")), qPrintable(text));
}

void TestEngineerInput::exportKeyInTextBox()
{
    showWindow();
    QVERIFY(xClickTab(Loop1Tab));
    // The caret in the palette's filter box, after a word typed there.
    QLineEdit* filter = ui()->txt_filterDevices;
    QVERIFY(xTypeInto(filter, QStringLiteral("XO")));
    QTRY_COMPARE_WITH_TIMEOUT(filter->text(), QStringLiteral("XO"), Bound);
    QVERIFY(filter->hasFocus());
    const QString file = path(QStringLiteral("site.csv"));
    m_fixture->dialogs.files.enqueue(file);
    QVERIFY(xKeys({ QStringLiteral("ctrl+e") }));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), Bound);
    // The configuration was exported: the detector's line is there.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(file).contains("Devices"), Bound);
    QCOMPARE(m_fixture->dialogs.fileDialogs.size(), 1);
}

// --- the property column and the palette after Open; undo keys after Return; grid and list ---

void TestEngineerInput::saveProjectAs(const QString& file)
{
    m_fixture->dialogs.files.enqueue(file);
    w()->mainMenuSaveasFiles();
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(QFile::exists(file));
    QVERIFY(!w()->hasUnsavedChanges());
}

void TestEngineerInput::openProject(const QString& file)
{
    if (w()->hasUnsavedChanges())
        m_fixture->dialogs.answers.enqueue(QMessageBox::No);
    m_fixture->dialogs.files.enqueue(file);
    QTest::keyClick(w(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_fixture->dialogs.files.isEmpty());
    QVERIFY(waitUntilIdle(w()));
    QTRY_COMPARE_WITH_TIMEOUT(currentFileName, file, Bound);
    QVERIFY(!w()->hasUnsavedChanges());
}

void TestEngineerInput::useSystem(System_t system)
{
    if (MainSpace::setup_System_type(system))
        emit w()->updateDevicesInTreeView();
    QCOMPARE(MainSpace::get_System_type(), system);
}

void TestEngineerInput::placeDevice(int address, int catalogueId)
{
    const int row = findCatalogueRow(catalogueId);
    QVERIFY(row >= 0);
    Device device(-1, -1);
    device.loadDefaults(row);
    deviceAt(0, unsigned(address))->assignKeepName(device);
    ui()->tbl_loop1->viewport()->update();
}

void TestEngineerInput::nameDevice(int address, const QString& name)
{
    ui()->tab_tableList->setCurrentWidget(ui()->tab_tableView);
    QTest::mouseClick(ui()->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(address));
    QLineEdit* box = ui()->txt_info_deviceName;
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), Bound);
    QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(address + 1));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), Bound);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, name);
    QTest::keyClick(box, Qt::Key_Return);
}

void TestEngineerInput::openAfterNamedDevice(Case which)
{
    const bool argus = which == Case::OpenArgusAfterNamedDevice;
    showWindow();
    // Project B: another device at loop 1, address 6, under its own name; Argus or Apollo.
    if (argus) {
        useSystem(System_Argus);
        placeDevice(DeviceAddress, ArgusSmokeDetector);
    } else {
        placeDevice(DeviceAddress, ApolloHeatDetector);
    }
    const QString fileB = path(QStringLiteral("b.vesk"));
    saveProjectAs(fileB);
    const QString partB = deviceAt(0, DeviceAddress)->getPart();
    const QString nameB = deviceAt(0, DeviceAddress)->getName();
    // Project A: the Apollo detector of the set-up.
    useSystem(System_Apollo);
    placeDetector();
    const QString fileA = path(QStringLiteral("a.vesk"));
    saveProjectAs(fileA);
    QVERIFY(deviceAt(0, DeviceAddress)->getPart() != partB);

    // A opened, its device chosen and named; then B opened, A's name not saved.
    openProject(fileA);
    const QString kitchen = QStringLiteral("KITCHEN A");
    nameDevice(DeviceAddress, kitchen);
    QTRY_COMPARE_WITH_TIMEOUT(deviceAt(0, DeviceAddress)->getName(), kitchen, Bound);
    QCOMPARE(undoStack->count(), 1);
    openProject(fileB);
    QCOMPARE(MainSpace::get_System_type(), argus ? System_Argus : System_Apollo);
    QCOMPARE(deviceAt(0, DeviceAddress)->getName(), nameB);
    screenshot(argus ? QStringLiteral("open_argus_after_named_device")
                     : QStringLiteral("open_after_named_device"));

    // The column shows B's own record at the place shown, or no device at all, with nothing
    // selected, as after New.
    QLineEdit* name = ui()->txt_info_deviceName;
    if (name->isVisible()) {
        QCOMPARE(name->text(), nameB);
        QCOMPARE(ui()->txt_info_deviceCode->text(), partB);
    } else {
        const QWidgetList rows { ui()->txt_info_deviceCode, ui()->txt_info_deviceId,
            ui()->cmb_info_deviceZone, ui()->gph_info_deviceImage };
        for (const QWidget* row : rows)
            QVERIFY2(!row->isVisible(), qPrintable(row->objectName()));
        for (QAbstractItemView* view : { static_cast<QAbstractItemView*>(ui()->tbl_loop1),
                 static_cast<QAbstractItemView*>(ui()->lst_loop1) })
            QVERIFY2(!view->selectionModel()->hasSelection(), qPrintable(view->objectName()));
        // Nothing to edit until a device is chosen: B's device, as the engineer chooses it.
        QTest::mouseClick(ui()->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(DeviceAddress));
        QTRY_VERIFY_WITH_TIMEOUT(name->isVisible(), Bound);
        QCOMPARE(name->text(), nameB);
        QCOMPARE(ui()->txt_info_deviceCode->text(), partB);
    }
    // An edit there reaches B's device: one step, unsaved.
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(5, name->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(name->hasFocus(), Bound);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("HALL"));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(deviceAt(0, DeviceAddress)->getName(), QStringLiteral("HALL"), Bound);
    QCOMPARE(deviceAt(0, DeviceAddress)->getPart(), partB);
    QCOMPARE(undoStack->count(), 1);
    QVERIFY(w()->hasUnsavedChanges());
    screenshot(argus ? QStringLiteral("open_argus_after_named_device_edited")
                     : QStringLiteral("open_after_named_device_edited"));
}

QModelIndex TestEngineerInput::paletteItemOf(int catalogueId) const
{
    const int row = findCatalogueRow(catalogueId);
    return paletteItem([row](const QModelIndex& index) { return rowOf(index) == row; });
}

void TestEngineerInput::typeFilter(const QString& text)
{
    QLineEdit* filter = ui()->txt_filterDevices;
    QTest::mouseClick(filter, Qt::LeftButton, {}, QPoint(5, filter->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(filter->hasFocus(), Bound);
    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(filter, Qt::Key_Backspace);
    else
        QTest::keyClicks(filter, text);
    QCOMPARE(filter->text(), text);
}

void TestEngineerInput::clickHeadingArrow(const QModelIndex& heading)
{
    QTreeView* tree = ui()->treeView_devices;
    tree->scrollTo(heading);
    // The arrow stands in the indentation left of the heading's text.
    const QRect text = tree->visualRect(heading);
    const QPoint at(text.left() - tree->indentation() / 2, text.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
}

void TestEngineerInput::stampShown(Case which)
{
    showWindow();
    QTreeView* tree = ui()->treeView_devices;
    const int pressed = findCatalogueRow(ApolloLowAirflow);
    int expected = -1; // the catalogue row shown current and placed; -1: none
    QString shot;
    switch (which) {
    case Case::StampHiddenByFilter:
    case Case::StampFilterCleared:
        pressPalette(paletteItemOf(ApolloLowAirflow));
        QCOMPARE(rowOf(tree->currentIndex()), pressed);
        // A filter that shows other devices of its heading, not the one pressed.
        typeFilter(QStringLiteral("XH"));
        QVERIFY(paletteItemOf(ApolloHeatDetector).isValid());
        QVERIFY(!paletteItemOf(ApolloLowAirflow).isValid());
        shot = QStringLiteral("stamp_hidden_by_filter");
        if (which == Case::StampFilterCleared) {
            typeFilter(QString());
            expected = pressed;
            shot = QStringLiteral("stamp_filter_cleared");
        }
        break;
    case Case::StampFilterThenOpen:
    case Case::StampPressThenOpen: {
        const QString file = path(QStringLiteral("apollo.vesk"));
        saveProjectAs(file);
        if (which == Case::StampFilterThenOpen) {
            // The starting row hidden, some other device shown.
            typeFilter(QStringLiteral("XH"));
            QVERIFY(!paletteItem([](const QModelIndex& index) { return rowOf(index) == 1; })
                         .isValid());
            QVERIFY(paletteItemOf(ApolloHeatDetector).isValid());
            shot = QStringLiteral("palette_after_filter_then_open");
        } else {
            pressPalette(paletteItemOf(ApolloHeatDetector));
            expected = 1; // the starting row, as after New
            shot = QStringLiteral("palette_after_press_then_open");
        }
        openProject(file);
        QCOMPARE(MainSpace::get_System_type(), System_Apollo);
        break;
    }
    case Case::StampHeadingCollapsed:
    case Case::StampHeadingExpandedAgain: {
        const QModelIndex item = paletteItemOf(ApolloLowAirflow);
        pressPalette(item);
        const QPersistentModelIndex heading = item.parent();
        clickHeadingArrow(heading);
        QVERIFY(!tree->isExpanded(heading));
        QVERIFY(!paletteItemOf(ApolloLowAirflow).isValid());
        shot = QStringLiteral("stamp_heading_collapsed");
        if (which == Case::StampHeadingExpandedAgain) {
            clickHeadingArrow(heading);
            QVERIFY(tree->isExpanded(heading));
            expected = pressed;
            shot = QStringLiteral("stamp_heading_expanded_again");
        }
        break;
    }
    default:
        QFAIL("not a stamp row");
    }
    // What the palette shows current, highlighted, is what the stamp places.
    const QModelIndex current = tree->currentIndex();
    if (expected < 0) {
        QVERIFY2(!isDeviceItem(current), qPrintable(partOfRow(rowOf(current))));
        for (const QModelIndex& selected : tree->selectionModel()->selectedIndexes())
            QVERIFY2(!isDeviceItem(selected), qPrintable(partOfRow(rowOf(selected))));
    } else {
        QCOMPARE(rowOf(current), expected);
        QVERIFY(tree->selectionModel()->isSelected(current));
    }
    screenshot(shot);
    setStamp(true);
    QTest::mouseClick(ui()->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(StampAddress));
    const Device* placed = deviceAt(0, StampAddress);
    if (expected < 0)
        QVERIFY2(placed->isEmpty(), qPrintable(placed->getPart()));
    else
        QCOMPARE(placed->getPart(), partOfRow(expected));
    setStamp(false);
}

void TestEngineerInput::undoKeysAfterReturn(Case which)
{
    const bool node = which == Case::UndoKeysAfterNodeNameReturn;
    showWindow();
    QLineEdit* box = nullptr;
    std::function<QString()> stored;
    if (node) {
        QVERIFY(xClickTab(NetworkTab));
        box = ui()->configuration_repeaterSettings->findChild<QLineEdit*>("Le_pnl_name_2");
        stored = [] { return thePanel()->getPanelName(1); };
    } else {
        QVERIFY(xClickTab(ZonesTab));
        QTRY_VERIFY_WITH_TIMEOUT(ui()->lst_zoneMap->isVisible(), Bound);
        QVERIFY(xClickRow(ui()->lst_zoneMap, ZoneRow, 1));
        box = ui()->txt_info_zoneName;
        stored = [] { return zoneAt(ZoneRow)->getName(); };
    }
    QVERIFY(box);
    const QString before = stored();
    const QString typed = node ? QStringLiteral("North") : QStringLiteral("East stairs");
    QVERIFY(xTypeInto(box, typed));
    QVERIFY(xKeys({ QStringLiteral("Return") }));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), typed, Bound);
    const int steps = undoStack->index();
    // Straight after Return: the keys undo and redo the name, and the box shows it.
    QVERIFY(xKeys({ QStringLiteral("ctrl+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), before, Bound);
    QTRY_COMPARE_WITH_TIMEOUT(box->text(), before, Bound);
    QCOMPARE(undoStack->index(), steps - 1);
    QVERIFY(xKeys({ QStringLiteral("ctrl+shift+z") }));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), typed, Bound);
    QTRY_COMPARE_WITH_TIMEOUT(box->text(), typed, Bound);
    QCOMPARE(undoStack->index(), steps);
    screenshot(node ? QStringLiteral("node_name_redone") : QStringLiteral("zone_name_redone"));
}

void TestEngineerInput::loopViewsDelete(Case which)
{
    const bool gridFirst = which == Case::GridThenListDelete;
    placeDevice(ListAddress, ApolloHeatDetector);
    showWindow();
    QTabBar* tabs = ui()->tab_tableList->tabBar();
    const auto showView = [this, tabs](QWidget* page) {
        const int tab = ui()->tab_tableList->indexOf(page);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        QTRY_COMPARE_WITH_TIMEOUT(ui()->tab_tableList->currentWidget(), page, Bound);
    };
    const auto pick = [this](bool grid, int address) {
        if (grid)
            QTest::mouseClick(ui()->tbl_loop1->viewport(), Qt::LeftButton, {}, gridCell(address));
        else
            clickRow(ui()->lst_loop1, address);
        QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(address + 1));
    };
    // The engineer chose the second device in the one view, then picks the detector in the
    // other, and turns back to the first.
    QWidget* first = gridFirst ? ui()->tab_listView : ui()->tab_tableView;
    QWidget* second = gridFirst ? ui()->tab_tableView : ui()->tab_listView;
    showView(first);
    pick(!gridFirst, ListAddress);
    showView(second);
    pick(gridFirst, DeviceAddress);
    showView(first);
    screenshot(gridFirst ? QStringLiteral("grid_then_list") : QStringLiteral("list_then_grid"));
    // The view shown selects what the panel shows, or the panel shows nothing.
    const bool shown = ui()->txt_info_deviceId->isVisible();
    if (shown) {
        QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(DeviceAddress + 1));
        const QVector<int> selected = gridFirst ? ui()->lst_loop1->selectedAddresses()
                                                : ui()->tbl_loop1->selectedAddresses();
        QCOMPARE(selected, QVector<int> { DeviceAddress });
    }
    // Delete, where the keyboard is: the device shown goes, the one chosen before stays.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Delete);
    QVERIFY2(!deviceAt(0, ListAddress)->isEmpty(), "the device chosen before went");
    if (shown)
        QVERIFY(deviceAt(0, DeviceAddress)->isEmpty());
}

QTEST_MAIN(TestEngineerInput)
#include "tst_engineerinput.moc"

// The big loop number a loop tab flashes over the loop views takes no click: the engineer's
// click on the grid cell under it, right after the tab, selects the cell. On a screen without a
// compositor it shows as the number, not as a box.
void TestEngineerInput::clickUnderLoopNumber()
{
    showWindow();
    customTableView* grid = ui()->tbl_loop1;
    ui()->tab_tableList->setCurrentIndex(ui()->tab_tableList->indexOf(grid->parentWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible() && !loopNumberOverlay->isVisible(), Bound);
    // The fade held the moment the number shows, however busy the machine, while the engineer
    // clicks; held at its start, the number fully shown.
    bool held = false;
    EventWatch shown(loopNumberOverlay, QEvent::Show, [&held] {
        held = loopOverlayFade->state() == QAbstractAnimation::Running;
        loopOverlayFade->pause();
    });
    constexpr int Loop2Tab = 1;
    QVERIFY(xClickTab(Loop2Tab));
    QTRY_VERIFY_WITH_TIMEOUT(held, Bound);
    QCOMPARE(currentLoop, 1);
    loopOverlayFade->setCurrentTime(0);
    const QRect number(loopNumberOverlay->mapToGlobal(QPoint(0, 0)), loopNumberOverlay->size());
    const QPoint inGrid = grid->viewport()->mapFromGlobal(number.center());
    const QModelIndex cell = grid->indexAt(inGrid);
    QVERIFY(cell.isValid());
    QVERIFY(!grid->selectionModel()->isSelected(cell));
    w()->repaint();
    const QImage screen = w()->screen()->grabWindow(0).toImage();
    QVERIFY(screen.save(
        WindowFixture::screenshotPath(QStringLiteral("engineerinput_loop_number_flashed"))));
    QVERIFY(xClick(grid->viewport(), inGrid));
    QTRY_VERIFY_WITH_TIMEOUT(grid->selectionModel()->isSelected(cell), Bound);
    const int dark = darkPixels(screen.copy(number));
    const int area = number.width() * number.height();
    QVERIFY2(dark > area / 20 && dark < area * 7 / 10,
        qPrintable(
            QStringLiteral("%1 dark pixels of %2 where the number shows").arg(dark).arg(area)));
    QVERIFY(loopNumberOverlay->isVisible());
    loopOverlayFade->resume();
    QTRY_VERIFY_WITH_TIMEOUT(!loopNumberOverlay->isVisible(), Bound);
}

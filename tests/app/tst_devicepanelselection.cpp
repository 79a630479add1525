// The device panel of the real main window shows the devices a device view highlights, and an edit
// typed there changes exactly those: after every key the loop grid, the loop list and the zone
// and group member lists handle (Page Up, Page Down, Home, End, type-ahead; arrow keys and clicks
// as controls), after a read of selected devices started from a member list and its undo and redo
// (from the loop grid as the control), and after Open and New, which leave nothing selected in
// the all-devices table that the next drag into a group would carry. A read that changes the
// kind of the devices highlighted (a detector read back as a sounder, an input or a sounder),
// and its Undo and Redo, leave the panel showing exactly what a fresh click on the same
// highlight shows, in every view that drives it; an Undo pressed on any page brings back the
// member list of the edit, and the panel shows and edits what it highlights. The groups pop-up,
// open while a read empties the device the panel shows, moves on with the panel to the device
// it shows next.
#include "app/devicedragbuilder.h"
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/undoviewtargets.h"
#include "commands/windowglobals.h"
#include "link/deviceuploadtracker.h"
#include "link/panelmessagefactory.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/zones.h"
#include "tests/app/devicepanelstate.h"
#include "tests/app/dragdelivery.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/grouppopupclicks.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/placeddevices.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"
#include "tools/panelsim/simfault.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupsview.h"
#include "views/customlisttableview.h"
#include "views/customlistzonemapview.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int DetectorId = 101; // optical detector: joins input groups
constexpr int ModuleId = 303; // output module: joins output groups
constexpr int LongWaitMs = 60000;
// Loop 1: detectors at 0..119 in input group 1, modules at 120..239 in output group 1, all in
// zone 2. Loop 2: detectors at 0..9 in zone 3 and group 2, which the member lists of zone 2 and
// group 1 hide; their rows are the only ones whose text ("1,0" ...) starts with 1.
constexpr int MemberZone = 1;
constexpr int OtherZone = 2;

enum class View { Grid, List, ZoneMembers, GroupInputs, GroupOutputs };
struct NamedView {
    View view;
    const char* name;
};
const NamedView DeviceViews[] = { { View::Grid, "loop grid" }, { View::List, "loop list" },
    { View::ZoneMembers, "zone members" }, { View::GroupInputs, "group inputs" },
    { View::GroupOutputs, "group outputs" } };

void place(int loop, int address, int catalogueId, int zone, int inputGroup, int outputGroup)
{
    QVERIFY2(findCatalogueRow(catalogueId) >= 0, qPrintable(QString::number(catalogueId)));
    placeDevice(loop, address, catalogueId, zone, inputGroup, outputGroup)
        ->setName(QStringLiteral("Device %1.%2").arg(loop + 1).arg(address + 1));
}

void holdTheProject()
{
    clearAllDevices();
    for (int address = 0; address < Dimensions::AddressesPerLoop; ++address) {
        const bool detector = address < 120;
        place(0, address, detector ? DetectorId : ModuleId, MemberZone, detector ? 0 : -1,
            detector ? -1 : 0);
    }
    for (int address = 0; address < 10; ++address)
        place(1, address, DetectorId, OtherZone, 1, -1);
}

// The rows (loop x 240 + address) of the devices the view shows highlighted.
QVector<int> highlightedRows(const QTableView* view, View kind)
{
    QVector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
        int row = index.row();
        if (kind == View::Grid)
            row = index.row() * 10 + index.column() + currentLoop * Dimensions::AddressesPerLoop;
        else if (kind == View::List)
            row += currentLoop * Dimensions::AddressesPerLoop;
        else if (view->isRowHidden(index.row()))
            continue;
        if (!rows.contains(row))
            rows << row;
    }
    return rows;
}

// The kinds a read changes. The project holds 1.11 to 1.13 and 1.21 as adjustable optical
// detectors (XO-160A) in zone 2 and input group 1; the panel holds 1.12 and 1.13 as sounders
// (DA-040, no tone setting) in zone 2 and output group 1, 1.21 as a switch monitor (an input) in
// input group 1, and 1.131 as a sounder with a tone (XA-048) in output group 1, where the project
// holds a zone monitor. 1.11 is the same detector on both sides.
constexpr int AdjustableDetectorId = 102; // XO-160A
constexpr int SounderId = 424; // DA-040
constexpr int InputId = 301; // XS-248
constexpr int ToneSounderId = 402; // XA-048

void holdTheKindsProject()
{
    holdTheProject();
    for (int address : { 10, 11, 12, 20 })
        place(0, address, AdjustableDetectorId, MemberZone, 0, -1);
}

void holdThePanelsKinds()
{
    place(0, 11, SounderId, MemberZone, -1, 0);
    place(0, 12, SounderId, MemberZone, -1, 0);
    place(0, 20, InputId, MemberZone, 0, -1);
    place(0, 130, ToneSounderId, MemberZone, -1, 0);
}

// The device whose kind the read changes, as each view lists it.
int changedRow(View view)
{
    switch (view) {
    case View::GroupInputs:
        return 20;
    case View::GroupOutputs:
        return 130;
    default:
        return 11;
    }
}

// The read: the devices highlighted (the panel's button), all items, or the zones alone (some
// items, no device among them) from the transfer page.
enum class Read { Selected, All, Zones };

// Rows as text, for a failure message: "11 12".
QString rowsText(const QVector<int>& rows)
{
    QStringList texts;
    for (int row : rows)
        texts << QString::number(row);
    return texts.join(QLatin1Char(' '));
}

// The devices whose name is name.
QVector<int> rowsNamed(const QString& name)
{
    QVector<int> rows;
    for (int row = 0; row < Dimensions::DeviceCount; ++row) {
        if (deviceOfRow(row)->getName() == name)
            rows << row;
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(View)
Q_DECLARE_METATYPE(Read)

class TestDevicePanelSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysShowAndEditTheHighlightedDevice_data();
    void keysShowAndEditTheHighlightedDevice();
    void nothingHighlightedShowsNoDevice_data();
    void nothingHighlightedShowsNoDevice();
    void nameTypedAfterAReadOfSelectedDevices_data();
    void nameTypedAfterAReadOfSelectedDevices();
    void readOfSelectedDevicesKeepsThePick_data();
    void readOfSelectedDevicesKeepsThePick();
    void openAndNewSelectNothingInTheAllDevicesTable_data();
    void openAndNewSelectNothingInTheAllDevicesTable();
    void readOfAnotherKindShowsItAsAFreshClick_data();
    void readOfAnotherKindShowsItAsAFreshClick();
    void undoOnAnyPageReachesTheMemberList_data();
    void undoOnAnyPageReachesTheMemberList();
    void popupFollowsThePanelThroughARead();

private:
    MainSpace* w() const { return m_fixture->window(); }
    Ui::MainSpace* ui() const { return w()->form(); }
    void showActive();
    // The view on its page, the rows of a member list for zone 2 or group 1 listed.
    QTableView* showView(View view);
    // The project in the window, shown, and the device at start clicked in the view, which the
    // panel shows; the view.
    QTableView* startOnDevice(View view, int start);
    // A click on the device's row (cell) of the view, scrolled into sight first.
    void clickDevice(QTableView* view, View kind, int row, Qt::KeyboardModifiers keys = {});
    // The panel shows the one highlighted device, and a name typed there renames it alone, as
    // one undo step.
    void checkPanelEditsTheHighlighted(QTableView* view, View kind, const QString& name);
    // The simulated panel holding the project's devices, their names as the panel's; the window
    // made again, so that its connection bar offers the panel's line, shown and connected.
    bool connectToAPanelHoldingTheProject(const std::function<void()>& project = holdTheProject,
        const std::function<void()>& panelDiffers = {});
    // The highlight of the view made again as the engineer makes it: a click on one of its
    // devices, a Ctrl+click on each other one, the current device last. What the panel then
    // shows, once the window is idle.
    QStringList panelAfterAFreshClick(QTableView* view, View kind);
    // What the panel shows once the view has reported its highlight again, as the release of a
    // click makes it report: for a highlight an Undo made of many devices, whose picture shows
    // the last of them in the order the Undo selected them.
    QStringList panelAsTheViewReportsIt(QTableView* view);
    // The window idle: what a change queued for the panel has reached it.
    void settle();

    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<LinkWindowDriver> m_link;
    QTemporaryDir m_dir;
    QString m_why;
};

void TestDevicePanelSelection::init()
{
    currentFileName.clear();
    m_fixture = std::make_unique<WindowFixture>();
}

void TestDevicePanelSelection::cleanup()
{
    m_link.reset();
    m_fixture.reset();
    m_server.reset();
    qunsetenv("PANELCONFIG_PORTS");
    transferSelection().setAll(true);
}

void TestDevicePanelSelection::showActive() { showActiveAt1280x800(w()); }

QTableView* TestDevicePanelSelection::showView(View view)
{
    switch (view) {
    case View::Grid:
    case View::List: {
        clickNavigationTab(ui()->wig_navigation, 0);
        QTableView* shown
            = view == View::Grid ? static_cast<QTableView*>(ui()->tbl_loop1) : ui()->lst_loop1;
        ui()->tab_tableList->setCurrentIndex(ui()->tab_tableList->indexOf(shown->parentWidget()));
        return shown;
    }
    case View::ZoneMembers:
        clickNavigationTab(ui()->wig_navigation, ZonesTab);
        clickListRow(ui()->lst_zoneMap, MemberZone);
        return ui()->lst_zoneDevices;
    case View::GroupInputs:
    case View::GroupOutputs:
        clickNavigationTab(ui()->wig_navigation, GroupsTab);
        clickListRow(ui()->lst_groupsAll, 0);
        return view == View::GroupInputs ? static_cast<QTableView*>(ui()->lst_groupInputAllDevices)
                                         : ui()->lst_groupOutputAllDevices;
    }
    return nullptr;
}

QTableView* TestDevicePanelSelection::startOnDevice(View view, int start)
{
    holdTheProject();
    showActive();
    QTableView* list = showView(view);
    [&] {
        QTRY_VERIFY(list->isVisible());
        CHECKED(clickDevice(list, view, start));
        QCOMPARE(highlightedRows(list, view), QVector<int> { start });
        QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(start + 1));
    }();
    return QTest::currentTestFailed() ? nullptr : list;
}

void TestDevicePanelSelection::clickDevice(
    QTableView* view, View kind, int row, Qt::KeyboardModifiers keys)
{
    QModelIndex index;
    if (kind == View::Grid)
        index = loopGridCell(view->model(), row % Dimensions::AddressesPerLoop);
    else
        index = view->model()->index(kind == View::List ? row % Dimensions::AddressesPerLoop : row,
            kind == View::List ? 0 : 1);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
}

void TestDevicePanelSelection::checkPanelEditsTheHighlighted(
    QTableView* view, View kind, const QString& name)
{
    const QVector<int> highlighted = highlightedRows(view, kind);
    QCOMPARE(highlighted.size(), 1);
    const int row = highlighted.first();
    // At once, before anything else is typed.
    QVERIFY(ui()->txt_info_deviceId->isVisible());
    QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(Dimensions::addressOf(row) + 1));
    QCOMPARE(ui()->txt_info_deviceName->text(), deviceOfRow(row)->getName());

    const int steps = undoStack->index();
    CHECKED(typeIntoBox(ui()->txt_info_deviceName, name));
    QCOMPARE(rowsNamed(name), QVector<int> { row });
    QCOMPARE(undoStack->index(), steps + 1);
}

void TestDevicePanelSelection::keysShowAndEditTheHighlightedDevice_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("key"); // 0: a click on the row after the start
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed"); // type-ahead: the text typed
    QTest::addColumn<bool>("moves"); // the key moves the highlight
    const int none = Qt::NoModifier;
    for (const NamedView& v : DeviceViews) {
        // Home and End move along a row: in a list, which selects whole rows, they leave the
        // highlight where it is.
        const bool grid = v.view == View::Grid;
        const bool memberList = !grid && v.view != View::List;
        QTest::addRow("%s, Page Up", v.name) << v.view << int(Qt::Key_PageUp) << none << "" << true;
        QTest::addRow("%s, Page Down", v.name)
            << v.view << int(Qt::Key_PageDown) << none << "" << true;
        QTest::addRow("%s, Home", v.name) << v.view << int(Qt::Key_Home) << none << "" << grid;
        QTest::addRow("%s, End", v.name) << v.view << int(Qt::Key_End) << none << "" << grid;
        // The grid's cells all read the loop's number (0); the member lists' rows "loop,address",
        // counted from 0, of which only hidden rows start with 1. In the loop list a key typed
        // edits the name in the row.
        if (v.view != View::List)
            QTest::addRow("%s, type-ahead 0", v.name) << v.view << 0 << none << "0" << true;
        if (memberList)
            QTest::addRow("%s, type-ahead 1", v.name) << v.view << 0 << none << "1" << false;
        QTest::addRow("%s, control: Down", v.name)
            << v.view << int(Qt::Key_Down) << none << "" << true;
        QTest::addRow("%s, control: a click", v.name) << v.view << 0 << none << "" << true;
    }
}

void TestDevicePanelSelection::keysShowAndEditTheHighlightedDevice()
{
    QFETCH(View, view);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(bool, moves);
    // The start: the 46th address, in the middle of loop 1's detectors or of its modules.
    const int start = view == View::GroupOutputs ? 165 : 45;
    QTableView* list = startOnDevice(view, start);
    if (!list)
        return;

    if (!typed.isEmpty())
        QTest::keyClicks(list, typed);
    else if (key != 0)
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        CHECKED(clickDevice(list, view, start + 3));
    const QVector<int> highlighted = highlightedRows(list, view);
    QVERIFY2((highlighted != QVector<int> { start }) == moves, "the highlight moved or did not");
    if (view == View::List && key == Qt::Key_PageDown) {
        QVERIFY(w()->grab().save(WindowFixture::screenshotPath("devicepanel_list_pagedown")));
    }
    CHECKED(checkPanelEditsTheHighlighted(list, view, QStringLiteral("Typed after the key")));
    // The next key goes on from the device renamed, and the panel with it.
    QTest::keyClick(list, Qt::Key_Down);
    CHECKED(checkPanelEditsTheHighlighted(list, view, QStringLiteral("Typed after Down")));
}

void TestDevicePanelSelection::nothingHighlightedShowsNoDevice_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<bool>("key"); // Ctrl+Space, else a Ctrl+click on the device
    for (const NamedView& v : DeviceViews) {
        QTest::addRow("%s, Ctrl+click", v.name) << v.view << false;
        // In the loop list a key typed, a space too, edits the name in the row.
        if (v.view != View::List)
            QTest::addRow("%s, Ctrl+Space", v.name) << v.view << true;
    }
}

void TestDevicePanelSelection::nothingHighlightedShowsNoDevice()
{
    QFETCH(View, view);
    QFETCH(bool, key);
    const int start = view == View::GroupOutputs ? 165 : 45;
    QTableView* list = startOnDevice(view, start);
    if (!list)
        return;
    QVERIFY(ui()->txt_info_deviceName->isVisible());

    // The one device highlighted taken out of the selection: the panel shows none, and offers
    // no name box whose text would go nowhere.
    if (key) {
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    } else {
        QModelIndex index = list->currentIndex();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
            list->visualRect(index).center());
    }
    QCOMPARE(highlightedRows(list, view), QVector<int> {});
    if (key) // before the next key
        QVERIFY(ui()->txt_info_deviceId->isHidden());
    QTRY_VERIFY(ui()->txt_info_deviceId->isHidden());
    QVERIFY(ui()->txt_info_deviceName->isHidden());
    QCOMPARE(ui()->selector_info->currentWidget(), ui()->page_deviceInfo);
    // A click on it shows it again.
    CHECKED(clickDevice(list, view, start));
    QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(start + 1));
    QVERIFY(ui()->txt_info_deviceName->isVisible());
}

bool TestDevicePanelSelection::connectToAPanelHoldingTheProject(
    const std::function<void()>& project, const std::function<void()>& panelDiffers)
{
    project();
    if (panelDiffers)
        panelDiffers();
    m_server = std::make_unique<PanelSimServer>();
    LinkWindowDriver::holdDevicesUnderPanelNames(*m_server);
    const QString port = LinkWindowDriver::offerPanelLine(*m_server, &m_why);
    if (port.isEmpty())
        return false;
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>();
    project();
    w()->setLinkTimings(patientLinkTimings());
    showActive();
    m_link = std::make_unique<LinkWindowDriver>(*m_fixture, *m_server, port);
    m_why = QStringLiteral("no connection");
    return m_link->connectThroughTheBar(LongWaitMs);
}

void TestDevicePanelSelection::nameTypedAfterAReadOfSelectedDevices_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("undoRedo"); // 0 none, 1 the read undone, 2 undone and redone
    const NamedView views[] = { { View::ZoneMembers, "zone member list" },
        { View::GroupInputs, "group input member list" },
        { View::GroupOutputs, "group output member list" }, { View::Grid, "control: loop grid" } };
    for (const NamedView& v : views) {
        QTest::addRow("%s, read", v.name) << v.view << 0;
        QTest::addRow("%s, read, Undo", v.name) << v.view << 1;
        QTest::addRow("%s, read, Undo, Redo", v.name) << v.view << 2;
    }
}

void TestDevicePanelSelection::nameTypedAfterAReadOfSelectedDevices()
{
    QFETCH(View, view);
    QFETCH(int, undoRedo);
    QVERIFY2(connectToAPanelHoldingTheProject(), qPrintable(m_why));
    QTableView* list = showView(view);
    QTRY_VERIFY(list->isVisible());
    const int row = view == View::GroupOutputs ? 130 : 3;
    const QString before = deviceOfRow(row)->getName();
    CHECKED(clickDevice(list, view, row));
    QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(row + 1));

    // Read with the device panel's button: the device comes back with the panel's name.
    QTRY_VERIFY(ui()->btn_upload->isVisible());
    QTest::mouseClick(ui()->btn_upload, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!w()->deviceRead()->isReading(), LongWaitMs);
    const QString onPanel = QStringLiteral("On panel %1").arg(row);
    QCOMPARE(deviceOfRow(row)->getName(), onPanel);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w();
    if (undoRedo >= 1) {
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undoStack->index(), 0);
        QCOMPARE(deviceOfRow(row)->getName(), before);
    }
    if (undoRedo >= 2) {
        focus = QApplication::focusWidget() ? QApplication::focusWidget() : w();
        QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(undoStack->index(), 1);
        QCOMPARE(deviceOfRow(row)->getName(), onPanel);
    }
    // Whatever the redraws after the read, its undo or its redo: the panel shows the device the
    // list highlights, and the name typed there is the device's, as one undo step.
    QTRY_COMPARE(highlightedRows(list, view), QVector<int> { row });
    QTRY_VERIFY(ui()->txt_info_deviceId->isVisible());
    CHECKED(checkPanelEditsTheHighlighted(list, view, QStringLiteral("Typed after the read")));
}

void TestDevicePanelSelection::readOfSelectedDevicesKeepsThePick_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("undoRedo"); // 0 none, 1 the read undone, 2 undone and redone
    QTest::addColumn<bool>("clickDuring"); // a click on 1.31 while the read runs
    const NamedView views[] = { { View::Grid, "loop grid, 19 then Ctrl+click 4" },
        { View::ZoneMembers, "zone member list, 19 then Ctrl+click 4" } };
    for (const NamedView& v : views) {
        QTest::addRow("%s, read", v.name) << v.view << 0 << false;
        QTest::addRow("%s, read, Undo", v.name) << v.view << 1 << false;
        QTest::addRow("%s, read, Undo, Redo", v.name) << v.view << 2 << false;
        QTest::addRow("%s, a click on 1.31 during the read", v.name) << v.view << 0 << true;
    }
}

void TestDevicePanelSelection::readOfSelectedDevicesKeepsThePick()
{
    QFETCH(View, view);
    QFETCH(int, undoRedo);
    QFETCH(bool, clickDuring);
    QVERIFY2(connectToAPanelHoldingTheProject(), qPrintable(m_why));
    QTableView* list = showView(view);
    QTRY_VERIFY(list->isVisible());
    const int first = 18;
    int picked = 3;
    const QString before = deviceOfRow(picked)->getName();
    CHECKED(clickDevice(list, view, first));
    CHECKED(clickDevice(list, view, picked, Qt::ControlModifier));
    const auto sorted = [](QVector<int> rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    QVector<int> highlighted { picked, first };
    QCOMPARE(sorted(highlightedRows(list, view)), highlighted);
    QCOMPARE(ui()->txt_info_deviceId->text(), QString::number(picked + 1));

    // At a slow line rate the read runs long enough for a click while the link asks.
    if (clickDuring)
        m_server->setPaced(true, 1200);
    QTRY_VERIFY(ui()->btn_upload->isVisible());
    QTest::mouseClick(ui()->btn_upload, Qt::LeftButton);
    QString name = QStringLiteral("On panel %1").arg(picked);
    if (clickDuring) {
        QTRY_VERIFY_WITH_TIMEOUT(
            theThreadManagement && theThreadManagement->isReading(), LongWaitMs);
        picked = 30;
        highlighted = { picked };
        CHECKED(clickDevice(list, view, picked));
        QVERIFY2(theThreadManagement->isReading(), "the read ended before the click");
        name = deviceOfRow(picked)->getName(); // not read
    }
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!w()->deviceRead()->isReading(), LongWaitMs);
    for (int step = 1; step <= undoRedo; ++step) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w();
        QTest::keyClick(focus, step == 1 ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(undoStack->index(), step == 1 ? 0 : 1);
        name = step == 1 ? before : QStringLiteral("On panel %1").arg(picked);
    }
    QCOMPARE(deviceOfRow(picked)->getName(), name);
    // The view highlights what the engineer picked, the key goes on from the device clicked
    // last, and the panel shows it with what it holds now.
    QTRY_COMPARE(sorted(highlightedRows(list, view)), highlighted);
    const QModelIndex current = list->currentIndex();
    QVERIFY(current.isValid());
    QCOMPARE(view == View::Grid ? current.row() * 10 + current.column() : current.row(), picked);
    QTRY_COMPARE(ui()->txt_info_deviceId->text(), QString::number(picked + 1));
    QCOMPARE(ui()->txt_info_deviceName->text(), name);
}

void TestDevicePanelSelection::openAndNewSelectNothingInTheAllDevicesTable_data()
{
    QTest::addColumn<bool>("open"); // else New
    QTest::newRow("Open B") << true;
    QTest::newRow("New") << false;
}

void TestDevicePanelSelection::openAndNewSelectNothingInTheAllDevicesTable()
{
    QFETCH(bool, open);
    // Project B: detectors at addresses 3 and 20 of loop 1, in no group.
    const auto holdB = [] {
        clearAllDevices();
        place(0, 2, DetectorId, 0, -1, -1);
        place(0, 19, DetectorId, 0, -1, -1);
    };
    if (open) {
        holdB();
        m_fixture->dialogs.files.enqueue(m_dir.filePath("b.vesk"));
        ui()->actionSave_as->trigger();
        QVERIFY(waitUntilIdle(w()));
    }
    CHECKED(holdTheProject());
    CHECKED(showActive());
    // Project A: the device at address 3 chosen in the all-devices table.
    clickNavigationTab(ui()->wig_navigation, GroupsTab);
    QTableView* table = ui()->tbl_allDevices;
    CHECKED(clickDevice(table, View::ZoneMembers, 2));
    QVERIFY(table->selectionModel()->isRowSelected(2, QModelIndex()));

    if (open) {
        m_fixture->dialogs.files.enqueue(m_dir.filePath("b.vesk"));
        ui()->actionOpen->trigger();
        QVERIFY(waitUntilIdle(w()));
    } else {
        ui()->actionNew->trigger();
        QPointer<StartupWizardClass> wizard = w()->wizard();
        QVERIFY(wizard);
        wizard->accept();
        QTRY_VERIFY(wizard.isNull());
        holdB();
    }
    QVERIFY(groupAt(9)->getGroupDevPop() == 0);
    clickNavigationTab(ui()->wig_navigation, GroupsTab);
    QVERIFY(!table->isRowHidden(2) && !table->isRowHidden(19));
    QVERIFY2(!table->selectionModel()->hasSelection(), "a device of the project before selected");

    // A Ctrl+click adds the device at address 20 to the selection, which the drag carries onto
    // group 10.
    QModelIndex twenty = table->model()->index(19, 1);
    table->scrollTo(twenty);
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, Qt::ControlModifier, table->visualRect(twenty).center());
    QMimeData data;
    data.setText(DeviceDragBuilder::fromTable(table).text);
    QTableView* groups = ui()->lst_groupsAll;
    deliverDrag(groups->viewport(), groups->visualRect(groups->model()->index(9, 1)).center(),
        &data, Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(groupAt(9)->getGroupDevPop(), 1);
    QVERIFY(deviceAt(0, 19)->isInInputGroup(9));
    QVERIFY(!deviceAt(0, 2)->isInInputGroup(9));
}

void TestDevicePanelSelection::settle()
{
    // What the views post for the panel (queued reports, zero timers) runs in a few turns of
    // the event loop; nothing in this path waits on a clock.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QStringList TestDevicePanelSelection::panelAfterAFreshClick(QTableView* view, View kind)
{
    const QVector<int> rows = highlightedRows(view, kind);
    if (rows.isEmpty())
        return { QStringLiteral("nothing highlighted to click") };
    const QModelIndex current = view->currentIndex();
    int last = rows.last();
    if (current.isValid()) {
        int currentRow = current.row();
        if (kind == View::Grid)
            currentRow = current.row() * 10 + current.column();
        if (kind == View::Grid || kind == View::List)
            currentRow += currentLoop * Dimensions::AddressesPerLoop;
        if (rows.contains(currentRow))
            last = currentRow;
    }
    QVector<int> order = rows;
    order.removeAll(last);
    order << last;
    clickDevice(view, kind, order.first());
    for (int i = 1; i < order.size(); ++i)
        clickDevice(view, kind, order[i], Qt::ControlModifier);
    settle();
    if (highlightedRows(view, kind).size() != rows.size())
        return { QStringLiteral("the highlight was not made again") };
    return devicePanelState(ui());
}

QStringList TestDevicePanelSelection::panelAsTheViewReportsIt(QTableView* view)
{
    if (auto* grid = qobject_cast<customTableView*>(view))
        grid->selectionRoutine();
    else if (auto* list = qobject_cast<customListTableView*>(view))
        list->selectionRoutine();
    else if (auto* members = qobject_cast<customListAllDevicesView*>(view))
        members->selectionRoutine();
    settle();
    return devicePanelState(ui());
}

void TestDevicePanelSelection::readOfAnotherKindShowsItAsAFreshClick_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("highlight"); // 1: the device; 2: with the next, Ctrl; 3: from the one
                                        // before to the next, Shift
    QTest::addColumn<Read>("read");
    QTest::addColumn<int>("undoRedo"); // 0 none, 1 the read undone, 2 undone and redone
    const char* const steps[] = { "read", "read, Undo", "read, Undo, Redo" };
    for (const NamedView& v : DeviceViews) {
        for (int step = 0; step < 3; ++step) {
            QTest::addRow("%s, the device, selected devices %s", v.name, steps[step])
                << v.view << 1 << Read::Selected << step;
        }
    }
    for (int step = 0; step < 3; ++step) {
        QTest::addRow("loop grid, 1.12 and 1.13 (Ctrl), selected devices %s", steps[step])
            << View::Grid << 2 << Read::Selected << step;
        QTest::addRow("loop grid, 1.11 to 1.13 (Shift), selected devices %s", steps[step])
            << View::Grid << 3 << Read::Selected << step;
        QTest::addRow("zone members, 1.12 and 1.13 (Ctrl), selected devices %s", steps[step])
            << View::ZoneMembers << 2 << Read::Selected << step;
        QTest::addRow("loop grid, 1.12, all items %s", steps[step])
            << View::Grid << 1 << Read::All << step;
        QTest::addRow("loop grid, 1.12, the zones alone %s", steps[step])
            << View::Grid << 1 << Read::Zones << step;
    }
}

void TestDevicePanelSelection::readOfAnotherKindShowsItAsAFreshClick()
{
    QFETCH(View, view);
    QFETCH(int, highlight);
    QFETCH(Read, read);
    QFETCH(int, undoRedo);
    QVERIFY2(connectToAPanelHoldingTheProject(holdTheKindsProject, holdThePanelsKinds),
        qPrintable(m_why));
    // A zone name the panel does not hold: a read of the zones alone is a step too.
    zoneAt(0)->setName(QStringLiteral("Project zone 1"));
    const int row = changedRow(view);
    const QString projectPart = deviceOfRow(row)->getPart();
    QTableView* list = showView(view);
    QTRY_VERIFY(list->isVisible());
    const auto makeHighlight = [&] {
        if (highlight == 3) {
            clickDevice(list, view, row - 1);
            clickDevice(list, view, row + 1, Qt::ShiftModifier);
        } else {
            clickDevice(list, view, row);
            if (highlight == 2)
                clickDevice(list, view, row + 1, Qt::ControlModifier);
        }
    };
    CHECKED(makeHighlight());
    const QVector<int> highlighted = highlightedRows(list, view);
    QCOMPARE(highlighted.size(), highlight);
    QTRY_COMPARE(ui()->lbl_info_deviceTotal->text(), QString::number(highlight));
    QCOMPARE(ui()->txt_info_deviceCode->text(), projectPart);

    if (read == Read::Selected) {
        QTRY_VERIFY(ui()->btn_upload->isVisible());
        QTest::mouseClick(ui()->btn_upload, Qt::LeftButton);
    } else {
        // Ordered on the transfer page; the panel answers the end of the exchange late enough
        // for the engineer to be back at the highlight, which the panel shows, when the read
        // is applied.
        m_server->withSimulator([](PanelSimulator& sim) {
            sim.timing().lateReplyMs = 3000;
            sim.addFault(SimFault::LateReply, int(PanelCommand::EndExchange), 0, 1);
        });
        transferSelection().setAll(read == Read::All);
        transferSelection().setSelected(TransferItem::Zones, true);
        clickNavigationTab(ui()->wig_navigation, UndoNavigationTarget::TransferTab);
        m_link->confirmTransfer(false);
        QTRY_VERIFY_WITH_TIMEOUT(
            theThreadManagement && theThreadManagement->isReading(), LongWaitMs);
        list = showView(view);
        QTRY_VERIFY(list->isVisible());
        CHECKED(makeHighlight());
        QTRY_COMPARE(ui()->lbl_info_deviceTotal->text(), QString::number(highlight));
        QVERIFY2(theThreadManagement->isReading(), "the read ended before the click");
    }
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, 4 * LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!theThreadManagement->isReading(), LongWaitMs);
    const bool kindChanged = read != Read::Zones;
    QCOMPARE(deviceOfRow(row)->getPart() != projectPart, kindChanged);
    for (int step = 1; step <= undoRedo; ++step) {
        pressKeysWhereTyped(w(), step == 1 ? QKeySequence::Undo : QKeySequence::Redo);
        QCOMPARE(undoStack->index(), step == 1 ? 0 : 1);
    }
    QCOMPARE(deviceOfRow(row)->getPart() != projectPart, kindChanged && undoRedo != 1);
    QTRY_VERIFY(list->isVisible());
    settle();

    // The panel shows what a fresh click on the same highlight shows: the kind the device has
    // now, its rows, editors and picture, and the count of the devices highlighted.
    const QStringList shown = devicePanelState(ui());
    const QVector<int> now = highlightedRows(list, view);
    const QString count = ui()->lbl_info_deviceTotal->text();
    const QString part = ui()->txt_info_deviceCode->text();
    const bool baseShown = !ui()->cmb_info_detectorBase->isHidden();
    const bool dependencyShown = !ui()->chb_info_dependency->isHidden();
    // The highlight the full read's Undo and Redo make (every device it read, as the step's
    // devices) is no click's: the view's own report of it is what the engineer sees.
    const bool clicked = read != Read::All || undoRedo == 0;
    const QStringList fresh
        = clicked ? panelAfterAFreshClick(list, view) : panelAsTheViewReportsIt(list);
    QVERIFY2(shown == fresh, qPrintable(devicePanelDifferences(shown, fresh)));
    if (clicked)
        QCOMPARE(rowsText(now), rowsText(highlighted));
    QCOMPARE(count, QString::number(now.size()));
    if (now == QVector<int> { row }) {
        QCOMPARE(part, deviceOfRow(row)->getPart());
        // A sounder has no detector base, nor dependency, of which an edit would reach fields
        // the sounder's rows never show.
        const bool detector = deviceOfRow(row)->getPart() == QLatin1String("XO-160A");
        QCOMPARE(baseShown, detector);
        QCOMPARE(dependencyShown, detector);
    }
    if (view == View::Grid && highlight == 1 && read == Read::Selected && undoRedo == 0)
        QVERIFY(w()->grab().save(WindowFixture::screenshotPath("devicepanel_read_new_kind")));
}

void TestDevicePanelSelection::undoOnAnyPageReachesTheMemberList_data()
{
    QTest::addColumn<View>("members"); // the member list of the edit
    QTest::addColumn<int>("page"); // the tab on which Undo is pressed
    QTest::addColumn<View>("clicked"); // the view clicked there first, when the page has one
    QTest::addColumn<bool>("redo"); // after the Undo, the page shown again and Redo pressed
    const NamedView lists[] = { { View::ZoneMembers, "zone members" },
        { View::GroupInputs, "group inputs" }, { View::GroupOutputs, "group outputs" } };
    const struct {
        int tab;
        View clicked;
        const char* name;
    } pages[] = {
        { UndoNavigationTarget::Loop1Tab, View::Grid, "loop 1 grid, 1.6 clicked" },
        { UndoNavigationTarget::Loop1Tab, View::List, "loop 1 list, 1.6 clicked" },
        { UndoNavigationTarget::ZonesTab, View::ZoneMembers, "zones, 1.6 clicked" },
        { UndoNavigationTarget::GroupsTab, View::GroupInputs, "groups, input 1.6 clicked" },
        { UndoNavigationTarget::ApolloProfilesTab, View::Grid, "sounder profiles" },
        { UndoNavigationTarget::PanelTab, View::Grid, "panel" },
        { UndoNavigationTarget::NetworkTab, View::Grid, "network" },
        { UndoNavigationTarget::TransferTab, View::Grid, "transfer" },
    };
    for (const NamedView& list : lists) {
        for (const auto& page : pages) {
            for (bool redo : { false, true }) {
                QTest::addRow("%s, %s on %s", list.name, redo ? "Undo, Redo" : "Undo", page.name)
                    << list.view << page.tab << page.clicked << redo;
            }
        }
    }
}

void TestDevicePanelSelection::undoOnAnyPageReachesTheMemberList()
{
    QFETCH(View, members);
    QFETCH(int, page);
    QFETCH(View, clicked);
    QFETCH(bool, redo);
    // A name typed for a member highlighted in the list.
    const int row = members == View::GroupOutputs ? 130 : 45;
    QTableView* list = startOnDevice(members, row);
    QVERIFY(list);
    const QString before = deviceOfRow(row)->getName();
    const QString typed = QStringLiteral("Typed in the list");
    CHECKED(typeIntoBox(ui()->txt_info_deviceName, typed));
    QCOMPARE(undoStack->index(), 1);

    // Elsewhere, another device clicked where the page has a device view: 1.6, a detector of
    // zone 2 and input group 1; then the step pressed there.
    const auto pressElsewhere = [&](QKeySequence::StandardKey keys) {
        if (page <= UndoNavigationTarget::GroupsTab) {
            QTableView* other = showView(clicked);
            QTRY_VERIFY(other->isVisible());
            CHECKED(clickDevice(other, clicked, 5));
            QTRY_COMPARE(ui()->txt_info_deviceId->text(), QStringLiteral("6"));
        } else {
            clickNavigationTab(ui()->wig_navigation, page);
            QTRY_VERIFY(!list->isVisible());
        }
        pressKeysWhereTyped(w(), keys);
    };
    CHECKED(pressElsewhere(QKeySequence::Undo));
    QCOMPARE(undoStack->index(), 0);
    QCOMPARE(deviceOfRow(row)->getName(), before);
    if (redo) {
        CHECKED(pressElsewhere(QKeySequence::Redo));
        QCOMPARE(undoStack->index(), 1);
        QCOMPARE(deviceOfRow(row)->getName(), typed);
    }

    // Back at the member list, which highlights the device; the panel shows it, counts it, and
    // a name typed there is its own.
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(highlightedRows(list, members), QVector<int> { row });
    QTRY_VERIFY2(ui()->txt_info_deviceId->isVisible(), "the panel shows no device");
    QTRY_COMPARE(ui()->txt_info_deviceId->text(), QString::number(row + 1));
    QCOMPARE(ui()->lbl_info_deviceTotal->text(), QStringLiteral("1"));
    CHECKED(checkPanelEditsTheHighlighted(list, members, QStringLiteral("Typed after the step")));
}

void TestDevicePanelSelection::popupFollowsThePanelThroughARead()
{
    // The project: 1.4 in input group 1, 1.19 in input groups 1 and 6; the panel holds no device
    // at 1.4.
    const auto project = [] {
        holdTheProject();
        deviceOfRow(18)->setInputGroups(groupBits(0) | groupBits(5));
    };
    QVERIFY2(connectToAPanelHoldingTheProject(project, [] { deviceOfRow(3)->clear(); }),
        qPrintable(m_why));
    QTableView* grid = showView(View::Grid);
    QTRY_VERIFY(grid->isVisible());
    CHECKED(clickDevice(grid, View::Grid, 18));
    CHECKED(clickDevice(grid, View::Grid, 3, Qt::ControlModifier));
    QTRY_COMPARE(ui()->txt_info_deviceId->text(), QStringLiteral("4"));

    // The read ordered at a slow line rate; while it runs, the pop-up of the panel's input groups
    // button open on 1.4.
    m_server->setPaced(true, 1200);
    QTRY_VERIFY(ui()->btn_upload->isVisible());
    QTest::mouseClick(ui()->btn_upload, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(theThreadManagement && theThreadManagement->isReading(), LongWaitMs);
    customTableGroupsView* cells
        = openInputGroupsOfButton(ui()->btn_deviceInputGroup, inputGroupsPopup);
    QVERIFY(cells);
    QCOMPARE(tickedGroups(cells), groupBits(0));
    QVERIFY2(theThreadManagement->isReading(), "the read ended before the pop-up opened");

    // Read: 1.4 is empty, the panel shows 1.19, the last device of the highlight; the pop-up,
    // still open, its groups.
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!w()->deviceRead()->isReading(), LongWaitMs);
    QVERIFY(deviceOfRow(3)->isEmpty());
    QTRY_COMPARE(ui()->txt_info_deviceId->text(), QStringLiteral("19"));
    QCOMPARE(ui()->btn_deviceInputGroup->text(), QStringLiteral("2"));
    QVERIFY(inputGroupsPopup->isVisible());
    QTRY_COMPARE(tickedGroups(inputGroupsPopup->inputGrid()), groupBits(0) | groupBits(5));
}

QTEST_MAIN(TestDevicePanelSelection)
#include "tst_devicepanelselection.moc"

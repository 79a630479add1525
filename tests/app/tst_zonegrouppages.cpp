// The zones and groups pages show the project open now and every change to it, through the real
// window: after Open, New (finished or cancelled), a read of the devices from the simulated panel
// and its undo and redo, and a group ticked on a loop page, the groups page's count, panel,
// member lists and member pictures agree with the records of the group shown, and no member is
// selected. In the group list and the zone list the row highlighted is the row shown: the keys
// that move it show that group or zone as a click does, and what is typed next goes to it; a
// drag passing over a list changes no page.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/windowglobals.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/zones.h"
#include "panelui/widget_navigation.h"
#include "tests/app/dragdelivery.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/placeddevices.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupsview.h"
#include "views/customlistzonemapview.h"
#include "views/customtablegroupsview.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int TransferTab = 10;
constexpr int DetectorId = 101; // optical detector: joins input groups
constexpr int ModuleId = 303; // output module: joins output groups
constexpr int LongWaitMs = 60000;

// What changes the project while group 1 of project A is shown on the groups page.
enum class Change {
    ClickRow,
    OpenAAtStart,
    OpenB,
    NewFinish,
    NewCancel,
    Read,
    ReadUndo,
    ReadUndoRedo,
    SelectedRead,
};

struct Placed {
    int loop;
    int address;
    int catalogueId;
    int zone;
    int inputGroup; // -1: none
    int outputGroup;
};

// Project A: six detectors in input group 1, each in a zone of its own number, four modules in
// output group 1, a detector in group 2, and a detector at address 31 in no group.
const Placed ProjectA[] = { { 0, 0, DetectorId, 0, 0, -1 }, { 0, 1, DetectorId, 1, 0, -1 },
    { 0, 2, DetectorId, 2, 0, -1 }, { 0, 3, DetectorId, 3, 0, -1 }, { 0, 4, DetectorId, 4, 0, -1 },
    { 0, 5, DetectorId, 5, 0, -1 }, { 0, 10, ModuleId, 0, -1, 0 }, { 0, 11, ModuleId, 0, -1, 0 },
    { 0, 12, ModuleId, 0, -1, 0 }, { 0, 13, ModuleId, 0, -1, 0 }, { 0, 20, DetectorId, 0, 1, -1 },
    { 0, 30, DetectorId, 0, -1, -1 } };
// Project B: devices at A's member addresses in no group; group 1 has one member, on loop 2.
const Placed ProjectB[] = { { 0, 0, DetectorId, 0, -1, -1 }, { 0, 1, DetectorId, 0, -1, -1 },
    { 0, 2, DetectorId, 0, -1, -1 }, { 0, 3, DetectorId, 0, -1, -1 },
    { 0, 4, DetectorId, 0, -1, -1 }, { 0, 5, DetectorId, 0, -1, -1 },
    { 0, 10, ModuleId, 0, -1, -1 }, { 0, 11, ModuleId, 0, -1, -1 }, { 0, 12, ModuleId, 0, -1, -1 },
    { 0, 13, ModuleId, 0, -1, -1 }, { 1, 7, DetectorId, 0, 0, -1 } };

// The configuration holds exactly the devices listed.
template <size_t N> void holdOnly(const Placed (&devices)[N])
{
    clearAllDevices();
    for (const Placed& placed : devices) {
        placeDevice(placed.loop, placed.address, placed.catalogueId, placed.zone, placed.inputGroup,
            placed.outputGroup);
    }
}

// The rows of the list that show, and the rows whose device passes the test.
QVector<int> shownRows(const QTableView* list)
{
    QVector<int> rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (!list->isRowHidden(row))
            rows << row;
    }
    return rows;
}

QVector<int> rowsWhere(const std::function<bool(const Device&)>& test)
{
    QVector<int> rows;
    for (int row = 0; row < Dimensions::DeviceCount; ++row) {
        const Device* device = deviceOfRow(row);
        if (device && test(*device))
            rows << row;
    }
    return rows;
}

QVector<int> selectedRows(const QAbstractItemView* view)
{
    QVector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int pictureCount(const QGraphicsView* view)
{
    int pictures = 0;
    if (view->scene()) {
        for (const QGraphicsItem* item : view->scene()->items())
            pictures += qgraphicsitem_cast<const QGraphicsPixmapItem*>(item) ? 1 : 0;
    }
    return pictures;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestZoneGroupPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupsPageShowsTheRecords_data();
    void groupsPageShowsTheRecords();
    void groupTickedOnALoopPage();
    void zonesPageAfterOpen();
    void keysShowTheHighlightedRow_data();
    void keysShowTheHighlightedRow();
    void dragOverAListChangesNoPage_data();
    void dragOverAListChangesNoPage();

private:
    MainSpace* w() const { return m_fixture->window(); }
    Ui::MainSpace* ui() const { return w()->form(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void showActive();
    // Project B saved as b.vesk, then project A in the window, nothing unsaved.
    void saveBThenHoldA();
    // The simulated panel holding project B's devices served, the window made again so that its
    // connection bar offers the panel's line, project A in it, shown and connected.
    bool startWithPanelHoldingB();
    // Reads the devices from the panel on the transfer page.
    void readDevices();
    void pressUndoKeys(bool redo);
    // The groups page agrees with the records of the group it shows, which is expectedGroup.
    void checkGroupsPage(int expectedGroup, const char* when);
    // The member lists and the picture as the records have them, no member selected.
    void checkMemberLists(int group, const char* when);

    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<LinkWindowDriver> m_link;
    QTemporaryDir m_dir;
    QString m_why;
};

void TestZoneGroupPages::init()
{
    currentFileName.clear();
    m_fixture = std::make_unique<WindowFixture>();
}

void TestZoneGroupPages::cleanup()
{
    m_link.reset();
    m_fixture.reset();
    m_server.reset();
    qunsetenv("PANELCONFIG_PORTS");
    transferSelection().setAll(true);
}

void TestZoneGroupPages::showActive() { showActiveAt1280x800(w()); }

void TestZoneGroupPages::saveBThenHoldA()
{
    holdOnly(ProjectB);
    m_fixture->dialogs.files.enqueue(path("b.vesk"));
    ui()->actionSave_as->trigger();
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(QFile::exists(path("b.vesk")));
    holdOnly(ProjectA);
    QVERIFY(!w()->hasUnsavedChanges());
}

bool TestZoneGroupPages::startWithPanelHoldingB()
{
    holdOnly(ProjectB);
    m_server = std::make_unique<PanelSimServer>();
    m_server->withSimulator([](PanelSimulator& sim) {
        for (const Placed& placed : ProjectB) {
            const int n = Dimensions::flatIndex(placed.loop, placed.address);
            sim.memory().devices[n] = deviceOfRow(n)->recordBytes();
            sim.memory().deviceNames[n] = deviceOfRow(n)->nameBytes();
        }
    });
    const QString port = LinkWindowDriver::offerPanelLine(*m_server, &m_why);
    if (port.isEmpty())
        return false;
    // The window made again, so that its connection bar offers the panel's line.
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>();
    holdOnly(ProjectA);
    w()->setLinkTimings(fastLinkTimings());
    showActive();
    m_link = std::make_unique<LinkWindowDriver>(*m_fixture, *m_server, port);
    m_why = QStringLiteral("no connection");
    return m_link->connectThroughTheBar(LongWaitMs);
}

void TestZoneGroupPages::readDevices()
{
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::AllDevices, true);
    clickNavigationTab(ui()->wig_navigation, TransferTab);
    m_link->confirmTransfer(false);
    QTRY_VERIFY_WITH_TIMEOUT(m_link->isDone(false), LongWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    QVERIFY(!deviceAt(1, 7)->isEmpty());
}

void TestZoneGroupPages::pressUndoKeys(bool redo)
{
    const int index = undoStack->index();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w();
    QTest::keyClick(focus, redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undoStack->index(), redo ? index + 1 : index - 1);
}

void TestZoneGroupPages::checkMemberLists(int group, const char* when)
{
    const QVector<int> inputs
        = rowsWhere([group](const Device& d) { return d.isInInputGroup(group); });
    const QVector<int> outputs
        = rowsWhere([group](const Device& d) { return d.isInOutputGroup(group); });
    const auto says = [when](const char* what, const QVector<int>& rows) {
        QStringList texts;
        for (int row : rows)
            texts << QString::number(row);
        return QStringLiteral("%1: %2 %3").arg(when, what, texts.join(','));
    };
    const QVector<int> shownInputs = shownRows(ui()->lst_groupInputAllDevices);
    const QVector<int> shownOutputs = shownRows(ui()->lst_groupOutputAllDevices);
    QVERIFY2(shownInputs == inputs, qPrintable(says("input rows shown", shownInputs)));
    QVERIFY2(shownOutputs == outputs, qPrintable(says("output rows shown", shownOutputs)));
    const QVector<int> chosenInputs = selectedRows(ui()->lst_groupInputAllDevices);
    const QVector<int> chosenOutputs = selectedRows(ui()->lst_groupOutputAllDevices);
    QVERIFY2(chosenInputs.isEmpty(), qPrintable(says("input rows selected", chosenInputs)));
    QVERIFY2(chosenOutputs.isEmpty(), qPrintable(says("output rows selected", chosenOutputs)));
    const int pictures = pictureCount(ui()->gph_info_groupImage);
    QVERIFY2(
        pictures == inputs.size() + outputs.size(), qPrintable(says("pictures", { pictures })));
}

void TestZoneGroupPages::checkGroupsPage(int expectedGroup, const char* when)
{
    QVERIFY2(ui()->selector_info->currentWidget() == ui()->page_groupInfo, when);
    QCOMPARE(ui()->txt_info_grpNumber->text(), QString::number(expectedGroup + 1));
    const Groups* record = groupAt(unsigned(expectedGroup));
    const QString members = QString::number(record->getGroupDevPop());
    QCOMPARE(ui()->txt_info_grpDevicePop->text(), members);
    QCOMPARE(ui()->txt_info_grpName->text(), record->getName());
    customListGroupsView* list = ui()->lst_groupsAll;
    QCOMPARE(list->model()->index(expectedGroup, 2).data().toString(), members);
    CHECKED(checkMemberLists(expectedGroup, when));
    // The list's row is the one highlighted.
    QCOMPARE(list->currentIndex().row(), expectedGroup);
    QCOMPARE(selectedRows(list), QVector<int> { expectedGroup });
}

void TestZoneGroupPages::groupsPageShowsTheRecords_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("control: a click on group 2") << Change::ClickRow;
    QTest::newRow("fresh start, Open A") << Change::OpenAAtStart;
    QTest::newRow("Open B") << Change::OpenB;
    QTest::newRow("New, Finish") << Change::NewFinish;
    QTest::newRow("New, Cancel") << Change::NewCancel;
    QTest::newRow("read") << Change::Read;
    QTest::newRow("read, undo") << Change::ReadUndo;
    QTest::newRow("read, undo, redo") << Change::ReadUndoRedo;
    QTest::newRow("read of a member chosen in the list") << Change::SelectedRead;
}

void TestZoneGroupPages::groupsPageShowsTheRecords()
{
    QFETCH(Change, change);
    const bool read = change == Change::Read || change == Change::ReadUndo
        || change == Change::ReadUndoRedo || change == Change::SelectedRead;
    if (read) {
        QVERIFY2(startWithPanelHoldingB(), qPrintable(m_why));
    } else if (change == Change::OpenAAtStart) {
        // Project A saved, then a window as the program starts, showing the groups page.
        holdOnly(ProjectA);
        m_fixture->dialogs.files.enqueue(path("a.vesk"));
        ui()->actionSave_as->trigger();
        QVERIFY(waitUntilIdle(w()));
        m_fixture.reset();
        currentFileName.clear();
        m_fixture = std::make_unique<WindowFixture>();
        showActive();
        clickNavigationTab(ui()->wig_navigation, GroupsTab);
        QCOMPARE(ui()->txt_info_grpNumber->text(), QStringLiteral("1"));
        CHECKED(checkMemberLists(0, "start"));
        m_fixture->dialogs.files.enqueue(path("a.vesk"));
        ui()->actionOpen->trigger();
        QVERIFY(waitUntilIdle(w()));
        QVERIFY(groupAt(0)->getGroupDevPop() > 0);
        CHECKED(checkGroupsPage(0, "A opened"));
        return;
    } else {
        saveBThenHoldA();
        showActive();
    }

    // Group 1 of project A chosen on the groups page.
    clickNavigationTab(ui()->wig_navigation, GroupsTab);
    clickListRow(ui()->lst_groupsAll, 0);
    CHECKED(checkGroupsPage(0, "A, group 1"));
    QVERIFY(groupAt(0)->getGroupDevPop() > 0);

    int shownGroup = 0;
    switch (change) {
    case Change::ClickRow:
        clickListRow(ui()->lst_groupsAll, 1);
        shownGroup = 1;
        break;
    case Change::OpenB:
        m_fixture->dialogs.files.enqueue(path("b.vesk"));
        ui()->actionOpen->trigger();
        QVERIFY(waitUntilIdle(w()));
        QVERIFY(!deviceAt(1, 7)->isEmpty());
        QVERIFY(w()->grab().save(WindowFixture::screenshotPath("groups_page_after_open")));
        break;
    case Change::NewFinish:
    case Change::NewCancel: {
        ui()->actionNew->trigger();
        QPointer<StartupWizardClass> wizard = w()->wizard();
        QVERIFY(wizard);
        if (change == Change::NewFinish) {
            w()->panelSettings().protocol = QStringLiteral("Apollo");
            w()->panelSettings().loops = 2;
            wizard->accept();
        } else {
            wizard->reject();
        }
        QTRY_VERIFY(wizard.isNull());
        QVERIFY(deviceAt(0, 0)->isEmpty());
        clickNavigationTab(ui()->wig_navigation, GroupsTab);
        break;
    }
    case Change::OpenAAtStart:
        break;
    case Change::SelectedRead:
        // The first input member chosen in its list, and read with the device panel's button:
        // on the panel it is in no group.
        clickListRow(ui()->lst_groupInputAllDevices, 0);
        QTRY_VERIFY(ui()->btn_upload->isVisible());
        QTest::mouseClick(ui()->btn_upload, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
        QVERIFY(!deviceAt(0, 0)->isInInputGroup(0));
        CHECKED(checkMemberLists(0, "member read"));
        clickNavigationTab(ui()->wig_navigation, GroupsTab);
        break;
    case Change::Read:
    case Change::ReadUndo:
    case Change::ReadUndoRedo:
        readDevices();
        if (change != Change::Read) {
            clickNavigationTab(ui()->wig_navigation, GroupsTab);
            pressUndoKeys(false);
            // Undone: A's members again, wherever the undo went to.
            QVERIFY(deviceAt(1, 7)->isEmpty());
            CHECKED(checkMemberLists(0, "read undone, before the groups page is shown again"));
        }
        if (change == Change::ReadUndoRedo) {
            pressUndoKeys(true);
            QVERIFY(!deviceAt(1, 7)->isEmpty());
            CHECKED(checkMemberLists(0, "read redone, before the groups page is shown again"));
        }
        clickNavigationTab(ui()->wig_navigation, GroupsTab);
        break;
    }
    QCOMPARE(w()->form()->wig_navigation->get_index(), GroupsTab);
    CHECKED(checkGroupsPage(shownGroup, "after the change"));
}

void TestZoneGroupPages::groupTickedOnALoopPage()
{
    holdOnly(ProjectA);
    showActive();
    clickNavigationTab(ui()->wig_navigation, GroupsTab);
    clickListRow(ui()->lst_groupsAll, 0);

    // On loop 1, the detector at address 31 given input group 1 in its groups pop-up.
    clickNavigationTab(ui()->wig_navigation, 0);
    customTableView* grid = ui()->tbl_loop1;
    ui()->tab_tableList->setCurrentIndex(ui()->tab_tableList->indexOf(grid->parentWidget()));
    QTRY_VERIFY(grid->isVisible());
    clickListRow(grid, 3);
    QTRY_VERIFY(ui()->btn_deviceInputGroup->isVisible());
    QTest::mouseClick(ui()->btn_deviceInputGroup, Qt::LeftButton);
    QTRY_VERIFY(inputGroupsPopup->isVisible());
    customTableGroupsView* cells = inputGroupsPopup->inputGrid();
    cells->selectionModel()->select(
        cells->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    QAction* enable = nullptr;
    for (QAction* action : cells->findChildren<QAction*>()) {
        if (action->text() == QLatin1String("Enable"))
            enable = action;
    }
    QVERIFY(enable);
    enable->trigger();
    QVERIFY(deviceAt(0, 30)->isInInputGroup(0));
    QTest::keyClick(inputGroupsPopup->inputGrid(), Qt::Key_Escape);
    QTRY_VERIFY(!inputGroupsPopup->isVisible());

    clickNavigationTab(ui()->wig_navigation, GroupsTab);
    CHECKED(checkGroupsPage(0, "group 1 ticked on loop 1"));
    QVERIFY(shownRows(ui()->lst_groupInputAllDevices).contains(30));
}

void TestZoneGroupPages::zonesPageAfterOpen()
{
    saveBThenHoldA();
    showActive();
    clickNavigationTab(ui()->wig_navigation, ZonesTab);
    clickListRow(ui()->lst_zoneMap, 3);
    QCOMPARE(shownRows(ui()->lst_zoneDevices), QVector<int> { 3 });

    m_fixture->dialogs.files.enqueue(path("b.vesk"));
    ui()->actionOpen->trigger();
    QVERIFY(waitUntilIdle(w()));
    // The zones page starts again with no zone chosen and no devices listed.
    QCOMPARE(ui()->selector_info->currentWidget(), ui()->page_zone);
    QVERIFY(selectedRows(ui()->lst_zoneMap).isEmpty());
    QVERIFY(shownRows(ui()->lst_zoneDevices).isEmpty());
}

void TestZoneGroupPages::keysShowTheHighlightedRow_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedRow"); // -1: a row below the start
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    for (const bool groups : { true, false }) {
        const char* list = groups ? "groups" : "zones";
        const int last = groups ? Dimensions::GroupCount - 1 : Dimensions::ZoneCount - 1;
        QTest::addRow("%s, Down", list) << groups << int(Qt::Key_Down) << none << 3;
        QTest::addRow("%s, Up", list) << groups << int(Qt::Key_Up) << none << 1;
        QTest::addRow("%s, Page Down", list) << groups << int(Qt::Key_PageDown) << none << -1;
        QTest::addRow("%s, Ctrl+End", list) << groups << int(Qt::Key_End) << ctrl << last;
        QTest::addRow("%s, Ctrl+Home", list) << groups << int(Qt::Key_Home) << ctrl << 0;
    }
    QTest::addRow("groups, 6 typed") << true << int(Qt::Key_6) << none << 5;
}

void TestZoneGroupPages::keysShowTheHighlightedRow()
{
    QFETCH(bool, groups);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedRow);
    holdOnly(ProjectA);
    showActive();
    QTableView* list = groups ? static_cast<QTableView*>(ui()->lst_groupsAll) : ui()->lst_zoneMap;
    QLineEdit* name
        = groups ? static_cast<QLineEdit*>(ui()->txt_info_grpName) : ui()->txt_info_zoneName;
    QLabel* number = groups ? ui()->txt_info_grpNumber : ui()->txt_info_zoneNo;
    const auto recordName = [groups](int row) {
        return groups ? groupAt(unsigned(row))->getName() : zoneAt(unsigned(row))->getName();
    };
    constexpr int start = 2;
    clickNavigationTab(ui()->wig_navigation, groups ? GroupsTab : ZonesTab);
    clickListRow(list, start);
    QCOMPARE(number->text(), QString::number(start + 1));
    const QString startName = recordName(start);

    if (key >= Qt::Key_0 && key <= Qt::Key_9) // a digit typed, with its text
        QTest::keyClick(list, char(key));
    else
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const int row = list->currentIndex().row();
    if (expectedRow >= 0)
        QCOMPARE(row, expectedRow);
    else
        QVERIFY2(row > start, qPrintable(QString::number(row)));
    // The highlight moved, and the panel shows the row highlighted.
    QCOMPARE(selectedRows(list), QVector<int> { row });
    QCOMPARE(number->text(), QString::number(row + 1));
    QCOMPARE(name->text(), recordName(row));
    if (groups) {
        QCOMPARE(ui()->lst_groupsAll->currentGroup(), row);
        CHECKED(checkMemberLists(row, "the group the keys chose"));
    } else {
        QCOMPARE(ui()->lst_zoneMap->currentZone(), row);
        QCOMPARE(shownRows(ui()->lst_zoneDevices),
            rowsWhere([row](const Device& d) { return !d.isEmpty() && d.getZone() == row; }));
    }

    // A name typed now renames the row highlighted, which stays highlighted and shown.
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(5, name->height() / 2));
    QTRY_VERIFY(name->hasFocus());
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Plant room"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(recordName(row), QStringLiteral("Plant room"));
    if (row != start)
        QCOMPARE(recordName(start), startName);
    QCOMPARE(selectedRows(list), QVector<int> { row });
    QCOMPARE(number->text(), QString::number(row + 1));
    // The keys go on from it.
    const int next = row + 1 < list->model()->rowCount() ? row + 1 : row - 1;
    QTest::keyClick(list, next > row ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(selectedRows(list), QVector<int> { next });
    QCOMPARE(number->text(), QString::number(next + 1));
}

void TestZoneGroupPages::dragOverAListChangesNoPage_data()
{
    QTest::addColumn<bool>("groups");
    QTest::newRow("group list") << true;
    QTest::newRow("zone list") << false;
}

void TestZoneGroupPages::dragOverAListChangesNoPage()
{
    QFETCH(bool, groups);
    holdOnly(ProjectA);
    showActive();
    QTableView* list = groups ? static_cast<QTableView*>(ui()->lst_groupsAll) : ui()->lst_zoneMap;
    QLabel* number = groups ? ui()->txt_info_grpNumber : ui()->txt_info_zoneNo;
    constexpr int start = 2;
    clickNavigationTab(ui()->wig_navigation, groups ? GroupsTab : ZonesTab);
    clickListRow(list, start);
    const QVector<int> devicesShown = shownRows(
        groups ? static_cast<QTableView*>(ui()->lst_groupInputAllDevices) : ui()->lst_zoneDevices);

    // Devices dragged over row 6 and away again, not dropped.
    QMimeData data;
    data.setText(QStringLiteral("0,0,1,"));
    deliverHover(list->viewport(), list->visualRect(list->model()->index(5, 0)).center(), &data,
        Qt::CopyAction | Qt::MoveAction);

    QCOMPARE(number->text(), QString::number(start + 1));
    QCOMPARE(list->currentIndex().row(), start);
    if (groups) {
        QCOMPARE(ui()->lst_groupsAll->currentGroup(), start);
        QCOMPARE(shownRows(ui()->lst_groupInputAllDevices), devicesShown);
    } else {
        QCOMPARE(ui()->lst_zoneMap->currentZone(), start);
        QCOMPARE(shownRows(ui()->lst_zoneDevices), devicesShown);
    }
    QCOMPARE(undoStack->count(), 0);
}

QTEST_MAIN(TestZoneGroupPages)
#include "tst_zonegrouppages.moc"

// A Write or a Read of the selected devices from the device panel's buttons of the real main window
// (Apollo), against the simulated panel paced at the line rate with a turn-around, which holds the
// project under names of its own and also devices at 1.97 and 1.98 that the project lacks: a
// Write changes on the panel, and a Read in the project, only the addresses the view highlights.
// A range made with Shift in a zone's or a group's member list takes none of the rows the list
// hides between its two ends, also after it was widened over them and narrowed again; a
// highlighted empty grid cell is written as empty.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "link/panelmessagefactory.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/zones.h"
#include "tests/app/linkwindowdriver.h"
#include "tests/app/placeddevices.h"
#include "tests/app/windowclicks.h"
#include "tests/app/windowfixture.h"
#include "tests/common/loopgridcell.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "ui_mainspace.h"

namespace {

constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
constexpr int OpticalId = 101; // XO-160
constexpr int LongWaitMs = 60000;
constexpr int TurnAroundMs = 5; // the panel's pause between a request and its answer
// Loop 1: detectors at 1.1 to 1.96; 1.1 to 1.89 in zone 1 and input group 1, 1.90 to 1.96 in zone
// 2 and no group. Loop 2: 2.1 in zone 1 and group 1. The panel holds the same devices under names
// of its own, and devices at 1.97 and 1.98 besides.
constexpr int Configured = 96;
constexpr int LastOfZone1 = 88; // 1.89
constexpr int SecondLoopFirst = Dimensions::AddressesPerLoop; // row of 2.1
const int PanelOnly[] = { 96, 97 }; // rows of 1.97 and 1.98

enum class From { ZoneMembers, GroupMembers, Grid };
// Each end after the first: a click with Shift, or an arrow key with Shift onto the next row shown.
enum class Range { Click, Key };
enum class Transfer { Write, Read };

void holdTheProject()
{
    clearAllDevices();
    for (int address = 0; address < Configured; ++address) {
        const bool first = address <= LastOfZone1;
        placeDevice(0, address, OpticalId, first ? 0 : 1, first ? 0 : -1, -1)
            ->setName(QStringLiteral("Project 1.%1").arg(address + 1));
    }
    placeDevice(1, 0, OpticalId, 0, 0, -1)->setName(QStringLiteral("Project 2.1"));
    countMembersAsOpened();
}

// Each device record of the panel with its name record, as hex.
QStringList panelDevices(PanelSimServer& server)
{
    QStringList records;
    server.withSimulator([&records](PanelSimulator& sim) {
        for (int row = 0; row < SimPanelMemory::deviceCount; ++row)
            records << sim.memory().devices.at(row).toHex() + ' '
                    + sim.memory().deviceNames.at(row).toHex();
    });
    return records;
}

QVector<int> panelRowsDiffering(const QStringList& a, const QStringList& b)
{
    QVector<int> rows;
    for (int row = 0; row < a.size() && row < b.size(); ++row) {
        if (a.at(row) != b.at(row))
            rows << row;
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(From)
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(Transfer)

class TestWriteOfSelection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void transferTakesOnlyTheHighlighted_data();
    void transferTakesOnlyTheHighlighted();

private:
    MainSpace* w() const { return m_fixture->window(); }
    Ui::MainSpace* ui() const { return w()->form(); }
    // The panel holding the project under its own names, with 1.97 and 1.98 besides; the window
    // with the project, shown and connected to it.
    bool connectToThePanel();
    void clickRow(QTableView* view, int row, Qt::KeyboardModifiers keys = {});

    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<LinkWindowDriver> m_link;
    QString m_why;
};

void TestWriteOfSelection::cleanup()
{
    const QString warnings = LinkWindowDriver::finish(m_link, m_fixture, m_server);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    transferSelection().setAll(true);
}

bool TestWriteOfSelection::connectToThePanel()
{
    m_server = std::make_unique<PanelSimServer>();
    m_server->setPaced(true, 33600);
    m_fixture = std::make_unique<WindowFixture>();
    m_fixture->useSystem(System_Apollo);
    holdTheProject();
    LinkWindowDriver::holdDevicesUnderPanelNames(*m_server);
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.timing().replyDelayMs = TurnAroundMs;
        // Devices put in at the panel's front: the project does not hold them.
        for (int row : PanelOnly) {
            Device* live = deviceOfRow(row);
            placeDevice(0, row, OpticalId, 0, -1, -1)->setName(QStringLiteral("Panel only"));
            sim.memory().devices[row] = live->recordBytes();
            sim.memory().deviceNames[row] = live->nameBytes();
            live->clear();
        }
    });
    holdTheProject();
    const QString port = LinkWindowDriver::offerPanelLine(*m_server, &m_why);
    if (port.isEmpty())
        return false;
    // The bar lists the ports when it is made: the window made again offers the panel's line.
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>();
    m_fixture->useSystem(System_Apollo);
    holdTheProject();
    w()->setLinkTimings(patientLinkTimings());
    showActiveAt1280x800(w());
    m_link = std::make_unique<LinkWindowDriver>(*m_fixture, *m_server, port);
    m_why = QStringLiteral("no connection");
    if (!m_link->connectThroughTheBar(LongWaitMs)) {
        m_why = m_link->failure();
        return false;
    }
    return true;
}

void TestWriteOfSelection::clickRow(QTableView* view, int row, Qt::KeyboardModifiers keys)
{
    const QModelIndex index = view == ui()->tbl_loop1
        ? loopGridCell(view->model(), row % Dimensions::AddressesPerLoop)
        : view->model()->index(row, 1);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
}

void TestWriteOfSelection::transferTakesOnlyTheHighlighted_data()
{
    QTest::addColumn<From>("from");
    QTest::addColumn<Range>("range");
    QTest::addColumn<QVector<int>>("ends"); // rows (loop x 240 + address): the click, then each end
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<QVector<int>>("highlighted");
    QTest::addColumn<QString>("count"); // the panel's count of the configured devices among them
    const QVector<int> twoEnds { LastOfZone1, SecondLoopFirst };
    QTest::newRow("zone 1's members, 1.89 then Shift+click 2.1, Write")
        << From::ZoneMembers << Range::Click << twoEnds << Transfer::Write << twoEnds << "2";
    QTest::newRow("zone 1's members, 1.89 then Shift+Down onto 2.1, Write")
        << From::ZoneMembers << Range::Key << twoEnds << Transfer::Write << twoEnds << "2";
    QTest::newRow("group 1's input members, 1.89 then Shift+click 2.1, Write")
        << From::GroupMembers << Range::Click << twoEnds << Transfer::Write << twoEnds << "2";
    // The empty cell is written as empty: the panel's device there goes, 1.98 stays.
    QTest::newRow("loop grid, 1.96 then Shift+Right onto the empty 1.97, Write")
        << From::Grid << Range::Key << QVector<int> { Configured - 1, Configured }
        << Transfer::Write << QVector<int> { Configured - 1, Configured } << "1";

    // Widened over the 151 hidden rows 1.90 to 1.240 and narrowed again: 2.1 was taken back.
    const QVector<int> toTheSixth { 79, 80, 81, 82, 83, 84 }; // 1.80 to 1.85
    const QVector<int> clickedBack { 79, SecondLoopFirst, 84 }; // 1.80, 2.1, 1.85
    const QVector<int> keyedBack { LastOfZone1, SecondLoopFirst, LastOfZone1 };
    QTest::newRow("zone 1's members, 1.80, Shift+click 2.1, then 1.85, Write")
        << From::ZoneMembers << Range::Click << clickedBack << Transfer::Write << toTheSixth << "6";
    QTest::newRow("zone 1's members, 1.89, Shift+Down onto 2.1, Shift+Up, Read")
        << From::ZoneMembers << Range::Key << keyedBack << Transfer::Read
        << QVector<int> { LastOfZone1 } << "1";
    QTest::newRow("group 1's input members, 1.80, Shift+click 2.1, then 1.85, Read")
        << From::GroupMembers << Range::Click << clickedBack << Transfer::Read << toTheSixth << "6";
    QTest::newRow("group 1's input members, 1.89, Shift+Down onto 2.1, Shift+Up, Write")
        << From::GroupMembers << Range::Key << keyedBack << Transfer::Write
        << QVector<int> { LastOfZone1 } << "1";
}

void TestWriteOfSelection::transferTakesOnlyTheHighlighted()
{
    QFETCH(From, from);
    QFETCH(Range, range);
    QFETCH(QVector<int>, ends);
    QFETCH(Transfer, transfer);
    QFETCH(QVector<int>, highlighted);
    QFETCH(QString, count);
    QVERIFY2(connectToThePanel(), qPrintable(m_why));

    QTableView* view = nullptr;
    switch (from) {
    case From::ZoneMembers:
        clickNavigationTab(ui()->wig_navigation, ZonesTab);
        QTRY_VERIFY(ui()->lst_zoneMap->isVisible());
        clickListRow(ui()->lst_zoneMap, 0);
        view = ui()->lst_zoneDevices;
        break;
    case From::GroupMembers:
        clickNavigationTab(ui()->wig_navigation, GroupsTab);
        QTRY_VERIFY(ui()->lst_groupsAll->isVisible());
        clickListRow(ui()->lst_groupsAll, 0);
        view = ui()->lst_groupInputAllDevices;
        break;
    case From::Grid:
        clickNavigationTab(ui()->wig_navigation, 0);
        ui()->tab_tableList->setCurrentIndex(0);
        view = ui()->tbl_loop1;
        break;
    }
    QTRY_VERIFY(view->isVisible());
    ListSelection held;
    if (from == From::Grid) {
        CHECKED(clickRow(view, ends.first()));
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        for (const QModelIndex& cell : view->selectionModel()->selectedIndexes())
            held.shown << cell.row() * 10 + cell.column(); // loop 1's addresses are its rows
    } else {
        QTRY_VERIFY(!view->isRowHidden(ends.first()));
        QVERIFY(view->isRowHidden(LastOfZone1 + 1)); // hidden rows between 1.89 and 2.1
        CHECKED(clickRow(view, ends.first()));
        for (int i = 1; i < ends.size(); ++i) {
            if (range == Range::Click)
                CHECKED(clickRow(view, ends.at(i), Qt::ShiftModifier));
            else
                QTest::keyClick(view, ends.at(i) > ends.at(i - 1) ? Qt::Key_Down : Qt::Key_Up,
                    Qt::ShiftModifier);
        }
        held = selectionOf(view);
    }
    // The panel's count follows a click or a key at once.
    const QString seen = QStringLiteral("highlighted %1, %2 hidden rows selected, count %3")
                             .arg(addressesOf(held.shown))
                             .arg(held.hidden)
                             .arg(ui()->lbl_info_deviceTotal->text());
    QPushButton* button = transfer == Transfer::Write ? ui()->btn_download : ui()->btn_upload;
    QTRY_VERIFY(button->isVisible());
    QVERIFY(button->isEnabled());

    const QStringList before = panelDevices(*m_server);
    const DeviceRecords project = copyAllDevices();
    const int closed = m_server->requestCount(int(PanelCommand::EndExchange));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(m_link->waitForRequests(int(PanelCommand::EndExchange), closed + 1, LongWaitMs),
        qPrintable(m_link->failure()));
    // A read is one step once every device asked for has come in.
    if (transfer == Transfer::Read)
        QTRY_COMPARE_WITH_TIMEOUT(undoStack->count(), 1, LongWaitMs);
    const QStringList after = panelDevices(*m_server);
    QVector<int> reached = panelRowsDiffering(before, after);
    if (transfer == Transfer::Read) {
        QCOMPARE(addressesOf(reached), QString()); // a read changes nothing on the panel
        for (const QString& row : rowsDiffering(project).split(' ', Qt::SkipEmptyParts))
            reached << row.toInt();
    }
    const QString verb = transfer == Transfer::Write ? "written" : "read";
    QCOMPARE(seen + ", " + verb + " " + addressesOf(reached),
        QStringLiteral("highlighted %1, 0 hidden rows selected, count %2, %3 %1")
            .arg(addressesOf(highlighted), count, verb));
    // Each written device as the project holds it, the empty address as empty; each device read
    // as the panel holds it, under the panel's name.
    for (int row : qAsConst(highlighted)) {
        const Device* device = deviceOfRow(row);
        QCOMPARE(after.at(row), device->recordBytes().toHex() + ' ' + device->nameBytes().toHex());
    }
    for (int row : PanelOnly) {
        if (!highlighted.contains(row))
            QCOMPARE(after.at(row), before.at(row));
    }
}

QTEST_MAIN(TestWriteOfSelection)
#include "tst_writeofselection.moc"

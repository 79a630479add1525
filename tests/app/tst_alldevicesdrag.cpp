// The all-devices table, the zone list and the device lists in the real main window: the drag
// text, count and picture steps of the table's selection, and a Shift range over rows its filter
// hides, which takes only the rows shown; a range by click, key or drag in each list that hides
// rows, widened and narrowed as over shown rows alone; that text dropped on a zone row as one
// undo step; removals from a zone's list and from a group's output list as one undo step each;
// a screenshot of the Zones page with a populated zone chosen.
#include "app/devicedragbuilder.h"
#include "app/mainwindowglobals.h"
#include "commands/commands.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "tests/app/placeddevices.h"
#include "tests/app/windowclicks.h"
#include "tests/app/wiredwindow.h"
#include "views/alldevicestableview.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupsview.h"
#include "views/customlistzonemapview.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QScopeGuard>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <utility>

#include "ui_mainspace.h"

namespace {

constexpr int ZonesTab = 4;
constexpr int GroupsTab = 5;
// The window's Apollo units that join input and output groups.
constexpr int InOutUnitId = 306; // XU-065 input/output unit
constexpr int MainsUnitId = 307; // XU-067 mains switching input/output unit

// The ranges: eleven members shown one under the other, the same in both layouts. Over hidden
// rows: 1.80 to 1.89 and 2.1 in zone 1 and in group 1 (inputs and outputs), the 151 addresses
// 1.90 to 1.240 hidden between the last two. The control: 1.101 to 1.111 in zone 2 and group 2,
// no row hidden between them.
enum class Layout { OverHidden, Control };
enum class RangeList { ZoneMembers, GroupInputs, GroupOutputs, AllDevices };
const QVector<int> OverHiddenRows { 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 240 };
const QVector<int> ControlRows { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110 };

Device* place(int row, int catalogueId, int zone = 0)
{
    Device device(-1, -1);
    device.loadDefaults(findCatalogueRow(catalogueId));
    Device* live = deviceAt(unsigned(row / 240), unsigned(row % 240));
    live->assignKeepName(device);
    live->releaseZoneIfPresent();
    live->setZone(zone);
    return live;
}

QString entry(int row)
{
    return QStringLiteral("%1,%2,%3,")
        .arg(row / 240)
        .arg(row % 240)
        .arg(deviceAt(unsigned(row / 240), unsigned(row % 240))->getType());
}

void clearConfiguration()
{
    undoStack->clear();
    for (int row = 0; row < 960; ++row)
        deviceAt(unsigned(row / 240), unsigned(row % 240))->clear();
    for (int row = 0; row < 960; ++row) {
        Device* device = deviceAt(unsigned(row / 240), unsigned(row % 240));
        device->setZone(0);
        device->setInputGroups(QBitArray(64));
        device->setOutputGroups(QBitArray(64));
    }
}

void holdRangeMembers()
{
    const auto hold = [](const QVector<int>& rows, int index) {
        for (int row : rows) {
            placeDevice(Dimensions::loopOf(row), Dimensions::addressOf(row),
                row % 2 ? InOutUnitId : MainsUnitId, index, index, index)
                ->setName(QStringLiteral("Plant room I/O %1.%2")
                              .arg(Dimensions::loopOf(row) + 1)
                              .arg(Dimensions::addressOf(row) + 1));
        }
    };
    hold(OverHiddenRows, 0);
    hold(ControlRows, 1);
    countMembersAsOpened();
}

// The rows the view paints highlighted among those it shows in its viewport: the cell at the
// viewport's left edge, whichever column the list is scrolled to, is filled with another colour
// than the list's base above its picture and text.
QVector<int> paintedHighlighted(QTableView* view)
{
    const QImage shot = view->viewport()->grab().toImage();
    const QColor base = view->palette().color(QPalette::Base);
    QVector<int> rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QPoint fill(1, view->rowViewportPosition(row) + 2);
        if (view->isRowHidden(row) || !shot.rect().contains(fill))
            continue;
        if (shot.pixelColor(fill) != base)
            rows << row;
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(RangeList)

class TestAllDevicesDrag : public QObject, private WindowUnderTest
{
    Q_OBJECT

    void selectInTable(const QVector<int>& rows)
    {
        QTableView* table = ui->tbl_allDevices;
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void dropOnZone(const QString& text, int zoneRow)
    {
        QWidget* viewport = ui->lst_zoneMap->viewport();
        const QPoint at
            = ui->lst_zoneMap->visualRect(ui->lst_zoneMap->model()->index(zoneRow, 1)).center();
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
    }

    // The engineer comes to the Zones page after placing devices: its filter lists the
    // configured addresses of the table and hides the empty ones.
    void showZonesPage() { window->screen_change(ZonesTab); }

    void chooseZone(int row)
    {
        const QPoint at
            = ui->lst_zoneMap->visualRect(ui->lst_zoneMap->model()->index(row, 1)).center();
        QTest::mouseClick(ui->lst_zoneMap->viewport(), Qt::LeftButton, {}, at);
    }

    void buildWindow()
    {
        QVERIFY(openWindow());
        window->screen_change(ZonesTab);
    }

    // The list of the range cases, showing the members of zone or group index (0 or 1); for the
    // all-devices table, its zone filter set to that zone.
    void showRangeList(RangeList list, int index, const QVector<int>& members, QTableView*& view)
    {
        switch (list) {
        case RangeList::ZoneMembers:
            window->screen_change(ZonesTab);
            chooseZone(index);
            view = ui->lst_zoneDevices;
            break;
        case RangeList::GroupInputs:
        case RangeList::GroupOutputs:
            window->screen_change(GroupsTab);
            QTRY_VERIFY(ui->lst_groupsAll->isVisible());
            clickListRow(ui->lst_groupsAll, index);
            view = list == RangeList::GroupInputs
                ? static_cast<QTableView*>(ui->lst_groupInputAllDevices)
                : ui->lst_groupOutputAllDevices;
            break;
        case RangeList::AllDevices:
            window->screen_change(ZonesTab);
            chooseInBox(ui->cmb_filter_deviceZone, index + 1);
            view = ui->tbl_allDevices;
            break;
        }
        QTRY_VERIFY(view->isVisible());
        QVector<int> shown;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (!view->isRowHidden(row))
                shown << row;
        }
        QCOMPARE(addressesOf(shown), addressesOf(members));
        view->clearSelection();
        view->scrollTo(view->model()->index(members.first(), 0), QAbstractItemView::PositionAtTop);
        // Every member in sight, so that each one can be clicked and its paint seen.
        for (int row : members)
            QVERIFY(
                view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 1))));
    }

    // A gesture of the range cases at the member of that position: "click 3", "Shift+click 3",
    // "Ctrl+click 3", "Ctrl+Shift+click 3", a key ("Shift+Down", "Ctrl+End", ...), and the steps
    // of a drag: "press 3", "move 3" (the button held), "release 3".
    void rangeGesture(QTableView* view, const QVector<int>& members, const QString& gesture)
    {
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys {
            { "Shift+Down", { Qt::Key_Down, shift } }, { "Shift+Up", { Qt::Key_Up, shift } },
            { "Shift+PgDown", { Qt::Key_PageDown, shift } },
            { "Shift+PgUp", { Qt::Key_PageUp, shift } }, { "Shift+Home", { Qt::Key_Home, shift } },
            { "Shift+End", { Qt::Key_End, shift } }, { "Ctrl+Home", { Qt::Key_Home, ctrl } },
            { "Ctrl+End", { Qt::Key_End, ctrl } },
            { "Ctrl+Shift+Home", { Qt::Key_Home, ctrl | shift } },
            { "Ctrl+Shift+End", { Qt::Key_End, ctrl | shift } }
        };
        static const QHash<QString, Qt::KeyboardModifiers> clicks { { "click", {} },
            { "Shift+click", Qt::ShiftModifier }, { "Ctrl+click", Qt::ControlModifier },
            { "Ctrl+Shift+click", Qt::ControlModifier | Qt::ShiftModifier } };
        const QString what = gesture.section(' ', 0, 0);
        QWidget* viewport = view->viewport();
        const QPoint at = view->visualRect(view->model()->index(
                                               members.value(gesture.section(' ', 1).toInt()), 1))
                              .center();
        if (keys.contains(what)) {
            QTest::keyClick(view, keys.value(what).first, keys.value(what).second);
        } else if (clicks.contains(what)) {
            QTest::mouseClick(viewport, Qt::LeftButton, clicks.value(what), at);
        } else if (what == "press") {
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        } else if (what == "move") {
            QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        } else if (what == "release") {
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        } else {
            QFAIL(qPrintable("no gesture " + gesture));
        }
        // A press on the all-devices table runs its drag, which ends at once offscreen.
        QTRY_COMPARE(window->findChildren<QDrag*>().size(), 0);
    }

    // What the list shows of its selection: the shown rows selected, the number of hidden rows
    // selected with them, the rows painted highlighted, and the devices the highlight reaches:
    // the device panel's count, or for the all-devices table the number its drag carries.
    QString rangeSeen(QTableView* view, RangeList list)
    {
        const ListSelection held = selectionOf(view);
        const QString reached = list == RangeList::AllDevices
            ? QString::number(DeviceDragBuilder::fromTable(view).count)
            : ui->lbl_info_deviceTotal->text();
        return rangeText(held.shown, held.hidden, paintedHighlighted(view), reached);
    }

    static QString rangeText(const QVector<int>& selected, int hidden, const QVector<int>& painted,
        const QString& reached)
    {
        return QStringLiteral("selected %1; hidden rows selected %2; painted %3; devices %4")
            .arg(addressesOf(selected))
            .arg(hidden)
            .arg(addressesOf(painted))
            .arg(reached);
    }

private slots:
    void initTestCase() { buildWindow(); }

    void cleanupTestCase() { wired.reset(); }

    void init() { clearConfiguration(); }

    void viewsAsTheWindowSetsThemUp()
    {
        QCOMPARE(ui->tbl_allDevices->model(), allDevicesModel);
        QVERIFY(ui->tbl_allDevices->dragEnabled());
        QVERIFY(ui->tbl_allDevices->horizontalHeader()->isHidden());
        QCOMPARE(ui->lst_zoneDevices->viewMode(), int(customListAllDevicesView::ZoneList));
        QCOMPARE(ui->lst_groupInputAllDevices->viewMode(), 2);
        QCOMPARE(ui->lst_groupOutputAllDevices->viewMode(), 3);
        QCOMPARE(ui->lst_zoneMap->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(undoViewContext->tbl_allDevices(),
            static_cast<UndoDeviceListTarget*>(ui->tbl_allDevices));
        QCOMPARE(undoViewContext->lst_zoneDevices(),
            static_cast<UndoDeviceListTarget*>(ui->lst_zoneDevices));
        QCOMPARE(undoViewContext->lst_zoneMap(), static_cast<UndoZoneListTarget*>(ui->lst_zoneMap));
        QCOMPARE(undoViewContext->lst_groupInputAllDevices(),
            static_cast<UndoDeviceListTarget*>(ui->lst_groupInputAllDevices));
        QCOMPARE(undoViewContext->lst_groupOutputAllDevices(),
            static_cast<UndoDeviceListTarget*>(ui->lst_groupOutputAllDevices));
        // The Zones page shows no zone's devices until a zone is chosen.
        for (int row = 0; row < 960; row += 17)
            QVERIFY(ui->lst_zoneDevices->isRowHidden(row));
    }

    void dragOfTheSelection_data()
    {
        QTest::addColumn<QString>("selected"); // rows
        QTest::addColumn<QString>("hidden"); // rows, or "all but last"
        QTest::addColumn<QString>("carried"); // rows in the text
        QTest::addColumn<QString>("steps");
        // Without hidden rows the steps are 300 e^(0.4 (i - n - 2)): 60 then 90 for two.
        QTest::newRow("two devices") << "4 240"
                                     << ""
                                     << "4 240"
                                     << "60 150";
        // Hidden rows are not carried but move the pictures after them; no step passes 90.
        QTest::newRow("hidden rows") << "0 1 2 3 4"
                                     << "1 2"
                                     << "0 3 4"
                                     << "40 130 220";
        QTest::newRow("last row") << "959"
                                  << ""
                                  << "959"
                                  << "90";
        QTest::newRow("nothing selected") << ""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("an address without a device") << "5"
                                                     << ""
                                                     << "5"
                                                     << "90";
        QTest::newRow("959 hidden rows, then one") << "all"
                                                   << "all but last"
                                                   << "959"
                                                   << "90";
    }

    void dragOfTheSelection()
    {
        QFETCH(QString, selected);
        QFETCH(QString, hidden);
        QFETCH(QString, carried);
        QFETCH(QString, steps);
        const auto numbers = [](const QString& text) {
            QVector<int> values;
            for (const QString& item : text.split(' ', Qt::SkipEmptyParts))
                values << item.toInt();
            return values;
        };
        for (int row : { 0, 3, 4, 959 })
            place(row, 101);
        place(240, 201);
        QVector<int> rows = numbers(selected);
        if (selected == "all") {
            for (int row = 0; row < 960; ++row)
                rows << row;
        }
        QTableView* table = ui->tbl_allDevices;
        for (int row = 0; row < 960; ++row)
            table->setRowHidden(
                row, hidden == "all but last" ? row < 959 : numbers(hidden).contains(row));
        selectInTable(rows);

        wired->messages.clear();
        const DeviceDragContent content = DeviceDragBuilder::fromTable(table);
        QVERIFY2(!wired->messages.contains("null pixmap"),
            qPrintable(wired->messages.messages().join('\n')));
        QString text;
        for (int row : numbers(carried))
            text += entry(row);
        QCOMPARE(content.text, text);
        QCOMPARE(content.count, numbers(carried).size());
        QCOMPARE(content.steps, numbers(steps));
        QCOMPARE(content.canvas.size(), QSize(700, 400));
        // Three parts a device and an empty last part.
        if (!text.isEmpty())
            QCOMPARE(text.split(',').size(), 3 * content.count + 1);
        for (int row = 0; row < 960; ++row)
            table->setRowHidden(row, false);
        table->clearSelection();
    }

    // Offscreen a drag ends at once, undropped: the press and click run it, the selection stays;
    // a double-click runs it and clears the selection.
    void pressAndDoubleClickRunTheDrag()
    {
        place(2, 101);
        showZonesPage();
        QTableView* table = ui->tbl_allDevices;
        QVERIFY(!table->isRowHidden(2));
        table->scrollToTop();
        const QPoint at = table->visualRect(table->model()->index(2, 3)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(table->selectionModel()->isRowSelected(2, QModelIndex()));
        QTRY_COMPARE(window->findChildren<QDrag*>().size(), 0);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!table->selectionModel()->hasSelection());
        QTRY_COMPARE(window->findChildren<QDrag*>().size(), 0);
        QCOMPARE(undoStack->count(), 0);
    }

    // A range made with Shift over rows the filter hides selects the rows shown between its two
    // ends and no other: the drag carries them, its pictures spaced as for them alone.
    void shiftRangeTakesTheShownRows()
    {
        for (int row : { 4, 6, 9 })
            place(row, 101);
        showZonesPage();
        QTableView* table = ui->tbl_allDevices;
        QTRY_VERIFY(table->isVisible());
        QVERIFY(table->isRowHidden(5) && table->isRowHidden(7) && table->isRowHidden(8));
        table->scrollToTop();
        for (const auto& [row, keys] : { std::pair<int, Qt::KeyboardModifiers> { 4, {} },
                 std::pair<int, Qt::KeyboardModifiers> { 9, Qt::ShiftModifier } }) {
            const QPoint at = table->visualRect(table->model()->index(row, 3)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, keys, at);
            QTRY_COMPARE(window->findChildren<QDrag*>().size(), 0);
        }
        QList<int> rows;
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, (QList<int> { 4, 6, 9 }));
        const DeviceDragContent content = DeviceDragBuilder::fromTable(table);
        QCOMPARE(content.text, entry(4) + entry(6) + entry(9));
        selectInTable({ 4, 6, 9 });
        QCOMPARE(content.steps, DeviceDragBuilder::fromTable(table).steps);
        table->clearSelection();
    }

    // A range by click, key, page or drag, with Ctrl or without, in each list that hides rows:
    // after each step it holds the shown rows between its ends and no other, widened and narrowed
    // over hidden rows exactly as over a list that hides none (the control rows, with the same
    // steps and positions). Each step gives the member positions 0..10 highlighted.
    void shiftRangeWidensAndNarrows_data()
    {
        QTest::addColumn<RangeList>("list");
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("steps"); // "gesture = positions; ..."
        QTest::addColumn<QString>("screenshot"); // of the window after the last step, or none
        const std::pair<RangeList, const char*> lists[] = {
            { RangeList::ZoneMembers, "zone members" },
            { RangeList::GroupInputs, "group inputs" },
            { RangeList::GroupOutputs, "group outputs" },
            { RangeList::AllDevices, "all-devices table" },
        };
        const std::pair<const char*, const char*> ranges[] = {
            // 1.80, Shift+click 2.1, Shift+click 1.85 in zone 1.
            { "by click", "click 0 = 0; Shift+click 10 = 0-10; Shift+click 5 = 0-5" },
            // 1.89, Shift+Down onto 2.1, Shift+Up.
            { "by key", "click 9 = 9; Shift+Down = 9-10; Shift+Up = 9" },
            { "over its anchor",
                "click 9 = 9; Shift+click 10 = 9-10; Shift+click 4 = 4-9; Shift+Down = 5-9" },
            { "by page", "click 5 = 5; Shift+PgDown = 5-10; Shift+PgUp = 0-5" },
            // Home and End with Shift stay on the row; with Ctrl they move the current row to the
            // first or last shown member without a selection, and the range starts there.
            { "by Home and End",
                "click 5 = 5; Shift+End = 5; Shift+Home = 5; Ctrl+End = 5; Shift+Up = 9-10; "
                "Shift+Up = 8-10; Shift+Down = 9-10; Ctrl+Shift+Home = 9-10; Shift+Down = 0-1" },
            // The range with Ctrl and Shift adds to a choice made with Ctrl; the next Shift step
            // moves that range's end and keeps the choice.
            { "with Ctrl",
                "click 0 = 0; Ctrl+click 9 = 0 9; Ctrl+Shift+click 10 = 0 9-10; "
                "Shift+click 7 = 0 7-9" },
            { "by drag", "press 2 = 2; move 10 = 2-10; move 4 = 2-4; release 4 = 2-4" },
        };
        for (const auto& [list, listName] : lists) {
            for (const auto& [rangeName, steps] : ranges) {
                // The table's own paths are its clicks, each of which also runs a drag; its keys
                // move as the member lists' do.
                const QByteArray range(rangeName);
                if (list == RangeList::AllDevices && range != "by click" && range != "by key"
                    && range != "with Ctrl")
                    continue;
                const QString shot = range == "by click"
                    ? "range_narrowed_" + QString(listName).replace(' ', '_')
                    : QString();
                QTest::addRow("%s, %s, over hidden rows", listName, rangeName)
                    << list << Layout::OverHidden << steps << shot;
                QTest::addRow("%s, %s, control", listName, rangeName)
                    << list << Layout::Control << steps << QString();
            }
        }
    }

    void shiftRangeWidensAndNarrows()
    {
        QFETCH(RangeList, list);
        QFETCH(Layout, layout);
        QFETCH(QString, steps);
        QFETCH(QString, screenshot);
        const auto allZones
            = qScopeGuard([this] { ui->cmb_filter_deviceZone->setCurrentIndex(0); });
        holdRangeMembers();
        const QVector<int>& members = layout == Layout::OverHidden ? OverHiddenRows : ControlRows;
        QTableView* view = nullptr;
        CHECKED(showRangeList(list, layout == Layout::OverHidden ? 0 : 1, members, view));
        for (const QString& step : steps.split(';')) {
            const QString gesture = step.section('=', 0, 0).trimmed();
            QVector<int> expected;
            for (const QString& item : step.section('=', 1).split(' ', Qt::SkipEmptyParts)) {
                for (int position = item.section('-', 0, 0).toInt();
                     position <= item.section('-', -1).toInt(); ++position)
                    expected << members.at(position);
            }
            CHECKED(rangeGesture(view, members, gesture));
            QTRY_COMPARE(gesture + ": " + rangeSeen(view, list),
                gesture + ": "
                    + rangeText(expected, 0, expected, QString::number(expected.size())));
        }
        if (!screenshot.isEmpty())
            QVERIFY(window->grab().save(WiredWindow::screenshotPath(screenshot)));
    }

    void dropOnAZoneIsOneUndoStep()
    {
        place(4, 101, 2);
        place(240, 201, 0);
        showZonesPage();
        selectInTable({ 4, 240 });
        const QString text = DeviceDragBuilder::fromTable(ui->tbl_allDevices).text;
        dropOnZone(text, 6);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(deviceAt(0, 4)->getStoredZone(), 6);
        QCOMPARE(deviceAt(1, 0)->getStoredZone(), 6);
        QCOMPARE(zoneAt(6)->getDevProp(), 2);
        QCOMPARE(ui->lst_zoneMap->currentZone(), 6);
        QVERIFY(recountMatchesCounters());

        undoStack->undo();
        QCOMPARE(deviceAt(0, 4)->getStoredZone(), 2);
        QCOMPARE(deviceAt(1, 0)->getStoredZone(), 0);
        QCOMPARE(zoneAt(6)->getDevProp(), 0);
        QCOMPARE(zoneAt(2)->getDevProp(), 1);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        undoStack->redo();
        QCOMPARE(zoneAt(6)->getDevProp(), 2);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));

        // The same devices dropped on the zone they are in make no step.
        dropOnZone(text, 6);
        QCOMPARE(undoStack->count(), 1);
    }

    void removalFromAZoneIsOneUndoStep()
    {
        place(7, 101, 3);
        place(8, 101, 3);
        chooseZone(3);
        customListAllDevicesView* list = ui->lst_zoneDevices;
        QVERIFY(!list->isRowHidden(7));
        QVERIFY(!list->isRowHidden(8));
        QVERIFY(list->isRowHidden(9));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
            list->visualRect(list->model()->index(8, 3)).center());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(undoStack->count(), 1);
        QCOMPARE(deviceAt(0, 8)->getStoredZone(), 0);
        QCOMPARE(zoneAt(3)->getDevProp(), 1);
        QVERIFY(recountMatchesCounters());
        undoStack->undo();
        QCOMPARE(deviceAt(0, 8)->getStoredZone(), 3);
        QCOMPARE(zoneAt(3)->getDevProp(), 2);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        // Delete with nothing selected makes no step.
        list->clearSelection();
        list->removeDevice();
        QCOMPARE(undoStack->count(), 1);
    }

    void removalFromAGroupsOutputsIsOneUndoStep()
    {
        QBitArray group5(64);
        group5.setBit(5);
        Device* device = place(20, 101);
        device->setInputGroups(group5);
        device->setOutputGroups(group5);
        // Group 5 chosen in the group list: its member lists show the device.
        emit ui->lst_groupsAll->mouseClickedRow(5);
        QCOMPARE(groupOutputDevicesModel->selectedGroup(), 5);
        customListAllDevicesView* list = ui->lst_groupOutputAllDevices;
        QVERIFY(!list->isRowHidden(20));
        QVERIFY(list->isRowHidden(21));
        list->selectionModel()->select(
            list->model()->index(20, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->removeDevice();
        QCOMPARE(undoStack->count(), 1);
        const auto* made
            = dynamic_cast<const command_removeDevicesFromGroup*>(undoStack->command(0));
        QVERIFY(made);
        QCOMPARE(made->getGroupType(), 1);
        QVERIFY(!device->isInOutputGroup(5));
        QVERIFY(device->isInInputGroup(5));
        undoStack->undo();
        QVERIFY(device->isInOutputGroup(5));
        QVERIFY(device->isInInputGroup(5));
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }

    // The member lists of the group chosen: each choice, by a click or by the list choosing
    // the group itself, shows its members and hides every other row, including rows another
    // group showed before; the window opens on group 1's members.
    void groupMemberListsFollowEveryChoice_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::newRow("clicked") << true;
        QTest::newRow("chosen by the list") << false;
    }

    void groupMemberListsFollowEveryChoice()
    {
        QFETCH(bool, clicked);
        const auto choose = [&](int group) {
            if (clicked)
                emit ui->lst_groupsAll->mouseClickedRow(group);
            else
                emit ui->lst_groupsAll->autoSelectedRow(group);
        };
        const auto groups = [](std::initializer_list<int> bits) {
            QBitArray set(64);
            for (int bit : bits)
                set.setBit(bit);
            return set;
        };
        // Rows 20 in and out of group 5, 21 in only, 22 out only; 300 (loop 2) in and out of
        // group 6, 21 out of group 6 as well.
        place(20, 101)->setInputGroups(groups({ 5 }));
        deviceAt(0, 20)->setOutputGroups(groups({ 5 }));
        place(21, 101)->setInputGroups(groups({ 5 }));
        deviceAt(0, 21)->setOutputGroups(groups({ 6 }));
        place(22, 101)->setOutputGroups(groups({ 5 }));
        place(300, 101)->setInputGroups(groups({ 6 }));
        deviceAt(1, 60)->setOutputGroups(groups({ 6 }));
        customListAllDevicesView* inputs = ui->lst_groupInputAllDevices;
        customListAllDevicesView* outputs = ui->lst_groupOutputAllDevices;
        const auto shown = [](const QTableView* view) {
            QList<int> rows;
            for (int row = 0; row < 960; ++row) {
                if (!view->isRowHidden(row))
                    rows << row;
            }
            return rows;
        };

        choose(5);
        QCOMPARE(shown(inputs), (QList<int> { 20, 21 }));
        QCOMPARE(shown(outputs), (QList<int> { 20, 22 }));
        choose(6);
        QCOMPARE(shown(inputs), (QList<int> { 300 }));
        QCOMPARE(shown(outputs), (QList<int> { 21, 300 }));
        choose(5);
        QCOMPARE(shown(inputs), (QList<int> { 20, 21 }));
        QCOMPARE(shown(outputs), (QList<int> { 20, 22 }));
        // A group with no members hides every row.
        choose(40);
        QCOMPARE(shown(inputs), QList<int>());
        QCOMPARE(shown(outputs), QList<int>());
        // The rows shown are laid out: a shown row has its height, a hidden one none.
        choose(6);
        QVERIFY(inputs->rowHeight(300) > 0);
        QCOMPARE(inputs->rowHeight(20), 0);
        QVERIFY(outputs->rowViewportPosition(300) > outputs->rowViewportPosition(21));
    }

    void groupMemberListsOfAFreshWindowHideEveryRow()
    {
        // Group 1 of an empty configuration has no members.
        buildWindow();
        for (const QTableView* view :
            { static_cast<const QTableView*>(ui->lst_groupInputAllDevices),
                static_cast<const QTableView*>(ui->lst_groupOutputAllDevices) }) {
            for (int row = 0; row < 960; ++row)
                QVERIFY2(view->isRowHidden(row), qPrintable(QString::number(row)));
        }
    }

    void screenshotOfTheZonesPage()
    {
        for (int i = 0; i < 6; ++i)
            place(i * 3, i % 2 ? 201 : 101, 4);
        place(300, 101, 20);
        window->screen_change(ZonesTab);
        chooseZone(4);
        QTest::mouseClick(ui->lst_zoneDevices->viewport(), Qt::LeftButton, {},
            ui->lst_zoneDevices->visualRect(ui->lst_zoneDevices->model()->index(3, 3)).center());
        window->grab().save(WiredWindow::screenshotPath(QStringLiteral("zones_page")));
        ui->lst_zoneMap->setWarningDelegate(true);
        window->grab().save(WiredWindow::screenshotPath(QStringLiteral("zones_page_warnings")));
        ui->lst_zoneMap->setWarningDelegate(false);
    }
};

QTEST_MAIN(TestAllDevicesDrag)
#include "tst_alldevicesdrag.moc"

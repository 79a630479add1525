// The all-devices table, the zone list and the device lists in the real main window: the drag
// text, count and picture steps of the table's selection, and a Shift range over rows its filter
// hides, which takes only the rows shown; that text dropped on a zone row as one
// undo step; removals from a zone's list and from a group's output list as one undo step each;
// a screenshot of the Zones page with a populated zone chosen.
#include "app/devicedragbuilder.h"
#include "app/mainwindowglobals.h"
#include "commands/commands.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/zones.h"
#include "tests/app/wiredwindow.h"
#include "views/alldevicestableview.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupsview.h"
#include "views/customlistzonemapview.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <utility>

#include "ui_mainspace.h"

namespace {

constexpr int ZonesTab = 4;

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

} // namespace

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

// The device groups pop-up offscreen: the grid's cells and ticks, which propose a set and leave
// the device alone; the device it edits; the changed cell selected after an undo; the context
// menu's "Enable" and "Disable" on several cells, each one proposal; the keys; the opening
// animation kept on the screen; the placement outside every screen; a screenshot of the pop-up
// with both grids.
#include "model/configurationstore.h"
#include "model/device.h"
#include "tests/views/devicelistfixture.h"
#include "views/customtablegroupsmodel.h"
#include "views/customtablegroupsview.h"
#include "views/diaglogdevicegroups.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int BothId = 313; // input/output module

// The set is 64 bits with the listed bits on, so bits({ 0, 9 }) turns on bits 0 and 9.
QBitArray bits(std::initializer_list<int> set)
{
    QBitArray result(64);
    for (int bit : set)
        result.setBit(bit);
    return result;
}

QModelIndex cellOf(QAbstractItemModel* model, int group)
{
    // Groups run row by row in eight columns: group 9 is row 1, column 1, and group 63 is row 7,
    // column 7.
    return model->index(group / 8, group % 8);
}

QList<int> selectedGroups(customTableGroupsView* grid)
{
    QList<int> groups;
    for (const QModelIndex& cell : grid->selectionModel()->selectedIndexes())
        groups << cell.row() * 8 + cell.column();
    std::sort(groups.begin(), groups.end());
    return groups;
}

} // namespace

class TestDeviceGroupsPopup : public QObject
{
    Q_OBJECT

    QWidget window; // stands for the main window that takes the focus back

private slots:
    // Every test needs the catalogues, and a failure in initTestCase stops the whole run.
    void initTestCase() { QVERIFY(LoopFixture::cataloguesBuilt()); }

    void cellsAndTicks()
    {
        ListFixture fixture;
        Device* device = ListFixture::placeAt(1, 20, BothId);
        device->setInputGroups(bits({ 0, 9 }));
        DiaglogDeviceGroups popup(nullptr, {}, &window, DiaglogDeviceGroups::InputGrid);
        customTableGroupsModel* model = popup.inputGroups();
        model->setLoopAddrForGroups(1, 20);
        QCOMPARE(model->rowCount(), 8);
        QCOMPARE(model->columnCount(), 8);
        // Cells show group numbers counted from 1.
        QCOMPARE(cellOf(model, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(cellOf(model, 63).data().toString(), QStringLiteral("64"));
        for (int group = 0; group < 64; ++group)
            QCOMPARE(cellOf(model, group).data(Qt::CheckStateRole).toInt() == Qt::Checked,
                group == 0 || group == 9);
        QSignalSpy proposed(&popup, &DiaglogDeviceGroups::signal_setInputGroupInfo);
        QVERIFY(model->setData(cellOf(model, 2), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(proposed.size(), 1);
        // The proposal is the device's set plus the clicked group, {0, 9} + 2, while the device
        // itself keeps {0, 9}.
        QCOMPARE(proposed.first().at(0).value<QBitArray>(), bits({ 0, 2, 9 }));
        QCOMPARE(proposed.first().at(1).toInt(), 2);
        QCOMPARE(proposed.first().at(2).value<QBitArray>(), bits({ 2 })); // the group clicked
        QCOMPARE(device->getInputGroups(), bits({ 0, 9 }));
        QVERIFY(model->setData(cellOf(model, 0), Qt::Unchecked, Qt::CheckStateRole));
        // The second proposal starts again from the device's {0, 9}, not from the earlier {0, 2,
        // 9}, because nothing was applied.
        QCOMPARE(proposed.at(1).at(0).value<QBitArray>(), bits({ 9 }));
        QCOMPARE(proposed.at(1).at(1).toInt(), 2);
        QCOMPARE(proposed.at(1).at(2).value<QBitArray>(), bits({ 0 }));
        // Out of range: the grid stays on its device.
        model->setLoopAddrForGroups(4, 20);
        model->setLoopAddrForGroups(1, 240);
        model->setLoopAddrForGroups(-1, 3);
        QCOMPARE(model->loop(), 1);
        QCOMPARE(model->address(), 20);
        QVERIFY(!model->setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
        // The edit role is accepted but proposes nothing, so the count stays at 2.
        QVERIFY(model->setData(cellOf(model, 5), Qt::Checked, Qt::EditRole));
        QCOMPARE(proposed.size(), 2);
        // The output grid reads and proposes the output set.
        QSignalSpy output(&popup, &DiaglogDeviceGroups::signal_setOutputGroupInfo);
        popup.setLoopAddr(1, 20);
        // A bool true counts as a check.
        QVERIFY(popup.outputGroups()->setData(
            cellOf(popup.outputGroups(), 63), true, Qt::CheckStateRole));
        QCOMPARE(output.size(), 1);
        QCOMPARE(output.first().at(0).value<QBitArray>(), bits({ 63 }));
        QCOMPARE(output.first().at(1).toInt(), 0);
    }

    void changedCellAndModes()
    {
        ListFixture fixture;
        ListFixture::placeAt(0, 0, BothId)->setOutputGroups(bits({ 5, 6 }));
        DiaglogDeviceGroups input(nullptr, {}, &window, DiaglogDeviceGroups::InputGrid);
        // With no differing group, cell 0 is selected; on the next call, 63 is the group that
        // differs.
        input.selectChangedGroup(bits({ 3 }), bits({ 3 }));
        QCOMPARE(selectedGroups(input.inputGrid()), QList<int>({ 0 }));
        input.selectChangedGroup(bits({ 3 }), bits({ 3, 63 }));
        QCOMPARE(selectedGroups(input.inputGrid()), QList<int>({ 63 }));

        DiaglogDeviceGroups both(nullptr, {}, &window, DiaglogDeviceGroups::BothGrids);
        // With both grids, neither grid selects anything, even though group 12 differs.
        both.selectChangedGroup(bits({}), bits({ 12 }));
        QVERIFY(both.inputGrid()->selectionModel()->selectedIndexes().isEmpty());
        QVERIFY(both.outputGrid()->selectionModel()->selectedIndexes().isEmpty());
        // In both-grid mode this call leaves the pop-up hidden.
        both.showClickedAt(0, 0, 10, 10, 50, 20);
        QVERIFY(!both.isVisible());
        QCOMPARE(both.tablesWidth(), both.inputGrid()->width() + both.outputGrid()->width());

        // The output pop-up opened from its button shows the checked cells selected.
        DiaglogDeviceGroups output(nullptr, {}, &window, DiaglogDeviceGroups::OutputGrid);
        output.showClickedAt(0, 0, 100, 100, 60, 30);
        QVERIFY(output.isVisible());
        QVERIFY(!output.outputCaption()->isVisible());
        // Groups 5 and 6 come from the device placed at loop 0, address 0.
        QCOMPARE(selectedGroups(output.outputGrid()), QList<int>({ 5, 6 }));
        QCOMPARE(output.tablesWidth(), output.outputGrid()->width());
        // The grid is eight cells of 40 pixels plus 2 each way, 322 by 322.
        QCOMPARE(output.outputGrid()->size(), QSize(8 * 40 + 2, 8 * 40 + 2));
        output.closePopup();
        QVERIFY(!output.isVisible());
    }

    void enableOnThreeCells()
    {
        ListFixture fixture;
        ListFixture::placeAt(0, 7, BothId);
        DiaglogDeviceGroups popup(nullptr, {}, &window, DiaglogDeviceGroups::InputGrid);
        popup.setLoopAddr(0, 7);
        customTableGroupsView* grid = popup.inputGrid();
        for (int group : { 1, 17, 40 })
            grid->selectionModel()->select(
                cellOf(grid->model(), group), QItemSelectionModel::Select);
        QSignalSpy proposed(&popup, &DiaglogDeviceGroups::signal_setInputGroupInfo);
        // The menu holds no actions until a right-click fills it with two.
        QCOMPARE(grid->contextMenu()->actions().size(), 0);
        grid->show();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
            grid->visualRect(cellOf(grid->model(), 17)).center());
        QCOMPARE(grid->contextMenu()->actions().size(), 2);
        QCOMPARE(grid->contextMenu()->actions().first()->text(), QStringLiteral("Enable"));
        grid->contextMenu()->close();
        // The three cells are selected again so that the action acts on exactly these.
        for (int group : { 1, 17, 40 })
            grid->selectionModel()->select(
                cellOf(grid->model(), group), QItemSelectionModel::Select);
        // The three cells in one proposal, one edit: the groups chosen, set in the device's set.
        grid->contextMenu()->actions().first()->trigger();
        QCOMPARE(proposed.size(), 1);
        QCOMPARE(proposed.first().at(0).value<QBitArray>(), bits({ 1, 17, 40 }));
        QCOMPARE(proposed.first().at(1).toInt(), 0);
        QCOMPARE(proposed.first().at(2).value<QBitArray>(), bits({ 1, 17, 40 }));
        // The action clears the selection.
        QVERIFY(grid->selectionModel()->selectedIndexes().isEmpty());
        // The device still has no groups, since the action only proposed.
        QCOMPARE(deviceAt(0, 7)->countGroups(), 0);
        // "Disable" on two of them and on a group the device has: each cleared in the set.
        deviceAt(0, 7)->setInputGroups(bits({ 5, 17 }));
        // Only 5 and 40 are chosen: clearing them from the device's {5, 17} leaves {17}, and
        // clearing 40, which is absent, changes nothing.
        for (int group : { 5, 40 })
            grid->selectionModel()->select(
                cellOf(grid->model(), group), QItemSelectionModel::Select);
        grid->contextMenu()->actions().last()->trigger();
        QCOMPARE(proposed.size(), 2);
        QCOMPARE(proposed.last().at(0).value<QBitArray>(), bits({ 17 }));
        QCOMPARE(proposed.last().at(1).toInt(), 2);
        QCOMPARE(proposed.last().at(2).value<QBitArray>(), bits({ 5, 40 }));
        // Nothing chosen: nothing proposed.
        grid->contextMenu()->actions().first()->trigger();
        QCOMPARE(proposed.size(), 2);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<bool>("accepted");
        // Ctrl+Y and Ctrl+Z emit the undo/redo signal and are accepted; Return and Enter are
        // accepted silently; Right and A pass on unaccepted.
        QTest::newRow("Y") << int(Qt::Key_Y) << 1 << true;
        QTest::newRow("Z") << int(Qt::Key_Z) << 1 << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 0 << true;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << false;
        QTest::newRow("A") << int(Qt::Key_A) << 0 << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, emitted);
        QFETCH(bool, accepted);
        ListFixture fixture;
        DiaglogDeviceGroups popup(nullptr, {}, &window, DiaglogDeviceGroups::InputGrid);
        customTableGroupsView* grid = popup.inputGrid();
        grid->setCurrentIndex(cellOf(grid->model(), 9));
        QSignalSpy keys(&popup, &DiaglogDeviceGroups::signal_undoRedoKeys);
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(grid, &press);
        QCOMPARE(keys.size(), emitted);
        QCOMPARE(press.isAccepted(), accepted);
        // In every row, including Ctrl+Right, the current cell stays at group 9.
        QCOMPARE(grid->currentIndex(), cellOf(grid->model(), 9));
    }

    // Opened 50 pixels left of the screen's right edge, the pop-up ends with its right edge on
    // the screen's; its left and top edges are never pulled back.
    void showAtTheRightEdge()
    {
        ListFixture fixture;
        ListFixture::placeAt(3, 100, BothId)->setInputGroups(bits({ 0, 9 }));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        for (int mode : { 0, 2 }) {
            DiaglogDeviceGroups popup(nullptr, {}, &window, mode);
            const int x = screen.right() - 50;
            // It is asked for 40 pixels below the top; the end rectangle's top is at 50.
            popup.showAt(3, 100, x, screen.top() + 40);
            QCOMPARE(popup.animation()->duration(), 140);
            QCOMPARE(popup.animation()->easingCurve().type(), QEasingCurve::InCurve);
            const QRect end = popup.animation()->endValue().toRect();
            QCOMPARE(end.right(), screen.right());
            QCOMPARE(end.top(), screen.top() + 50);
            QCOMPARE(end.width(), popup.tablesWidth());
            // This waits up to ten seconds for the animation to land on the edge.
            QTRY_COMPARE_WITH_TIMEOUT(popup.geometry().right(), screen.right(), 10000);
            QVERIFY(popup.inputCaption()->isVisible());
            // Only in mode 2 is the output caption shown.
            QCOMPARE(mode == 2, popup.outputCaption()->isVisible());
            if (mode == 2) {
                QCOMPARE(selectedGroups(popup.inputGrid()), QList<int>({ 0, 9 }));
                // The screenshot is saved beside the test program.
                QVERIFY(popup.grab().save(
                    QCoreApplication::applicationDirPath() + "/device_groups_popup.png"));
            }
            popup.close();
        }
        // A point beyond every screen: placed as on the nearest screen.
        DiaglogDeviceGroups popup(nullptr, {}, &window, DiaglogDeviceGroups::InputGrid);
        // A 100 by 80 pop-up ends at right() - 99 and bottom() - 79, so its last pixel lies on the
        // screen's right and bottom edges.
        popup.keepOnScreen(screen.right() + 5000, screen.bottom() + 5000, 100, 80);
        QCOMPARE(popup.pos(), QPoint(screen.right() - 99, screen.bottom() - 79));
        // A point already on the screen is kept as given.
        popup.keepOnScreen(screen.left() + 10, screen.top() + 10, 100, 80);
        QCOMPARE(popup.pos(), QPoint(screen.left() + 10, screen.top() + 10));
    }
};

QTEST_MAIN(TestDeviceGroupsPopup)
#include "tst_devicegroupspopup.moc"

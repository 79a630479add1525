// The selected-device order: which view's selection is read, how each view's cells map to loop
// and address, the texts sent, and the rows a read or a write leaves out: those the list hides.

#include "app/selecteddevices.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// rows x columns cells shaped like a device view's; with allDevicesText every cell of row r holds
// the all-devices lists' text "loop,address" (r / 240, r % 240).
QStandardItemModel* standInDeviceModel(int rows, int columns, bool allDevicesText)
{
    // Each cell gets its own item so the views have real indexes to select; with 240 rows per loop
    // the 960-row model spans loops 0 to 3, row 959 reading "3,239".
    auto* model = new QStandardItemModel(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            model->setItem(r, c,
                new QStandardItem(allDevicesText ? QStringLiteral("%1,%2").arg(r / 240).arg(r % 240)
                                                 : QString()));
        }
    }
    return model;
}

} // namespace

class TestSelectedDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void order_data();
    void order();
    void noOrder();

private:
    std::unique_ptr<QStandardItemModel> m_gridModel;
    std::unique_ptr<QStandardItemModel> m_listModel;
    std::unique_ptr<QStandardItemModel> m_allModel;
    std::unique_ptr<QWidget> m_window;
    // These four views are children of m_window, so they are destroyed with it and these raw
    // pointers need no deleting.
    QTableView* m_grid = nullptr;
    QTableView* m_list = nullptr;
    QTableView* m_inputs = nullptr;
    QTableView* m_outputs = nullptr;
    // The views handed to collect; inputs and outputs share one model, but each QTableView builds
    // its own selection model on setModel, which is what lets collect tell which view a selection
    // belongs to.
    QVector<SelectedDevices::View> m_views;
};

void TestSelectedDevices::initTestCase()
{
    m_gridModel.reset(standInDeviceModel(24, 10, false));
    m_listModel.reset(standInDeviceModel(240, 7, false));
    // 960 rows, four loops of 240 addresses, shared by the inputs and outputs views.
    m_allModel.reset(standInDeviceModel(960, 6, true));
    m_window = std::make_unique<QWidget>();
    m_grid = new QTableView(m_window.get());
    m_list = new QTableView(m_window.get());
    m_inputs = new QTableView(m_window.get());
    m_outputs = new QTableView(m_window.get());
    m_grid->setModel(m_gridModel.get());
    m_list->setModel(m_listModel.get());
    m_inputs->setModel(m_allModel.get());
    m_outputs->setModel(m_allModel.get());
    m_views = { { m_grid, SelectedDevices::Layout::LoopGrid },
        { m_list, SelectedDevices::Layout::LoopList },
        { m_inputs, SelectedDevices::Layout::AllDevices },
        { m_outputs, SelectedDevices::Layout::AllDevices } };
    m_window->show();
    // noOrder expects a hidden view to yield nothing, so the views must be visible before any case
    // runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestSelectedDevices::order_data()
{
    QTest::addColumn<QString>("view"); // grid, list, inputs, outputs
    // "row:column", "row" or "first-last" (whole rows), space-separated
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("loop");
    QTest::addColumn<QString>("loopText");
    QTest::addColumn<QString>("addressText");

    // In the grid the address is row times ten plus column, so 1:3 gives 13, and the loop comes
    // from the argument, here 1.
    QTest::newRow("grid cells 3, 4, 13 of loop 2") << "grid"
                                                   << "0:3 0:4 1:3" << 1 << "none,1,1,1"
                                                   << "none,3,4,13";
    QTest::newRow("grid, last address") << "grid"
                                        << "23:9" << 3 << "none,3"
                                        << "none,239";
    // Whole rows select all seven cells of each row, yet each row is sent only once.
    QTest::newRow("list: two rows, each once") << "list"
                                               << "5 9" << 0 << "none,0,0"
                                               << "none,5,9";
    // All-devices rows take loop and address from the cell text and ignore the loop argument: row
    // 959 gives loop 3, address 239; row 245, hidden in outputs, drops out.
    QTest::newRow("outputs: its hidden rows are skipped") << "outputs"
                                                          << "245 2 959" << 2 << "none,0,3"
                                                          << "none,2,239";
    // Rows 243 to 247 are loop 1 addresses 3 to 7; hiding 245 leaves four entries.
    QTest::newRow("outputs: a range over a hidden row takes the rows shown")
        << "outputs"
        << "243-247" << 0 << "none,1,1,1,1"
        << "none,3,4,6,7";
    // Row 245 is hidden only in outputs, so inputs still sends it, as loop 1 address 5, and ahead
    // of row 2 in the order the rows were selected.
    QTest::newRow("inputs: rows hidden only in another list are taken")
        << "inputs"
        << "245 2" << 2 << "none,1,0"
        << "none,5,2";
    // An order still comes back, each text holding only its leading "none".
    QTest::newRow("inputs: every selected row hidden") << "inputs"
                                                       << "7" << 0 << "none"
                                                       << "none";
}

void TestSelectedDevices::order()
{
    QFETCH(QString, view);
    QFETCH(QString, cells);
    QFETCH(int, loop);
    QFETCH(QString, loopText);
    QFETCH(QString, addressText);

    QTableView* chosen = view == "grid" ? m_grid
        : view == "list"                ? m_list
        : view == "inputs"              ? m_inputs
                                        : m_outputs;
    // Rows hidden in the output list (245) and in the input list (7).
    m_outputs->setRowHidden(245, true);
    // Hidden per view, before selecting, and shown again after the comparisons so the other cases
    // see every row.
    m_inputs->setRowHidden(7, true);
    QItemSelectionModel* selection = chosen->selectionModel();
    // Drops whatever an earlier data row left selected in this view.
    selection->clearSelection();
    const QStringList parts = cells.split(' ');
    for (const QString& cell : parts) {
        if (cell.contains(':')) {
            selection->select(chosen->model()->index(
                                  cell.section(':', 0, 0).toInt(), cell.section(':', 1, 1).toInt()),
                QItemSelectionModel::Select);
        } else if (cell.contains('-')) {
            // A range selects whole rows from the first row to the last through column 0.
            selection->select(
                QItemSelection(chosen->model()->index(cell.section('-', 0, 0).toInt(), 0),
                    chosen->model()->index(cell.section('-', 1, 1).toInt(), 0)),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        } else {
            selection->select(chosen->model()->index(cell.toInt(), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Only the selection model is passed; collect finds its view among m_views.
    const std::optional<SelectedDevices::Order> order
        = SelectedDevices::collect(selection, m_views, loop);
    QVERIFY(order.has_value());
    QCOMPARE(order->loopText, loopText);
    QCOMPARE(order->addressText, addressText);
    m_outputs->setRowHidden(245, false);
    m_inputs->setRowHidden(7, false);
}

void TestSelectedDevices::noOrder()
{
    // No selection model, an empty selection, a selection no listed view shows, and a view that
    // is not visible.
    QCOMPARE(SelectedDevices::collect(nullptr, m_views, 0).has_value(), false);
    m_grid->selectionModel()->clearSelection();
    QCOMPARE(SelectedDevices::collect(m_grid->selectionModel(), m_views, 0).has_value(), false);
    // Built on the grid's model but owned by no view, so no entry in m_views matches it.
    QItemSelectionModel stray(m_gridModel.get());
    stray.select(m_gridModel->index(0, 0), QItemSelectionModel::Select);
    QCOMPARE(SelectedDevices::collect(&stray, m_views, 0).has_value(), false);
    // A hidden grid's selection counts for nothing even with a cell selected.
    m_grid->hide();
    m_grid->selectionModel()->select(m_gridModel->index(1, 1), QItemSelectionModel::Select);
    QCOMPARE(SelectedDevices::collect(m_grid->selectionModel(), m_views, 0).has_value(), false);
    m_grid->show();
    // Cleared so the cell selected while hidden is not carried into the visible case; 1:1 then
    // gives address 11.
    m_grid->selectionModel()->clearSelection();
    m_grid->selectionModel()->select(m_gridModel->index(1, 1), QItemSelectionModel::Select);
    QCOMPARE(SelectedDevices::collect(m_grid->selectionModel(), m_views, 0)->addressText,
        QString("none,11"));
}

QTEST_MAIN(TestSelectedDevices)
#include "tst_selecteddevices.moc"

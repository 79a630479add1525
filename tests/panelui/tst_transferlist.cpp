// The transfer item list: the model's table of data, setData and flags over the program's one
// transfer selection, and the view driven by real mouse events: the check box click, the
// Select/Deselect menu over a selection that a right press leaves, double clicks and the release
// report.

#include "link/transferselection.h"
#include "panelui/delegate_listtransfercommands.h"
#include "panelui/model_listtransfercommands.h"
#include "panelui/table_listtransfercommands.h"
#include "tests/common/checkindicatorprobe.h"
#include "tests/panelui/transferflags.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The delegate with the check box its click handling tests against.
using ProbeDelegate = CheckIndicatorProbe<Delegate_ListTransferCommands>;

} // namespace

// Each test function gets a fresh model, view and delegate from init, and cleanup destroys them,
// so no selection, pressed row or open menu carries over from one test to the next.
class TestTransferList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modelStartsWithEveryFlagSet();
    void modelData_data();
    void modelData();
    void modelSetData_data();
    void modelSetData();
    void modelFlags_data();
    void modelFlags();
    void checkBoxClickTogglesOncePerClick();
    void contextMenuActsOnTheSelectionARightPressLeaves_data();
    void contextMenuActsOnTheSelectionARightPressLeaves();
    void dragThenDeselectClearsThoseRowsOnly();
    void doubleClickInvertsOnce_data();
    void doubleClickInvertsOnce();
    void releasesReportEachRowOnce();
    void delegatePaintsCheckAndText();

private:
    // Centre of the row's text cell in viewport coordinates. Mouse tests aim here so they hit the
    // row without touching the check box in column 0.
    QPoint textPoint(int row) const { return m_view->visualRect(m_model->index(row, 1)).center(); }

    std::unique_ptr<Model_ListTransferCommands> m_model;
    // Only borrows the model, which is why cleanup destroys it first.
    std::unique_ptr<Table_ListTransferCommands> m_view;
    // Owned by the view through its QObject parent, so it needs no delete of its own and is only
    // valid while m_view lives.
    ProbeDelegate* m_delegate = nullptr;
};

void TestTransferList::init()
{
    m_model = std::make_unique<Model_ListTransferCommands>();
    m_view = std::make_unique<Table_ListTransferCommands>();
    // Created with the view as parent before it is installed, so the view's destruction also
    // destroys the delegate.
    m_delegate = new ProbeDelegate(m_view.get());
    m_view->setModel(m_model.get());
    m_view->setItemDelegate(m_delegate);
    // Whole-row selection, so a click or drag covers both columns and selectedRows() counts each
    // row once, as the menu and drag tests expect.
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These widths match the page's list (checked in the page tests), giving the check box its own
    // 50 px cell and the name a 400 px cell.
    m_view->setColumnWidth(0, 50);
    m_view->setColumnWidth(1, 400);
    m_view->resize(500, 400); // room below the last row
    m_view->show();
    // Waiting for exposure lets visualRect and the synthetic mouse events work on laid-out
    // geometry rather than on a hidden widget.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestTransferList::cleanup()
{
    // The view goes first, while the model it points at is still alive.
    m_view.reset();
    m_model.reset();
}

void TestTransferList::modelStartsWithEveryFlagSet()
{
    // Starts from a mixed pattern so an all-ones result can only come from the model's
    // constructor. Each character is one row's flag, row 0 first.
    setTransferFlags("0101000");
    Model_ListTransferCommands model;
    QCOMPARE(transferFlagsText(), QString("1111111"));
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.columnCount(), 2);
    // rowCount ignores its parent: even a valid index as parent still reports all 7 rows.
    QCOMPARE(model.rowCount(model.index(2, 1)), 7);
}

void TestTransferList::modelData_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // A set flag's check state is a bool, not a Qt::CheckState number.
    QTest::newRow("check row 0: a bool") << 0 << 0 << int(Qt::CheckStateRole) << QVariant(true);
    QTest::newRow("check row 6") << 6 << 0 << int(Qt::CheckStateRole) << QVariant(true);
    // Roles and columns the model does not serve come back as an invalid QVariant.
    QTest::newRow("check of the text column") << 3 << 1 << int(Qt::CheckStateRole) << QVariant();
    QTest::newRow("text row 0") << 0 << 1 << int(Qt::DisplayRole)
                                << QVariant("Company Information");
    QTest::newRow("text row 1") << 1 << 1 << int(Qt::DisplayRole)
                                << QVariant("Panel Configuration");
    QTest::newRow("text row 2") << 2 << 1 << int(Qt::DisplayRole) << QVariant("Zone Configuration");
    QTest::newRow("text row 3") << 3 << 1 << int(Qt::DisplayRole)
                                << QVariant("Group Configuration");
    QTest::newRow("text row 4") << 4 << 1 << int(Qt::DisplayRole)
                                << QVariant("Sounder Profile Configuration");
    QTest::newRow("text row 5") << 5 << 1 << int(Qt::DisplayRole)
                                << QVariant("All Devices Configuration");
    QTest::newRow("text row 6") << 6 << 1 << int(Qt::DisplayRole)
                                << QVariant("Network Configuration");
    QTest::newRow("no text in the check column") << 2 << 0 << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("alignment of the check column")
        << 4 << 0 << int(Qt::TextAlignmentRole) << QVariant(0x84);
    QTest::newRow("no alignment of the text column")
        << 4 << 1 << int(Qt::TextAlignmentRole) << QVariant();
    QTest::newRow("other role") << 1 << 1 << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("edit role") << 1 << 0 << int(Qt::EditRole) << QVariant();
    // Row 7 is one past the seventh row, so index() is invalid and data() gives an empty QVariant.
    QTest::newRow("row outside: invalid index") << 7 << 0 << int(Qt::CheckStateRole) << QVariant();
    QTest::newRow("negative row") << -1 << 1 << int(Qt::DisplayRole) << QVariant();
}

void TestTransferList::modelData()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    const QVariant value = m_model->index(row, column).data(role);
    QCOMPARE(value, expected);
    // Comparing against QVariant(true) alone does not pin the stored type, so every valid check
    // cell also has its type and its integer value checked.
    if (role == Qt::CheckStateRole && expected.isValid()) {
        // A set flag reads as the number 1, never as Qt::Checked.
        QCOMPARE(int(value.type()), int(QVariant::Bool));
        QCOMPARE(value.toInt(), 1);
    }
}

void TestTransferList::modelSetData_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    const int check = Qt::CheckStateRole;
    // Qt::Checked inverts the flag: row 2 is the third character, so "1111111" becomes "1101111".
    QTest::newRow("Checked on a set flag clears it")
        << "1111111" << 2 << 0 << QVariant(int(Qt::Checked)) << check << true << "1101111";
    QTest::newRow("Checked on a clear flag sets it")
        << "0000000" << 6 << 0 << QVariant(int(Qt::Checked)) << check << true << "0000001";
    // Qt::Unchecked sets the flag whatever its state was, as this row and the next show.
    QTest::newRow("Unchecked on a set flag keeps it")
        << "1111111" << 0 << 0 << QVariant(int(Qt::Unchecked)) << check << true << "1111111";
    QTest::newRow("Unchecked on a clear flag sets it")
        << "0000000" << 0 << 0 << QVariant(int(Qt::Unchecked)) << check << true << "1000000";
    QTest::newRow("bool true on a set flag keeps it")
        << "1111111" << 3 << 0 << QVariant(true) << check << true << "1111111";
    // A valid index that the model ignores still returns true; only the invalid index below gives
    // false.
    QTest::newRow("text column: nothing, still true")
        << "1111111" << 2 << 1 << QVariant(int(Qt::Checked)) << check << true << "1111111";
    QTest::newRow("edit role: nothing, still true")
        << "1111111" << 2 << 0 << QVariant(int(Qt::Checked)) << int(Qt::EditRole) << true
        << "1111111";
    // Row 9 lies outside the seven rows, so the index is invalid.
    QTest::newRow("invalid index: false")
        << "1111111" << 9 << 0 << QVariant(int(Qt::Checked)) << check << false << "1111111";
}

void TestTransferList::modelSetData()
{
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(int, role);
    QFETCH(bool, result);
    QFETCH(QString, after);

    // The flags live in the program's shared transfer selection, not in the model, so they are set
    // and read back as text directly.
    setTransferFlags(before);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QCOMPARE(m_model->setData(m_model->index(row, column), value, role), result);
    QCOMPARE(transferFlagsText(), after);
    // setData emits no dataChanged in any case, including the rows where a flag flips.
    QCOMPARE(changed.count(), 0);
}

void TestTransferList::modelFlags_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");

    // Both columns report the same flags, including user-checkable on the text column.
    const int valid = int(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
        | Qt::ItemIsUserCheckable);
    QTest::newRow("check column") << 0 << 0 << valid;
    QTest::newRow("text column") << 6 << 1 << valid;
    // An invalid index reports no flags at all.
    QTest::newRow("invalid index") << 7 << 0 << 0;
}

void TestTransferList::modelFlags()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, expected);
    QCOMPARE(int(m_model->flags(m_model->index(row, column))), expected);
}

void TestTransferList::checkBoxClickTogglesOncePerClick()
{
    setTransferFlags("1111111");
    const QModelIndex index = m_model->index(4, 0);
    // The indicator rect must be non-empty and inside row 4's check cell, or the clicks at its
    // centre would miss the box.
    const QRect indicator = m_delegate->checkRect(m_view.get(), index);
    QVERIFY(!indicator.isEmpty());
    QVERIFY(m_view->visualRect(index).contains(indicator));

    // Three clicks give clear, set, clear, so each press and release pair toggles once rather than
    // once per event.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
    // Row 4 is the fifth character: "1111111" becomes "1111011".
    QCOMPARE(transferFlagsText(), QString("1111011"));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
    QCOMPARE(transferFlagsText(), QString("1111111"));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
    QCOMPARE(transferFlagsText(), QString("1111011"));
    // A click on the row's text selects the row but toggles nothing.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, textPoint(4));
    QCOMPARE(transferFlagsText(), QString("1111011"));
}

void TestTransferList::contextMenuActsOnTheSelectionARightPressLeaves_data()
{
    QTest::addColumn<QList<int>>("selectedRows");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Rows 1 and 2 cleared: "1111111" becomes "1001111".
    QTest::newRow("Deselect two rows") << QList<int> { 1, 2 } << "Deselect"
                                       << "1111111"
                                       << "1001111";
    // Rows 0 and 6 set: "0000000" becomes "1000001".
    QTest::newRow("Select two rows") << QList<int> { 0, 6 } << "Select"
                                     << "0000000"
                                     << "1000001";
    // With nothing selected, either action leaves every flag as it was.
    QTest::newRow("Deselect with no selection") << QList<int> {} << "Deselect"
                                                << "1111111"
                                                << "1111111";
    QTest::newRow("Select with no selection") << QList<int> {} << "Select"
                                              << "0000000"
                                              << "0000000";
}

void TestTransferList::contextMenuActsOnTheSelectionARightPressLeaves()
{
    QFETCH(QList<int>, selectedRows);
    QFETCH(QString, action);
    QFETCH(QString, before);
    QFETCH(QString, after);

    setTransferFlags(before);
    QItemSelectionModel* selection = m_view->selectionModel();
    // Starts from an empty selection so only the listed rows are chosen.
    selection->clearSelection();
    for (int row : selectedRows)
        selection->select(
            m_model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Snapshot taken before the right press, to prove the press does not change it.
    const QModelIndexList chosen = selection->selectedIndexes();

    // The right press lands on a row outside the selection and leaves it as it was.
    QTest::mousePress(m_view->viewport(), Qt::RightButton, Qt::NoModifier, textPoint(4));
    QCOMPARE(selection->selectedIndexes(), chosen);
    QMenu* menu = m_view->contextMenu();
    // QTRY polls the event loop, since the menu may become visible only after pending events run.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QString("Select"));
    QCOMPARE(menu->actions().at(1)->text(), QString("Deselect"));
    // The right button is released before the menu is clicked, so the click is a fresh left press
    // on the menu.
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, Qt::NoModifier, textPoint(4));
    // The action is taken from the view, so the click lands on that action's geometry in the menu.
    QAction* chosenAction = action == "Select" ? m_view->selectAction() : m_view->deselectAction();
    const QRect actionRect = menu->actionGeometry(chosenAction);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, actionRect.center());
    QTRY_VERIFY(!menu->isVisible());
    // The action reaches the flags of exactly the rows selected before the right press, not row 4
    // where the press landed.
    QCOMPARE(transferFlagsText(), after);

    // A second right press still lists each action once.
    QTest::mousePress(m_view->viewport(), Qt::RightButton, Qt::NoModifier, textPoint(0));
    QTRY_VERIFY(menu->isVisible());
    // Still two actions: opening the menu again adds no duplicates.
    QCOMPARE(menu->actions().size(), 2);
    // Hidden here so the menu is not left open into cleanup.
    menu->hide();
}

void TestTransferList::dragThenDeselectClearsThoseRowsOnly()
{
    setTransferFlags("1111111");
    QWidget* viewport = m_view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, textPoint(1));
    // The moves are sent by hand with the left button in buttons(), so the view treats them as a
    // drag from row 1 through row 3.
    for (int row : { 2, 3 }) {
        QMouseEvent move(QEvent::MouseMove, textPoint(row), viewport->mapToGlobal(textPoint(row)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, textPoint(3));
    // The drag selected rows 1, 2 and 3.
    QCOMPARE(m_view->selectionModel()->selectedRows().size(), 3);
    // Triggering the action directly acts on the current selection with no menu shown.
    m_view->deselectAction()->trigger();
    // Rows 1 to 3 cleared: "1111111" becomes "1000111".
    QCOMPARE(transferFlagsText(), QString("1000111"));

    // A new left press leaves only the pressed row selected.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, textPoint(5));
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().row(), 5);
    // A press below the last row leaves nothing selected.
    QTest::mouseClick(
        viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, viewport->height() - 5));
    QVERIFY(m_view->selectionModel()->selectedRows().isEmpty());
}

void TestTransferList::doubleClickInvertsOnce_data()
{
    QTest::addColumn<bool>("onRow");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Row 3 is the fourth character, the only one a double click on row 3 may flip.
    QTest::newRow("on a set row") << true << "1111111"
                                  << "1110111";
    QTest::newRow("on a clear row") << true << "0000000"
                                    << "0001000";
    // An alternating pattern shows that a double click off the rows changes nothing.
    QTest::newRow("below the last row") << false << "1010101"
                                        << "1010101";
}

void TestTransferList::doubleClickInvertsOnce()
{
    QFETCH(bool, onRow);
    QFETCH(QString, before);
    QFETCH(QString, after);

    setTransferFlags(before);
    const QPoint where = onRow ? textPoint(3) : QPoint(100, m_view->viewport()->height() - 5);
    // Guards the premise: the off-row point must hit no index, or the last case would test
    // nothing.
    QVERIFY(onRow || !m_view->indexAt(where).isValid());
    // The point is on the text cell, so the check box plays no part and the flag flips exactly
    // once.
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QCOMPARE(transferFlagsText(), after);
}

void TestTransferList::releasesReportEachRowOnce()
{
    QSignalSpy released(m_view.get(), &Table_ListTransferCommands::mouseReleased_updateUI);
    QWidget* viewport = m_view->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, textPoint(2));
    // A second click on the same row emits nothing: only a change of released row is reported.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, textPoint(2));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toInt(), 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, textPoint(5));
    // Two releases below the rows report -1 once, for the same reason.
    QTest::mouseClick(
        viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, viewport->height() - 5));
    QTest::mouseClick(
        viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, viewport->height() - 4));
    QCOMPARE(released.count(), 3);
    QCOMPARE(released.at(1).at(0).toInt(), 5);
    QCOMPARE(released.at(2).at(0).toInt(), -1);
    // releasedRow() keeps the last reported value.
    QCOMPARE(m_view->releasedRow(), -1);
}

void TestTransferList::delegatePaintsCheckAndText()
{
    // A checked and a clear row painted alone differ only where the check box stands.
    setTransferFlags("1000000");
    const QModelIndex setCheck = m_model->index(0, 0);
    QStyleOptionViewItem option;
    option.initFrom(m_view.get());
    // 50 by 30 matches the check column's width.
    option.rect = QRect(0, 0, 50, 30);
    option.state = QStyle::State_Enabled;
    // White backgrounds, so any painted pixel shows up as a difference.
    QImage on(50, 30, QImage::Format_ARGB32), off(50, 30, QImage::Format_ARGB32);
    on.fill(Qt::white);
    off.fill(Qt::white);
    {
        // Each painter ends with its scope, so the image is finished before it is compared.
        QPainter painter(&on);
        m_delegate->paint(&painter, option, setCheck);
    }
    {
        QPainter painter(&off);
        m_delegate->paint(&painter, option, m_model->index(1, 0));
    }
    QVERIFY(on != off);
    // The text column draws the row's name: something dark left of centre, below the top 9 px.
    QImage text(400, 30, QImage::Format_ARGB32);
    text.fill(Qt::white);
    option.rect = QRect(0, 0, 400, 30);
    {
        QPainter painter(&text);
        m_delegate->paint(&painter, option, m_model->index(1, 1));
    }
    bool inked = false, inkAbove = false;
    // Scans the left half of the 400 px cell; a pixel with lightness under 128 counts as ink, and
    // ink in rows 0 to 8 marks inkAbove.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (text.pixelColor(x, y).lightness() < 128)
                (y < 9 ? inkAbove : inked) = true;
        }
    }
    QVERIFY(inked);
    QVERIFY(!inkAbove);
    // A selected cell in an active window is filled with the highlight.
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active;
    QImage selected(400, 30, QImage::Format_ARGB32);
    selected.fill(Qt::white);
    {
        QPainter painter(&selected);
        m_delegate->paint(&painter, option, m_model->index(1, 1));
    }
    // Pixel (399, 0), the top right corner, is far from the text, so it shows only the cell's
    // background.
    QCOMPARE(selected.pixelColor(399, 0), option.palette.highlight().color());
}

QTEST_MAIN(TestTransferList)
#include "tst_transferlist.moc"

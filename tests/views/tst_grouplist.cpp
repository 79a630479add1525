// The group list offscreen on the real model: values, headers and flags; the model's drop rule
// and its refusals; the view's drop with the group choice dialog answered through the list's
// dialog seam; the undo call-backs that pick the changed group; the clicked group; the names
// painted in their cells, shortened where long; a screenshot of the dialog with three devices.
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "tests/views/devicelistfixture.h"
#include "views/customlistgroupmodel.h"
#include "views/customlistgroupsview.h"
#include "views/customtablegroupsdialog.h"
#include "views/customtableselectiogroup.h"
#include "views/dialoggroupselect.h"
#include "views/listgroupsdelegate.h"
#include "views/nameelision.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

constexpr int InputOnlyId = 101; // optical detector without base: class 1
constexpr int OutputOnlyId = 303; // output module: class 2
constexpr int BothId = 313; // input/output module: class 3
constexpr int ChoiceId = 521; // radio input/output module, type 112: class 3

QBitArray bits(std::initializer_list<int> set)
{
    QBitArray result(64);
    for (int bit : set)
        result.setBit(bit);
    return result;
}

struct GroupList : ListFixture {
    // A group list in single-row selection; dragged-device changes go to the receiver's take.
    GroupList()
    {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.verticalHeader()->hide();
        // Rows are 23 pixels high, so the 64 rows take 1472 pixels. The 1700-pixel window leaves
        // empty space below row 63, where clicks and drops hit no row.
        view.verticalHeader()->setDefaultSectionSize(23);
        // The Name column stretches to take the remaining width.
        view.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        QObject::connect(&view, &customListGroupsView::multipleDevicesDragged, &receiver,
            &ChangeReceiver::take);
        view.resize(320, 1700); // room below the last row
        view.show();
        QApplication::setActiveWindow(&view);
    }
    // Resets the dialog runner so that a test's lambda, which captures that test's locals, is not
    // called after the test ends.
    ~GroupList() { customListGroupsView::setGroupDialogRunner({}); }

    // The centre of the row's Name cell.
    QPoint rowCentre(int row) const { return view.visualRect(model.index(row, 1)).center(); }
    // Sends enter, move and drop to the viewport in that order, the sequence a real drag gives the
    // view. The drop itself uses MoveAction.
    void drop(const QString& text, QPoint at)
    {
        // The mime data lives on the stack; sendEvent is synchronous, so it outlives all three
        // events.
        QMimeData data;
        data.setText(text);
        QWidget* viewport = view.viewport();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropEvent(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &dropEvent);
    }

    customListGroupModel model;
    ListGroupsDelegate delegate;
    customListGroupsView view;
    ChangeReceiver receiver;
};

} // namespace

class TestGroupList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(LoopFixture::cataloguesBuilt()); }

    // Group row 5 shows the one-based number 6. Its device count is 2 for one device that is both
    // an input and an output, so the count adds input and output memberships.
    void modelValues()
    {
        ListFixture fixture;
        groupAt(5)->setName(QStringLiteral("Stairs"));
        ListFixture::placeAt(0, 1, BothId)->setInputGroups(bits({ 5 }));
        deviceAt(0, 1)->setOutputGroups(bits({ 5 }));
        customListGroupModel model;
        QCOMPARE(model.rowCount(), 64);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.index(5, 0).data().toString(), QStringLiteral("6"));
        QCOMPARE(model.index(5, 1).data().toString(), QStringLiteral("Stairs"));
        QCOMPARE(model.index(5, 2).data().toString(), QStringLiteral("2"));
        QCOMPARE(model.index(63, 0).data().toString(), QStringLiteral("64"));
        QVERIFY(!model.index(5, 0).data(Qt::EditRole).isValid());
        const QStringList headers = { "Group", "Name", "Devices" };
        for (int section = 0; section < 3; ++section)
            QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        // setData on the name cell reports true, yet the stored name stays "Stairs".
        QVERIFY(model.setData(model.index(5, 1), QStringLiteral("x")));
        QCOMPARE(groupAt(5)->getName(), QStringLiteral("Stairs"));
        QVERIFY(model.flags(model.index(5, 0)) & Qt::ItemIsDropEnabled);
        QVERIFY(model.flags(model.index(5, 0)) & Qt::ItemIsEditable);
        // An invalid index gives only the drop flag.
        QCOMPARE(model.flags(QModelIndex()), Qt::ItemIsDropEnabled);
    }

    // The model's rule: the class decides the bits; every triple is checked before any change.
    void modelDropRule()
    {
        ListFixture fixture;
        ListFixture::placeAt(1, 0, InputOnlyId);
        ListFixture::placeAt(1, 1, OutputOnlyId);
        ListFixture::placeAt(1, 2, BothId);
        customListGroupModel model;
        QMimeData data;
        // The text is a list of loop,address,type triples. The second triple (4,2,3) makes the
        // drop refused, and the first device is left without groups.
        data.setText(QStringLiteral("1,0,1,4,2,3,"));
        QVERIFY(!model.dropMimeData(&data, Qt::CopyAction, 5, 0, model.index(5, 0)));
        QCOMPARE(deviceAt(1, 0)->countGroups(), 0);
        data.setText(QStringLiteral("1,0,1,1,1,10,1,2,38,"));
        // A drop with no target row index is refused.
        QVERIFY(!model.dropMimeData(&data, Qt::CopyAction, 5, 0, QModelIndex()));
        // MoveAction reports true but changes nothing; only CopyAction below applies the groups.
        QVERIFY(model.dropMimeData(&data, Qt::MoveAction, 5, 0, model.index(5, 0)));
        QCOMPARE(groupAt(5)->getGroupDevPop(), 0);
        // CopyAction on row 5 applies the groups: the input-only device gets the input bit, the
        // output-only device the output bit, and the device with both gets both. That makes 2
        // inputs and 2 outputs, shown as 4 devices.
        QVERIFY(model.dropMimeData(&data, Qt::CopyAction, 5, 0, model.index(5, 0)));
        QCOMPARE(deviceAt(1, 0)->getInputGroups(), bits({ 5 }));
        QCOMPARE(deviceAt(1, 0)->getOutputGroups(), bits({}));
        QCOMPARE(deviceAt(1, 1)->getOutputGroups(), bits({ 5 }));
        QCOMPARE(deviceAt(1, 1)->getInputGroups(), bits({}));
        QCOMPARE(deviceAt(1, 2)->getInputGroups(), bits({ 5 }));
        QCOMPARE(deviceAt(1, 2)->getOutputGroups(), bits({ 5 }));
        QCOMPARE(groupAt(5)->getInpDevPop(), 2);
        QCOMPARE(groupAt(5)->getOutpDevPop(), 2);
        QCOMPARE(model.index(5, 2).data().toString(), QStringLiteral("4"));
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }

    void dialogChoices_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QBitArray>("input");
        QTest::addColumn<QBitArray>("output");
        QTest::addColumn<int>("emitted"); // count of the one emission, -1 none
        QTest::newRow("input ticked only") << "input" << bits({ 7 }) << bits({}) << 3;
        QTest::newRow("output of three rows, then Cancel") << "cancel" << bits({}) << bits({}) << -1;
        QTest::newRow("Okay without a tick") << "okay" << bits({}) << bits({}) << -1;
    }

    // Three devices of type 112 dropped on group 8: the dialog lists them once each, and its
    // answer is what they keep.
    void dialogChoices()
    {
        QFETCH(QString, answer);
        QFETCH(QBitArray, input);
        QFETCH(QBitArray, output);
        QFETCH(int, emitted);
        GroupList list;
        // Three type-112 devices on loop 2, addresses 3 to 5.
        for (int address : { 3, 4, 5 })
            ListFixture::placeAt(2, address, ChoiceId);
        int shown = 0;
        // The runner is called with the dialog in place of showing it. It asserts on the dialog,
        // answers it, and counts how often it ran.
        customListGroupsView::setGroupDialogRunner([&](dialogGroupSelect& dialog) {
            ++shown;
            // dialog.group() is zero-based: row 7 is group 8.
            QCOMPARE(dialog.group(), 7);
            customTableGroupsDialog* table = dialog.table();
            QAbstractItemModel* rows = table->model();
            // Four triples with address 3 repeated give three rows.
            QCOMPARE(rows->rowCount(), 3);
            if (answer == "input") {
                for (int row = 0; row < 3; ++row)
                    QVERIFY(rows->setData(rows->index(row, 4), Qt::Checked, Qt::CheckStateRole));
                // The group counter already reads 3 while the dialog is open. In the cancel row,
                // outputs are counted too, yet Cancel leaves both masks empty.
                QCOMPARE(groupAt(7)->getInpDevPop(), 3);
                dialog.okayButton()->click();
            } else if (answer == "cancel") {
                table->selectAll();
                table->setOutput();
                QCOMPARE(groupAt(7)->getOutpDevPop(), 3);
                dialog.cancelButton()->click();
            } else {
                dialog.okayButton()->click();
            }
        });
        // The fourth triple repeats the first.
        list.drop(QStringLiteral("2,3,112,2,4,112,2,5,112,2,3,112,"), list.rowCentre(7));
        QCOMPARE(shown, 1);
        for (int address : { 3, 4, 5 }) {
            QCOMPARE(deviceAt(2, unsigned(address))->getInputGroups(), input);
            QCOMPARE(deviceAt(2, unsigned(address))->getOutputGroups(), output);
        }
        QCOMPARE(list.receiver.changes.size(), emitted < 0 ? 0 : 1);
        if (emitted >= 0)
            QCOMPARE(list.receiver.changes.first().count, emitted);
        // A drop on row 7 makes group 7 the current group, even when it is cancelled.
        QCOMPARE(list.view.currentGroup(), 7);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }

    // A type-112 device dropped with others: the dialog decides for it, the class for the rest;
    // over empty space no dialog shows and nothing changes.
    void dialogWithOthersAndNoRow()
    {
        GroupList list;
        ListFixture::placeAt(0, 0, ChoiceId);
        ListFixture::placeAt(0, 1, InputOnlyId);
        int shown = 0;
        customListGroupsView::setGroupDialogRunner([&](dialogGroupSelect& dialog) {
            ++shown;
            // Only the type-112 device appears in the dialog; the input-only device is grouped by
            // its class.
            QCOMPARE(dialog.tableModel()->rowCount(), 1);
            dialog.tableModel()->setData(
                dialog.tableModel()->index(0, 5), Qt::Checked, Qt::CheckStateRole);
            dialog.okayButton()->click();
        });
        const QString text = QStringLiteral("0,0,112,0,1,1,");
        // Forty pixels below row 63's centre is empty space, where the drop does nothing.
        list.drop(text, list.rowCentre(63) + QPoint(0, 40));
        QCOMPARE(shown, 0);
        QCOMPARE(list.receiver.changes.size(), 0);
        QCOMPARE(deviceAt(0, 0)->countGroups() + deviceAt(0, 1)->countGroups(), 0);
        // On row 2, the dialog's column 5 tick makes the type-112 device an output, while the
        // other device becomes an input. One change lists both.
        list.drop(text, list.rowCentre(2));
        QCOMPARE(shown, 1);
        QCOMPARE(deviceAt(0, 0)->getInputGroups(), bits({}));
        QCOMPARE(deviceAt(0, 0)->getOutputGroups(), bits({ 2 }));
        QCOMPARE(deviceAt(0, 1)->getInputGroups(), bits({ 2 }));
        QCOMPARE(list.receiver.changes.size(), 1);
        QCOMPARE(list.receiver.changes.first().devices, QStringList({ "0:0", "0:1" }));
    }

    void changedGroup_data()
    {
        QTest::addColumn<QBitArray>("firstIn");
        QTest::addColumn<QBitArray>("secondIn");
        QTest::addColumn<QBitArray>("firstOut");
        QTest::addColumn<QBitArray>("secondOut");
        // group is the bit that differs between the before and after masks; removed tells whether
        // a member was dropped.
        QTest::addColumn<int>("group"); // -1 none
        QTest::addColumn<bool>("removed");
        QTest::newRow("input bit 7, one member fewer")
            << bits({ 1, 7 }) << bits({ 1 }) << bits({}) << bits({}) << 7 << true;
        QTest::newRow("output bit 63, one more")
            << bits({ 2 }) << bits({ 2 }) << bits({}) << bits({ 63 }) << 63 << false;
        // Input 9 is added while output 3 is removed; group 9 wins, so inputs are compared before
        // outputs.
        QTest::newRow("input first") << bits({}) << bits({ 9 }) << bits({ 3 }) << bits({}) << 9
                                     << false;
        QTest::newRow("no change") << bits({ 4 }) << bits({ 4 }) << bits({}) << bits({}) << -1
                                   << false;
    }

    void changedGroup()
    {
        QFETCH(QBitArray, firstIn);
        QFETCH(QBitArray, secondIn);
        QFETCH(QBitArray, firstOut);
        QFETCH(QBitArray, secondOut);
        QFETCH(int, group);
        QFETCH(bool, removed);
        GroupList list;
        QCOMPARE(list.view.currentGroup(), 0);
        QSignalSpy clicks(&list.view, &customListGroupsView::mouseClickedRow);
        QSignalSpy autos(&list.view, &customListGroupsView::autoSelectedRow);
        // showChangedGroup returns removed and selects the row. It signals autoSelectedRow for a
        // removal and mouseClickedRow for an addition.
        QCOMPARE(list.view.showChangedGroup(firstIn, secondIn, firstOut, secondOut), removed);
        QCOMPARE(autos.size(), group >= 0 && removed ? 1 : 0);
        QCOMPARE(clicks.size(), group >= 0 && !removed ? 1 : 0);
        if (group >= 0) {
            QCOMPARE((removed ? autos : clicks).first().first().toInt(), group);
            QVERIFY(list.view.selectionModel()->isRowSelected(group, QModelIndex()));
        }
        list.view.clearSelection();
        clicks.clear();
        // selectChangedGroup signals mouseClickedRow whenever any group differs, whether members
        // were removed or added.
        list.view.selectChangedGroup(firstIn, secondIn, firstOut, secondOut);
        QCOMPARE(clicks.size(), group >= 0 ? 1 : 0);
        // The commands' selection changes no clicked group.
        QCOMPARE(list.view.currentGroup(), 0);
    }

    void clicks()
    {
        GroupList list;
        QSignalSpy clicked(&list.view, &customListGroupsView::mouseClickedRow);
        // A click on row 12 makes group 12 current and reports it.
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.rowCentre(12));
        QCOMPARE(list.view.currentGroup(), 12);
        QVERIFY(!clicked.isEmpty());
        QCOMPARE(clicked.last().first().toInt(), 12);
        // A click on empty space below the last row keeps the current group.
        QTest::mouseClick(
            list.view.viewport(), Qt::LeftButton, {}, list.rowCentre(63) + QPoint(0, 60));
        QCOMPARE(list.view.currentGroup(), 12);
        // selectGroup selects the row but leaves the current group unchanged.
        list.view.selectGroup(20);
        QVERIFY(list.view.selectionModel()->isRowSelected(20, QModelIndex()));
        QCOMPARE(list.view.currentGroup(), 12);
    }

    // Long group names, as typed in the 30-character Group Name box, stay in their cell: the
    // device count beside them is painted alone, names that differ near their end read apart,
    // and a shortened name is whole in its tool tip; short names are painted whole.
    void namesInTheirCells_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("20 characters") << QStringLiteral("SOUNDERS EAST WING 1")
                                       << QStringLiteral("SOUNDERS EAST WING 2");
        QTest::newRow("30, apart at the 6th from the end")
            << QStringLiteral("SOUNDERS EAST WING LVL 1 ONLY")
            << QStringLiteral("SOUNDERS EAST WING LVL 2 ONLY");
        QTest::newRow("short") << QStringLiteral("STAIRS") << QStringLiteral("LIFTS");
    }

    void namesInTheirCells()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        GroupList list;
        // A narrow window and fixed side columns leave too little room for long names in the Name
        // column.
        list.view.resize(250, 400);
        list.view.setColumnWidth(0, 50);
        list.view.setColumnWidth(2, 65);
        groupAt(0)->setName(first);
        groupAt(1)->setName(second);
        const QFontMetrics fm(list.view.font());
        QStringList painted;
        for (int row = 0; row < 2; ++row) {
            const QModelIndex name = list.model.index(row, 1);
            const QRect cell = list.view.visualRect(name);
            QImage image(list.view.viewport()->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                QStyleOptionViewItem option;
                // The option takes its font and palette from the viewport and its rect from the
                // cell; only the name cell is painted.
                option.initFrom(list.view.viewport());
                option.rect = cell;
                list.delegate.paint(&painter, option, name);
            }
            // Nothing of the name right of its cell, where the count stands.
            const QRect beyond(cell.right() + 1, cell.top(), image.width() - cell.right() - 1,
                cell.height());
            for (int x = beyond.left(); x <= beyond.right(); ++x)
                for (int y = beyond.top(); y <= beyond.bottom(); ++y)
                    QVERIFY2(image.pixelColor(x, y) == Qt::white,
                        qPrintable(QStringLiteral("%1 at %2,%3")
                                       .arg(groupAt(row)->getName())
                                       .arg(x)
                                       .arg(y)));
            // The expected text is derived from textRoom at the cell's width and
            // NameElision::shorten with the view's font.
            const int room = ListGroupsDelegate::textRoom(cell.width());
            const QString shown = NameElision::shorten(fm, groupAt(row)->getName(), room);
            painted << shown;
            // The tool tip: the whole name where it is shortened, none where it is whole.
            QToolTip::hideText();
            // A tool-tip help event at the cell centre, carrying its global position as a hover
            // would.
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                list.view.viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list.view.viewport(), &help);
            if (shown != groupAt(row)->getName()) {
                QVERIFY(QToolTip::isVisible());
                QCOMPARE(QToolTip::text(), groupAt(row)->getName());
            } else {
                QVERIFY(!QToolTip::isVisible() || QToolTip::text().isEmpty());
            }
        }
        // The shortened names must still read apart, and names of 20 or more characters are
        // shortened with the ellipsis character U+2026.
        QVERIFY2(painted[0] != painted[1], qPrintable(painted[0]));
        if (first.size() >= 20)
            QVERIFY(painted[0].contains(QChar(0x2026)));
    }
};

QTEST_MAIN(TestGroupList)
#include "tst_grouplist.moc"

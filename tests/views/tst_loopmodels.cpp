// The loop models (sizes, cells, roles, no edits) and the two cell painters, painted into images.
#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/panel.h"
#include "model/zones.h"
#include "views/customlistdevicemodel.h"
#include "views/customtabledevicemodel.h"
#include "views/imagedelegate.h"
#include "views/listtabledelegate.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include "loopfixture.h"

namespace {
// The cell painted alone into an image of its size.
QImage paintCell(const QStyledItemDelegate& delegate, const QModelIndex& index, QStyle::State state,
    const QSize& size)
{
    // The image starts white and the rectangle covers all of it, so every pixel that the delegate
    // leaves unpainted stays white, and whole images can be compared.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    option.palette = QApplication::palette();
    // The delegate's palette lookups read the current group, so only a state carrying State_Active
    // gets Active colours; every other state, the empty one included, gets Inactive colours, which
    // is why the expected fills in gridPainter_data are mostly Inactive.
    option.palette.setCurrentColorGroup(
        state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);
    delegate.paint(&painter, option, index);
    return image;
}

// Defaults to the Active group, but the painter tests always pass the group that paintCell would
// have chosen for their state.
QColor colourOf(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    return QApplication::palette().color(group, role);
}

// Pixels of the colour in the rectangle (the background shows where nothing is drawn).
int pixelsOf(const QImage& image, const QColor& colour, const QRect& area)
{
    // Colours must match exactly, alpha included. QRect's right() and bottom() are inclusive, so
    // the count runs from 0 to width times height.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour.rgba();
    return n;
}

// True when at least one pixel differs from the background. For example, QRect(5, 0, 30, 20) holds
// 600 pixels, so it reports ink unless all 600 match.
bool anyInk(const QImage& image, const QRect& area, const QColor& background)
{
    return pixelsOf(image, background, area) < area.width() * area.height();
}
} // namespace

// Qt Test runs each private slot as a test; a slot named with _data fills the table that its
// namesake reads row by row through QFETCH.
class TestLoopModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A QSKIP here skips every test in the class, not just this slot.
        if (!LoopFixture::cataloguesBuilt())
            QSKIP("generated catalogues not built");
    }

    void sizes_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("core");
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<int>("listRows");
        // Only the Apollo row with the core flag off shrinks the loop. The Argus and repeater rows
        // also pass false, yet keep 24 grid rows of 10 columns, which is 240 cells and matches 240
        // list rows.
        QTest::newRow("apollo small loop") << int(System_Apollo) << false << 13 << 126;
        QTest::newRow("apollo core loop") << int(System_Apollo) << true << 24 << 240;
        QTest::newRow("argus, flag off") << int(System_Argus) << false << 24 << 240;
        QTest::newRow("repeater, flag off") << int(System_Repeater) << false << 24 << 240;
    }

    void sizes()
    {
        QFETCH(int, system);
        QFETCH(bool, core);
        QFETCH(int, gridRows);
        QFETCH(int, listRows);
        // The fixture is built for Argus, and the row's system is then set up on top of it. The
        // core flag is set on loop 2, the loop both models are made for.
        LoopFixture fixture(System_Argus);
        SystemType::setup(System_t(system));
        thePanel()->setApolloCore(2, core);
        customTableDeviceModel grid(nullptr, 2);
        customListDeviceModel list(nullptr, 2);
        QCOMPARE(grid.rowCount(), gridRows);
        QCOMPARE(grid.columnCount(), 10);
        QCOMPARE(list.rowCount(), listRows);
        QCOMPARE(list.columnCount(), 7);
    }

    // A change of the core flag reaches a view once the model is told (file read, new panel).
    void rowCountRefresh()
    {
        LoopFixture fixture(System_Apollo);
        customTableDeviceModel grid(nullptr, 0);
        // Each spy records the signals emitted after it is created, so counts start from zero
        // here.
        QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
        thePanel()->setApolloCore(0, false);
        // The fixture's panel was not on the 13-row size, since this refresh resets the model.
        grid.refreshRowCount();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(grid.rowCount(), 13);
        // Told again with the same size (a read of the panel's options that kept the core): the
        // cells repainted, no reset, which would clear the views' highlight.
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        grid.refreshRowCount();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(changed.count(), 1);
        // The second argument of dataChanged is the bottom-right index; (12, 9) is the last cell
        // of a 13 by 10 grid.
        QCOMPARE(changed.first().at(1).toModelIndex(), grid.index(12, 9));
        customListDeviceModel list(nullptr, 0);
        QSignalSpy listReset(&list, &QAbstractItemModel::modelReset);
        QSignalSpy listChanged(&list, &QAbstractItemModel::dataChanged);
        // The list is built after the flag was turned off, so this refresh finds the same size and
        // repaints rather than resets.
        list.refreshRowCount();
        QCOMPARE(listReset.count(), 0);
        QCOMPARE(listChanged.count(), 1);
        thePanel()->setApolloCore(0, true);
        // Turning the core back on changes the size, so this refresh resets, and the row count
        // grows from 126 to 240.
        list.refreshRowCount();
        QCOMPARE(listReset.count(), 1);
        QCOMPARE(list.rowCount(), 240);
    }

    void gridCells()
    {
        LoopFixture fixture(System_Apollo, false, 1);
        LoopFixture::place(239, 101);
        customTableDeviceModel grid(nullptr, 3); // another loop's model shows the loop on display
        // Row 23, column 9 is 23 * 10 + 9 = 239, the address just placed.
        const QModelIndex last = grid.index(23, 9);
        QCOMPARE(grid.data(last, Qt::DisplayRole).toInt(), 1);
        QVERIFY(!qvariant_cast<QPixmap>(grid.data(last, Qt::DecorationRole)).isNull());
        // Address 238, next to it, is empty, so it has no picture.
        QVERIFY(qvariant_cast<QPixmap>(grid.data(grid.index(23, 8), Qt::DecorationRole)).isNull());
        QVERIFY(!grid.data(QModelIndex(), Qt::DisplayRole).isValid());
        QVERIFY(!grid.data(last, Qt::ToolTipRole).isValid());
        QCOMPARE(grid.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QString("no"));

        // A small loop's cell (12, 9) shows address 129, beyond the loop's last address 125.
        thePanel()->setApolloCore(3, false);
        // The model is built before the placement below and still shows it, so cell data is read
        // from the panel at each call, not copied at construction.
        customTableDeviceModel small(nullptr, 3);
        currentLoop = 3;
        LoopFixture::place(129, 101);
        // With the core off the grid has 13 rows, but its last cell, 12 * 10 + 9 = 129, still lies
        // beyond address 125 and still shows a picture.
        QCOMPARE(small.rowCount(), 13);
        QVERIFY(
            !qvariant_cast<QPixmap>(small.data(small.index(12, 9), Qt::DecorationRole)).isNull());
    }

    void listRoles()
    {
        LoopFixture fixture(System_Argus);
        Device* d = LoopFixture::place(5, 101);
        d->releaseZoneIfPresent();
        d->setZone(6);
        d->setName("LOBBY");
        customListDeviceModel list(nullptr, 0);
        // Builds a fresh index for each lookup, so each check names only its row, column and role.
        const auto at = [&list](int row, int column, int role) {
            return list.data(list.index(row, column), role);
        };
        const int right = int(Qt::AlignRight | Qt::AlignVCenter);
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        // Column 0 shows the address plus one, for example row 5 shows "6".
        QCOMPARE(at(0, 0, Qt::DisplayRole).toString(), QString("1"));
        QCOMPARE(at(5, 0, Qt::DisplayRole).toString(), QString("6"));
        QCOMPARE(at(5, 1, Qt::DisplayRole).toString(), QString("OP-201"));
        QVERIFY(!qvariant_cast<QPixmap>(at(5, 1, Qt::DecorationRole)).isNull());
        QVERIFY(!at(5, 0, Qt::DecorationRole).isValid());
        QCOMPARE(at(5, 2, Qt::DisplayRole).toString(), QString("LOBBY"));
        QCOMPARE(at(5, 2, Qt::EditRole).toString(), QString("LOBBY"));
        // Only the name column answers EditRole; the zone column gives an invalid variant.
        QVERIFY(!at(5, 3, Qt::EditRole).isValid());
        QCOMPARE(at(5, 3, Qt::DisplayRole).toString(), QString("7"));
        QCOMPARE(at(5, 4, Qt::DisplayRole).toString(), QString("LOBBY"));
        QCOMPARE(at(5, 5, Qt::DisplayRole).toString(), QString());
        QCOMPARE(at(5, 6, Qt::DisplayRole).toString(), QString());
        QCOMPARE(at(5, 0, Qt::TextAlignmentRole).toInt(), right);
        for (int column = 1; column < 7; ++column)
            QCOMPARE(at(5, column, Qt::TextAlignmentRole).toInt(), left);
        // -1 here means no hover row has been set on this list.
        QCOMPARE(at(5, 4, Qt::UserRole).toInt(), -1);
        // An empty address reads zone 0, shown as 1, and the same name in columns 2 and 4.
        QCOMPARE(at(7, 3, Qt::DisplayRole).toString(), QString("1"));
        QCOMPARE(at(7, 2, Qt::DisplayRole), at(7, 4, Qt::DisplayRole));
    }

    void setDataKeepsOnlyTheHoverMark()
    {
        LoopFixture fixture(System_Argus);
        LoopFixture::place(5, 101);
        // The name is read before the edit so that the edit can be shown to change nothing on the
        // device.
        const QString name = deviceAt(0, 5)->getName();
        customListDeviceModel list(nullptr, 0);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        // The edit is accepted and announced with one dataChanged, but the device keeps its old
        // name.
        QVERIFY(list.setData(list.index(5, 2), "NEW NAME", Qt::EditRole));
        QCOMPARE(deviceAt(0, 5)->getName(), name);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!list.setData(QModelIndex(), 3, Qt::UserRole));
        // The hover row belongs to the whole model: it is set through row 8 and read back through
        // the unrelated cell (1, 3).
        QVERIFY(list.setData(list.index(8, 0), 8, Qt::UserRole));
        QCOMPARE(list.data(list.index(1, 3), Qt::UserRole).toInt(), 8);
        list.clearDragHover();
        QCOMPARE(list.dragHover(), -1);

        customTableDeviceModel grid(nullptr, 0);
        const QModelIndex cell = grid.index(2, 3);
        // The grid stores its hover mark as a model index carried in the variant, not as a row
        // number.
        QVERIFY(grid.setData(cell, QVariant::fromValue(cell), Qt::UserRole));
        QCOMPARE(grid.data(grid.index(0, 0), Qt::UserRole).value<QModelIndex>(), cell);
        // An edit with an empty value is accepted, and the hover mark stays on the cell.
        QVERIFY(grid.setData(cell, QVariant(), Qt::EditRole));
        QCOMPARE(grid.dragHover(), cell);
        grid.clearDragHover();
        QVERIFY(!grid.dragHover().isValid());
        QCOMPARE(grid.flags(cell),
            Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren | Qt::ItemIsEditable
                | Qt::ItemIsDropEnabled);
        // The invalid root index is drop-enabled only, so drops are accepted outside the cells
        // too.
        QCOMPARE(grid.flags(QModelIndex()), Qt::ItemIsDropEnabled);
    }

    void gridPainter_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<int>("labelMode");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("hover");
        // The role is looked up in the group of the same row, so a selected cell in an active
        // window expects Highlight, a selected cell in an inactive window expects Mid, and the
        // hover row expects Highlight even on an empty cell.
        QTest::addColumn<int>("background"); // QPalette::ColorRole at the cell's edge
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::newRow("empty cell")
            << false << 0 << 0 << false << int(QPalette::Light) << QPalette::Inactive;
        QTest::newRow("part label")
            << true << 0 << 0 << false << int(QPalette::Light) << QPalette::Inactive;
        QTest::newRow("name label")
            << true << 1 << 0 << false << int(QPalette::Light) << QPalette::Inactive;
        QTest::newRow("zone label")
            << true << 2 << 0 << false << int(QPalette::Light) << QPalette::Inactive;
        QTest::newRow("selected, active window")
            << true << 0 << int(QStyle::State_Selected | QStyle::State_Active) << false
            << int(QPalette::Highlight) << QPalette::Active;
        QTest::newRow("selected, other window active")
            << true << 0 << int(QStyle::State_Selected) << false << int(QPalette::Mid)
            << QPalette::Inactive;
        QTest::newRow("hover cell")
            << false << 0 << 0 << true << int(QPalette::Highlight) << QPalette::Inactive;
    }

    void gridPainter()
    {
        QFETCH(bool, configured);
        QFETCH(int, labelMode);
        QFETCH(int, state);
        QFETCH(bool, hover);
        QFETCH(int, background);
        QFETCH(QPalette::ColorGroup, group);
        LoopFixture fixture(System_Argus);
        if (configured) {
            Device* d = LoopFixture::place(12, 101);
            d->setName("WWWWWWWW");
            zoneAt(0)->setName("MMMMMMMMMM");
        }
        // A global read by the model while painting; the rows use 0 for the part, 1 for the name
        // and 2 for the zone.
        iconLabelMode = labelMode;
        customTableDeviceModel grid(nullptr, 0);
        // Row 1, column 2 in a 10-column grid is address 1 * 10 + 2 = 12, the address placed
        // above.
        const QModelIndex cell = grid.index(1, 2);
        if (hover)
            grid.setData(cell, QVariant::fromValue(cell), Qt::UserRole);
        ImageDelegate delegate;
        // The size hint ignores the option given, while the cell is painted larger, at 76 by 86,
        // to leave room around the drawing.
        QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), cell), QSize(50, 50));
        const QSize size(76, 86);
        const QImage image = paintCell(delegate, cell, QStyle::State(state), size);
        const QColor fill = colourOf(QPalette::ColorRole(background), group);
        // The background shows between the number and the label.
        QCOMPARE(image.pixel(60, 10), fill.rgba());
        // The number is always drawn; label and picture only for a device.
        QVERIFY(anyInk(image, QRect(5, 0, 30, 20), fill));
        // The label area overlaps the bottom of the number area (rows 15 to 19), so an empty cell
        // passing here needs the number to stay above row 15.
        QCOMPARE(anyInk(image, QRect(5, 15, 66, 15), fill), configured);
        QCOMPARE(anyInk(image, QRect(5, 32, 30, 30), fill), configured);
        if (configured && labelMode != 0) {
            // Name and zone label are wide capitals: they reach further right than "OP-201".
            iconLabelMode = 0;
            // Painting again in mode 0 must change the image, so the name and zone labels are
            // drawn as text of their own rather than the part text.
            const QImage part = paintCell(delegate, cell, QStyle::State(state), size);
            QVERIFY(part != image);
        }
    }

    void listPainter()
    {
        LoopFixture fixture(System_Argus);
        Device* d = LoopFixture::place(3, 101);
        d->releaseZoneIfPresent();
        // The zone is cleared first and then set, so that the device ends on zone 0, whose name is
        // set next.
        d->setZone(0);
        zoneAt(0)->setName("WEST WING");
        customListDeviceModel list(nullptr, 0);
        ListTableDelegate delegate;
        const QSize size(200, 30);
        const QColor light = colourOf(QPalette::Light, QPalette::Inactive);
        // Column 3 shows the zone's name, column 4 its number + 1: the model has them the other
        // way round, so each painted text is compared with the same text drawn plainly.
        const auto textImage = [&size, &light](const QString& text) {
            QImage image(size, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.fillRect(image.rect(), light);
            p.drawText(QRect(10, 8, size.width() - 10, size.height() - 8), Qt::AlignLeft, text);
            return image;
        };
        QCOMPARE(paintCell(delegate, list.index(3, 3), {}, size), textImage("WEST WING"));
        QCOMPARE(paintCell(delegate, list.index(3, 4), {}, size), textImage("1"));
        QCOMPARE(paintCell(delegate, list.index(3, 5), {}, size), textImage("0"));
        // Column 0 shows address 3 plus one.
        QCOMPARE(paintCell(delegate, list.index(3, 0), {}, size), textImage("4"));
        // An empty address shows nothing in columns 2 to 6.
        for (int column = 2; column < 7; ++column)
            QCOMPARE(paintCell(delegate, list.index(4, column), {}, size), textImage(""));
        // The hover row is marked in every column.
        list.setData(list.index(4, 0), 4, Qt::UserRole);
        const QImage hover = paintCell(delegate, list.index(4, 6), {}, size);
        // With no state given, the delegate uses the Inactive group, so the mark is the inactive
        // Highlight colour.
        QCOMPARE(hover.pixel(5, 5), colourOf(QPalette::Highlight, QPalette::Inactive).rgba());
        // Column 1: the picture, scaled to 25 wide, then the part text.
        const QImage part = paintCell(delegate, list.index(3, 1), {}, size);
        // Ink inside the first 25 columns comes from the picture; the text is checked separately,
        // from x = 35 on.
        QVERIFY(anyInk(part, QRect(0, 3, 25, 20), light));
        QVERIFY(anyInk(part, QRect(35, 8, 60, 16), light));
    }
};

QTEST_MAIN(TestLoopModels)
#include "tst_loopmodels.moc"

// The strip of sounder-profile tiles: the model's shape and texts, the reports of clicks, drags
// and keys, selectProfile, and the tile backgrounds the delegate paints.
#include "settings/delegate_listsounderprofiles.h"
#include "settings/model_listsounderprofiles.h"
#include "settings/table_listsounderprofiles.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <memory>

#include "widgetgestures.h"

namespace {

// Tile size in pixels that all the coordinates below assume: the tile in column c spans x from c *
// 76 to c * 76 + 75, and every tile is 86 pixels high.
constexpr int tileWidth = 76;
constexpr int tileHeight = 86;

// Centre of a 1-based profile's tile in viewport coordinates; profile 3 gives x = 2 * 76 + 38 =
// 190 and y = 43, half the tile height.
QPoint tileMiddle(int profile) { return QPoint((profile - 1) * tileWidth + tileWidth / 2, 43); }

// The list as a page sets it up, wide enough for all 15 tiles and some empty room to the right.
struct ListFixture {
    // Declared before the view so that the model and delegate the view refers to are built before
    // it and destroyed after it.
    Model_ListSounderProfiles model;
    Delegate_ListSounderProfiles delegate;
    Table_ListSounderProfiles view { nullptr };

    ListFixture()
    {
        view.setUpTiles(&model, &delegate);
        view.setFrameShape(QFrame::NoFrame);
        // 1200 x 106 pixels, which leaves 60 pixels of empty room after the last tile (it ends at
        // x 1140) and 20 pixels below the tiles. releaseOffTheTilesReportsNothing uses both areas.
        view.resize(15 * tileWidth + 60, tileHeight + 20);
        view.show();
    }
    QWidget* viewport() { return view.viewport(); }
    void click(int profile)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, tileMiddle(profile));
    }
    int currentProfile() const
    {
        // Reads the current index rather than the selection, because selectProfile can select a
        // tile without making it current. Column 0 maps to profile 1, and no current index gives
        // 0.
        const QModelIndex current = view.selectionModel()->currentIndex();
        return current.isValid() ? current.column() + 1 : 0;
    }
};

// Collects the first argument of each emission in the order the emissions came, so a test can
// compare the whole sequence of reported profiles in one check.
QList<int> reported(const QSignalSpy& spy)
{
    QList<int> profiles;
    for (const QList<QVariant>& call : spy)
        profiles << call.first().toInt();
    return profiles;
}

} // namespace

class tst_SounderProfileList : public QObject
{
    Q_OBJECT

private slots:
    void modelShape_data();
    void modelShape();
    void modelTexts();
    void clickReportsAtRelease();
    void dragReportsEveryMove();
    void releaseOffTheTilesReportsNothing();
    void keys_data();
    void keys();
    void selectProfileIsSilent_data();
    void selectProfileIsSilent();
    void showAndSelectFirstReportsOne_data();
    void showAndSelectFirstReportsOne();
    void tileBackground_data();
    void tileBackground();
    void screenshot();
};

void tst_SounderProfileList::modelShape_data()
{
    QTest::addColumn<bool>("rootParent");
    QTest::newRow("root") << true;
    QTest::newRow("a tile as parent") << false;
}

void tst_SounderProfileList::modelShape()
{
    QFETCH(bool, rootParent);
    Model_ListSounderProfiles model;
    // The second row asks for the shape under tile 4 (column 3), so the model is expected to
    // answer 1 x 15 there just as it does at the root.
    const QModelIndex parent = rootParent ? QModelIndex() : model.index(0, 3);
    QVERIFY(rootParent || parent.isValid());
    QCOMPARE(model.rowCount(parent), 1);
    QCOMPARE(model.columnCount(parent), 15);
}

void tst_SounderProfileList::modelTexts()
{
    Model_ListSounderProfiles model;
    for (int c = 0; c < 15; ++c) {
        const QModelIndex tile = model.index(0, c);
        QCOMPARE(tile.data().toString(), QString("Profile %1").arg(c + 1));
        QCOMPARE(tile.data(Qt::TextAlignmentRole).toInt(), 132);
        QVERIFY(!tile.data(Qt::CheckStateRole).isValid());
        QVERIFY(!tile.data(Qt::DecorationRole).isValid());
        QVERIFY(model.flags(tile) & Qt::ItemIsSelectable);
        QVERIFY(model.flags(tile) & Qt::ItemIsUserCheckable);
    }
    // Column 15 is one past the last tile, so this index must be invalid.
    QVERIFY(!model.index(0, 15).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    QCOMPARE(model.flags(QModelIndex()) & Qt::ItemIsUserCheckable, Qt::ItemFlags());
}

void tst_SounderProfileList::clickReportsAtRelease()
{
    ListFixture list;
    QSignalSpy chosen(&list.view, &Table_ListSounderProfiles::mouseReleased_updateUI);
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, tileMiddle(3));
    // The press alone reports nothing; the report comes only when the button is released.
    QCOMPARE(chosen.count(), 0);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, tileMiddle(3));
    QCOMPARE(reported(chosen), QList<int>({ 3 }));
    QCOMPARE(list.view.selectedProfile(), 3);
}

void tst_SounderProfileList::dragReportsEveryMove()
{
    ListFixture list;
    QSignalSpy chosen(&list.view, &Table_ListSounderProfiles::mouseReleased_updateUI);
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, tileMiddle(2));
    // The repeats are intended: each move with the button held reports the tile under it even when
    // that tile has not changed, so two moves over tile 2 give two reports.
    for (int profile : { 2, 2, 3, 4, 4, 5 })
        Gestures::moveMouse(list.viewport(), tileMiddle(profile), Qt::LeftButton);
    QCOMPARE(list.view.selectedProfile(), 5);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, tileMiddle(5));
    // Six moves plus the release give seven reports, and the release repeats profile 5.
    QCOMPARE(reported(chosen), QList<int>({ 2, 2, 3, 4, 4, 5, 5 }));
}

void tst_SounderProfileList::releaseOffTheTilesReportsNothing()
{
    ListFixture list;
    list.click(4);
    // The spy is attached after the click on tile 4, so that click's report is not counted.
    QSignalSpy chosen(&list.view, &Table_ListSounderProfiles::mouseReleased_updateUI);
    // This point is inside the 60 pixels of empty room (x = 1140 + 30 = 1170). The next point is
    // at y = 96, below the 86-pixel tiles.
    const QPoint rightOfLastTile(15 * tileWidth + 30, 43);
    const QPoint belowTheTiles(tileMiddle(2).x(), tileHeight + 10);
    for (const QPoint& at : { rightOfLastTile, belowTheTiles }) {
        // Each pass presses on tile 4 and releases off the tiles; neither release may report.
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, tileMiddle(4));
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // These checks show both releases landed inside the viewport, so the empty result comes from
    // hitting no tile rather than from missing the widget.
    QVERIFY(list.viewport()->rect().contains(rightOfLastTile));
    QVERIFY(list.viewport()->rect().contains(belowTheTiles));
    QCOMPARE(reported(chosen), QList<int>());
}

void tst_SounderProfileList::keys_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("reports");
    // Left on the first tile and Right on the last keep the selection but still report it. Home
    // and End move the selection without any report.
    QTest::newRow("Left on 1") << 1 << int(Qt::Key_Left) << 1 << QList<int>({ 1 });
    QTest::newRow("Right on 15") << 15 << int(Qt::Key_Right) << 15 << QList<int>({ 15 });
    QTest::newRow("Left on 7") << 7 << int(Qt::Key_Left) << 6 << QList<int>({ 6 });
    QTest::newRow("Right on 7") << 7 << int(Qt::Key_Right) << 8 << QList<int>({ 8 });
    QTest::newRow("Home") << 9 << int(Qt::Key_Home) << 1 << QList<int>();
    QTest::newRow("End") << 9 << int(Qt::Key_End) << 15 << QList<int>();
}

void tst_SounderProfileList::keys()
{
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(int, selected);
    QFETCH(QList<int>, reports);
    ListFixture list;
    list.click(clicked);
    // The spy is attached after the click, so only the key's effect is recorded.
    QSignalSpy chosen(&list.view, &Table_ListSounderProfiles::mouseReleased_updateUI);
    QTest::keyClick(&list.view, Qt::Key(key));
    QCOMPARE(list.view.selectedProfile(), selected);
    QCOMPARE(reported(chosen), reports);
}

void tst_SounderProfileList::selectProfileIsSilent_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("then Left") << int(Qt::Key_Left);
    QTest::newRow("then Right") << int(Qt::Key_Right);
}

// selectProfile leaves no current tile, so the next Left or Right starts again from tile 1.
void tst_SounderProfileList::selectProfileIsSilent()
{
    QFETCH(int, key);
    ListFixture list;
    list.view.resize(5 * tileWidth, tileHeight + 20); // tile 15 must be scrolled to
    list.click(2);
    QSignalSpy chosen(&list.view, &Table_ListSounderProfiles::mouseReleased_updateUI);
    list.view.selectProfile(15);
    QCOMPARE(list.view.selectedProfile(), 15);
    QCOMPARE(list.currentProfile(), 0);
    // The view has scrolled so that tile 15 (column 14) lies wholly inside the viewport.
    QVERIFY(list.viewport()->rect().contains(list.view.visualRect(list.model.index(0, 14))));
    QCOMPARE(reported(chosen), QList<int>());

    QTest::keyClick(&list.view, Qt::Key(key));
    // With no current tile, either key lands on tile 1 and reports it, rather than moving relative
    // to tile 15.
    QCOMPARE(reported(chosen), QList<int>({ 1 }));
    QCOMPARE(list.currentProfile(), 1);

    // Selecting 0 is accepted and leaves no profile selected.
    list.view.selectProfile(0);
    QCOMPARE(list.view.selectedProfile(), 0);
}

void tst_SounderProfileList::showAndSelectFirstReportsOne_data()
{
    QTest::addColumn<int>("width");
    // 1200 pixels shows every tile; 4 * 76 = 304 pixels shows about four, so tile 12 has to be
    // scrolled to before it can be clicked.
    QTest::newRow("all tiles in view") << 15 * tileWidth + 60;
    QTest::newRow("strip scrolled") << 4 * tileWidth;
}

void tst_SounderProfileList::showAndSelectFirstReportsOne()
{
    QFETCH(int, width);
    ListFixture list;
    list.view.resize(width, tileHeight + 20);
    const QModelIndex twelve = list.model.index(0, 11);
    // Without this scroll, the narrow row would leave tile 12 outside the viewport and the click
    // would miss it.
    list.view.scrollTo(twelve);
    QTest::mouseClick(
        list.viewport(), Qt::LeftButton, Qt::NoModifier, list.view.visualRect(twelve).center());
    QCOMPARE(list.view.selectedProfile(), 12);
    QSignalSpy chosen(&list.view, &Table_ListSounderProfiles::mouseReleased_updateUI);
    // Whatever was selected before and however far the strip is scrolled, this call reports 1 once
    // and makes tile 1 both selected and current.
    list.view.showAndSelectFirst();
    QCOMPARE(reported(chosen), QList<int>({ 1 }));
    QCOMPARE(list.view.selectedProfile(), 1);
    QCOMPARE(list.currentProfile(), 1);
}

void tst_SounderProfileList::tileBackground_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QColor>("background");
    QTest::newRow("unselected") << false << true << QColor(Qt::yellow);
    QTest::newRow("selected, inactive window") << true << false << QColor(Qt::gray);
    QTest::newRow("selected, active window") << true << true << QColor(Qt::blue);
}

void tst_SounderProfileList::tileBackground()
{
    QFETCH(bool, selected);
    QFETCH(bool, active);
    QFETCH(QColor, background);
    Model_ListSounderProfiles model;
    Delegate_ListSounderProfiles delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, tileWidth, tileHeight);
    // Each palette role gets its own colour, so the colour read back shows which role the delegate
    // painted with: Light, Mid or Highlight.
    option.palette.setColor(QPalette::Light, Qt::yellow);
    option.palette.setColor(QPalette::Mid, Qt::gray);
    option.palette.setColor(QPalette::Highlight, Qt::blue);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    if (active)
        option.state |= QStyle::State_Active;
    QImage tile(tileWidth, tileHeight, QImage::Format_RGB32);
    // White is none of the expected colours, so any pixel the delegate did not paint fails the
    // comparison.
    tile.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        QPainter painter(&tile);
        delegate.paint(&painter, option, model.index(0, 6));
    }
    // Samples the background one pixel inside the tile's edges: at both top corners and halfway
    // down the left side (y 50 of 86).
    for (const QPoint& corner : { QPoint(1, 1), QPoint(tileWidth - 2, 1), QPoint(1, 50) })
        QCOMPARE(tile.pixelColor(corner), background);
    // The image is kept beside the test executable. Its name comes from the data tag, with each
    // run of characters other than lowercase letters turned into an underscore, so "selected,
    // inactive window" becomes profile_tile_selected_inactive_window.png.
    tile.save(QCoreApplication::applicationDirPath() + "/profile_tile_"
        + QString(QTest::currentDataTag()).replace(QRegularExpression("[^a-z]+"), "_") + ".png");
}

void tst_SounderProfileList::screenshot()
{
    ListFixture list;
    list.click(4);
    // The grab waits for exposure so that the window has been laid out and painted.
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    // Saves sounder_profile_list.png beside the test executable, showing tile 4 selected.
    QVERIFY(!Gestures::saveScreenshot(&list.view, "sounder_profile_list").isEmpty());
}

QTEST_MAIN(tst_SounderProfileList)
#include "tst_sounderprofilelist.moc"

/*
 * Lays the profile tiles out as one row, column c standing for profile c + 1, and reports a
 * profile when a release, a move or a Left or Right key lands on a tile. selectProfile changes the
 * selection without reporting. showAndSelectFirst scrolls to the start and feeds a synthetic left
 * press to the first tile.
 */
#include "settings/table_listsounderprofiles.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

Table_ListSounderProfiles::Table_ListSounderProfiles(QWidget* parent)
    : QTableView(parent)
{
}

void Table_ListSounderProfiles::setUpTiles(
    QAbstractItemModel* tiles, QAbstractItemDelegate* delegate)
{
    constexpr int tileWidth = 76; // pixels
    constexpr int tileHeight = 86;
    setModel(tiles);
    setItemDelegate(delegate);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(tileWidth);
    horizontalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(tileHeight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One row of tiles, with room for the scroll bar that a narrow page needs, so the captions
    // along the tiles' bottom edge are never cut off.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(tileHeight + 2 * frameWidth() + horizontalScrollBar()->sizeHint().height());
}

void Table_ListSounderProfiles::selectProfile(int profile)
{
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !model())
        return;
    selection->clear();
    // Profile p is column p - 1; profile 0 gives column -1, an invalid index, so nothing is
    // selected or scrolled to.
    const QModelIndex tile = model()->index(0, profile - 1);
    selection->select(tile, QItemSelectionModel::Select | QItemSelectionModel::Columns);
    if (tile.isValid())
        scrollTo(tile, QAbstractItemView::EnsureVisible);
}

void Table_ListSounderProfiles::showAndSelectFirst()
{
    show();
    // The press below lands on the first tile only while the strip is scrolled to its start.
    if (model())
        scrollTo(model()->index(0, 0), QAbstractItemView::PositionAtTop);
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    // The point (10, 10) lies inside the first 76 x 86 tile once the strip is at its start.
    const QPoint firstTile(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, firstTile, viewport()->mapToGlobal(firstTile),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Profile 1 is reported before the base press handler makes the tile current and selected.
    activateAt(&press);
    mousePressEvent(&press);
}

void Table_ListSounderProfiles::activateAt(QMouseEvent* event)
{
    const QModelIndex tile = indexAt(event->pos());
    if (tile.isValid())
        emit mouseReleased_updateUI(tile.column() + 1);
}

int Table_ListSounderProfiles::selectedProfile() const
{
    if (!selectionModel())
        return 0;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Anything but exactly one selected cell counts as none.
    return selected.size() == 1 ? selected.first().column() + 1 : 0;
}

void Table_ListSounderProfiles::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
}

void Table_ListSounderProfiles::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // The profile is reported after the base handler finishes the click; a press alone, passed
    // straight through above, reports nothing.
    activateAt(event);
}

void Table_ListSounderProfiles::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    // A drag reports every move over a tile, so the same profile may be reported many times in a
    // row.
    activateAt(event);
}

void Table_ListSounderProfiles::keyPressEvent(QKeyEvent* event)
{
    QTableView::keyPressEvent(event);
    // The base handler has already moved the current cell, so currentIndex holds the tile the key
    // moved to.
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)
        return;
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    if (current.isValid())
        emit mouseReleased_updateUI(current.column() + 1);
}

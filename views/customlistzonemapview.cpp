#include "views/customlistzonemapview.h"

#include "views/listallzonesdelegate.h"
#include "views/listdisabledzonesdelegate.h"
#include "views/tableselection.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

customListZoneMapView::customListZoneMapView(QWidget* parent)
    : QTableView(parent)
    , normalDelegate(new ListAllZonesDelegate)
    , warningDelegate(new ListDisabledZonesDelegate)
{
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
}

customListZoneMapView::~customListZoneMapView()
{
    // The delegates have no parent: the view lets go of them before they go.
    if (itemDelegate() == normalDelegate || itemDelegate() == warningDelegate)
        setItemDelegate(nullptr);
    delete normalDelegate;
    delete warningDelegate;
}

bool customListZoneMapView::warningDelegateShown() const
{
    return qobject_cast<ListDisabledZonesDelegate*>(itemDelegate()) != nullptr;
}

void customListZoneMapView::zoneChanged(int zone)
{
    reset();
    selectRow(zone);
    emit autoSelectedRow(zone);
}

void customListZoneMapView::selectZone(int row) { TableSelection::addRow(this, row); }

void customListZoneMapView::emitMouseClickedRow(int row)
{
    // As a click: the zone chosen is the one the panel shows and edits, and the current row, so
    // that the keys go on from it; the selection stays as the caller made it.
    if (!chooseRow(TableSelection::makeRowCurrent(this, row)))
        emit mouseClickedRow(row);
}

void customListZoneMapView::scrollToSelections() { TableSelection::scrollToEnds(this); }

void customListZoneMapView::setWarningDelegate(bool on)
{
    if (on)
        setItemDelegate(warningDelegate);
    else
        setItemDelegate(normalDelegate);
}

void customListZoneMapView::noteClick(const QPoint& pos) { chooseRow(indexAt(pos)); }

bool customListZoneMapView::chooseRow(const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    m_clickedIndex = index;
    m_currentZone = index.row();
    emit mouseClickedRow(index.row());
    return true;
}

void customListZoneMapView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    noteClick(event->pos());
}

void customListZoneMapView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    noteClick(event->pos());
}

void customListZoneMapView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    noteClick(event->pos());
}

void customListZoneMapView::keyPressEvent(QKeyEvent* event)
{
    // The arrows, the page keys, Ctrl+Home and Ctrl+End and a typed number move the highlight;
    // the zone highlighted is the zone the panel shows and edits, its devices listed below.
    if (TableSelection::rowMovedBy(this, [this, event] { QTableView::keyPressEvent(event); }) >= 0)
        chooseRow(currentIndex());
}

void customListZoneMapView::makeCurrentRow(const QModelIndex& index)
{
    if (selectionModel())
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void customListZoneMapView::hoverDrop(QDragMoveEvent* event)
{
    // The row under the pointer is highlighted; over empty space nothing is.
    const QModelIndex index = indexAt(event->pos());
    clearSelection();
    makeCurrentRow(index);
    setFocus();
    event->acceptProposedAction();
}

void customListZoneMapView::dragEnterEvent(QDragEnterEvent* event) { hoverDrop(event); }

void customListZoneMapView::dragMoveEvent(QDragMoveEvent* event) { hoverDrop(event); }

void customListZoneMapView::dragLeaveEvent(QDragLeaveEvent*)
{
    clearFocus();
    clearSelection();
    makeCurrentRow(m_clickedIndex);
}

void customListZoneMapView::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    const QModelIndex index = indexAt(event->pos());
    m_clickedIndex = index;
    if (model() && event->mimeData() && event->mimeData()->hasText())
        model()->dropMimeData(
            event->mimeData(), Qt::CopyAction, index.row(), index.column(), index);
    reset();
    clearSelection();
    makeCurrentRow(m_clickedIndex);
    // The zone dropped on becomes the clicked zone.
    QMouseEvent press(QEvent::MouseButtonPress, event->pos(), mapToGlobal(event->pos()),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

/*
 * Turns mouse releases, Left and Right keys, and programmatic choices on the one-row tab view into
 * a column reported through mouseReleased_updateUI. Selection is a single cell of row 0, and
 * get_index reads its column back.
 */
#include "panelui/table_navigation.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

Table_navigation::Table_navigation(QWidget* parent)
    : QTableView(parent)
{
}

int Table_navigation::get_index() const
{
    const QModelIndexList selected = selectedIndexes();
    // With several cells selected, the first listed one decides.
    return selected.isEmpty() ? -1 : selected.first().column();
}

void Table_navigation::set_index(int id)
{
    QItemSelectionModel* selection = selectionModel();
    // Clearing first means a negative id leaves no tab selected.
    if (selection)
        selection->clear();
    if (id < 0)
        return;
    if (selection && model())
        selection->select(model()->index(0, id), QItemSelectionModel::Select);
    // Emitted even when no cell was selected: set_index(20) with twelve columns reports 20.
    emit mouseReleased_updateUI(id);
}

void Table_navigation::mousePressEvent(QMouseEvent* event) { QTableView::mousePressEvent(event); }

void Table_navigation::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Reports after the base class has updated the selection; a release outside every cell reports
    // nothing.
    select_atPosition(event->localPos().toPoint());
}

void Table_navigation::mouseMoveEvent(QMouseEvent* event) { QTableView::mouseMoveEvent(event); }

void Table_navigation::keyPressEvent(QKeyEvent* event)
{
    // A tab selected through set_index has no current cell, and the arrows would then start
    // from the first tab: they start from the selected one instead.
    QItemSelectionModel* selection = selectionModel();
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (arrow && selection && !selection->currentIndex().isValid() && get_index() >= 0)
        selection->setCurrentIndex(model()->index(0, get_index()), QItemSelectionModel::NoUpdate);

    QTableView::keyPressEvent(event);
    // Only Left and Right report; other keys get the base handling alone.
    if (!arrow)
        return;
    const QModelIndex current = selection ? selection->currentIndex() : QModelIndex();
    // At the first or last tab the current cell stays put, and its column is reported again.
    if (current.isValid())
        emit mouseReleased_updateUI(current.column());
}

void Table_navigation::select_atPosition(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (index.isValid())
        emit mouseReleased_updateUI(index.column());
}

/*
 * Connects the transfer list view to the per-row flags held by transferSelection(). The context
 * menu's two actions and a double click write those flags. The view's own selection only marks
 * which rows the menu acts on.
 */
#include "panelui/table_listtransfercommands.h"

#include "link/transferselection.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>

Table_ListTransferCommands::Table_ListTransferCommands(QWidget* parent)
    : QTableView(parent)
    , m_menu(std::make_unique<QMenu>())
{
    // Both actions are children of the view, while the parentless menu is owned through m_menu.
    m_select = new QAction(tr("Select"), this);
    m_deselect = new QAction(tr("Deselect"), this);
    connect(m_select, &QAction::triggered, this, &Table_ListTransferCommands::selectRows);
    connect(m_deselect, &QAction::triggered, this, &Table_ListTransferCommands::deselectRows);
}

Table_ListTransferCommands::~Table_ListTransferCommands() = default;

void Table_ListTransferCommands::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The menu acts on the rows selected before, so the press leaves the selection alone.
        m_menu->addAction(m_select);
        m_menu->addAction(m_deselect);
        // popup() returns at once; a later choice fires triggered, which runs selectRows or
        // deselectRows.
        m_menu->popup(event->globalPos());
        return;
    }
    QTableView::mousePressEvent(event);
    // After the base handling, only the pressed row stays selected, whole; a press below the last
    // row leaves nothing selected.
    if (QItemSelectionModel* selection = selectionModel()) {
        selection->clearSelection();
        const QModelIndex pressed = indexAt(event->pos());
        if (pressed.isValid())
            selection->select(pressed, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void Table_ListTransferCommands::mouseReleaseEvent(QMouseEvent* event)
{
    // Runs before the base class handles the release.
    update_releasedRow(event);
    QTableView::mouseReleaseEvent(event); // the check box click lands here
}

void Table_ListTransferCommands::mouseDoubleClickEvent(QMouseEvent* event)
{
    update_releasedRow(event);
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    TransferSelection& flags = transferSelection();
    // Inverts the flag, so a flagged row becomes unflagged and the reverse.
    flags.setSelected(index.row(), !flags.isSelected(index.row()));
    // The flags live outside the view's selection, so the viewport is repainted to show the
    // change.
    viewport()->update();
}

void Table_ListTransferCommands::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
}

void Table_ListTransferCommands::update_releasedRow(QMouseEvent* event)
{
    const int row = indexAt(event->pos()).row(); // -1 outside the rows
    // Only a change of row is reported: two releases on row 3 emit once, and a release outside the
    // rows then emits -1.
    if (row != m_releasedRow) {
        m_releasedRow = row;
        emit mouseReleased_updateUI(row);
    }
}

void Table_ListTransferCommands::setSelectedFlags(bool selected)
{
    if (QItemSelectionModel* selection = selectionModel()) {
        const QModelIndexList indexes = selection->selectedIndexes();
        for (const QModelIndex& index : indexes) {
            // selectedIndexes lists one index per selected cell; counting only column 0 writes
            // each row's flag once.
            if (index.column() == 0)
                transferSelection().setSelected(index.row(), selected);
        }
    }
    viewport()->update();
}

void Table_ListTransferCommands::selectRows() { setSelectedFlags(true); }

void Table_ListTransferCommands::deselectRows() { setSelectedFlags(false); }

/*
 * Lets the all-devices table take part in undo: each entry point turns a loop and address, or rows
 * already flat, into a call to TableSelection. Shift ranges from mouse or keys also go through
 * TableSelection instead of the table's own rectangle selection.
 */
#include "views/alldevicestableview.h"

#include "model/dimensions.h"
#include "views/tableselection.h"

AllDevicesTableView::AllDevicesTableView(QWidget* parent)
    : QTableView(parent)
{
}

void AllDevicesTableView::selectDevice(int loop, int address)
{
    const int row = Dimensions::flatIndex(loop, address);
    // A row the filter hides is left out, so an undo never selects a device the engineer cannot
    // see.
    if (!isRowHidden(row))
        TableSelection::addRow(this, row);
}

void AllDevicesTableView::selectDeviceRows(const QVector<int>& rows)
{
    TableSelection::addRows(this, rows);
}

void AllDevicesTableView::addRowToSelection(int row) { TableSelection::addRow(this, row); }

void AllDevicesTableView::addRowsToSelection(const QVector<int>& rows)
{
    TableSelection::addRows(this, rows, true);
}

void AllDevicesTableView::scrollToSelections() { TableSelection::scrollToEnds(this); }

void AllDevicesTableView::setSelection(
    const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    TableSelection::selectShownRows(this, rect, command);
}

#include "views/alldevicestableview.h"

#include "views/tableselection.h"

namespace {
constexpr int AddressesPerLoop = 240;
}

AllDevicesTableView::AllDevicesTableView(QWidget* parent)
    : QTableView(parent)
{
}

void AllDevicesTableView::selectDevice(int loop, int address)
{
    const int row = loop * AddressesPerLoop + address;
    if (!isRowHidden(row))
        TableSelection::addRow(this, row);
}

void AllDevicesTableView::selectDeviceRows(const QVector<int>& rows)
{
    TableSelection::addRows(this, rows);
}

void AllDevicesTableView::addRowToSelection(int row) { TableSelection::addRow(this, row); }

void AllDevicesTableView::scrollToSelections() { TableSelection::scrollToEnds(this); }

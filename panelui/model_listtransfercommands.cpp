/*
 * Presents the shared transferSelection() as a two-column table. Row i's name and selection flag i
 * share the same index. The constructor selects every item, so each new model resets the shared
 * selection to all. data() reports the check as a bool, and setData() turns the delegate's
 * Qt::Checked into a toggle of that row's flag.
 */
#include "panelui/model_listtransfercommands.h"

#include "link/transferselection.h"
#include "panelui/paneluilog.h"

namespace {

// Valid rows are 0 to RowCount - 1; this check guards every index into texts and the selection.
bool isRow(int row) { return row >= 0 && row < Model_ListTransferCommands::RowCount; }

} // namespace

Model_ListTransferCommands::Model_ListTransferCommands(QObject* parent)
    : QAbstractTableModel(parent)
{
    transferSelection().setAll(true);
}

QString Model_ListTransferCommands::rowText(int row)
{
    // The table's size is RowCount, so each row has exactly one entry.
    static const char* const texts[RowCount] = { "Company Information", "Panel Configuration",
        "Zone Configuration", "Group Configuration", "Sounder Profile Configuration",
        "All Devices Configuration", "Network Configuration" };
    return isRow(row) ? QString::fromLatin1(texts[row]) : QString();
}

int Model_ListTransferCommands::rowCount(const QModelIndex&) const { return RowCount; }

int Model_ListTransferCommands::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant Model_ListTransferCommands::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == CheckColumn && isRow(row))
        return QVariant(transferSelection().isSelected(row)); // a bool, not Qt::CheckState
    if (role == Qt::DisplayRole && column == TextColumn && isRow(row))
        return rowText(row);
    // Centres the check box in any row of column 0.
    if (role == Qt::TextAlignmentRole && column == CheckColumn)
        return int(Qt::AlignCenter);
    return QVariant();
}

bool Model_ListTransferCommands::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int row = index.row();
    qCDebug(lcPanelui) << "Index" << row << index.column();
    if (index.column() == CheckColumn && isRow(row) && role == Qt::CheckStateRole) {
        TransferSelection& selection = transferSelection();
        // Qt::Checked on a selected row clears it; any other case sets it. For example, with row 2
        // selected, a click sends Checked, clear is true and the row is deselected. A second click
        // finds it unselected and selects it again.
        const bool clear = value == QVariant(int(Qt::Checked)) && selection.isSelected(row);
        selection.setSelected(row, !clear);
    }
    return true;
}

Qt::ItemFlags Model_ListTransferCommands::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // The base flags already enable the item. User-checkable lets the delegate send the
    // check-state edits that setData toggles.
    if (index.isValid())
        result |= Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return result;
}

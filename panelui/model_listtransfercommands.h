// The table model of the transfer item list: one row per transfer item, column 0 its check
// box, column 1 its name. GUI thread.
#pragma once

#include "link/transferselection.h"

#include <QAbstractTableModel>

// Shows and edits the program's one transferSelection(); keeps no state of its own. The check
// state is reported as a bool, so the styled delegate's click handling always sends Qt::Checked,
// and setData() turns that into a toggle of the row's flag: one click, one toggle.
class Model_ListTransferCommands : public QAbstractTableModel
{
public:
    static constexpr int RowCount = TransferSelection::ItemCount; // one row per transfer item
    static constexpr int ColumnCount = 2;
    static constexpr int CheckColumn = 0;
    static constexpr int TextColumn = 1;

    // Sets every flag of the selection.
    explicit Model_ListTransferCommands(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Always true for a valid index; emits no dataChanged (the view repaints itself).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The row's text, empty outside rows 0..6.
    static QString rowText(int row);
};

// Test helper: the loop grid's cell of an address. The grid shows a loop's addresses ten to a
// row: the address's tens give the row, its units the column.
#pragma once

#include <QAbstractItemModel>

inline QModelIndex loopGridCell(const QAbstractItemModel* model, int address)
{
    return model->index(address / 10, address % 10);
}

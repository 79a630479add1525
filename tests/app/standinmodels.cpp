/*
 * Fills a rows x columns QStandardItemModel with one item per cell, either empty or holding the
 * row's loop,address text (row 485 gives "2,5").
 */
#include "tests/app/standinmodels.h"

#include <QStandardItemModel>

QStandardItemModel* standInDeviceModel(int rows, int columns, bool allDevicesText, QObject* owner)
{
    auto* model = new QStandardItemModel(rows, columns, owner);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            model->setItem(r, c,
                new QStandardItem(allDevicesText ? QStringLiteral("%1,%2").arg(r / 240).arg(r % 240)
                                                 : QString()));
        }
    }
    return model;
}

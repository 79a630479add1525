// The loop list's model: one row per address of the loop on display (240 rows, 126 on a small
// Apollo loop), one column per UndoLoopListTarget::Column. It holds no device data: every
// request reads the live record of `currentLoop`. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <QAbstractTableModel>

// One list model per loop, made by the main window with each configuration. The model's own loop
// decides only its size. Besides the device texts it keeps the drag-hover row that the list view
// sets while a catalogue drag passes over it. Edits committed by an item editor never reach the
// device: the list shows the device's unchanged values again.
class customListDeviceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int columns = UndoLoopListTarget::ColumnCount;

    customListDeviceModel(QObject* parent, int loop);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Keeps only the drag-hover row (user role, an int; -1 clears it); never edits a device.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int loop() const { return m_loop; }
    int dragHover() const { return dragHoverRow; }
    void clearDragHover();
    // As customTableDeviceModel::refreshRowCount: a reset only where the number of addresses
    // changed, otherwise every row repainted and the highlight kept.
    void refreshRowCount();

private:
    void repaintRow(int row);

    int m_loop; // 0..3
    int m_rows; // the row count the views last learned
    int dragHoverRow = -1;
};

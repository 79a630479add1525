// The loop grid's model: the 240 addresses of the loop on display as 24 rows of 10 cells (13 rows
// on a small Apollo loop). It holds no device data: every request reads the live record of
// `currentLoop`, so an edit, an undo or a panel read shows at the next repaint. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QPersistentModelIndex>

class Device;

// One grid model per loop, made by the main window with each configuration. The model's own
// loop decides only its size; the cells show the loop on display. Besides the device pictures
// it keeps the drag-hover cell that the grid view sets while a catalogue drag passes over it.
class customTableDeviceModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int columns = 10; // addresses per grid row
    // The address of the cell at row and column, and the rows that show a loop's addresses.
    static constexpr int addressOf(int row, int column) { return row * columns + column; }
    static constexpr int rowsFor(int addresses) { return (addresses + columns - 1) / columns; }

    customTableDeviceModel(QObject* parent, int loop);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // display: currentLoop; decoration: the device picture; user role: the drag-hover index.
    QVariant data(const QModelIndex& index, int role) const override;
    // Keeps only the drag-hover cell (user role, a model index; invalid clears it); never edits a
    // device. False for a negative row or column.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int loop() const { return m_loop; }
    QModelIndex dragHover() const { return dragHoverIndex; }
    // Clears the drag-hover mark wherever it is (a drag that left or dropped outside every cell).
    void clearDragHover();
    // Tells the views that the row count may have changed (system type or core flag changed):
    // a reset where it did, which clears their selection; otherwise every cell repainted, the
    // engineer's highlight kept (a read of the panel's options that left the loop's size).
    void refreshRowCount();

    // The device of a grid cell: address row x 10 + column of the loop on display.
    static Device* deviceOfCell(int row, int column);

private:
    void repaintCell(const QModelIndex& index);

    int m_loop; // 0..3
    int m_rows; // the row count the views last learned
    QPersistentModelIndex dragHoverIndex;
};

// What the loop grid and the loop list share: the view clipboard, the right-click menu, the
// selection routine that feeds the main window's device panel, the reset after a delete or
// paste, and the hand-over of the change records of copy, cut, paste, delete and drop. The two
// views differ in how an index maps to an address and in what a selection covers (cells or whole
// rows). GUI thread only.
#pragma once

#include "views/loopedit.h"

#include <QPersistentModelIndex>
#include <QPointF>
#include <QTableView>

class Device;
class QGraphicsScene;
class QMenu;
class SelectionFollower;

class LoopViewBase : public QTableView
{
    Q_OBJECT
public:
    ~LoopViewBase() override;

    int clipboardCount() const { return clipboard.count(); }
    const LoopClipboard& viewClipboard() const { return clipboard; }
    QGraphicsScene* selectionPictures() const { return pictureScene; }
    QMenu* viewContextMenu() const { return contextMenu; }
    QModelIndex lastPressedIndex() const { return lastPressIndex; }
    QPointF lastPressedPosition() const { return lastPressPos; }

    // The addresses of the selection, in the order the selection model reports them, each once.
    QVector<int> selectedAddresses() const;
    // Selects the addresses other selects, in its order, instead of its own selection, and makes
    // this selection the shared one that the property panel shows and edits.
    void selectAsIn(const LoopViewBase& other);

signals:
    // The selection routine: viewID 0 grid, 1 list; tot the number of configured devices
    // selected; graph their pictures (the view deletes it at the next run); loop and addr the
    // device the panel shows: the current address where it is selected and configured, else the
    // last configured one selected, else the last selected address (empty, shown as no device);
    // type their common type code, 255 when they differ, 0 when none.
    // Nothing selected in the view whose selection is the shared one: "0", an empty picture and
    // loop and addr -1, for a panel that shows no device.
    void updateUI(int viewID, QString tot, QGraphicsScene* graph, int loop, int addr, int type);
    // The change of a drop, delete (and cut) or paste: count pairs of a heap copy from before the
    // change and the live device. The receiver takes the copies during the call; with no receiver
    // connected the view frees them.
    void multipleDevicesDragged(int index, Device** oldDevices, Device** newDevices);
    void multipleDevicesDeleted(int index, Device** oldDevice, Device** newDevice);
    void multipleDevicesPasted(int index, Device** oldDevice, Device** newDevice);
    // Every left-button release, in viewport coordinates; gridview tells the grid from the list.
    void signal_draggedCoordinate(QPointF point, bool gridview);

protected:
    enum class Kind { Grid, List };
    explicit LoopViewBase(Kind kind, QWidget* parent);

    // Address of an index: row x 10 + column in the grid, the row in the list.
    int addressOf(const QModelIndex& index) const;
    int addressAt(int row, int column) const;
    QModelIndex indexOfAddress(int address) const; // invalid beyond the model's rows
    // Selection flags of a whole item: the cell, or its row.
    QItemSelectionModel::SelectionFlags itemFlags() const;

    // The same, and the address of the last selected item (-1 when none is).
    QVector<int> selectedAddresses(int& lastAddress) const;
    void runSelectionRoutine();
    void copySelection();
    void deleteSelection();
    void pasteSelection();
    // Undo and redo select what they put back: every address's cell (or row), in order, as one
    // selection change; the device the panel showed, when among them, stays the current one.
    void addRestoredAddresses(const QVector<int>& addresses);
    void scrollToSelectedEnds(int column); // -1: the indexes themselves
    // Right press: the menu with Copy, Cut, Paste, Delete at the pointer.
    void openContextMenu(const QPoint& globalPos);
    void notePress(const QPoint& pos);
    // A left release hands its point to stamp mode before the base class's handling, which
    // narrows a selection of several cells (made with Shift or Ctrl) to the cell released on:
    // the stamp places on the selection the engineer made.
    void emitReleasePoint(const QPoint& pos, Qt::MouseButton button);
    // What a release does after the base class's handling; the reset after a delete or paste
    // does it too, without a point, so stamp mode never re-places on the cell just changed.
    void afterRelease();
    // Keys both views share; true when the key was one of them.
    bool handleEditKeys(QKeyEvent* event);
    // The toolkit's handling of a key, after which the panel shows the selection the key left
    // (a key that changed it makes this view the one used last).
    void keyPressWithPanel(QKeyEvent* event);
    void handleDrop(QDropEvent* event);
    void setDragHover(const QModelIndex& index); // invalid: the mark cleared wherever it is
    void clearDragHover();

    QPersistentModelIndex lastPressIndex;
    QPointF lastPressPos;
    QList<QAction*> menuActions; // Copy, Cut, Paste, Delete; each view connects its slots

    // Every change of the selection, also one made without a notice (a reset, another selection
    // model), is followed by the device panel while this view's selection is the shared one.
    void selectionChanged(
        const QItemSelection& selected, const QItemSelection& deselected) override;

public:
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void reset() override;

private:
    // Tells the panel of the selection: the selection routine, or no device when none is
    // selected.
    void showSelectionInPanel(bool nothingSelected);

    void emitChange(
        LoopChangeRecord& change, void (LoopViewBase::*signal)(int, Device**, Device**));
    void resetSelectionAfterEdit();

    Kind kind;
    LoopClipboard clipboard;
    QGraphicsScene* pictureScene = nullptr;
    QMenu* contextMenu = nullptr;
    SelectionFollower* follower = nullptr;
};

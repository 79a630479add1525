// The loop grid: the addresses of the loop on display as pictures, ten to a row. The engineer
// selects, copies, cuts, pastes and deletes devices here and drops catalogue devices on it; the
// undo commands select what they restored through UndoLoopGridTarget. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"
#include "views/loopviewbase.h"

// The form's `tbl_loop1`. Its model is the grid model of the loop on display
// (customTableDeviceModel), its painter ImageDelegate.
class customTableView : public LoopViewBase, public UndoLoopGridTarget
{
    Q_OBJECT
public:
    explicit customTableView(QWidget* parent = nullptr);
    // A catalogue drop; stamp mode hands its drop here directly, with no drag before it.
    void dropEvent(QDropEvent* event) override;

    // UndoLoopGridTarget
    void resetView() override { reset(); }
    void clearViewSelection() override { clearSelection(); }
    void focusView() override { setFocus(Qt::OtherFocusReason); }
    bool isViewVisible() const override { return isVisible(); }

public slots:
    void copyCell();
    void pasteCell();
    void deleteCell();
    void cutCell();
    // Adds the cell of the address to the selection; the current cell does not change.
    void undoRedoCells(int address) override;
    void selectRestoredCells(const QVector<int>& addresses) override;
    void selectionRoutine() override;
    void scrollToSelections() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    // The ten columns share the viewport's width equally; the few pixels the division leaves
    // stay empty at the right, so that each cell has the room of every other.
    void updateGeometries() override;

private:
    QPoint lastHoverCell { -1, -1 }; // (row, column) last reported as the drag-hover cell
};

// The loop list: one row per address of the loop on display, with the same editing as the loop
// grid. The undo commands select what they restored, and open group pop-ups at a device's row,
// through UndoLoopListTarget. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"
#include "views/loopviewbase.h"

// The form's `lst_loop1`. Its model is the list model of the loop on display
// (customListDeviceModel), its painter ListTableDelegate. Every selection covers whole rows.
class customListTableView : public LoopViewBase, public UndoLoopListTarget
{
    Q_OBJECT
public:
    explicit customListTableView(QWidget* parent = nullptr);
    // A catalogue drop; stamp mode hands its drop here directly, with no drag before it.
    void dropEvent(QDropEvent* event) override;

    // UndoLoopListTarget
    void resetView() override { reset(); }
    void clearViewSelection() override { clearSelection(); }
    void focusView() override { setFocus(Qt::OtherFocusReason); }
    bool isViewVisible() const override { return isVisible(); }
    QPoint screenTopLeft() const override { return mapToGlobal(QPoint(0, 0)); }
    int columnViewportX(int column) const override { return columnViewportPosition(column); }
    int rowViewportY(int row) const override { return rowViewportPosition(row); }

public slots:
    void copyVCell();
    void pasteVCell();
    void deleteVCell();
    void cutVCell();
    // Adds the row of the address to the selection; the current row does not change.
    void undoRedoCells(int address) override;
    void selectRestoredCells(const QVector<int>& addresses) override;
    void selectionRoutine() override;
    void scrollToSelections() override;
    void scrollToRight() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    // A selection of at most this many indexes is one row of the list: it follows a drag.
    static constexpr int singleRowIndexes = 9;

    int lastMoveRow = -1; // the row under the pointer when the routine last ran for it
    int lastHoverRow = -1; // the row last reported as the drag-hover row
};

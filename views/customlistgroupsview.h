// The group list `lst_groupsAll`: the 64 groups over customListGroupModel. A click makes a group
// the current one; devices dragged from the all-devices table and dropped on a row join that
// group as one change handed to the main window, after the group choice dialog for the Argus
// devices of type 112. The undo commands select the group they touched through
// UndoGroupListTarget. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <QPersistentModelIndex>
#include <QTableView>

#include <functional>

class Device;
class dialogGroupSelect;

class customListGroupsView : public QTableView, public UndoGroupListTarget
{
    Q_OBJECT

public:
    // Runs the group choice dialog; by default its exec. Tests answer the dialog through it.
    using GroupDialogRunner = std::function<void(dialogGroupSelect& dialog)>;
    static void setGroupDialogRunner(GroupDialogRunner runner);

    explicit customListGroupsView(QWidget* parent = nullptr);

    QModelIndex clickedIndex() const { return m_clickedIndex; }
    // The group the window shows, drawn afresh: its row becomes the clicked row, the current row
    // and the one row selected, and every row is drawn again from the records. Nothing is
    // announced. A row outside the list changes nothing.
    void showGroupRow(int row);

    // The lowest group 0..63 whose bit differs between the sets; -1 when none does.
    static int firstChangedGroup(const QBitArray& a, const QBitArray& b);

    // UndoGroupListTarget
    void resetView() override { reset(); }
    void clearViewSelection() override { clearSelection(); }
    void focusView() override { setFocus(Qt::OtherFocusReason); }
    bool isViewVisible() const override { return isVisible(); }
    int currentGroup() const override { return clickedRow; }
    void selectGroup(int row) override;
    void emitMouseClickedRow(int g) override;
    void emitAutoSelectedRow(int g) override;
    void selectChangedGroup(QBitArray oldIn, QBitArray newIn, QBitArray oldOut,
        QBitArray newOut) override;
    bool showChangedGroup(QBitArray firstIn, QBitArray secondIn, QBitArray firstOut,
        QBitArray secondOut) override;
    void scrollToSelections() override;

signals:
    void mouseClickedRow(int group);
    void autoSelectedRow(int num);
    // The change of a drop: count pairs of a heap copy from before and the live device, in the
    // order of the drag text. The receiver takes the copies during the call; a drop that changed
    // nothing is not handed on.
    void multipleDevicesDragged(int index, Device** oldDevices, Device** newDevices);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A key that moves the current row chooses that group as a click on it does.
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void clickedRowAt(const QPoint& pos);
    // A valid index's row becomes the clicked group, and is announced as clicked.
    void chooseRow(const QModelIndex& index);
    void hoverDrop(QDragMoveEvent* event);
    void makeCurrentRow(const QModelIndex& index);
    void dropDevices(QDropEvent* event);

    QPersistentModelIndex m_clickedIndex;
    int clickedRow = 0;
};

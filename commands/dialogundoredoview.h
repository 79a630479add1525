// The undo history pop-up: a small frameless window carrying the undo view, opened just below
// the tool bar's Undo button each time the Undo or Redo button is pressed. GUI thread only.
#pragma once

#include <QDialog>
#include <QPoint>

class QAbstractItemDelegate;
class QKeyEvent;
class QPropertyAnimation;
class QUndoStack;
class QUndoView;

// Holds the history list as its only widget. The list follows the undo stack by itself; the
// arrow keys step through it, and choosing an entry moves the stack to that entry. Ctrl+Z and
// Ctrl+Y are passed on (signal_undoRedoKeys) to the main window, which owns the undo and redo
// actions; Return and Enter close the pop-up, as does a click outside it.
class DialogUndoRedoView : public QDialog
{
    Q_OBJECT

public:
    // view: the history list; it becomes the dialog's child. The dialog is not shown.
    explicit DialogUndoRedoView(QWidget* view);

    // The history list over stack as the main window makes it: title "Action History", on top,
    // closing it does not end the program, first entry "Reset", drawn by delegate. No parent.
    static QUndoView* makeHistoryView(QUndoStack* stack, QAbstractItemDelegate* delegate);

    QWidget* historyView() const { return view; }
    QPoint lastPosition() const { return QPoint(xpos, ypos); } // as last given to appear
    QPropertyAnimation* geometryAnimation() const { return animation; }

public slots:
    // Shows the pop-up with its top-left corner at (xpos, ypos) on the screen, growing to the
    // view's size; pulled left and up when it would reach past the screen's edge.
    void appear(int xpos, int ypos);
    void reject() override;

signals:
    void signal_undoRedoKeys(QKeyEvent* key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* view;
    int xpos = 0; // pixels, screen coordinates
    int ypos = 0;
    QPropertyAnimation* animation;
};

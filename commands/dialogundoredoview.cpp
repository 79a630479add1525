/*
 * Shows the undo history as a frameless pop-up window. makeHistoryView builds the list over the
 * stack, and the dialog holds that list as its only widget. appear keeps the requested rectangle
 * on a screen, then animates the geometry from a third of the width and a quarter of the height to
 * full size. Keys Z and Y leave through signal_undoRedoKeys, and Return and Enter close the
 * pop-up.
 */
#include "commands/dialogundoredoview.h"

#include "commands/commandslog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QUndoView>
#include <QVBoxLayout>

namespace {

// The rectangle moved left and up so that it lies on the screen that holds its corner, as far
// as it fits at all; the left and top edges win over the right and bottom ones.
QRect keptOnScreen(const QRect& wanted)
{
    // The screen under the wanted corner is used, else the primary screen; with no screen at all
    // the rectangle is returned unchanged.
    QScreen* screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    QRect placed = wanted;
    // For an available area from 0 to 1919 and width 400, a wanted left of 1700 becomes 1919 - 400
    // + 1 = 1520. qMax wins when the rectangle is wider than the area.
    placed.moveLeft(qMax(area.left(), qMin(wanted.left(), area.right() - wanted.width() + 1)));
    placed.moveTop(qMax(area.top(), qMin(wanted.top(), area.bottom() - wanted.height() + 1)));
    return placed;
}

} // namespace

DialogUndoRedoView::DialogUndoRedoView(QWidget* view)
    : QDialog(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , view(view)
    , animation(new QPropertyAnimation(this, "geometry", this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    if (view)
        layout->addWidget(view);

    // With a duration of 0, the animation sets its end value at once, so the pop-up takes its full
    // geometry immediately.
    animation->setDuration(0);
    animation->setEasingCurve(QEasingCurve::InCurve);
}

QUndoView* DialogUndoRedoView::makeHistoryView(QUndoStack* stack, QAbstractItemDelegate* delegate)
{
    auto* history = new QUndoView(stack);
    history->setWindowTitle(QStringLiteral("Action History"));
    history->setWindowFlags(history->windowFlags() | Qt::WindowStaysOnTopHint);
    history->setAttribute(Qt::WA_QuitOnClose, false);
    history->setEmptyLabel(QStringLiteral("Reset"));
    if (delegate)
        history->setItemDelegate(delegate);
    return history;
}

void DialogUndoRedoView::appear(int xpos, int ypos)
{
    this->xpos = xpos;
    this->ypos = ypos;
    show();
    // The view's size is used when there is a view, so the pop-up grows to the list's size.
    const int w = view ? view->width() : width();
    const int h = view ? view->height() : height();
    const QRect full = keptOnScreen(QRect(xpos, ypos, w, h));
    if (full.topLeft() != QPoint(xpos, ypos))
        qCDebug(lcCommands) << "Undo history moved onto the screen at" << full.topLeft();
    // Stopping first lets a repeated appear restart from the new start value. KeepWhenStopped
    // keeps the animation object alive for the next call.
    animation->stop();
    animation->setStartValue(QRect(full.topLeft(), QSize(w / 3, h / 4)));
    animation->setEndValue(full);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

void DialogUndoRedoView::reject() { QDialog::reject(); }

void DialogUndoRedoView::keyPressEvent(QKeyEvent* event)
{
    // Only the key is checked, so Z and Y are passed on with or without Ctrl.
    switch (event->key()) {
    case Qt::Key_Y:
    case Qt::Key_Z:
        emit signal_undoRedoKeys(event);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        reject();
        break;
    default:
        break; // every other key stays with the pop-up
    }
    // Every key is accepted and QDialog's own handler is never called, so all keys, Escape among
    // them, stay with the pop-up.
    event->accept();
}

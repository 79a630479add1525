// A drag delivered to a view as the toolkit delivers it: it enters, moves over the point and is
// dropped there. A drop goes only to the widget that took the drag in, so all three are sent.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

// The drag enters the view and moves over the point.
inline void deliverEnterAndMove(
    QWidget* viewport, const QPoint& at, const QMimeData* data, Qt::DropActions offered)
{
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

inline void deliverDrag(QWidget* viewport, const QPoint& at, const QMimeData* data,
    Qt::DropActions offered = Qt::MoveAction)
{
    deliverEnterAndMove(viewport, at, data, offered);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

// A drag that passes over a view without being dropped: it enters, moves over the point and
// leaves again.
inline void deliverHover(QWidget* viewport, const QPoint& at, const QMimeData* data,
    Qt::DropActions offered = Qt::MoveAction)
{
    deliverEnterAndMove(viewport, at, data, offered);
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
}

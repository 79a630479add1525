// A drag delivered to a view as the toolkit delivers it: it enters, moves over the point and is
// dropped there. A drop goes only to the widget that took the drag in, so all three are sent.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

inline void deliverDrag(QWidget* viewport, const QPoint& at, const QMimeData* data,
    Qt::DropActions offered = Qt::MoveAction)
{
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

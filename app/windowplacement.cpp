/*
 * Computes where the main window opens and pulls a restored window's frame back inside the
 * screen's available area; both functions depend only on the rectangles and sizes passed in.
 */
#include "app/windowplacement.h"

#include <QtGlobal>

QRect WindowPlacement::openingGeometry(const QRect& available, const QSize& form)
{
    // Example: a 1400 x 900 form on a 1280 x 800 area becomes 1280 x 800 and fills it exactly.
    QRect geometry(QPoint(0, 0), form.boundedTo(available.size()));
    geometry.moveCenter(available.center());
    return geometry;
}

QRect WindowPlacement::fittedGeometry(
    const QRect& inside, const QMargins& frame, const QRect& available)
{
    QRect outer = inside.marginsAdded(frame);
    if (available.contains(outer))
        return inside;
    outer.setSize(outer.size().boundedTo(available.size()));
    // QRect::right() is left + width - 1, hence the + 1.
    outer.moveLeft(
        qMax(available.left(), qMin(outer.left(), available.right() - outer.width() + 1)));
    outer.moveTop(
        qMax(available.top(), qMin(outer.top(), available.bottom() - outer.height() + 1)));
    return outer.marginsRemoved(frame);
}

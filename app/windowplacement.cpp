#include "app/windowplacement.h"

QRect WindowPlacement::openingGeometry(const QRect& available, const QSize& form)
{
    QRect geometry(QPoint(0, 0), form.boundedTo(available.size()));
    geometry.moveCenter(available.center());
    return geometry;
}

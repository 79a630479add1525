// Where the start-up splash goes: centred on the available area of the screen that holds the
// mouse cursor.
#pragma once

#include <QPoint>
#include <QRect>

class QScreen;

class SplashPlacement
{
public:
    // The top-left corner that puts the centre of splash on the centre of available. Each centre
    // is ((left + right) / 2, (top + bottom) / 2) in integers, right and bottom being the last
    // pixel, as QRect has them; an empty splash (a missing picture) works the same way.
    static QPoint centredPosition(const QRect& available, const QRect& splash);
    // The screen under the cursor; the primary screen when no screen holds it.
    static QScreen* screenUnderCursor();
};

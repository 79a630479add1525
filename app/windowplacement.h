// Where the main window opens: the form's own size where the screen has room for it, no larger
// than the screen's available area (a 1280 x 800 laptop is smaller than the form), centred on
// that area. Restoring the window from maximised gives the same.
#pragma once

#include <QRect>
#include <QSize>

class WindowPlacement
{
public:
    // The window's geometry, frame aside, on a screen whose available area is available.
    static QRect openingGeometry(const QRect& available, const QSize& form);
};

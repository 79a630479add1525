// Where the main window opens: the form's own size where the screen has room for it, no larger
// than the screen's available area (a 1280 x 800 laptop is smaller than the form), centred on
// that area. Restoring the window from maximised gives the same; once a window manager states the
// frame it draws around the window, the frame is brought inside that area too.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class WindowPlacement
{
public:
    // The window's geometry, frame aside, on a screen whose available area is available.
    static QRect openingGeometry(const QRect& available, const QSize& form);

    // The window's geometry (frame aside) moved and, where it must, shrunk so that its frame of
    // the margins lies inside available; unchanged where it already does. Where the frame cannot
    // fit, its top-left corner (the title bar) stays inside.
    static QRect fittedGeometry(const QRect& inside, const QMargins& frame, const QRect& available);
};

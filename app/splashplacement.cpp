/*
 * Positions the splash by integer centres of both rectangles.
 */
#include "app/splashplacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
QPoint integerCentre(const QRect& r)
{
    return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
}
} // namespace

QPoint SplashPlacement::centredPosition(const QRect& available, const QRect& splash)
{
    // Centre (959,539) of 0,0–1919,1079 less (199,149) of 0,0–399,299 gives (760,390).
    return integerCentre(available) - integerCentre(splash);
}

QScreen* SplashPlacement::screenUnderCursor()
{
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

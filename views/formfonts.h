// The program's type in pixels. The forms are laid out in pixels for 12-pixel text (9 points at
// 96 dots per inch); a font given in points grows with the desktop's font DPI (120 at 125 % text)
// while the forms do not, and its captions would be cut. So the window's font and every font the
// forms or painters give in points get the pixel size those points have at 96 dots per inch. A
// scale factor the user sets (QT_SCALE_FACTOR) still scales the whole window, text and forms
// alike. GUI thread only.
#pragma once

#include <QFont>

class QWidget;

namespace FormFonts {

constexpr int WindowPixels = 12; // the window's text: 9 points at 96 dots per inch

// The pixel size of points at 96 dots per inch, at least 1.
int pixelsOf(qreal points);

// font at the pixel size of points.
QFont sized(QFont font, qreal points);

// The application's font at WindowPixels, its family the platform's.
void useWindowFont();

// Every font that form or a widget under it sets in points (as a form file gives them) turned
// into its pixel size. Call once the form is set up.
void toPixels(QWidget* form);

} // namespace FormFonts

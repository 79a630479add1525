// Test helpers that drive the settings widgets the way the engineer does, offscreen: mouse moves
// sent straight to the widget (QTest's own move does not reach it there), a release on a slider's
// band, a choice from a combo box's pop-up, and screenshots beside the test executable.
#pragma once

#include <QDebug>
#include <QPoint>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QSlider;
class QWidget;

namespace Gestures {

// The page's widget of that name and type; null, with a warning, when there is none.
template <typename T> T* child(QWidget* page, const QString& name)
{
    T* w = page->findChild<T*>(name);
    if (!w)
        qWarning() << "no widget" << name;
    return w;
}
// A left click on a check box's indicator.
void clickBox(QAbstractButton* box);

// A move event at pos (widget coordinates) with the given buttons held.
void moveMouse(QWidget* widget, QPoint pos, Qt::MouseButtons held);
// The middle pixel of the band that gives value on a jump-to-click slider (width split into
// range + 1 bands, the last of width / (range + 1) pixels).
int bandMiddle(const QSlider* slider, int value);
// A left press and release in the middle of the value's band.
void clickBand(QSlider* slider, int value);
// Opens the pop-up, makes item current in it and presses Return, as the engineer's choice of an
// item does; the box emits activated also when the item was already current.
void chooseItem(QComboBox* box, int item);
// Shows the widget as an active window with the given widget holding the focus.
bool activate(QWidget* window);
// Writes widget->grab() as name.png beside the test executable; returns the path.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace Gestures

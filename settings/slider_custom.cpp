#include "settings/slider_custom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

slider_custom::slider_custom(QWidget* parent)
    : QSlider(parent)
{
    setTracking(false);
    setValue(0);
}

bool slider_custom::valueAt(int x, int* value) const
{
    const int w = width();
    const int range = maximum() - minimum();
    if (range <= 0 || w <= 0)
        return false;
    const int k = w / (range + 1); // the maximum's band, at the right end
    const int d = w - k; // the other bands share these pixels
    if (d <= 0)
        return false;
    *value = minimum() + int(std::trunc(range * (double(x) / d)));
    return true;
}

void slider_custom::mousePressEvent(QMouseEvent* event)
{
    valueAtPress = value();
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    int v = 0;
    if (valueAt(qRound(event->localPos().x()), &v))
        setValue(v);
}

void slider_custom::mouseReleaseEvent(QMouseEvent*)
{
    if (value() != valueAtPress)
        emit sliderValue(value());
}

void slider_custom::mouseMoveEvent(QMouseEvent* event)
{
    int v = 0;
    if (!valueAt(qRound(event->localPos().x()), &v))
        return;
    if (v <= minimum())
        v = minimum();
    else if (v >= maximum())
        v = maximum();
    if (v != value())
        setValue(v);
}

// The wheel and the keys must never change a setting behind the engineer's back.
void slider_custom::wheelEvent(QWheelEvent*) { }

void slider_custom::keyPressEvent(QKeyEvent*) { }

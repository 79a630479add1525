// A horizontal slider for the settings pages that jumps to the clicked position, ignores the
// wheel and the keyboard, and reports the engineer's choice once, when the mouse is released on
// a changed value. Created by forms; GUI thread only.
#pragma once

#include <QSlider>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The slider's width splits into (maximum - minimum + 1) bands: the rightmost band of
// width / (range + 1) pixels gives the maximum, the others share the rest. A press with the left
// button jumps to the band under the pointer; a drag with any button follows the pointer and
// holds at either end. The toolkit's sliderPressed, sliderMoved and sliderReleased never come;
// pages listen to sliderValue. A slider without room for its bands (no pixels to divide, or
// minimum equal to maximum) ignores presses and moves.
class slider_custom : public QSlider
{
    Q_OBJECT

public:
    explicit slider_custom(QWidget* parent = nullptr);

signals:
    // The mouse was released on a value other than the one at the press.
    void sliderValue(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The value of the band at pixel x, unbounded (left of the slider below the minimum, right
    // of it above the maximum); false when the slider has no room for its bands.
    bool valueAt(int x, int* value) const;

    int valueAtPress = 0; // the value when the last press arrived, any button
};

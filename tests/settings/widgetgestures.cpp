/*
 * Drives settings widgets with synthetic mouse, key and window events, works out where on a slider
 * each value's band lies, and saves widget grabs beside the test executable. clickBand builds on
 * bandMiddle, and moveMouse delivers its event straight to the widget instead of going through
 * QTest.
 */
#include "widgetgestures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QSlider>
#include <QtTest>

namespace Gestures {

void clickBox(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

void moveMouse(QWidget* widget, QPoint pos, Qt::MouseButtons held)
{
    QMouseEvent move(
        QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

int bandMiddle(const QSlider* slider, int value)
{
    const int w = slider->width();
    const int range = slider->maximum() - slider->minimum();
    // For width 200 and range 0 to 3: k = 50 and d = 150, so value 1 gives 1.5 * 150 / 3 = 75, and
    // the last value, 3, gives 150 + 25 = 175.
    const int k = w / (range + 1);
    const int d = w - k;
    const int step = value - slider->minimum();
    if (step >= range)
        return d + k / 2;
    return int((step + 0.5) * d / range);
}

void clickBand(QSlider* slider, int value)
{
    const QPoint at(bandMiddle(slider, value), slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
}

void chooseItem(QComboBox* box, int item)
{
    box->showPopup();
    QAbstractItemView* list = box->view();
    // The index uses the box's model column and root index, so it names the same row the pop-up
    // shows.
    list->setCurrentIndex(box->model()->index(item, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
}

bool activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    // Waits up to 10 seconds for the window to become active.
    return QTest::qWaitForWindowActive(window, 10000);
}

QString saveScreenshot(QWidget* widget, const QString& name)
{
    const QString path = QCoreApplication::applicationDirPath() + "/" + name + ".png";
    widget->grab().save(path);
    return path;
}

} // namespace Gestures

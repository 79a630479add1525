#include "panelui/led_image.h"

#include "panelui/led_flash_timer.h"

#include <QPixmap>

LED_IMAGE::LED_IMAGE(QWidget* parent, int colourCode)
    : QLabel(parent)
{
    connect(&timer, &QTimer::timeout, this, &LED_IMAGE::flash_time);
    timer.start(TickMs);
    setStyleSheet(QStringLiteral("QLabel { background-color : rgb(15, 0, 118) }"));
    colour = colourCode;
    setScaledContents(true);
}

QString LED_IMAGE::picturePath(LedPicture picture)
{
    switch (picture) {
    case LedPicture::None:
        break;
    case LedPicture::Unlit:
        return QStringLiteral(":/ICONS/LED_OFF_IMAGE");
    case LedPicture::Blue:
        return QStringLiteral(":/ICONS/BLUE_LED_IMAGE");
    case LedPicture::Red:
        return QStringLiteral(":/ICONS/RED_LED_IMAGE");
    case LedPicture::Green:
        return QStringLiteral(":/ICONS/GREEN_LED_IMAGE");
    case LedPicture::Yellow:
        return QStringLiteral(":/ICONS/YELLOW_LED_IMAGE");
    }
    return QString();
}

void LED_IMAGE::flash_time()
{
    static constexpr LedPicture litPictures[] = { LedPicture::Blue, LedPicture::Red,
        LedPicture::Green, LedPicture::Yellow }; // by colour code
    LedPicture chosen = LedPicture::Unlit;
    // The shared phase is read for any LED that is not off, so the flash timer exists from the
    // first such tick.
    if (state != 0 && (LED_FLASH_TIMER::instance()->phase() || state == 1)) {
        if (colour < Blue || colour > Yellow)
            return; // no picture for this colour: keep what is shown
        chosen = litPictures[colour];
    }
    // The label keeps its pixmap between ticks, so only a change of picture is loaded; Qt's
    // pixmap cache holds the five small pictures. A missing picture gives an empty label.
    if (chosen == m_picture)
        return;
    m_picture = chosen;
    setPixmap(QPixmap(picturePath(chosen)));
}

// One LED of the panel mimic: a picture label showing an unlit LED or a lit one in its colour.
// GUI thread only.
#pragma once

#include <QLabel>
#include <QTimer>

// Which picture an LED shows. None: no tick has chosen one yet (only the background shows).
enum class LedPicture { None, Unlit, Blue, Red, Green, Yellow };

// An LED that looks at its state and at the shared flash phase four times a second: state 0 is
// unlit, 1 steadily lit, any other value flashes with LED_FLASH_TIMER's phase. The owner writes
// `state` directly; the new state shows at the next tick, not before.
class LED_IMAGE : public QLabel
{
    Q_OBJECT

public:
    enum Colour { Blue = 0, Red = 1, Green = 2, Yellow = 3 };
    static constexpr int TickMs = 250;

    LED_IMAGE(QWidget* parent, int colourCode);

    int tickInterval() const { return timer.interval(); } // ms between two ticks
    // The picture shown after the last tick.
    LedPicture picture() const { return m_picture; }
    // Resource path of a picture; empty for None.
    static QString picturePath(LedPicture picture);

    int state = 0; // 0 off, 1 steadily lit, any other value flashing
    int colour = Red; // colour code of the lit picture, 0 to 3

public slots:
    void flash_time();

private:
    QTimer timer; // the LED's own tick, every TickMs while the LED lives
    LedPicture m_picture = LedPicture::None;
};

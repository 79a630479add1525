#include "panelui/led_flash_timer.h"

LED_FLASH_TIMER* LED_FLASH_TIMER::instance()
{
    // Kept until the program ends, like the LEDs that read it every tick.
    static LED_FLASH_TIMER* const flashTimer = new LED_FLASH_TIMER;
    return flashTimer;
}

LED_FLASH_TIMER::LED_FLASH_TIMER()
    : QTimer(nullptr)
{
    timer.setSingleShot(false);
    connect(&timer, &QTimer::timeout, this, &LED_FLASH_TIMER::flash_time);
    timer.start(FlashMs);
}

void LED_FLASH_TIMER::flash_time() { m_phase = !m_phase; }

// The one flash phase that every flashing LED of the panel mimic follows. GUI thread only.
#pragma once

#include <QTimer>

// Holds the shared phase (lit or dark) of all flashing mimic LEDs and toggles it every 500 ms
// with a member timer, so every flashing LED blinks in step. The object is made on first use and
// kept until the program ends; the object's own timer is never started.
class LED_FLASH_TIMER : public QTimer
{
    Q_OBJECT

public:
    static constexpr int FlashMs = 500; // half a blink period

    // The program's one flash timer; the first call makes it and starts the phase toggling.
    static LED_FLASH_TIMER* instance();

    bool phase() const { return m_phase; } // true: flashing LEDs show lit
    int period() const { return timer.interval(); } // ms between two phase changes
    // Sets the phase at once (tests hold it still to check what an LED shows in each phase).
    void setPhase(bool lit) { m_phase = lit; }

public slots:
    void flash_time();

private:
    LED_FLASH_TIMER();

    QTimer timer; // toggles the phase every FlashMs
    bool m_phase = true; // a flashing LED starts lit
};

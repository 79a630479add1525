// The mimic of the panel front: a top-level window showing the panel's LEDs and LCD as the link
// last reported them, with the panel's ten keys as buttons that send key codes to the link.
// GUI thread only.
#pragma once

#include "link/panelstatus.h"

#include <QDialog>
#include <QTimer>

#include <array>

class LCD_IMAGE;
class LED_IMAGE;
class QPushButton;
class ThreadManagement;

namespace Ui {
class Dialoguepanelsimulator;
}

// One front key of the panel: its button on the form and the codes the panel takes for it.
struct MimicKey {
    const char* button; // object name of the key's button
    int shortCode; // sent at the release of a press shorter than the repeat interval
    int longCode; // sent at every repeat interval while the key is held
};

// Shows the panel's 9 front LEDs, 18 zone LEDs and LCD from the latest PanelStatus copy the link
// hands over, and turns presses of its ten key buttons into key codes (keysPressed). A short
// press sends the key's short code at release; holding a key sends its long code once per
// repeat interval and nothing at release.
class Dialoguepanelsimulator : public QDialog
{
    Q_OBJECT

public:
    static constexpr int FrontLedCount = 9;
    static constexpr int ZoneLedCount = PanelStatus::ZoneLedCount;
    static constexpr int KeyCount = 10;
    static constexpr int RepeatMs = 1200; // hold time before a long code, and between repeats
    static constexpr int NoKeyHeld = 255;

    explicit Dialoguepanelsimulator(QWidget* parent = nullptr);
    ~Dialoguepanelsimulator() override;

    // The ten keys in the order of the form: resound, silence, reset, mute, back, up, down,
    // left, right, tick.
    static const std::array<MimicKey, KeyCount>& keyTable();

    // Connects this mimic to one link: its status copies and LED and LCD notices in, the key
    // codes and relay orders out. The connections end when the link object is deleted.
    void connectLink(ThreadManagement* link);

    // Front LED 0 to 8 in the order General Fire, General Fault, Supply Healthy, Delay Status,
    // Gen Disablement, Supply Fault, Sounders, Test Mode, System Fault; null outside.
    LED_IMAGE* frontLed(int index) const;
    // The LED of zone index + 1 (index 0 to 17); null outside.
    LED_IMAGE* zoneLed(int index) const;
    LCD_IMAGE* lcd() const { return m_lcd; }
    QPushButton* keyButton(int index) const;
    const PanelStatus& panelStatus() const { return m_status; }

    int repeatInterval() const { return m_repeatTimer.interval(); }
    void setRepeatInterval(int ms) { m_repeatTimer.setInterval(ms); }

    // The repeat step of a held key: sends its long code and waits for the next repeat.
    void repeat_heldKey();
    // Lets go of a held key without sending anything: its button comes up and no long code
    // follows. For when its release can no longer reach the button (a modal box opened over the
    // mimic, the mimic hidden or left for another window) or the link it would go to has ended.
    void letGoHeldKey();
    bool isKeyHeld() const { return m_heldKey != NoKeyHeld; }
    // The repeat timer runs: a long code may still come. With no key held and no repeat
    // running, nothing is sent until the next press.
    bool isRepeating() const { return m_repeatTimer.isActive(); }

signals:
    void keysPressed(int keys);
    void test_Send_configuration();
    void signal_download_deviceName();
    void signal_upload_deviceInfo();

public slots:
    // Keeps the copy of what the panel last reported; the LED and LCD updates read it.
    void keepPanelStatus(const PanelStatus& status);
    void led_update();
    void LCD_update();

    void test_send_config();
    void download_deviceName();
    void upload_deviceInfo();

    void key_resoundAlarm_down();
    void key_resoundAlarm_up();
    void key_silenceAarm_down();
    void key_silenceAarm_up();
    void key_reset_down();
    void key_reset_up();
    void key_muteBuzzer_down();
    void key_muteBuzzer_up();
    void key_back_down();
    void key_back_up();
    void key_up_down();
    void key_up_up();
    void key_down_down();
    void key_down_up();
    void key_left_down();
    void key_left_up();
    void key_right_down();
    void key_right_up();
    void key_tick_down();
    void key_tick_up();

protected:
    bool event(QEvent* event) override;

private:
    enum KeyIndex {
        ResoundKey,
        SilenceKey,
        ResetKey,
        MuteKey,
        BackKey,
        UpKey,
        DownKey,
        LeftKey,
        RightKey,
        TickKey
    };

    void buildLeds();
    void smallerCaptions(); // the 27 captions one point below the dialog's font
    void connectKeys();
    void pressKey(KeyIndex key);
    void releaseKey(KeyIndex key);

    Ui::Dialoguepanelsimulator* ui; // owned
    LCD_IMAGE* m_lcd = nullptr; // child
    std::array<LED_IMAGE*, FrontLedCount> m_frontLeds {}; // children
    std::array<LED_IMAGE*, ZoneLedCount> m_zoneLeds {}; // children
    PanelStatus m_status; // the latest copy from the link; reset values until the first
    QTimer m_repeatTimer; // single shot: runs from a press until the release
    int m_heldKey = NoKeyHeld; // long code of the key held, NoKeyHeld when none is
    int m_heldIndex = -1; // KeyIndex of the key held, -1 when none is
    bool m_longPress = false; // the held key's long code has been sent
};

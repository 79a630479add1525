/*
 * Mimics the panel's front: front LEDs, two columns of zone LEDs, the LCD and the keys.
 * keepPanelStatus stores each status the link sends, and led_update and LCD_update later redraw
 * from that stored copy, so they show the last status received. A key press starts a single-shot
 * timer: a release before it fires sends the key's short code, while each firing sends the long
 * code and restarts the timer, so a held key repeats. letGoHeldKey ends a held key when the window
 * is hidden, deactivated or blocked, or when the link reports a disconnection.
 */
#include "panelui/dialoguepanelsimulator.h"

#include "link/threadmanagement.h"
#include "panelui/lcd_image.h"
#include "panelui/led_image.h"
#include "views/formfonts.h"

#include <QFont>
#include <QLabel>
#include <QEvent>
#include <QPushButton>

#include "ui_dialoguepanelsimulator.h"

namespace {

constexpr int LedWidth = 30;
constexpr int LedHeight = 15;

// A front LED: where it stands, its colour and the PanelStatus LED slot it shows (-1: none,
// the LED is steadily lit).
struct FrontLed {
    int x;
    int y;
    int colour;
    int slot;
};

// frontLed(i), m_frontLeds[i] and led_update use this index, so entry 0 is the fire LED and entry
// 2 the steadily lit one.
constexpr std::array<FrontLed, Dialoguepanelsimulator::FrontLedCount> frontLeds { {
    { 30, 300, LED_IMAGE::Red, 0 }, // General Fire
    { 30, 330, LED_IMAGE::Yellow, 1 }, // General Fault
    { 30, 360, LED_IMAGE::Green, -1 }, // Supply Healthy
    { 180, 300, LED_IMAGE::Yellow, 9 }, // Delay Status
    { 180, 330, LED_IMAGE::Yellow, 2 }, // Gen Disablement
    { 180, 360, LED_IMAGE::Yellow, 6 }, // Supply Fault
    { 330, 300, LED_IMAGE::Yellow, 4 }, // Sounders
    { 330, 330, LED_IMAGE::Yellow, 3 }, // Test Mode
    { 330, 360, LED_IMAGE::Yellow, 7 }, // System Fault
} };

// The second style sheet of the General Fire and General Fault LEDs, as the panel's own mimic
// has always carried it.
const char* const firstLedsStyle = " background-color:1B2291;\n max-width:30px;\n "
                                   "max-height:15px;\n min-width:30px;\n min-height:15px;";

// Zone LEDs stand in two columns of nine rows, 30 pixels apart.
constexpr int zoneColumnX[2] = { 710, 820 };
constexpr int zoneTopY = 50;
constexpr int zoneRowStep = 30;
// With 9 rows 30 pixels apart, each column runs from y 50 to y 290.
constexpr int zoneRows = 9;

} // namespace

Dialoguepanelsimulator::Dialoguepanelsimulator(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::Dialoguepanelsimulator)
{
    ui->setupUi(this);
    FormFonts::toPixels(this);
    smallerCaptions();
    m_lcd = new LCD_IMAGE(this);
    buildLeds();

    // Single-shot: repeat_heldKey restarts it after each firing, so a held key repeats every
    // RepeatMs until it is let go.
    m_repeatTimer.setSingleShot(true);
    m_repeatTimer.setTimerType(Qt::PreciseTimer);
    m_repeatTimer.setInterval(RepeatMs);
    connect(&m_repeatTimer, &QTimer::timeout, this, &Dialoguepanelsimulator::repeat_heldKey);
    connectKeys();
}

Dialoguepanelsimulator::~Dialoguepanelsimulator() { delete ui; }

void Dialoguepanelsimulator::smallerCaptions()
{
    // The captions sit between fixed LED columns that leave them 70 to 110 pixels: a pixel below
    // the dialog's font, "Fire Zone 18" and "Supply Healthy" keep their last letters.
    const auto captions = findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* caption : captions) {
        QFont font = caption->font();
        // A font set in points has pixelSize −1, so its size is converted to pixels first; the
        // result never drops below 1 pixel.
        const int pixels
            = font.pixelSize() > 0 ? font.pixelSize() : FormFonts::pixelsOf(font.pointSizeF());
        font.setPixelSize(qMax(1, pixels - 1));
        caption->setFont(font);
    }
}

void Dialoguepanelsimulator::buildLeds()
{
    for (int i = 0; i < FrontLedCount; ++i) {
        const FrontLed& place = frontLeds[static_cast<std::size_t>(i)];
        auto* led = new LED_IMAGE(this, place.colour);
        led->setGeometry(place.x, place.y, LedWidth, LedHeight);
        m_frontLeds[static_cast<std::size_t>(i)] = led;
    }
    // Only the fire and fault LEDs get object names and the extra style sheet.
    m_frontLeds[0]->setObjectName(QStringLiteral("lbl_fire_led"));
    m_frontLeds[0]->setStyleSheet(QString::fromLatin1(firstLedsStyle));
    m_frontLeds[1]->setObjectName(QStringLiteral("lbl_fault_led"));
    m_frontLeds[1]->setStyleSheet(QString::fromLatin1(firstLedsStyle));
    // Lit from the start; led_update keeps it at 1 because its slot is -1.
    m_frontLeds[2]->state = 1; // Supply Healthy

    for (int row = 0; row < zoneRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* led = new LED_IMAGE(this, LED_IMAGE::Red);
            led->setGeometry(
                zoneColumnX[column], zoneTopY + zoneRowStep * row, LedWidth, LedHeight);
            // The index is column × 9 + row: the left column holds 0..8 top to bottom, the right
            // 9..17; e.g. index 10 is column 1, row 1, at (820, 80).
            m_zoneLeds[static_cast<std::size_t>(column * zoneRows + row)] = led;
        }
    }
}

// Indexed by KeyIndex in pressKey, releaseKey and keyButton; each entry holds the button's object
// name, which keyButton looks up, and the key's short and long codes.
const std::array<MimicKey, Dialoguepanelsimulator::KeyCount>& Dialoguepanelsimulator::keyTable()
{
    static const std::array<MimicKey, KeyCount> keys { {
        { "btn_resoundAlarms", 0, 10 },
        { "btn_silenceAlarms", 1, 11 },
        { "btn_resetSystem", 2, 12 },
        { "btn_muteBuzzer", 5, 15 },
        { "btn_back", 7, 17 },
        { "btn_up", 22, 24 },
        { "btn_down", 23, 25 },
        { "btn_left", 27, 100 },
        { "btn_right", 101, 102 },
        { "btn_tick", 103, 104 },
    } };
    return keys;
}

void Dialoguepanelsimulator::connectKeys()
{
    using D = Dialoguepanelsimulator;
    using Slot = void (D::*)();
    struct KeySlots {
        QPushButton* button;
        Slot down;
        Slot up;
    };
    // Listed in the same key order as keyTable; pressed() runs the down slot and released() the up
    // slot.
    const KeySlots keys[KeyCount] = {
        { ui->btn_resoundAlarms, &D::key_resoundAlarm_down, &D::key_resoundAlarm_up },
        { ui->btn_silenceAlarms, &D::key_silenceAarm_down, &D::key_silenceAarm_up },
        { ui->btn_resetSystem, &D::key_reset_down, &D::key_reset_up },
        { ui->btn_muteBuzzer, &D::key_muteBuzzer_down, &D::key_muteBuzzer_up },
        { ui->btn_back, &D::key_back_down, &D::key_back_up },
        { ui->btn_up, &D::key_up_down, &D::key_up_up },
        { ui->btn_down, &D::key_down_down, &D::key_down_up },
        { ui->btn_left, &D::key_left_down, &D::key_left_up },
        { ui->btn_right, &D::key_right_down, &D::key_right_up },
        { ui->btn_tick, &D::key_tick_down, &D::key_tick_up },
    };
    for (const KeySlots& key : keys) {
        connect(key.button, &QPushButton::pressed, this, key.down);
        connect(key.button, &QPushButton::released, this, key.up);
    }
}

void Dialoguepanelsimulator::connectLink(ThreadManagement* link)
{
    // A null link connects nothing.
    if (!link)
        return;
    using D = Dialoguepanelsimulator;
    using T = ThreadManagement;
    connect(link, &T::panelStatusUpdated, this, &D::keepPanelStatus);
    connect(link, &T::update_panel_leds, this, &D::led_update);
    connect(link, &T::update_panel_LCD, this, &D::LCD_update);
    connect(this, &D::keysPressed, link, &T::process_panelKeys);
    // A key held when the link ends must not go on into the next connection.
    connect(link, &T::signal_UpdateSerialConnection, this, [this](bool connected) {
        if (!connected)
            letGoHeldKey();
    });
    // Both link slots run on each emission, in the order they are connected here.
    connect(this, &D::test_Send_configuration, link, &T::process_sendConfigurationData);
    connect(this, &D::test_Send_configuration, link, &T::process_send_testConfigData);
    connect(this, &D::signal_download_deviceName, link, &T::process_send_deviceName);
    connect(
        this, &D::signal_upload_deviceInfo, link, &T::process_send_request_to_upload_deviceInfo);
}

LED_IMAGE* Dialoguepanelsimulator::frontLed(int index) const
{
    // Null for an index outside the array, as in zoneLed and keyButton.
    return index >= 0 && index < FrontLedCount ? m_frontLeds[static_cast<std::size_t>(index)]
                                               : nullptr;
}

LED_IMAGE* Dialoguepanelsimulator::zoneLed(int index) const
{
    return index >= 0 && index < ZoneLedCount ? m_zoneLeds[static_cast<std::size_t>(index)]
                                              : nullptr;
}

QPushButton* Dialoguepanelsimulator::keyButton(int index) const
{
    if (index < 0 || index >= KeyCount)
        return nullptr;
    // Looked up by the object name in keyTable, so the form's button names must match it.
    return findChild<QPushButton*>(
        QLatin1String(keyTable()[static_cast<std::size_t>(index)].button));
}

void Dialoguepanelsimulator::keepPanelStatus(const PanelStatus& status) { m_status = status; }

void Dialoguepanelsimulator::led_update()
{
    for (int i = 0; i < FrontLedCount; ++i) {
        const int slot = frontLeds[static_cast<std::size_t>(i)].slot;
        // A slot of -1 keeps the LED lit; any other slot takes its state from the stored status.
        m_frontLeds[static_cast<std::size_t>(i)]->state = slot < 0 ? 1 : m_status.ledSlot(slot);
    }
    // Zone LED i shows zone i + 1, so the left column's top LED is zone 1 and the right column's
    // top LED zone 10.
    for (int i = 0; i < ZoneLedCount; ++i)
        m_zoneLeds[static_cast<std::size_t>(i)]->state = m_status.zoneLed(i + 1);
}

// Rebuilds the LCD from the last status kept, not from anything sent with the signal.
void Dialoguepanelsimulator::LCD_update() { unpackLcdBitmap(m_status.lcd(), *m_lcd); }

void Dialoguepanelsimulator::test_send_config() { emit test_Send_configuration(); }

void Dialoguepanelsimulator::download_deviceName() { emit signal_download_deviceName(); }

void Dialoguepanelsimulator::upload_deviceInfo() { emit signal_upload_deviceInfo(); }

void Dialoguepanelsimulator::pressKey(KeyIndex key)
{
    // Cleared so this press can still send its short code, whatever an earlier press left.
    m_longPress = false;
    // Kept while the key is held: repeat_heldKey sends it on every firing.
    m_heldKey = keyTable()[key].longCode;
    m_heldIndex = key;
    // One timer per mimic, restarted by each press: a timer left from an earlier press can never
    // send a long code for this one.
    m_repeatTimer.start();
}

void Dialoguepanelsimulator::repeat_heldKey()
{
    // A timer firing after letGoHeldKey finds no key held and sends nothing.
    if (m_heldKey == NoKeyHeld)
        return;
    emit keysPressed(m_heldKey);
    // Marks the press as long so the release sends no short code; holding for 2.5 × RepeatMs sends
    // two long codes and nothing on release.
    m_longPress = true;
    m_repeatTimer.start();
}

void Dialoguepanelsimulator::letGoHeldKey()
{
    if (m_heldKey == NoKeyHeld)
        return;
    m_heldKey = NoKeyHeld;
    m_repeatTimer.stop();
    // Neither a short code at a release that may still come nor a long code from here on.
    m_longPress = true;
    // Up without a released() signal; a release that reaches it later finds it up.
    if (QPushButton* button = keyButton(m_heldIndex))
        button->setDown(false);
    m_heldIndex = -1;
}

bool Dialoguepanelsimulator::event(QEvent* event)
{
    // Each of these ends a held key, so it stops repeating while the mimic is hidden, inactive or
    // behind a modal window; the event still goes on to QDialog.
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        letGoHeldKey();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

// Sends the short code only if the timer never fired for this press and letGoHeldKey did not run
// since it began.
void Dialoguepanelsimulator::releaseKey(KeyIndex key)
{
    m_heldKey = NoKeyHeld;
    m_heldIndex = -1;
    m_repeatTimer.stop();
    if (!m_longPress)
        emit keysPressed(keyTable()[key].shortCode);
}

// Each key's down and up slots pass its KeyIndex to pressKey and releaseKey.
void Dialoguepanelsimulator::key_resoundAlarm_down() { pressKey(ResoundKey); }
void Dialoguepanelsimulator::key_resoundAlarm_up() { releaseKey(ResoundKey); }
void Dialoguepanelsimulator::key_silenceAarm_down() { pressKey(SilenceKey); }
void Dialoguepanelsimulator::key_silenceAarm_up() { releaseKey(SilenceKey); }
void Dialoguepanelsimulator::key_reset_down() { pressKey(ResetKey); }
void Dialoguepanelsimulator::key_reset_up() { releaseKey(ResetKey); }
void Dialoguepanelsimulator::key_muteBuzzer_down() { pressKey(MuteKey); }
void Dialoguepanelsimulator::key_muteBuzzer_up() { releaseKey(MuteKey); }
void Dialoguepanelsimulator::key_back_down() { pressKey(BackKey); }
void Dialoguepanelsimulator::key_back_up() { releaseKey(BackKey); }
void Dialoguepanelsimulator::key_up_down() { pressKey(UpKey); }
void Dialoguepanelsimulator::key_up_up() { releaseKey(UpKey); }
void Dialoguepanelsimulator::key_down_down() { pressKey(DownKey); }
void Dialoguepanelsimulator::key_down_up() { releaseKey(DownKey); }
void Dialoguepanelsimulator::key_left_down() { pressKey(LeftKey); }
void Dialoguepanelsimulator::key_left_up() { releaseKey(LeftKey); }
void Dialoguepanelsimulator::key_right_down() { pressKey(RightKey); }
void Dialoguepanelsimulator::key_right_up() { releaseKey(RightKey); }
void Dialoguepanelsimulator::key_tick_down() { pressKey(TickKey); }
void Dialoguepanelsimulator::key_tick_up() { releaseKey(TickKey); }

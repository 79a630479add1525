// Test helper: what the mimic shows, read back for comparison with what the panel reported.
#pragma once

#include "panelui/dialoguepanelsimulator.h"
#include "panelui/lcd_image.h"
#include "panelui/led_image.h"

#include <QByteArray>
#include <QList>

// The states of the nine front LEDs, in the mimic's order.
inline QList<int> frontLedStates(const Dialoguepanelsimulator& mimic)
{
    QList<int> states;
    for (int i = 0; i < Dialoguepanelsimulator::FrontLedCount; ++i)
        states << mimic.frontLed(i)->state;
    return states;
}

// The states of the 18 zone LEDs, zone 1 first.
inline QList<int> zoneLedStates(const Dialoguepanelsimulator& mimic)
{
    QList<int> states;
    for (int i = 0; i < Dialoguepanelsimulator::ZoneLedCount; ++i)
        states << mimic.zoneLed(i)->state;
    return states;
}

// Whether the LCD's grid holds exactly the 1920-byte panel picture `bytes`.
inline bool lcdShows(const LCD_IMAGE& lcd, const QByteArray& bytes)
{
    for (int y = 0; y < LcdBitmap::Height; ++y) {
        for (int x = 0; x < LcdBitmap::Width; ++x) {
            const bool lit = (quint8(bytes.at(y * LcdBitmap::BytesPerRow + x / 8)) >> (x % 8)) & 1;
            if ((lcd.pixel(x, y) != 0) != lit)
                return false;
        }
    }
    return true;
}

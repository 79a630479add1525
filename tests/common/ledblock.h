// Test helper: builds the 14-byte LED block a panel sends, from the LED states a test wants
// the link to decode (the front LEDs by the link's slot number, the zone LEDs by zone).
#pragma once

#include <QByteArray>
#include <QMap>

// ledSlots: LED slot (0 to 12, 11 carries nothing) -> 3-bit state; zones: zone (1 to 18) -> state.
// Every LED not named is 0 (off).
QByteArray encodeLedBlock(const QMap<int, int>& ledSlots, const QMap<int, int>& zones = {});

#include "tests/common/ledblock.h"

QByteArray encodeLedBlock(const QMap<int, int>& ledSlots, const QMap<int, int>& zones)
{
    // The five front bytes are one little-endian 40-bit word of 3-bit fields; field k holds the
    // LED slot below (field 10 and bit 39 carry nothing).
    static const int slotOfField[] = { 0, 1, 2, 7, 4, 6, 8, 5, 9, 10, -1, 12, 3 };
    quint64 word = 0;
    for (int field = 0; field < 13; ++field) {
        const int slot = slotOfField[field];
        if (slot >= 0)
            word |= quint64(ledSlots.value(slot) & 7) << (3 * field);
    }
    QByteArray block(14, '\0');
    for (int i = 0; i < 5; ++i)
        block[i] = char((word >> (8 * i)) & 0xFF);
    // Zone byte i: zone i + 1 in bits 0-2, zone i + 10 in bits 3-5.
    for (int i = 0; i < 9; ++i)
        block[5 + i] = char((zones.value(i + 1) & 7) | ((zones.value(i + 10) & 7) << 3));
    return block;
}

// Packs a bit set into bytes for the panel: bit i goes to bit i % 8 of byte i / 8. Stateless;
// any thread may use it.
#pragma once

#include <QBitArray>
#include <QByteArray>

class BitArrayPacker
{
public:
    static const BitArrayPacker& instance();

    // n / 8 + 1 bytes for a set of n bits (a 64-bit group set gives 9, the last always 0).
    QByteArray pack(const QBitArray& bits) const;

private:
    BitArrayPacker() = default;
};

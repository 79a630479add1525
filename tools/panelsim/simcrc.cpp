/*
 * Computes the panel's CRC-32 with a lookup table built once on first use. The table-driven
 * MSB-first byte CRC is fed a stream in which each body byte follows three zero bytes.
 */
#include "tools/panelsim/simcrc.h"

#include <array>

namespace {

constexpr quint32 polynomial = 0x04C11DB7u;

std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table {};
    // Entry i is the remainder of byte i placed in the top 8 bits and shifted through eight
    // polynomial steps.
    for (quint32 i = 0; i < 256; ++i) {
        quint32 value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ polynomial : value << 1;
        table[i] = value;
    }
    return table;
}

const std::array<quint32, 256>& table()
{
    static const std::array<quint32, 256> t = makeTable();
    return t;
}

// One step of the byte-wise MSB-first CRC over a single stream byte.
inline quint32 streamByte(quint32 crc, quint8 byte)
{
    return (crc << 8) ^ table()[((crc >> 24) ^ byte) & 0xFF];
}

} // namespace

quint32 SimCrc::update(quint32 crc, quint8 byte)
{
    // The three zero bytes fill the upper 24 bits of the 32-bit word carrying the body byte, so
    // one update covers one whole word.
    crc = streamByte(crc, 0);
    crc = streamByte(crc, 0);
    crc = streamByte(crc, 0);
    return streamByte(crc, byte);
}

quint32 SimCrc::compute(const QByteArray& body)
{
    // An empty body leaves the CRC at initialValue.
    quint32 crc = initialValue;
    for (char c : body)
        crc = update(crc, static_cast<quint8>(c));
    return crc;
}

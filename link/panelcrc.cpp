/*
 * Fills four 256-entry lookup tables once, on first use, and computes the panel CRC over a byte
 * array by starting from all ones and taking one table-driven step per byte. step() matches the
 * bit-by-bit update().
 */
#include "link/panelcrc.h"

namespace {

constexpr quint32 Polynomial = 0x04C11DB7u;

quint32 shift32(quint32 crc)
{
    for (int i = 0; i < 32; ++i)
        crc = (crc & 0x80000000u) ? (crc << 1) ^ Polynomial : crc << 1;
    return crc;
}

} // namespace

const PanelCrc& PanelCrc::instance()
{
    // The function-local static is built once, even on concurrent first calls, so the tables are
    // filled exactly once.
    static const PanelCrc crc;
    return crc;
}

PanelCrc::PanelCrc()
{
    for (std::size_t k = 0; k < 4; ++k)
        for (quint32 v = 0; v < 256; ++v)
            m_tables[k][v] = shift32(v << (8 * k));
}

quint32 PanelCrc::update(quint32 crc, quint8 byte) { return shift32(crc ^ byte); }

quint32 PanelCrc::step(quint32 crc, quint8 byte) const
{
    const quint32 v = crc ^ byte;
    return m_tables[0][v & 0xFF] ^ m_tables[1][(v >> 8) & 0xFF] ^ m_tables[2][(v >> 16) & 0xFF]
        ^ m_tables[3][v >> 24];
}

quint32 PanelCrc::checksum(const quint8* data, std::size_t size) const
{
    quint32 crc = initialValue();
    for (std::size_t i = 0; i < size; ++i)
        crc = step(crc, data[i]);
    return crc;
}

quint32 PanelCrc::checksum(const QByteArray& data) const
{
    return checksum(
        reinterpret_cast<const quint8*>(data.constData()), static_cast<std::size_t>(data.size()));
}

// The CRC-32 that guards every frame body on the panel link. Stateless; usable from any thread.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstddef>

// Polynomial 0x04C11DB7, all bits set at the start, no reflection, no final XOR, fed one body
// byte per 32-bit word: each byte enters the low 8 bits of the register, which is then shifted
// 32 times. The result is NOT the usual CRC-32/MPEG-2 of the bytes; it equals the MPEG-2 CRC of
// the stream in which every byte is preceded by three zero bytes.
class PanelCrc
{
public:
    static const PanelCrc& instance();

    static constexpr quint32 initialValue() { return 0xFFFFFFFFu; }

    // One step, bit by bit: the reference form of the algorithm.
    static quint32 update(quint32 crc, quint8 byte);

    // The CRC of size bytes from initialValue(), table-driven (same result as update()).
    quint32 checksum(const quint8* data, std::size_t size) const;
    quint32 checksum(const QByteArray& data) const;
    // One table-driven step, equal to update().
    quint32 step(quint32 crc, quint8 byte) const;

    PanelCrc(const PanelCrc&) = delete;
    PanelCrc& operator=(const PanelCrc&) = delete;

private:
    PanelCrc();
    // Shifting the register 32 times is linear in its value, so it splits into four lookups,
    // one per register byte.
    std::array<std::array<quint32, 256>, 4> m_tables {};
};

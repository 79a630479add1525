// CRC-32 of the panel link as the simulated panel computes it. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// The panel's frame check: CRC-32 with polynomial 0x04C11DB7, start value all ones, no
// reflection and no final XOR, run over 32-bit words that each carry one body byte in their
// low 8 bits. The simulated panel computes it as the plain MSB-first byte-wise CRC over the
// stream in which every body byte is preceded by three zero bytes, with a lookup table, so that
// it does not share its method with the PC side of the link.
class SimCrc
{
public:
    static constexpr quint32 initialValue = 0xFFFFFFFFu;

    // Advances the CRC over one body byte.
    static quint32 update(quint32 crc, quint8 byte);
    // CRC of a whole body, from the initial value.
    static quint32 compute(const QByteArray& body);
};

/*
 * Builds panel frames in layers. linkHead and body make the unchecked body. withCrc appends the
 * big-endian CRC, as a receiver holds the frame. encode appends the CRC, stuffs body and CRC
 * together and wraps them in STX and ETX. replyHead builds the payload head that a reply's payload
 * begins with.
 */
#include "tools/panelsim/simframecodec.h"

#include "tools/panelsim/simcrc.h"

QByteArray SimFrameCodec::linkHead(quint8 frameType, int payloadLength, quint8 headByte1)
{
    QByteArray head(5, '\0');
    head[0] = static_cast<char>(payloadLength & 0xFF);
    head[1] = static_cast<char>(headByte1);
    head[2] = static_cast<char>(0xF0);
    head[3] = static_cast<char>(frameType);
    // A length of 700 (0x2BC) gives low byte 0xBC and last byte 0x02 << 1 = 0x04; length bits
    // above 14 are dropped.
    head[4] = static_cast<char>(((payloadLength >> 8) & 0x7F) << 1);
    return head;
}

QByteArray SimFrameCodec::body(quint8 frameType, const QByteArray& payload, quint8 headByte1)
{
    return linkHead(frameType, payload.size(), headByte1) + payload;
}

QByteArray SimFrameCodec::withCrc(const QByteArray& body)
{
    const quint32 crc = SimCrc::compute(body);
    QByteArray out = body;
    out.append(static_cast<char>(crc >> 24));
    out.append(static_cast<char>(crc >> 16));
    out.append(static_cast<char>(crc >> 8));
    out.append(static_cast<char>(crc));
    return out;
}

QByteArray SimFrameCodec::stuff(const QByteArray& bytes)
{
    QByteArray out;
    // The reservation allows one escape per eight bytes plus two; the array still grows past it
    // when needed.
    out.reserve(bytes.size() + bytes.size() / 8 + 2);
    for (char c : bytes) {
        const quint8 b = static_cast<quint8>(c);
        if (b == stx || b == etx || b == esc) {
            out.append(static_cast<char>(esc));
            // Setting bit 7 turns STX, ETX and ESC into 0x82, 0x83 and 0x9B, none of which is a
            // framing byte.
            out.append(static_cast<char>(b | 0x80));
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray SimFrameCodec::encode(const QByteArray& body, quint32 crcXor)
{
    // crcXor is applied after the CRC is computed. A value of 1 flips only the lowest CRC bit,
    // which is the last CRC byte sent.
    const quint32 crc = SimCrc::compute(body) ^ crcXor;
    QByteArray checked = body;
    checked.append(static_cast<char>(crc >> 24));
    checked.append(static_cast<char>(crc >> 16));
    checked.append(static_cast<char>(crc >> 8));
    checked.append(static_cast<char>(crc));
    QByteArray out;
    out.append(static_cast<char>(stx));
    // The CRC is stuffed together with the body, since any of its bytes can equal STX, ETX or ESC.
    out.append(stuff(checked));
    out.append(static_cast<char>(etx));
    return out;
}

QByteArray SimFrameCodec::replyHead(quint8 command, quint8 sequence, quint8 destination)
{
    // Bytes 2 and 3 stay zero from construction.
    QByteArray head(7, '\0');
    head[0] = static_cast<char>(destination);
    head[1] = static_cast<char>(0xF0);
    head[4] = static_cast<char>(sequence);
    head[5] = static_cast<char>(command);
    head[6] = static_cast<char>(0x06);
    return head;
}

// Frame building of the simulated panel: link head, CRC and byte stuffing, and the payload
// head of the panel's replies. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Builds what the panel puts on the wire. A frame is STX, the stuffed body (5-byte link head
// and payload), the stuffed CRC of the body (most significant byte first) and ETX. ESC, STX
// and ETX inside the frame go out as ESC followed by the byte with bit 7 set.
class SimFrameCodec
{
public:
    static constexpr quint8 stx = 0x02;
    static constexpr quint8 etx = 0x03;
    static constexpr quint8 esc = 0x1B;

    static constexpr quint8 payloadFrame = 0x0F; // frame type of a payload message
    static constexpr quint8 keyFrame = 0x02; // frame type of a key message from the PC
    static constexpr quint8 ledFrame = 0x01; // frame type of the panel's LED status

    // Link head for a payload of the given length: length low byte, head byte 1, 0xF0, frame
    // type, and bits 8 to 14 of the length in bits 1 to 7 of the last byte.
    static QByteArray linkHead(quint8 frameType, int payloadLength, quint8 headByte1 = 0x00);
    // Body = link head + payload.
    static QByteArray body(quint8 frameType, const QByteArray& payload, quint8 headByte1 = 0x00);
    // Stuffs body and CRC between STX and ETX. crcXor flips bits of the CRC on the wire (a
    // damaged frame); 0 gives the right CRC.
    static QByteArray encode(const QByteArray& body, quint32 crcXor = 0);
    // Body + CRC without stuffing, as a receiver holds it.
    static QByteArray withCrc(const QByteArray& body);
    // Byte stuffing of any run of bytes (no STX/ETX added).
    static QByteArray stuff(const QByteArray& bytes);

    // 7-byte payload head of a reply: destination, F0 00 00, sequence, command, flags 0x06.
    static QByteArray replyHead(quint8 command, quint8 sequence, quint8 destination = 0x00);
};

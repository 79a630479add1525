// The one record of the serial link: the byte-by-byte frame receiver and what the panel last
// reported (PanelStatus). Its receive side is used only on the link thread.
#pragma once

#include "link/panelstatus.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

// Values of byte 3 of the link head.
enum class LinkFrameType : quint8 {
    LedStatus = 0x01, // received: the 14-byte LED block of the panel front
    Keys = 0x02, // sent: key presses of the mimic
    Payload = 0x0F, // both directions: a message with its 7-byte payload head
};

// Special bytes of the link framing.
namespace LinkByte {
constexpr quint8 Stx = 0x02; // starts a frame
constexpr quint8 Etx = 0x03; // ends a frame
constexpr quint8 Esc = 0x1B; // the next byte is a stuffed byte (the original with bit 7 set)
constexpr quint8 StuffBit = 0x80;
} // namespace LinkByte

// What a complete frame holds for the rest of the link: an LED block to decode into the panel
// status, or a payload (7-byte head and data) for the reply handlers. Nothing has been applied
// when the parser hands it over.
struct ReceivedFrame {
    enum class Kind {
        None, // unknown frame type, or a frame too short for what its head says
        LedStatus, // bytes: the 14-byte LED block
        Payload, // bytes: the payload, head included; may be empty
    };
    Kind kind = Kind::None;
    QByteArray bytes;
};

class PanelLinkState
{
public:
    static constexpr int BufferSize = 620; // bytes of one frame, STX and ETX included
    static constexpr int LinkHeadSize = 5;
    static constexpr int CrcSize = 4;
    // STX, link head, CRC and ETX around the payload
    static constexpr int FrameOverhead = 1 + LinkHeadSize + CrcSize + 1;

    // The program's record, made on first use: status reset, receiver idle.
    static PanelLinkState& instance();

    // A fresh record (the program uses instance(); tests make their own).
    PanelLinkState();
    PanelLinkState(const PanelLinkState&) = delete;
    PanelLinkState& operator=(const PanelLinkState&) = delete;

    // Takes one received byte. 1: a complete frame with a good CRC is in the buffer, call
    // parseFrame() before the next byte; 0: nothing to report (also for a frame dropped as too
    // short); -1: the frame in progress was rejected (CRC mismatch or longer than the buffer).
    int feedByte(quint8 byte);
    // One unstuffing step of feedByte(): true when the byte yields a body byte, left in
    // unstuffedByte().
    bool unstuffByte(quint8 byte);

    // Reads the frame in the buffer. Never reads past the bytes that arrived: a payload frame
    // whose head claims more than it holds, and an LED frame without a whole LED block, give
    // Kind::None.
    ReceivedFrame parseFrame() const;

    // Bytes stored for the current frame; after a frame, its length (STX and ETX included)
    // until the next STX.
    quint32 frameLength() const { return m_frameLength; }
    // The stored bytes: STX, unstuffed body, CRC and (after a frame) ETX.
    QByteArray frameBytes() const;
    bool isReceiving() const { return m_receiving; }
    bool isEscapePending() const { return m_escapePending; }
    quint8 unstuffedByte() const { return m_unstuffedByte; }

    PanelStatus& status() { return m_status; }
    const PanelStatus& status() const { return m_status; }

private:
    void startFrame();
    int endFrame();

    quint32 m_frameLength = 0;
    std::array<quint8, BufferSize> m_buffer {};
    bool m_receiving = false;
    bool m_escapePending = false;
    quint8 m_unstuffedByte = 0;
    PanelStatus m_status;
};

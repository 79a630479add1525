// Byte-at-a-time frame receiver of the simulated panel (what the panel makes of the PC's
// bytes). Plain object; used by one thread at a time.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// What one received byte completed.
enum class SimRxEvent {
    None, // nothing to report yet
    Frame, // a frame with a good CRC; body() holds it
    BadCrc, // a frame whose CRC does not match its body
    TooShort, // a frame too short to hold a link head and a CRC
    BadEscape, // ESC followed by a byte that is not a stuffed STX, ETX or ESC
    Overflow // more bytes than the panel's receive buffer holds; the rest of the frame is ignored
};

// Outside a frame every byte but STX is ignored. Inside, a raw ETX ends the frame (also right
// after an ESC), a raw STX starts it afresh, ESC 0x82 / 0x83 / 0x9B give STX / ETX / ESC.
class SimFrameReceiver
{
public:
    static constexpr int maxFrameBytes = 1024; // unstuffed body + CRC the panel buffers

    SimRxEvent push(quint8 byte);
    // Body of the last good frame (link head + payload, CRC removed).
    QByteArray body() const { return m_body; }
    bool inFrame() const { return m_inFrame; }
    void reset();

private:
    QByteArray m_buffer; // unstuffed bytes since STX (body + CRC)
    QByteArray m_body;
    bool m_inFrame = false;
    bool m_escape = false;
    bool m_badEscape = false;
    bool m_overflow = false; // skipping the rest of an overlong frame
};

/*
 * Unstuffs bytes into a buffer between STX and ETX, then checks the length and the trailing
 * big-endian CRC against the body. Only a good frame replaces the stored body. An escape error is
 * remembered and reported at ETX, while an overflow drops the frame until the next STX.
 */
#include "tools/panelsim/simframereceiver.h"

#include "tools/panelsim/simcrc.h"
#include "tools/panelsim/simframecodec.h"

void SimFrameReceiver::reset()
{
    m_buffer.clear();
    m_inFrame = false;
    m_escape = false;
    m_badEscape = false;
    m_overflow = false;
}

SimRxEvent SimFrameReceiver::push(quint8 byte)
{
    // A raw STX always restarts reception, even mid-frame or after an overflow, and discards the
    // partial buffer.
    if (byte == SimFrameCodec::stx) {
        m_buffer.clear();
        m_inFrame = true;
        m_escape = false;
        m_badEscape = false;
        m_overflow = false;
        return SimRxEvent::None;
    }
    if (!m_inFrame || m_overflow)
        return SimRxEvent::None;

    // ETX is tested before the escape state, so ESC followed by ETX still ends the frame.
    if (byte == SimFrameCodec::etx) {
        m_inFrame = false;
        m_escape = false;
        // A bad escape is reported ahead of the length and CRC checks.
        if (m_badEscape)
            return SimRxEvent::BadEscape;
        // Link head (5) and CRC (4) at the least.
        if (m_buffer.size() < 9)
            return SimRxEvent::TooShort;
        const int n = m_buffer.size();
        const quint32 got = (quint32(quint8(m_buffer[n - 4])) << 24)
            | (quint32(quint8(m_buffer[n - 3])) << 16) | (quint32(quint8(m_buffer[n - 2])) << 8)
            | quint32(quint8(m_buffer[n - 1]));
        const QByteArray body = m_buffer.left(n - 4);
        // On any error m_body is left as it was, so body() still returns the previous good frame.
        if (SimCrc::compute(body) != got)
            return SimRxEvent::BadCrc;
        m_body = body;
        return SimRxEvent::Frame;
    }

    quint8 value = byte;
    if (m_escape) {
        m_escape = false;
        if (byte != 0x82 && byte != 0x83 && byte != 0x9B) {
            m_badEscape = true;
            // The bad byte is not buffered, but reception continues up to ETX.
            return SimRxEvent::None;
        }
        value = byte & 0x7F;
    } else if (byte == SimFrameCodec::esc) {
        m_escape = true;
        return SimRxEvent::None;
    }

    // The limit counts unstuffed bytes including the CRC, so the 1025th byte triggers the
    // overflow.
    if (m_buffer.size() >= maxFrameBytes) {
        m_overflow = true;
        m_inFrame = false;
        return SimRxEvent::Overflow;
    }
    m_buffer.append(static_cast<char>(value));
    return SimRxEvent::None;
}

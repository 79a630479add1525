#include "link/panellinkstate.h"

#include "link/linklog.h"
#include "link/panelcrc.h"

#include <QString>

PanelLinkState& PanelLinkState::instance()
{
    static PanelLinkState state;
    return state;
}

PanelLinkState::PanelLinkState() = default;

QByteArray PanelLinkState::frameBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(m_buffer.data()),
        static_cast<int>(qMin<quint32>(m_frameLength, BufferSize)));
}

void PanelLinkState::startFrame()
{
    // A frame start also ends any escape left by a damaged frame, so it cannot spoil this one.
    m_receiving = true;
    m_escapePending = false;
    m_buffer[0] = LinkByte::Stx;
    m_frameLength = 1;
}

int PanelLinkState::feedByte(quint8 byte)
{
    if (!m_receiving) {
        if (byte == LinkByte::Stx)
            startFrame();
        return 0;
    }
    // A raw ETX ends the frame even right after an ESC: the sender never sends one inside a frame.
    if (byte == LinkByte::Etx)
        return endFrame();
    if (!unstuffByte(byte))
        return 0;
    if (m_frameLength >= BufferSize) {
        m_receiving = false;
        return -1;
    }
    m_buffer[m_frameLength++] = m_unstuffedByte;
    return 0;
}

bool PanelLinkState::unstuffByte(quint8 byte)
{
    // A raw STX is never part of a frame (it goes stuffed), so it starts the frame afresh even
    // after an ESC; the partial frame is lost.
    if (byte == LinkByte::Stx) {
        startFrame();
        return false;
    }
    if (m_escapePending) {
        m_escapePending = false;
        switch (byte) {
        case LinkByte::Stx | LinkByte::StuffBit:
        case LinkByte::Etx | LinkByte::StuffBit:
        case LinkByte::Esc | LinkByte::StuffBit:
            m_unstuffedByte = byte & ~LinkByte::StuffBit;
            return true;
        default:
            // Not a stuffed byte: the ESC and this byte are both dropped, the frame goes on.
            return false;
        }
    }
    if (byte == LinkByte::Esc) {
        m_escapePending = true;
        return false;
    }
    m_unstuffedByte = byte;
    return true;
}

int PanelLinkState::endFrame()
{
    m_receiving = false;
    if (m_frameLength >= BufferSize)
        return -1;
    m_buffer[m_frameLength++] = LinkByte::Etx;
    const quint32 length = m_frameLength;
    if (length <= 6) {
        qCDebug(lcLink).nospace() << "length: " << length << " too small";
        return 0;
    }
    const quint32 received = quint32(m_buffer[length - 5]) << 24
        | quint32(m_buffer[length - 4]) << 16 | quint32(m_buffer[length - 3]) << 8
        | quint32(m_buffer[length - 2]);
    const quint32 computed = PanelCrc::instance().checksum(m_buffer.data() + 1, length - 6);
    if (received != computed) {
        qCDebug(lcLink).nospace().noquote()
            << "length: " << length << " CRC not Match Got: " << QString::number(received, 16)
            << " "
            << "Expected: " << QString::number(computed, 16) << " ";
        return -1;
    }
    return 1;
}

ReceivedFrame PanelLinkState::parseFrame() const
{
    ReceivedFrame frame;
    const quint32 length = qMin<quint32>(m_frameLength, BufferSize);
    // Bytes between the link head and the CRC; a frame without a whole link head carries none.
    if (length < FrameOverhead)
        return frame;
    const int received = static_cast<int>(length) - FrameOverhead;
    const char* payload = reinterpret_cast<const char*>(m_buffer.data()) + 1 + LinkHeadSize;

    switch (static_cast<LinkFrameType>(m_buffer[4])) {
    case LinkFrameType::LedStatus:
        if (received >= PanelStatus::LedBlockSize) {
            frame.kind = ReceivedFrame::Kind::LedStatus;
            frame.bytes = QByteArray(payload, PanelStatus::LedBlockSize);
        }
        break;
    case LinkFrameType::Payload: {
        // Link-head byte 4 carries bits 8 to 14 of the payload length in its bits 1 to 7.
        const int stated = m_buffer[1] + 256 * (m_buffer[5] >> 1);
        if (stated <= received) {
            frame.kind = ReceivedFrame::Kind::Payload;
            frame.bytes = QByteArray(payload, stated);
        } else {
            qCDebug(lcLink).nospace()
                << "payload length " << stated << " exceeds the " << received << " bytes received";
        }
        break;
    }
    default:
        break;
    }
    return frame;
}

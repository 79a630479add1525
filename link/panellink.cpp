/*
 * Assembles outgoing frames in a fixed order: a 5-byte link head holding the payload length and
 * frame type, then the payload, then the CRC of head and payload appended most significant byte
 * first, and finally byte stuffing between STX and ETX. Request frames take their payload from the
 * PanelMessageFactory builders, configuration frames come from PlannedMessage, and key frames
 * carry raw key codes.
 */
#include "link/panellink.h"

#include "link/panelcrc.h"
#include "link/transferplan.h"

QByteArray PanelLink::buildHead(quint8 b0, quint8 b1, quint8 b2, quint8 b3)
{
    // The fifth byte is 0 here; wrapFrame() later overwrites bytes 0 and 4 with the payload
    // length.
    const char head[PanelLinkState::LinkHeadSize] = { static_cast<char>(b0), static_cast<char>(b1),
        static_cast<char>(b2), static_cast<char>(b3), 0 };
    return QByteArray(head, PanelLinkState::LinkHeadSize);
}

QByteArray PanelLink::appendCrc(QByteArray list, quint32 crc)
{
    // Starting at shift 24 puts the most significant byte first, so crc 0x12345678 appends 12 34
    // 56 78.
    for (int shift = 24; shift >= 0; shift -= 8)
        list.append(static_cast<char>((crc >> shift) & 0xFF));
    return list;
}

QByteArray PanelLink::stuffFrame(const QByteArray& body)
{
    QByteArray frame;
    // In the worst case every body byte doubles into ESC plus a byte, and STX and ETX add two
    // more, so this one reservation covers any body.
    frame.reserve(body.size() * 2 + 2);
    frame.append(static_cast<char>(LinkByte::Stx));
    for (const char c : body) {
        const quint8 byte = static_cast<quint8>(c);
        // Only the three framing bytes are escaped, which lets the receiver treat any raw STX or
        // ETX as a frame boundary; for example, body byte 0x03 goes out as 1B 83.
        if (byte == LinkByte::Stx || byte == LinkByte::Etx || byte == LinkByte::Esc) {
            frame.append(static_cast<char>(LinkByte::Esc));
            frame.append(static_cast<char>(byte | LinkByte::StuffBit));
        } else {
            frame.append(c);
        }
    }
    frame.append(static_cast<char>(LinkByte::Etx));
    return frame;
}

QByteArray PanelLink::wrapFrame(quint8 headByte1, LinkFrameType type, const QByteArray& payload)
{
    // The zeroes given for bytes 0 and 4 are placeholders, replaced by the length just below.
    QByteArray body = buildHead(0, headByte1, HeadByte2, static_cast<quint8>(type));
    // Byte 0 holds the low 8 bits of the payload length, bits 1 to 7 of byte 4 bits 8 to 14;
    // every payload the PC sends is shorter than 256 bytes, so byte 4 is 0 in practice.
    body[0] = static_cast<char>(payload.size() & 0xFF);
    // For example, a 300-byte payload gives byte 0 = 300 & 0xFF = 0x2C and byte 4 = (300 >> 8 = 1)
    // << 1 = 2; only 15 length bits are kept, so lengths of 32768 or more wrap.
    body[4] = static_cast<char>(((payload.size() >> 8) & 0x7F) << 1);
    body.append(payload);
    // The CRC is taken over the unstuffed head and payload, so the receiver must unstuff before
    // checking it; stuffing last also escapes any framing byte that appears inside the CRC.
    return stuffFrame(appendCrc(body, PanelCrc::instance().checksum(body)));
}

QByteArray PanelLink::buildMessage(
    PanelLinkState& state, int type, int a, int b, int kind, int c, PanelMessageFactory& factory)
{
    QByteArray payload;
    // type is a plain int compared against PanelCommand values, so a number with no case leaves
    // payload empty and the frame carries only the link head and CRC.
    switch (type) {
    case int(PanelCommand::Identity):
        payload = factory.buildIdentityRequest();
        break;
    case int(PanelCommand::SetClock):
        payload = factory.buildSetClock();
        break;
    case int(PanelCommand::LcdPage):
        // The current page is read before it is advanced, so successive page requests walk through
        // the pages in turn.
        payload = factory.buildLcdPageRequest(state.status().lcdPage());
        state.status().nextLcdPage();
        break;
    case int(PanelCommand::TextRequest):
        // kind decides which arguments are used: b masked to 8 bits as the node for panel names, a
        // and b as loop and address for device names, and a alone for the others (ignored for the
        // company name). An unknown kind gets an empty payload from buildTextRequest.
        switch (static_cast<TextKind>(kind)) {
        case TextKind::PanelName:
            payload = factory.buildTextRequest(kind, b & 0xFF);
            break;
        case TextKind::DeviceName:
            payload = factory.buildTextRequest(kind, a, b);
            break;
        default:
            payload = factory.buildTextRequest(kind, a);
            break;
        }
        break;
    case int(PanelCommand::DeviceConfigRequest):
        payload = factory.buildDeviceConfigRequest(a, b);
        break;
    case int(PanelCommand::PanelConfigRequest):
        payload = factory.buildPanelConfigRequest();
        break;
    case int(PanelCommand::ProfileRequest):
        payload = factory.buildProfileRequest(c);
        break;
    case int(PanelCommand::GroupConfigRequest):
        payload = factory.buildGroupConfigRequest(a);
        break;
    case int(PanelCommand::ZoneConfigRequest):
        payload = factory.buildZoneConfigRequest(a);
        break;
    case int(PanelCommand::DstRequest):
        payload = factory.buildDstRequest();
        break;
    case int(PanelCommand::EndExchange):
        payload = factory.buildEndExchange();
        break;
    case int(PanelCommand::StatusRequest):
        payload = factory.buildStatusRequest();
        break;
    case int(PanelCommand::LogoBank):
        payload = factory.buildLogoBank(c);
        break;
    case int(PanelCommand::LogoRequest):
        payload = factory.buildLogoRequest(a);
        break;
    case int(PanelCommand::HistoryRequest):
        payload = factory.buildHistoryRequest(b);
        break;
    case int(PanelCommand::NetworkConfigRequest):
        payload = factory.buildNetworkConfigRequest();
        break;
    default:
        break;
    }
    // Every request built here becomes a Payload frame with link-head byte 1 set to 0x00, whatever
    // the command.
    return wrapFrame(0x00, LinkFrameType::Payload, payload);
}

QByteArray PanelLink::buildPanelConfigFrame(PanelMessageFactory& factory)
{
    // These configuration frame makers hand the factory's block to
    // PlannedMessage::block(...).frame(), so the framing of configuration blocks is shaped there
    // rather than by the buildMessage() path.
    return PlannedMessage::block(factory.buildPanelConfig()).frame();
}

QByteArray PanelLink::buildNetworkConfigFrame(PanelMessageFactory& factory)
{
    return PlannedMessage::block(factory.buildNetworkConfig()).frame();
}

QByteArray PanelLink::buildDstConfigFrame(PanelMessageFactory& factory)
{
    return PlannedMessage::block(factory.buildDstConfig()).frame();
}

QByteArray PanelLink::buildCompanyNameFrame(PanelMessageFactory& factory)
{
    // There is a single company name, so its index is 0 and the position defaults to Only, which
    // sets both the first and last flags.
    return PlannedMessage::block(factory.buildTextBlock(int(TextKind::Company), 0)).frame();
}

QByteArray PanelLink::buildPanelNameFrame(int node, PanelMessageFactory& factory)
{
    return PlannedMessage::block(factory.buildTextBlock(int(TextKind::PanelName), node)).frame();
}

QByteArray PanelLink::buildZoneNameFrame(
    int zone, BlockPosition position, PanelMessageFactory& factory)
{
    // The address argument is 0 because only device names use it.
    return PlannedMessage::block(factory.buildTextBlock(int(TextKind::ZoneName), zone, 0, position))
        .frame();
}

QByteArray PanelLink::buildGroupNameFrame(
    int group, BlockPosition position, PanelMessageFactory& factory)
{
    return PlannedMessage::block(
        factory.buildTextBlock(int(TextKind::GroupName), group, 0, position))
        .frame();
}

QByteArray PanelLink::buildDeviceNameFrame(
    int loop, int address, BlockPosition position, PanelMessageFactory& factory)
{
    return PlannedMessage::block(
        factory.buildTextBlock(int(TextKind::DeviceName), loop, address, position))
        .frame();
}

QByteArray PanelLink::buildZoneConfigFrame(
    int zone, BlockPosition position, PanelMessageFactory& factory)
{
    return PlannedMessage::block(factory.buildZoneConfig(zone, position)).frame();
}

QByteArray PanelLink::buildGroupConfigFrame(
    int group, BlockPosition position, PanelMessageFactory& factory)
{
    return PlannedMessage::block(factory.buildGroupConfig(group, position)).frame();
}

QByteArray PanelLink::buildProfileConfigFrame(
    int profile, BlockPosition position, PanelMessageFactory& factory)
{
    return PlannedMessage::block(factory.buildProfileConfig(profile, position)).frame();
}

QByteArray PanelLink::buildDeviceConfigFrame(
    int loop, int address, BlockPosition position, PanelMessageFactory& factory)
{
    return PlannedMessage::block(factory.buildDeviceConfig(loop, address, position)).frame();
}

QByteArray PanelLink::buildKeysFrame(PanelLinkState& state, const KeyList& keys)
{
    Q_UNUSED(state); // key frames carry no destination
    // The three leading zero bytes are counted in the link-head length, so n keys give a length of
    // 3 + n. Key codes above 255 keep only their low byte, and an empty list still sends a frame
    // holding the three zeros.
    QByteArray payload(3, '\0');
    for (const Keys& key : keys)
        payload.append(static_cast<char>(key.key() & 0xFF));
    return wrapFrame(0x00, LinkFrameType::Keys, payload);
}

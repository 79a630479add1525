/*
 * Maps a payload's command byte to its ReplyKind, and a loop-protocol byte to a system type. Only
 * an identity reply looks at the configuration: it becomes ProtocolMismatch when it carries a
 * protocol byte naming a system type other than the configuration's, and that type is not being
 * chosen.
 */
#include "link/replykind.h"

System_t systemTypeOfProtocol(quint8 protocol)
{
    switch (protocol) {
    case 1:
        return System_Argus;
    case 3:
        return System_Apollo;
    case 4:
        return System_Repeater;
    default:
        return System_None;
    }
}

bool protocolMismatches(quint8 protocol, const SystemTypeReading& configuration)
{
    // A protocol still being chosen (the new-panel wizard open) is no protocol to check against.
    return !configuration.beingChosen && systemTypeOfProtocol(protocol) != configuration.type;
}

ReplyKind replyKind(const QByteArray& payload, System_t system)
{
    // Wraps the plain system type as a reading that is not being chosen, so the mismatch check
    // always applies here.
    return replyKind(payload, SystemTypeReading { system, false });
}

ReplyKind replyKind(const QByteArray& payload, const SystemTypeReading& configuration)
{
    // The command byte sits at index 5, so a payload of 5 bytes or fewer carries none and is None.
    if (payload.size() <= ReplyLayout::CommandByte)
        return ReplyKind::None;
    switch (quint8(payload[ReplyLayout::CommandByte])) {
    case 1:
        // An identity of 22 bytes or fewer has no protocol byte and stays Identity. For example,
        // protocol 3 (Apollo) under an Argus configuration that is not being chosen gives
        // ProtocolMismatch.
        if (payload.size() > ReplyLayout::IdentityProtocolByte
            && protocolMismatches(
                quint8(payload[ReplyLayout::IdentityProtocolByte]), configuration))
            return ReplyKind::ProtocolMismatch;
        return ReplyKind::Identity;
    case 3:
        return ReplyKind::Acknowledge;
    case 7:
    case 10:
        return ReplyKind::Names;
    case 8:
    case 24:
        return ReplyKind::DstConfig;
    case 9:
        return ReplyKind::LcdPage;
    case 13:
    case 14:
        return ReplyKind::DeviceConfig;
    case 16:
    case 17:
        return ReplyKind::PanelConfig;
    case 18:
    case 19:
        return ReplyKind::ProfileConfig;
    case 20:
    case 21:
        return ReplyKind::GroupConfig;
    case 22:
    case 23:
        return ReplyKind::ZoneConfig;
    case 26:
        return ReplyKind::Status;
    case 33:
    case 34:
        return ReplyKind::Logo;
    case 35:
    case 36:
        return ReplyKind::HistoryEvent;
    case 37:
    case 38:
        return ReplyKind::NetworkConfig;
    default:
        return ReplyKind::None;
    }
}

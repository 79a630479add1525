// What a reply from the panel is, decided from its payload alone. Pure functions: the link thread
// uses them to settle the message in flight, the GUI thread to pick the handler that applies it.
#pragma once

#include "core/systemtype.h"

#include <QByteArray>
#include <QtGlobal>

// The kind of a received payload, by its command byte (payload byte 5). The values are those the
// link worker settles its message in flight with.
enum class ReplyKind : int {
    None = 0, // unknown command, or a payload too short to carry one
    Identity = 1,
    Acknowledge = 3,
    DstConfig = 8, // commands 8 and 24
    LcdPage = 9,
    Names = 10, // commands 7 and 10
    DeviceConfig = 14, // commands 13 and 14
    PanelConfig = 16, // commands 16 and 17
    ProfileConfig = 19, // commands 18 and 19
    GroupConfig = 21, // commands 20 and 21
    ZoneConfig = 23, // commands 22 and 23
    Status = 26,
    Logo = 34, // commands 33 and 34
    HistoryEvent = 35, // commands 35 and 36
    NetworkConfig = 37, // commands 37 and 38
    ProtocolMismatch = 40, // an identity whose loop protocol is not the configuration's
};

namespace ReplyLayout {
constexpr int CommandByte = 5; // position of the command byte in a payload
constexpr int DataStart = 7; // first byte after the payload head
constexpr int IdentityProtocolByte = 22;
} // namespace ReplyLayout

// The system type a panel's loop-protocol byte stands for: 1 Argus, 3 Apollo, 4 Repeater; any
// other value (2 included) none.
System_t systemTypeOfProtocol(quint8 protocol);

// Whether the protocol byte names another system type than the configuration's; never while the
// configuration's is still being chosen.
bool protocolMismatches(quint8 protocol, const SystemTypeReading& configuration);

// The kind of a payload under the configuration's system type. Only an identity depends on the
// system type: it is ProtocolMismatch when it carries a protocol byte that does not match.
ReplyKind replyKind(const QByteArray& payload, const SystemTypeReading& configuration);
// The same under a system type that is not being chosen.
ReplyKind replyKind(const QByteArray& payload, System_t system);

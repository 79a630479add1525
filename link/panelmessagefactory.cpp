/*
 * Builds outgoing payloads, each a 7-byte head (destination, three command-dependent bytes,
 * sequence number, command, first/last flags) followed by the command's data packed as single
 * bytes. nextHead() is where the head is stamped and the sequence counter advanced, and it picks
 * the destination: the panel address held in the shared PanelLinkState unless a broadcast is asked
 * for. The clock can be injected, so the set-clock payload can be built for a chosen time.
 */
#include "link/panelmessagefactory.h"

#include "link/linklog.h"
#include "link/panellinkstate.h"
#include "model/dimensions.h"

namespace {

// Head bytes 1 to 3 of each command.
struct HeadBytes {
    quint8 b1, b2, b3;
};

// Three patterns of head bytes: the listed configuration commands and requests, profile requests,
// and every other command. A command added to PanelCommand falls to the default unless it is
// listed here.
HeadBytes headBytesOf(PanelCommand command)
{
    switch (command) {
    case PanelCommand::DstConfig:
    case PanelCommand::DeviceConfig:
    case PanelCommand::DeviceConfigRequest:
    case PanelCommand::PanelConfig:
    case PanelCommand::PanelConfigRequest:
    case PanelCommand::ProfileConfig:
    case PanelCommand::GroupConfig:
    case PanelCommand::ZoneConfig:
    case PanelCommand::DstRequest:
    case PanelCommand::NetworkConfig:
        return { 0xFF, 0x00, 0xF0 };
    case PanelCommand::ProfileRequest:
        return { 0xF0, 0x00, 0xF0 };
    default:
        return { 0xF0, 0x00, 0x00 };
    }
}

// Only the low 8 bits are kept, so callers split wider values themselves; for example, 300 gives
// 0x2C.
void appendByte(QByteArray& bytes, int value) { bytes.append(static_cast<char>(value & 0xFF)); }

} // namespace

PanelMessageFactory& PanelMessageFactory::instance()
{
    // Bound to the shared PanelLinkState, so each head takes whatever panel address that record
    // holds at the moment the head is built.
    static PanelMessageFactory factory(PanelLinkState::instance());
    return factory;
}

PanelMessageFactory::PanelMessageFactory(PanelLinkState& state, Clock clock)
    : m_state(state)
    , m_clock(std::move(clock))
{
}

QByteArray PanelMessageFactory::buildHeader(quint8 command, quint8 destination, quint8 head1,
    quint8 head2, quint8 head3, bool firstBlock, bool lastBlock, quint8 sequence)
{
    // Both flags true give 0x06; neither gives 0.
    const quint8 flags = (firstBlock ? FirstBlockFlag : 0) | (lastBlock ? LastBlockFlag : 0);
    const char head[HeadSize] = { static_cast<char>(destination), static_cast<char>(head1),
        static_cast<char>(head2), static_cast<char>(head3), static_cast<char>(sequence),
        static_cast<char>(command), static_cast<char>(flags) };
    return QByteArray(head, HeadSize);
}

quint8 PanelMessageFactory::blockFlags(BlockPosition position)
{
    switch (position) {
    case BlockPosition::First:
        return FirstBlockFlag;
    case BlockPosition::Last:
        return LastBlockFlag;
    case BlockPosition::Only:
        return FirstBlockFlag | LastBlockFlag;
    case BlockPosition::Middle:
        // Middle and any out-of-range value fall through to 0, so neither flag is set.
        break;
    }
    return 0;
}

QByteArray PanelMessageFactory::nextHead(PanelCommand command, quint8 flags, quint8 destination)
{
    // Post-increment: this head takes the current number, and the quint8 counter wraps from 255 to
    // 0, so numbers repeat after 256 messages.
    const quint8 sequence = m_sequence++;
    const HeadBytes head = headBytesOf(command);
    // Only the two block bits of flags are kept; any other bits passed in are dropped.
    return buildHeader(static_cast<quint8>(command), destination, head.b1, head.b2, head.b3,
        flags & FirstBlockFlag, flags & LastBlockFlag, sequence);
}

QByteArray PanelMessageFactory::nextHead(PanelCommand command, quint8 flags)
{
    return nextHead(command, flags, m_state.status().panelAddress());
}

QDateTime PanelMessageFactory::now() const
{
    // An empty Clock falls back to the PC's local time, which is what instance() relies on.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QByteArray PanelMessageFactory::buildIdentityRequest()
{
    return nextHead(PanelCommand::Identity, 0, BroadcastAddress);
}

QByteArray PanelMessageFactory::buildSetClock(const QDateTime& at)
{
    QByteArray bytes = nextHead(PanelCommand::SetClock, 0, BroadcastAddress);
    // A null time means now. For example, 14:05:09 gives the first data bytes 14 5 9, followed by
    // a fixed 0.
    const QDateTime time = at.isNull() ? now() : at;
    const QDate date = time.date();
    const QTime clock = time.time();
    appendByte(bytes, clock.hour());
    appendByte(bytes, clock.minute());
    appendByte(bytes, clock.second());
    appendByte(bytes, 0);
    appendByte(bytes, date.day());
    appendByte(bytes, date.month());
    appendByte(bytes, date.dayOfWeek()); // 1 Monday to 7 Sunday
    // The year is sent as its offset from 2000 in one byte, so only years 2000 to 2255 fit.
    appendByte(bytes, date.year() - 2000);
    return bytes;
}

QByteArray PanelMessageFactory::buildStatusRequest()
{
    return nextHead(PanelCommand::StatusRequest);
}

QByteArray PanelMessageFactory::buildEndExchange() { return nextHead(PanelCommand::EndExchange); }

QByteArray PanelMessageFactory::buildLcdPageRequest(int page)
{
    QByteArray bytes = nextHead(PanelCommand::LcdPage);
    // The page is the only data byte, cut to its low 8 bits.
    appendByte(bytes, page);
    return bytes;
}

QByteArray PanelMessageFactory::buildDstRequest()
{
    QByteArray bytes = nextHead(PanelCommand::DstRequest);
    appendByte(bytes, 0);
    return bytes;
}

QByteArray PanelMessageFactory::buildNetworkConfigRequest()
{
    QByteArray bytes = nextHead(PanelCommand::NetworkConfigRequest);
    appendByte(bytes, 0);
    return bytes;
}

QByteArray PanelMessageFactory::buildPanelConfigRequest()
{
    return nextHead(PanelCommand::PanelConfigRequest);
}

QByteArray PanelMessageFactory::buildProfileRequest(int profile)
{
    QByteArray bytes = nextHead(PanelCommand::ProfileRequest);
    appendByte(bytes, profile);
    return bytes;
}

QByteArray PanelMessageFactory::buildZoneConfigRequest(int zone)
{
    QByteArray bytes = nextHead(PanelCommand::ZoneConfigRequest);
    appendByte(bytes, zone);
    return bytes;
}

QByteArray PanelMessageFactory::buildGroupConfigRequest(int group)
{
    QByteArray bytes = nextHead(PanelCommand::GroupConfigRequest);
    appendByte(bytes, group);
    return bytes;
}

QByteArray PanelMessageFactory::buildDeviceConfigRequest(int loop, int address)
{
    QByteArray bytes = nextHead(PanelCommand::DeviceConfigRequest);
    // Loop and address become one flat device number, sent low byte then high byte after a leading
    // zero; for example, n = 300 gives 00 2C 01.
    const int n = Dimensions::flatIndex(loop, address);
    appendByte(bytes, 0);
    appendByte(bytes, n);
    appendByte(bytes, n >> 8);
    return bytes;
}

QByteArray PanelMessageFactory::buildLogoRequest(int bank)
{
    QByteArray bytes = nextHead(PanelCommand::LogoRequest);
    appendByte(bytes, bank);
    return bytes;
}

QByteArray PanelMessageFactory::buildHistoryRequest(int eventIndex)
{
    // The index is sent low byte first and bits above 16 are dropped; for example, 513 gives low
    // 1, high 2.
    const int high = (eventIndex >> 8) & 0xFF;
    const int low = eventIndex & 0xFF;
    qCDebug(lcLink) << "Event History Req" << eventIndex << high << low;
    QByteArray bytes = nextHead(PanelCommand::HistoryRequest);
    appendByte(bytes, low);
    appendByte(bytes, high);
    return bytes;
}

QByteArray PanelMessageFactory::buildTextRequest(int kind, int index, int address)
{
    // b1 and b2 stay 0 for the company name.
    int b1 = 0, b2 = 0;
    switch (static_cast<TextKind>(kind)) {
    case TextKind::Company:
        break;
    case TextKind::PanelName:
    case TextKind::ZoneName:
    case TextKind::GroupName:
        b1 = index;
        break;
    case TextKind::DeviceName: {
        const int n = Dimensions::flatIndex(index, address);
        b1 = n;
        b2 = n >> 8;
        break;
    }
    default:
        // Returning before nextHead() leaves the counter unchanged for an unknown kind, and the
        // caller gets an empty payload.
        return {};
    }
    QByteArray bytes = nextHead(PanelCommand::TextRequest);
    // The data is the kind, then two index bytes: the flat device number low then high for device
    // names, or the index in b1 and 0 in b2 for the others.
    appendByte(bytes, kind);
    appendByte(bytes, b1);
    appendByte(bytes, b2);
    return bytes;
}

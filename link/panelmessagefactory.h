// Builds every payload that the PC sends to the panel: the 7-byte payload head with its sequence
// number, and the data of each command. Used on the link thread only, so the counter needs no
// lock. The replies are read elsewhere (the reply handlers); this class only writes.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <functional>

class PanelLinkState;

// Command byte (offset 5) of the payload head.
enum class PanelCommand : quint8 {
    Identity = 1,
    Acknowledge = 3,
    SetClock = 5,
    TextBlock = 7,
    DstConfig = 8,
    LcdPage = 9,
    TextRequest = 10,
    DeviceConfig = 13,
    DeviceConfigRequest = 14,
    PanelConfig = 16,
    PanelConfigRequest = 17,
    ProfileConfig = 18,
    ProfileRequest = 19,
    GroupConfig = 20,
    GroupConfigRequest = 21,
    ZoneConfig = 22,
    ZoneConfigRequest = 23,
    DstRequest = 24,
    EndExchange = 25,
    StatusRequest = 26,
    LogoBank = 33,
    LogoRequest = 34,
    HistoryEvent = 35,
    HistoryRequest = 36,
    NetworkConfig = 37,
    NetworkConfigRequest = 38,
};

// Where a block stands in a run of like blocks (the blocks of one transfer item); it sets the
// first/last flags of the payload head. Any other value sets neither.
enum class BlockPosition : int {
    First = 0,
    Last = 1,
    Middle = 2,
    Only = 3,
};

// Kind byte of a name sent to or asked of the panel.
enum class TextKind : int {
    Company = 0,
    PanelName = 1, // name of a network node 0 to 15
    ZoneName = 2,
    DeviceName = 3,
    GroupName = 4,
};

class PanelMessageFactory
{
public:
    static constexpr int HeadSize = 7;
    static constexpr quint8 BroadcastAddress = 0xFF; // identity request and set-clock
    static constexpr quint8 FirstBlockFlag = 0x02;
    static constexpr quint8 LastBlockFlag = 0x04;
    static constexpr int DefaultLogoBank = 186; // the flag "show the built-in logo"
    static constexpr quint8 DefaultLogoOn = 0xAD;
    static constexpr int LogoBankCount = 7; // banks 0 to 5 of 80 bytes, bank 6 of 32
    static constexpr int LogoBankSize = 80;
    static constexpr int LastLogoBankSize = 32;

    using Clock = std::function<QDateTime()>;

    // The program's factory, made on first use with sequence 1, reading the destination from
    // PanelLinkState::instance() and the time from the PC's local clock.
    static PanelMessageFactory& instance();

    // A factory of its own (tests): destination from state, time from clock (local time when
    // empty).
    explicit PanelMessageFactory(PanelLinkState& state, Clock clock = {});
    PanelMessageFactory(const PanelMessageFactory&) = delete;
    PanelMessageFactory& operator=(const PanelMessageFactory&) = delete;

    // The sequence number the next message will carry (1 at the start, 0 after 255).
    quint8 sequence() const { return m_sequence; }
    // Hands out the next sequence number and advances the counter, for a payload built ahead of
    // time whose head is stamped when it is queued.
    quint8 takeSequence() { return m_sequence++; }
    PanelLinkState& linkState() const { return m_state; }

    // The 7-byte head; does not touch the counter.
    static QByteArray buildHeader(quint8 command, quint8 destination, quint8 head1, quint8 head2,
        quint8 head3, bool firstBlock, bool lastBlock, quint8 sequence);
    // The first/last flags byte of a block position.
    static quint8 blockFlags(BlockPosition position);

    // Each builder returns head and data and advances the counter by one.
    QByteArray buildIdentityRequest();
    // The time given, or the factory's own (the PC's local clock) when it is null.
    QByteArray buildSetClock(const QDateTime& time = QDateTime());
    QByteArray buildStatusRequest();
    QByteArray buildEndExchange();
    QByteArray buildLcdPageRequest(int page);
    QByteArray buildDstRequest();
    QByteArray buildNetworkConfigRequest();
    QByteArray buildPanelConfigRequest();
    QByteArray buildProfileRequest(int profile);
    QByteArray buildZoneConfigRequest(int zone);
    QByteArray buildGroupConfigRequest(int group);
    QByteArray buildDeviceConfigRequest(int loop, int address);
    QByteArray buildLogoRequest(int bank);
    QByteArray buildHistoryRequest(int eventIndex);
    // Kind 0 to 4; index is the node for kind 1, the zone or group for kinds 2 and 4, the loop
    // for kind 3 (with address). Any other kind gives an empty payload and leaves the counter.
    QByteArray buildTextRequest(int kind, int index, int address = 0);

    // The blocks that carry configuration read from the model. When the model has no such
    // object the block is the head alone (a text block: the head and its 3 kind-and-index
    // bytes).
    QByteArray buildTextBlock(
        int kind, int index, int address = 0, BlockPosition position = BlockPosition::Only);
    QByteArray buildPanelConfig();
    QByteArray buildNetworkConfig();
    QByteArray buildDstConfig();
    QByteArray buildZoneConfig(int zone, BlockPosition position);
    QByteArray buildGroupConfig(int group, BlockPosition position);
    QByteArray buildProfileConfig(int profile, BlockPosition position);
    QByteArray buildDeviceConfig(int loop, int address, BlockPosition position);
    QByteArray buildLogoBank(int bank);

private:
    // Head of the next message (counter advanced) for command with the given flags.
    QByteArray nextHead(PanelCommand command, quint8 flags, quint8 destination);
    QByteArray nextHead(PanelCommand command, quint8 flags = 0);
    QDateTime now() const;

    PanelLinkState& m_state;
    Clock m_clock;
    quint8 m_sequence = 1;
};

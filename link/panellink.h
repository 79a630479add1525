// The frame makers of the panel link: each returns one complete frame (STX, stuffed link head,
// payload and CRC, ETX) ready to be written to the port unchanged. They keep no state of their
// own; the payload builders they call advance the message counter, and an LCD page request
// advances the page counter. Used on the link thread.
#pragma once

#include "link/keys.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"

#include <QByteArray>
#include <QtGlobal>

class PanelLink
{
public:
    static constexpr quint8 BlockHeadByte1 = 0x1E; // link-head byte 1 of configuration blocks
    static constexpr quint8 HeadByte2 = 0xF0;

    // [b0, b1, b2, b3, 0x00]
    static QByteArray buildHead(quint8 b0, quint8 b1, quint8 b2, quint8 b3);
    // list followed by the four bytes of crc, most significant first.
    static QByteArray appendCrc(QByteArray list, quint32 crc);
    // STX, body with 0x02, 0x03 and 0x1B each sent as ESC and the byte with bit 7 set, ETX.
    static QByteArray stuffFrame(const QByteArray& body);
    // The whole frame around a payload: link head (payload length, headByte1, 0xF0, type), CRC
    // of head and payload, stuffing.
    static QByteArray wrapFrame(quint8 headByte1, LinkFrameType type, const QByteArray& payload);

    // The frame of a request or simple command of the given PanelCommand number; a, b, kind and
    // c carry its arguments (unused ones are ignored). A number without a message of its own
    // gives the link head alone. state supplies the LCD page of a page request and advances it.
    static QByteArray buildMessage(PanelLinkState& state, int type, int a = 0, int b = 0,
        int kind = 0, int c = 0, PanelMessageFactory& factory = PanelMessageFactory::instance());

    // One configuration or name block each, read from the model by the given factory (the model
    // belongs to the GUI thread: a transfer lists its blocks there, TransferPlanner).
    static QByteArray buildPanelConfigFrame(PanelMessageFactory& factory);
    static QByteArray buildNetworkConfigFrame(PanelMessageFactory& factory);
    static QByteArray buildDstConfigFrame(PanelMessageFactory& factory);
    static QByteArray buildCompanyNameFrame(PanelMessageFactory& factory);
    static QByteArray buildPanelNameFrame(int node, PanelMessageFactory& factory);
    static QByteArray buildZoneNameFrame(
        int zone, BlockPosition position, PanelMessageFactory& factory);
    static QByteArray buildGroupNameFrame(
        int group, BlockPosition position, PanelMessageFactory& factory);
    static QByteArray buildDeviceNameFrame(
        int loop, int address, BlockPosition position, PanelMessageFactory& factory);
    static QByteArray buildZoneConfigFrame(
        int zone, BlockPosition position, PanelMessageFactory& factory);
    static QByteArray buildGroupConfigFrame(
        int group, BlockPosition position, PanelMessageFactory& factory);
    static QByteArray buildProfileConfigFrame(
        int profile, BlockPosition position, PanelMessageFactory& factory);
    static QByteArray buildDeviceConfigFrame(
        int loop, int address, BlockPosition position, PanelMessageFactory& factory);

    // A key frame: three 0x00 bytes, then the low 8 bits of each key code in list order. No
    // payload head, no sequence number.
    static QByteArray buildKeysFrame(PanelLinkState& state, const KeyList& keys);
};

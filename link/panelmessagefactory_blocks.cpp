// The payloads that carry configuration read from the model: names, panel options, network,
// daylight saving, zones, groups, sounder profiles, devices and logo banks.
#include "link/linklog.h"
#include "link/panelmessagefactory.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QStringList>

namespace {

// Bytes 8..19 of the panel's option list: the three access codes, four digits each.
constexpr int AccessCodeFirstByte = 8;
// Both bounds are inclusive, so byteListText masks every index from 8 to 19, which is twelve
// bytes.
constexpr int AccessCodeLastByte = 19;

// Only the low eight bits are kept: 300 is appended as 44, and -1 as 255.
void appendByte(QByteArray& bytes, int value) { bytes.append(static_cast<char>(value & 0xFF)); }

// "(1, 2, 3)"; the bytes from maskFrom to maskTo shown as "*".
QString byteListText(const QByteArray& bytes, int maskFrom = -1, int maskTo = -1)
{
    QStringList numbers;
    numbers.reserve(bytes.size());
    // With the default bounds of -1, no index i >= 0 satisfies i <= -1, so nothing is masked. The
    // quint8 cast makes a stored 0xF0 print as 240 rather than -16.
    for (int i = 0; i < bytes.size(); ++i) {
        if (i >= maskFrom && i <= maskTo)
            numbers << QStringLiteral("*");
        else
            numbers << QString::number(static_cast<quint8>(bytes.at(i)));
    }
    return QLatin1Char('(') + numbers.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Only a block whose position is First is logged; every later block of the same series passes
// silently, so a long download writes one debug line.
void logFirstBlock(BlockPosition position, const QByteArray& payload)
{
    if (position == BlockPosition::First)
        qCDebug(lcLink).noquote() << "first config device download" << byteListText(payload);
}

} // namespace

// Every text block has the same shape: the head from nextHead, then kind, b1 and b2 as one byte
// each, then the name bytes only when the record was found.
QByteArray PanelMessageFactory::buildTextBlock(
    int kind, int index, int address, BlockPosition position)
{
    QByteArray record;
    int b1 = 0, b2 = 0;
    quint8 flags = blockFlags(position);
    bool found = false;
    switch (static_cast<TextKind>(kind)) {
    case TextKind::Company:
        // Company and node names always go as single blocks, whatever position the caller passes.
        flags = blockFlags(BlockPosition::Only);
        if (const Panel* panel = thePanel()) {
            record = panel->companyBytes();
            found = true;
        }
        break;
    case TextKind::PanelName:
        flags = blockFlags(BlockPosition::Only);
        // A node index goes in b1 alone and b2 stays 0. An index outside the node range is still
        // sent, but without a name.
        b1 = index;
        if (const Panel* panel = thePanel();
            panel && index >= 0 && index < Dimensions::NetworkNodeCount) {
            record = panel->nodeNameBytes(index);
            found = true;
        }
        break;
    case TextKind::ZoneName:
        b1 = index;
        // Zone and group indices are split low byte first: index 300 gives b1 = 300, appended as
        // 44, and b2 = 1.
        b2 = index >> 8;
        if (const Zones* zone = zoneAt(static_cast<unsigned>(index))) {
            record = zone->nameBytes();
            found = true;
        }
        break;
    case TextKind::DeviceName: {
        // The loop and address become one number through Dimensions::flatIndex, which is sent in
        // the same two-byte form as a zone index.
        const int n = Dimensions::flatIndex(index, address);
        b1 = n;
        b2 = n >> 8;
        if (const Device* device
            = deviceAt(static_cast<unsigned>(index), static_cast<unsigned>(address))) {
            record = device->nameBytes();
            found = true;
        }
        break;
    }
    case TextKind::GroupName:
        b1 = index;
        b2 = index >> 8;
        if (const Groups* group = groupAt(static_cast<unsigned>(index))) {
            record = group->nameBytes();
            found = true;
        }
        break;
    default:
        // An unknown kind gets flags 0 and only its index, so its block never carries a name.
        flags = 0;
        b1 = index;
        break;
    }
    QByteArray bytes = nextHead(PanelCommand::TextBlock, flags);
    appendByte(bytes, kind);
    appendByte(bytes, b1);
    appendByte(bytes, b2);
    // When no record matches, the block still names the entry it answers, but carries no text.
    if (found)
        bytes.append(record);
    return bytes;
}

QByteArray PanelMessageFactory::buildPanelConfig()
{
    QByteArray bytes = nextHead(PanelCommand::PanelConfig, blockFlags(BlockPosition::Only));
    if (const Panel* panel = thePanel()) {
        const QByteArray options = panel->optionBytes();
        // The access codes are secrets of the site: the log shows their places, never their
        // digits.
        qCDebug(lcLink).noquote() << QStringLiteral(" writing to panel = ")
                + byteListText(options, AccessCodeFirstByte, AccessCodeLastByte);
        // The panel gets the full option list with the access codes in place; only the log copy
        // hides bytes 8 to 19.
        bytes.append(options);
    }
    return bytes;
}

QByteArray PanelMessageFactory::buildNetworkConfig()
{
    QByteArray bytes = nextHead(PanelCommand::NetworkConfig, blockFlags(BlockPosition::Only));
    // With no panel, this block and the other configuration blocks are the bare head with no data.
    if (const Panel* panel = thePanel())
        bytes.append(panel->networkBytes());
    return bytes;
}

QByteArray PanelMessageFactory::buildDstConfig()
{
    QByteArray bytes = nextHead(PanelCommand::DstConfig, blockFlags(BlockPosition::Only));
    if (const Panel* panel = thePanel()) {
        const QByteArray dst = panel->dstBytes();
        qCDebug(lcLink).noquote() << QStringLiteral(" writing dst to panel = ") + byteListText(dst);
        bytes.append(dst);
    }
    return bytes;
}

QByteArray PanelMessageFactory::buildZoneConfig(int zone, BlockPosition position)
{
    // The position chosen by the caller sets the flags, so a series of zone blocks can be marked
    // first, middle or last.
    QByteArray bytes = nextHead(PanelCommand::ZoneConfig, blockFlags(position));
    if (const Zones* record = zoneAt(static_cast<unsigned>(zone)))
        bytes.append(record->settingsBytes());
    return bytes;
}

QByteArray PanelMessageFactory::buildGroupConfig(int group, BlockPosition position)
{
    QByteArray bytes = nextHead(PanelCommand::GroupConfig, blockFlags(position));
    if (const Groups* record = groupAt(static_cast<unsigned>(group)))
        bytes.append(record->settingsBytes());
    return bytes;
}

QByteArray PanelMessageFactory::buildProfileConfig(int profile, BlockPosition position)
{
    QByteArray bytes = nextHead(PanelCommand::ProfileConfig, blockFlags(position));
    if (const SounderProfile* record = sounderProfileAt(static_cast<unsigned>(profile)))
        bytes.append(record->settingsBytes());
    // Logged after the record is appended, so the log line shows the whole block, head included.
    logFirstBlock(position, bytes);
    return bytes;
}

QByteArray PanelMessageFactory::buildDeviceConfig(int loop, int address, BlockPosition position)
{
    QByteArray bytes = nextHead(PanelCommand::DeviceConfig, blockFlags(position));
    if (const Device* device
        = deviceAt(static_cast<unsigned>(loop), static_cast<unsigned>(address)))
        bytes.append(device->recordBytes());
    logFirstBlock(position, bytes);
    return bytes;
}

QByteArray PanelMessageFactory::buildLogoBank(int bank)
{
    if (bank != DefaultLogoBank)
        qCDebug(lcLink) << "LOGO bank" << bank;
    // Only bank LogoBankCount - 1 carries LastBlockFlag; the default-logo bank and every other
    // bank get 0.
    const quint8 flags = bank == LogoBankCount - 1 ? LastBlockFlag : 0;
    QByteArray bytes = nextHead(PanelCommand::LogoBank, flags);
    // The bank number is appended before the panel check, so even a block with no data says which
    // bank it answers.
    appendByte(bytes, bank);
    const Panel* panel = thePanel();
    if (!panel)
        return bytes;
    // Banks 0 to LogoBankCount - 1 carry bitmap bytes, and DefaultLogoBank carries one on/off
    // byte. Any other number carries only the bank byte.
    if (bank >= 0 && bank < LogoBankCount)
        bytes.append(panel->logoBytes(bank));
    else if (bank == DefaultLogoBank)
        appendByte(bytes, panel->default_logo ? DefaultLogoOn : 0x00);
    return bytes;
}

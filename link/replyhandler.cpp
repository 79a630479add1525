/*
 * Decodes panel replies in two steps. handleReply classifies a reply against a snapshot of the
 * system type and updates only PanelStatus: identity, LCD pages and LED status. applyReply then
 * takes the returned outcome and writes the configuration into the model: panel, names, zones,
 * groups, sounder profiles, devices, logo, network and history. handleAndApply runs both steps in
 * that order. holdsLayout, recordIndex and historyEntry let callers check a payload's length and
 * tell which record it names before it is applied. Every reader checks the payload length before
 * it reads fixed byte offsets.
 */
#include "link/replyhandler.h"

#include "core/devicetreenotifier.h"
#include "core/systemtype.h"
#include "history/history_event.h"
#include "history/historydatabase.h"
#include "link/eventhistorynotifier.h"
#include "link/linklog.h"
#include "link/panelmessagefactory.h"
#include "link/panelstatus.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QBitArray>

namespace {

using namespace ReplyLayout;

// Byte i of a payload whose length the caller has checked.
quint8 at(const QByteArray& payload, int i) { return quint8(payload[i]); }

// Little-endian: bytes 0x34 then 0x12 give 0x1234.
quint16 word16(const QByteArray& payload, int i)
{
    return quint16(at(payload, i) | (at(payload, i + 1) << 8));
}

quint32 word32(const QByteArray& payload, int i)
{
    // Each byte is widened to quint32 before the shift, so the top byte shifted by 24 never lands
    // in the sign bit of an int.
    return quint32(at(payload, i)) | (quint32(at(payload, i + 1)) << 8)
        | (quint32(at(payload, i + 2)) << 16) | (quint32(at(payload, i + 3)) << 24);
}

// Reads the system type at each call, so every reply follows the configuration as it stands at
// that moment.
bool isApollo() { return SystemType::get() == System_Apollo; }

// 64 group bits from eight bytes: group 8k + j is bit j of byte k.
QBitArray groupBits(const QByteArray& payload, int first)
{
    // Example: group 10 is bit 2 of byte first + 1.
    QBitArray bits(Device::GroupBits);
    for (int g = 0; g < Device::GroupBits; ++g)
        bits.setBit(g, (at(payload, first + g / 8) >> (g % 8)) & 1);
    return bits;
}

// The response word, bits 0 upward, through the setters in ascending bit order. The three fire
// options come back as the panel holds them: the linked setters, which let an engineer's tick
// of one clear another, would turn a device with all three on (as every new device is) into
// one without common fire.
void applyResponses(Device& d, quint64 r)
{
    // The shift is done on the 64-bit word, so fields above bit 31 are read correctly. field(30,
    // 5) masks with (1u << 5) - 1 = 31.
    auto field = [r](int first, int width) { return int((r >> first) & ((1u << width) - 1)); };
    auto bit = [r](int n) { return ((r >> n) & 1) != 0; };
    d.setEvac(field(0, 3));
    d.setAlert(field(3, 3));
    d.setClass(field(6, 3));
    d.setFault(field(9, 3));
    d.setAlarm(field(12, 3));
    d.setDelays(field(15, 3));
    d.setMuster(field(18, 3));
    d.setZonal(field(21, 3));
    d.setGroup(field(24, 3));
    d.setStage(field(27, 3));
    d.setProfile(field(30, 5));
    d.setEnable(bit(35));
    d.setOut2ZonalFire(bit(36));
    d.setOut3ZonalFire(bit(37));
    d.setOut2Fire(bit(38));
    d.setOut3Fire(bit(39));
    d.setOut2GroupFire(bit(40));
    d.setOut3GroupFire(bit(41));
    // Only bits 0 to 2 of the other options are replaced; every further bit keeps the value
    // getOthers returned.
    QBitArray options = d.getOthers();
    options.setBit(0, bit(42)); // common fire
    options.setBit(1, bit(43)); // zonal fire
    options.setBit(2, bit(44)); // group fire
    d.setOthers(options);
    d.setSilenceable(bit(45));
    d.setMusterTone(bit(46));
    d.setLatching(bit(47));
    d.setScFire(bit(48));
    d.setIntrinsSafe(bit(49));
    d.setSilentMode(bit(50));
    d.setPriorityMode(bit(51));
    d.setDetectorRemoval(bit(52));
    d.setSounderDelay(bit(53));
    d.setNoNc(bit(54));
    d.setFareAlarm(bit(55));
    d.setFareFault(bit(56));
    d.setIsolator(bit(57));
    d.setDepend(bit(58));
    // bits 59 and 60 carry nothing
    d.setOut2Evac(bit(61));
    d.setOut3Evac(bit(62));
    d.setMonitorInputs(bit(63));
}

// Four decimal digits, thousands first.
int accessCode(const QByteArray& payload, int first)
{
    // Each byte is one digit: bytes 1, 2, 3, 4 give 1234.
    return 1000 * at(payload, first) + 100 * at(payload, first + 1) + 10 * at(payload, first + 2)
        + at(payload, first + 3);
}

} // namespace

// Only PanelStatus and lcdComplete change here. Model changes wait for applyReply, which receives
// the returned outcome; every other kind is returned with its kind alone.
ReplyOutcome ReplyHandler::handleReply(
    const QByteArray& payload, PanelStatus& status, quint8& lcdComplete)
{
    ReplyOutcome outcome;
    // On the link thread, while the wizard may be applying its protocol on the GUI thread.
    outcome.kind = replyKind(payload, SystemType::read());
    switch (outcome.kind) {
    case ReplyKind::Identity:
    case ReplyKind::ProtocolMismatch:
        applyIdentityStatus(payload, outcome.kind, status, outcome.panelTypeChanged);
        break;
    case ReplyKind::LcdPage:
        applyLcdPage(payload, status, lcdComplete);
        break;
    case ReplyKind::Status:
        applyStatus(payload, status);
        break;
    default:
        break;
    }
    return outcome;
}

// Uses the program-wide history database; the overload below lets a caller pass another one.
void ReplyHandler::applyReply(const QByteArray& payload, const ReplyOutcome& outcome)
{
    applyReply(payload, outcome, *HistoryDatabase::instance());
}

void ReplyHandler::applyReply(
    const QByteArray& payload, const ReplyOutcome& outcome, HistoryDatabase& history)
{
    // A protocol mismatch is only logged. LcdPage and Status were already handled by handleReply,
    // and None and Acknowledge carry no configuration.
    switch (outcome.kind) {
    case ReplyKind::Identity:
        applyIdentity(payload, outcome.panelTypeChanged);
        break;
    case ReplyKind::ProtocolMismatch:
        qCDebug(lcLink) << "Panel of another loop protocol: nothing of it is applied";
        break;
    case ReplyKind::Names:
        applyNames(payload);
        break;
    case ReplyKind::DstConfig:
        applyDstConfig(payload);
        break;
    case ReplyKind::DeviceConfig:
        applyDeviceConfig(payload);
        break;
    case ReplyKind::PanelConfig:
        applyPanelConfig(payload);
        break;
    case ReplyKind::ProfileConfig:
        applyProfileConfig(payload);
        break;
    case ReplyKind::GroupConfig:
        applyGroupConfig(payload);
        break;
    case ReplyKind::ZoneConfig:
        applyZoneConfig(payload);
        break;
    case ReplyKind::Logo:
        applyLogo(payload);
        break;
    case ReplyKind::HistoryEvent:
        applyHistoryEvent(payload, history);
        break;
    case ReplyKind::NetworkConfig:
        applyNetworkConfig(payload);
        break;
    case ReplyKind::None:
    case ReplyKind::Acknowledge:
    case ReplyKind::LcdPage:
    case ReplyKind::Status:
        break; // nothing of the configuration
    }
}

// Status is updated before the model, both on the calling thread.
ReplyKind ReplyHandler::handleAndApply(
    const QByteArray& payload, PanelStatus& status, quint8& lcdComplete)
{
    const ReplyOutcome outcome = handleReply(payload, status, lcdComplete);
    applyReply(payload, outcome);
    return outcome.kind;
}

void ReplyHandler::applyIdentityStatus(
    const QByteArray& payload, ReplyKind kind, PanelStatus& status, bool& panelTypeChanged)
{
    // Cleared first, so a short payload or a mismatch reply never reports a change.
    panelTypeChanged = false;
    if (payload.size() < IdentityStatusSize)
        return;
    // These three are stored even for a mismatch reply, so the status shows the other panel's
    // identity.
    status.setBoardType(at(payload, 7));
    status.setPanelAddress(at(payload, 8));
    status.setReportedPanelType(at(payload, 9));
    // A panel of another protocol is turned away: its zone count stays out of the project.
    if (kind != ReplyKind::Identity)
        return;
    // Example: applied 36 and reported 18 make applied 18 and set panelTypeChanged once. The next
    // identical reply finds the two equal and sets nothing.
    if (status.reportedPanelType() != status.appliedPanelType()) {
        qCDebug(lcLink) << "Zone mismatch";
        status.setAppliedPanelType(status.reportedPanelType());
        panelTypeChanged = true;
    }
}

void ReplyHandler::applyLcdPage(const QByteArray& payload, PanelStatus& status, quint8& lcdComplete)
{
    if (payload.size() < LcdPageSize)
        return;
    // Pages count from 1. Page p fills bytes (p - 1) * BytesPerPage onward, and page 0 or one
    // beyond PageCount is ignored.
    const int page = at(payload, 7);
    if (page < 1 || page > LcdBitmap::PageCount)
        return;
    for (int k = 0; k < LcdBitmap::BytesPerPage; ++k)
        status.lcd().setByte((page - 1) * LcdBitmap::BytesPerPage + k, at(payload, 8 + k));
    // Only the last page marks the picture complete; otherwise lcdComplete is left as it was, for
    // the caller to clear.
    if (page == LcdBitmap::PageCount)
        lcdComplete = LcdComplete;
}

void ReplyHandler::applyStatus(const QByteArray& payload, PanelStatus& status)
{
    if (payload.size() < StatusSize)
        return;
    // Only the 14 LED bytes from DataStart are passed on.
    status.decodeLedBlock(payload.mid(DataStart, PanelStatus::LedBlockSize));
}

void ReplyHandler::applyIdentity(const QByteArray& payload, bool panelTypeChanged)
{
    if (payload.size() < IdentityStatusSize)
        return;
    // Checked again here: the configuration may have changed since the link thread looked.
    if (payload.size() >= IdentityProtocolSize
        && protocolMismatches(at(payload, IdentityProtocolByte), SystemType::read())) {
        qCDebug(lcLink) << "Panel of another loop protocol: nothing of it is applied";
        return;
    }
    Panel* panel = thePanel();
    if (!panel)
        return;
    if (panelTypeChanged) {
        // The zone count is read from the same byte 9 that applyIdentityStatus compared, so the
        // panel record follows this reply.
        const int type = at(payload, 9);
        panel->setType(type);
        panel->emitUpdatePanelZoneWidgets(Dimensions::isSmallPanel(type));
    }
    if (payload.size() >= IdentityWordsSize) {
        // Three little-endian words, at bytes 10, 14 and 18.
        for (int i = 0; i < 3; ++i)
            panel->setUid(i, word32(payload, 10 + 4 * i));
    }
    if (payload.size() >= IdentityProtocolSize)
        isProtocolMismatch(at(payload, IdentityProtocolByte));
}

// Returns true only when the panel's protocol maps to a system other than the configured one.
// setup runs only when the two agree, and the tree is notified only when setup reports a change.
bool ReplyHandler::isProtocolMismatch(quint8 protocol)
{
    // The wizard decides the protocol: the panel's neither rejects it nor sets it meanwhile.
    const SystemTypeReading configuration = SystemType::read();
    if (configuration.beingChosen)
        return false;
    const System_t system = systemTypeOfProtocol(protocol);
    if (system != configuration.type)
        return true;
    if (SystemType::setup(system))
        notifyDeviceTreeChanged();
    return false;
}

// Returns the text length, or -1 for a payload with no whole name. Examples: five bytes then a 0
// give 5, and thirty bytes with no 0 give 30. Twelve bytes with no 0 give -1.
int ReplyHandler::nameTextLength(const QByteArray& payload)
{
    if (payload.size() < NameTextStart)
        return -1;
    // The text runs to its 0 byte, or over all 30 bytes; a text cut off before either is not a
    // whole name.
    const int available = qMin(payload.size() - NameTextStart, NameTextMax);
    const int end = payload.indexOf('\0', NameTextStart);
    // indexOf may find a 0 past the thirty allowed bytes; the comparison with available rejects
    // it.
    if (end >= 0 && end - NameTextStart < available)
        return end - NameTextStart;
    return available < NameTextMax ? -1 : available;
}

// True when the payload is long enough for its kind. Kinds that are not checked here always give
// true.
bool ReplyHandler::holdsLayout(const QByteArray& payload, ReplyKind kind)
{
    const bool apollo = isApollo();
    switch (kind) {
    case ReplyKind::Names:
        return nameTextLength(payload) >= 0;
    case ReplyKind::DstConfig:
        return payload.size() >= DstSize;
    case ReplyKind::DeviceConfig:
        // An empty address ends at its type byte.
        return payload.size() >= DeviceSize
            || (payload.size() >= DeviceTypeSize && at(payload, 10) == 0);
    case ReplyKind::PanelConfig:
        return payload.size() >= (apollo ? PanelApolloSize : PanelConfigSize);
    case ReplyKind::ProfileConfig:
        return payload.size() >= ProfileSize;
    case ReplyKind::GroupConfig:
        return payload.size() >= GroupSize;
    case ReplyKind::ZoneConfig:
        return payload.size() >= (apollo ? ZoneApolloSize : ZoneSize);
    case ReplyKind::Logo: {
        if (payload.size() <= DataStart)
            return false;
        const int bank = at(payload, 7);
        if (bank == 186)
            return payload.size() >= DefaultLogoSize;
        if (bank == 6)
            return payload.size() >= LastLogoBankSize;
        // A bank above 6 other than 186 never passes, matching the banks applyLogo accepts.
        return bank <= 5 && payload.size() >= LogoBankSize;
    }
    case ReplyKind::NetworkConfig:
        return payload.size() >= NetworkSize;
    case ReplyKind::None:
    case ReplyKind::Identity:
    case ReplyKind::Acknowledge:
    case ReplyKind::LcdPage:
    case ReplyKind::Status:
    case ReplyKind::HistoryEvent:
    case ReplyKind::ProtocolMismatch:
        break;
    }
    return true;
}

std::optional<QByteArray> ReplyHandler::historyEntry(const QByteArray& payload)
{
    // An entry beginning FF FF marks the end of the log.
    if (payload.size() < HistorySize || at(payload, 7) == 0xFF || at(payload, 8) == 0xFF)
        return std::nullopt;
    return payload.mid(DataStart, history_event::EntrySize);
}

std::optional<QByteArray> ReplyHandler::recordIndex(const QByteArray& payload, ReplyKind kind)
{
    // The default index is the single byte at DataStart.
    int first = DataStart; // the bytes that name the record, from first to last
    int last = DataStart;
    switch (kind) {
    case ReplyKind::ZoneConfig:
    case ReplyKind::GroupConfig:
    case ReplyKind::ProfileConfig:
    case ReplyKind::Logo:
    case ReplyKind::LcdPage:
        break;
    case ReplyKind::DeviceConfig:
        first = 8; // byte 7 is a 0 byte
        last = 9;
        break;
    case ReplyKind::Names:
        // The kind, then the node, zone or group index, or a device's number in two bytes; the
        // company name has no index.
        if (payload.size() <= DataStart)
            return std::nullopt;
        switch (static_cast<TextKind>(at(payload, DataStart))) {
        case TextKind::Company:
            break;
        case TextKind::DeviceName:
            last = 9;
            break;
        case TextKind::PanelName:
        case TextKind::ZoneName:
        case TextKind::GroupName:
            last = 8;
            break;
        }
        break;
    default:
        // An empty array, not nullopt: the reply is whole but names no record.
        return QByteArray(); // a record without an index: panel options, daylight saving, ...
    }
    // nullopt when the payload ends before the last index byte.
    if (payload.size() <= last)
        return std::nullopt;
    // Example: a device reply gives the two bytes 8 and 9.
    return payload.mid(first, last - first + 1);
}

void ReplyHandler::applyNames(const QByteArray& payload)
{
    const int length = nameTextLength(payload);
    if (length < 0)
        return;
    // One byte per character, the mirror of the name record sent to the panel.
    const QString text = QString::fromLatin1(payload.constData() + NameTextStart, length);

    const int kind = at(payload, 7);
    // Kind 3 reads its device number from the word at 8 and 9; the other kinds use byte 8 alone.
    const int index = at(payload, 8);
    switch (kind) {
    case 0:
        if (Panel* panel = thePanel())
            panel->setCompany(text);
        break;
    case 1:
        if (Panel* panel = thePanel()) {
            panel->setPanelName(index, text);
            qCDebug(lcLink) << "Got panel name" << index << " Name:" << text;
            // Only node names with an index above 14 refresh the panel widgets here.
            if (index > 14)
                panel->emitUpdatePanelWidgets();
        }
        break;
    case 2:
        if (Zones* zone = zoneAt(unsigned(index)))
            zone->setName(text);
        else
            qCDebug(lcLink) << "Zone out of range" << index;
        break;
    case 3: {
        const int n = word16(payload, 8);
        if (Device* device = deviceAtIndex(unsigned(n)))
            device->setNameIfConfigured(text);
        break;
    }
    case 4:
        if (Groups* group = groupAt(unsigned(index)))
            group->setName(text);
        break;
    default:
        break;
    }
}

void ReplyHandler::applyDstConfig(const QByteArray& payload)
{
    Panel* panel = thePanel();
    if (!panel || payload.size() < DstSize)
        return;
    panel->setDlStartInt(at(payload, 7));
    // Day and month are stored one less than sent: month 3 is saved as 2, and a 0 byte gives -1.
    panel->setDlStartDay(at(payload, 8) - 1);
    panel->setDlStartMon(at(payload, 9) - 1);
    panel->setDlEndInt(at(payload, 10));
    panel->setDlEndDay(at(payload, 11) - 1);
    panel->setDlEndMon(at(payload, 12) - 1);
    panel->setDlAutoAdj(at(payload, 13));
    panel->emitUpdatePanelWidgets();
}

void ReplyHandler::applyDeviceConfig(const QByteArray& payload)
{
    if (payload.size() < DeviceTypeSize)
        return;
    const int n = word16(payload, 8);
    Device* device = deviceAtIndex(unsigned(n));
    if (!device)
        return;
    const int type = at(payload, 10);
    // Type 0 is an empty address: the device is cleared and shown again, and the rest of the
    // payload is never read.
    if (type == 0) {
        // An empty address is announced too: a read of all devices counts one notice per
        // address it asked for.
        device->clear();
        device->refreshView();
        return;
    }
    if (payload.size() < DeviceSize)
        return;

    const bool apollo = isApollo();
    const int b11 = at(payload, 11);
    const int b12 = at(payload, 12);
    int sub, var, day, night;
    // Argus keeps the whole of byte 11 as sub. Otherwise sub is bits 0 to 4, and var joins bits 5
    // to 7 of byte 11 with bits 0 to 1 of byte 12. Example: b11 = 0xE3 and b12 = 0x05 give sub 3,
    // var 29, day 1, night 0.
    if (SystemType::get() == System_Argus) {
        sub = b11;
        var = b12 & 0x0F;
        day = (b12 >> 4) & 3;
        night = b12 >> 6;
    } else {
        sub = b11 & 0x1F;
        var = ((b11 >> 3) & 0x1C) | (b12 & 3);
        day = (b12 >> 2) & 7;
        night = b12 >> 5;
    }

    const int m = at(payload, 13);
    // Mode is bits 0 to 2 and base is bits 5 to 7. On Apollo, ser is bits 3 to 4; on other systems
    // it is 0.
    const int ser = apollo ? (m >> 3) & 3 : 0;
    device->setMode(m & 7);
    device->setBase(m >> 5);

    // The zone is released before the new type is set, and taken again only by setZone at the end.
    device->releaseZoneIfPresent();
    device->setTypeCode(type, sub, var, ser);
    device->setDay(day);
    device->setNight(night);

    // The base mark is drawn over the unmarked picture (the catalogue's, or the one the device
    // already had when no catalogue record matches), so a reply repeated a thousand times shows
    // the same picture as the first.
    device->drawBaseMark();

    const int t = at(payload, 14);
    // Apollo splits the byte into two nibbles. Other systems use bits 0 to 4 for tone and bits 6
    // to 7 for volume, leaving bit 5 unread.
    if (apollo) {
        device->setTone(t & 0x0F);
        device->setVolume(t >> 4);
    } else {
        device->setTone(t & 0x1F);
        device->setVolume(t >> 6);
    }

    // Bytes 15 to 22 form one little-endian 64-bit response word.
    const quint64 responses = quint64(word32(payload, 15)) | (quint64(word32(payload, 19)) << 32);
    applyResponses(*device, responses);

    device->setInputGroups(groupBits(payload, 23));
    device->setOutputGroups(groupBits(payload, 31));
    device->setZone(at(payload, 39));
    device->refreshView();
}

// Bit layout: year is bits 26 to 31 counted from 2000, month 22 to 25, day 17 to 21, hour 12 to
// 16, minute 6 to 11, second 0 to 5. An all-zero date gives a time with a null date. Anything
// invalid gives a null QDateTime, which applyPanelConfig skips.
QDateTime ReplyHandler::startTimeFromWord(quint32 w)
{
    const int year = int(w >> 26);
    const int month = int((w >> 22) & 0x0F);
    const int day = int((w >> 17) & 0x1F);
    const QTime time(int((w >> 12) & 0x1F), int((w >> 6) & 0x3F), int(w & 0x3F));
    if (year == 0 && month == 0 && day == 0) {
        if (!time.isValid())
            return QDateTime();
        return QDateTime(QDate(), time);
    }
    const QDateTime full(QDate(year + 2000, month, day), time, Qt::LocalTime);
    // Example: year 24, month 2, day 30 is not a date, so the result is null.
    return full.isValid() && full.date().isValid() && time.isValid() ? full : QDateTime();
}

void ReplyHandler::applyPanelConfig(const QByteArray& payload)
{
    Panel* panel = thePanel();
    if (!panel || payload.size() < PanelConfigSize)
        return;
    // Byte 7 is both the panel kind tested here and the protocol passed to isProtocolMismatch
    // below.
    const int k = at(payload, 7);
    // Argus, Apollo and Repeater panels all hold resound, prepended zone names and the poll LED.
    if (k == 1 || k == 3 || k == 4) {
        const int b = at(payload, 8);
        panel->setShounderResoundNew(b & 1);
        panel->setPrepend((b >> 1) & 1);
        panel->setPollLed((b >> 2) & 1);
    }
    isProtocolMismatch(quint8(k)); // only for its effect on the device catalogue

    panel->setNumRelay(at(payload, 9));
    panel->setNumLoops(at(payload, 10));
    const int monitoring = at(payload, 11);
    // Byte 11 holds seven monitoring flags in bits 0 to 6; bit 7 is not read.
    panel->setBatteryMonitor(monitoring & 0x01);
    panel->setHiZ(monitoring & 0x02);
    panel->setBattAlarm(monitoring & 0x04);
    panel->setEarthFault(monitoring & 0x08);
    panel->setUps(monitoring & 0x10);
    panel->setFaultRelay(monitoring & 0x20);
    panel->setAlarmRelay(monitoring & 0x40);
    panel->setLcdBright(at(payload, 12));
    panel->setLcdCont(at(payload, 13));
    panel->setBuzzVol(at(payload, 14));
    panel->setAccessLvl2(accessCode(payload, 15));
    panel->setAccessLvl3(accessCode(payload, 19));
    panel->setAccessLvl4(accessCode(payload, 23));

    const QDateTime dayStart = startTimeFromWord(word32(payload, 27));
    // A null time leaves the stored start unchanged.
    if (!dayStart.isNull())
        panel->setDayStart(dayStart);
    const QDateTime nightStart = startTimeFromWord(word32(payload, 31));
    if (!nightStart.isNull())
        panel->setNightStart(nightStart);

    panel->setDependencyMode(at(payload, 35));
    panel->setDependencyTypeAConfTime(at(payload, 36));
    panel->setDependencyTypeBInhibitTime(at(payload, 37));
    panel->setDependencyTypeBConfTime(at(payload, 38));
    panel->setDependencyInvestDelay(at(payload, 39));

    // The two Apollo bytes are read whenever they are present, whatever the configured system
    // type.
    if (payload.size() >= PanelApolloSize) {
        const int a = at(payload, 40);
        panel->setApolloCore(0, (a >> 7) & 1);
        panel->setSyncLoops((a >> 6) & 1);
        panel->setApolloCore(1, (a >> 5) & 1);
        panel->setApolloCore(2, (a >> 4) & 1);
        panel->setApolloCore(3, (a >> 3) & 1);
        const int b = at(payload, 41);
        panel->setApolloTone(b & 0x0F);
        panel->setApolloVol(b >> 4);
    }
    panel->emitUpdatePanelWidgets();
}

void ReplyHandler::applyProfileConfig(const QByteArray& payload)
{
    if (payload.size() < ProfileSize)
        return;
    // Byte 7 names the profile; an index with no profile is skipped.
    SounderProfile* profile = sounderProfileAt(at(payload, 7));
    if (!profile)
        return;
    const bool apollo = isApollo();
    for (int k = 0; k < SounderProfile::outputCount; ++k) {
        SounderOutput* output = profile->output(k);
        // Three bytes per output from byte 8: output 2 reads bytes 14, 15 and 16. On Apollo the
        // volume byte is ignored and set to 1.
        output->setOutput(at(payload, 8 + 3 * k) != 0);
        output->setTone(at(payload, 9 + 3 * k));
        output->setVolume(apollo ? 1 : at(payload, 10 + 3 * k));
    }
    profile->emitUpdateProfileWidgets();
}

void ReplyHandler::applyGroupConfig(const QByteArray& payload)
{
    if (payload.size() < GroupSize)
        return;
    Groups* group = groupAt(at(payload, 7));
    if (!group)
        return;
    group->setMode(at(payload, 8));
    group->setProfile(at(payload, 9));
    group->setCount(at(payload, 10));
    group->setDelay(at(payload, 11));
    group->setFlags(at(payload, 12));
}

void ReplyHandler::applyZoneConfig(const QByteArray& payload)
{
    const bool apollo = isApollo();
    if (payload.size() < (apollo ? ZoneApolloSize : ZoneSize))
        return;
    Zones* zone = zoneAt(at(payload, 7));
    if (!zone)
        return;
    zone->setToneProf(at(payload, 8));
    zone->setDependency(at(payload, 9));
    // Only Apollo zones carry byte 10.
    if (apollo)
        zone->setIs(at(payload, 10) != 0);
}

void ReplyHandler::applyLogo(const QByteArray& payload)
{
    Panel* panel = thePanel();
    if (!panel || payload.size() <= DataStart)
        return;
    const int bank = at(payload, 7);
    if (bank == 186) {
        if (payload.size() < DefaultLogoSize)
            return;
        // Only the exact byte 0xAD sets default_logo; any other value clears it.
        panel->default_logo = at(payload, 8) == 0xAD ? 1 : 0;
    } else if (bank >= 0 && bank <= 5) {
        if (payload.size() < LogoBankSize)
            return;
        // Bank b fills logoBitmap bytes 80b to 80b + 79, so bank 5 ends at 479. Bank 6 fills 480
        // to 511 and alone rebuilds the logo, from whatever banks arrived before it.
        for (int i = 0; i < 80; ++i)
            panel->logoBitmap[size_t(80 * bank + i)] = at(payload, 8 + i);
    } else if (bank == 6) {
        if (payload.size() < LastLogoBankSize)
            return;
        for (int i = 0; i < 32; ++i)
            panel->logoBitmap[size_t(480 + i)] = at(payload, 8 + i);
        panel->setLogoFromBitmap();
    } else {
        return; // no such bank
    }
    panel->emitUpdatePanelWidgets();
}

void ReplyHandler::applyHistoryEvent(const QByteArray& payload)
{
    applyHistoryEvent(payload, *HistoryDatabase::instance());
}

void ReplyHandler::applyHistoryEvent(const QByteArray& payload, HistoryDatabase& history)
{
    // Short payloads and end-of-log entries insert nothing, but still reach the emit below.
    if (payload.size() > 8) {
        qCDebug(lcLink) << "EVENT HISTORY RECEIVED " << at(payload, 7) << " byte 2"
                        << at(payload, 8);
        if (const std::optional<QByteArray> entry = historyEntry(payload)) {
            history_event event;
            event.fromBytes(*entry);
            history.insertEvent(event);
        }
    }
    // Always: the poll goes on to the next entry.
    emitStartEventHistory(EventHistoryNotifier::NextEvent);
}

void ReplyHandler::applyNetworkConfig(const QByteArray& payload)
{
    Panel* panel = thePanel();
    if (!panel || payload.size() < NetworkSize)
        return;
    panel->network_addr = at(payload, 7);
    // The word at 8 and 9 is the options, and the word at 10 and 11 goes to network_onlin.
    panel->setNetworkOptions(word16(payload, 8));
    panel->network_onlin = word16(payload, 10);
    panel->emitUpdatePanelWidgets();
}

// Qt needs ReplyOutcome registered by name before it can travel through queued signal connections
// across threads.
void ReplyHandler::registerMetaTypes() { qRegisterMetaType<ReplyOutcome>("ReplyOutcome"); }

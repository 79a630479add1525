// The byte lists that carry the panel record to the panel: options, network, daylight saving,
// name records and logo blocks. Each list is built afresh on every call; the option and
// daylight-saving lists are logged where a message to the panel is made from them.
#include "model/panel.h"

#include "core/systemtype.h"
#include "model/modellog.h"
#include "model/namerecord.h"


namespace {

// The base list is 33 bytes: type, general flags, relays, loops, monitoring flags, brightness,
// contrast and buzzer (8), three four-digit access codes (12), day and night start words (8), and
// five dependency bytes (5). Apollo adds two more to reach 35.
constexpr int optionListSize = 33;
constexpr int apolloOptionListSize = 35;
// The 512-byte logo bitmap splits into six full 80-byte blocks plus a final block of 32.
constexpr int logoBlockSize = 80;

// Keeps only the low eight bits, so 300 goes out as 44.
char byteOf(int value) { return char(value & 0xFF); }

// Any nonzero flag sets the bit, not only 1.
char flagBit(quint8 flag, int bit) { return char(flag ? (1 << bit) : 0); }

// One byte per decimal digit, most significant first: 2222 gives 2, 2, 2, 2 and 1234 gives 1, 2,
// 3, 4.
void appendDigits(QByteArray& bytes, int code)
{
    bytes.append(byteOf(code / 1000));
    bytes.append(byteOf((code % 1000) / 100));
    bytes.append(byteOf((code % 100) / 10));
    bytes.append(byteOf(code % 10));
}

// Least significant byte first: 0x12345678 is sent as 78 56 34 12.
void appendWord(QByteArray& bytes, quint32 word)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(byteOf(int((word >> (8 * i)) & 0xFF)));
}

} // namespace

// Seconds go in bits 0..5, minute in 6..11, hour in 12..16, day in 17..21, month in 22..25 and
// year modulo 1000 in 26..31. For example, 07:30:00 gives (30 << 6) | (7 << 12) = 30592 before the
// date fields are added.
quint32 Panel::timeWord(const QDateTime& time)
{
    // A missing time of day or date sends zeros for its fields; the panel would otherwise read
    // the -1 that an invalid value reports as hour 31, minute 63.
    quint32 word = 0;
    const QTime t = time.time();
    if (t.isValid()) {
        word |= quint32(t.second() & 0x3F);
        word |= quint32(t.minute() & 0x3F) << 6;
        word |= quint32(t.hour() & 0x1F) << 12;
    }
    const QDate d = time.date();
    if (d.isValid()) {
        word |= quint32(d.day() & 0x1F) << 17;
        word |= quint32(d.month() & 0x0F) << 22;
        word |= quint32((d.year() % 1000) & 0x3F) << 26;
    }
    return word;
}

QByteArray Panel::optionBytes() const
{
    const System_t system = SystemType::get();
    QByteArray bytes;
    bytes.reserve(apolloOptionListSize);

    // The leading byte names the system: 3 for Apollo, 4 for a repeater, 1 for anything else.
    if (system == System_Apollo)
        bytes.append(char(3));
    else if (system == System_Repeater)
        bytes.append(char(4));
    else
        bytes.append(char(1));
    bytes.append(
        char(flagBit(shounder_resound_new, 0) | flagBit(prepend, 1) | flagBit(poll_led, 2)));
    bytes.append(byteOf(num_relay));
    bytes.append(byteOf(num_loops));
    // Battery monitor is bit 0, high impedance bit 1, battery alarm bit 2, earth fault bit 3, UPS
    // bit 4, fault relay bit 5 and alarm relay bit 6.
    bytes.append(char(flagBit(battery_monitor, 0) | flagBit(hi_z, 1) | flagBit(batt_alarm, 2)
        | flagBit(earth_fault, 3) | flagBit(UPS, 4) | flagBit(fault_relay, 5)
        | flagBit(alarm_relay, 6)));
    bytes.append(byteOf(LCD_bright));
    bytes.append(byteOf(LCD_cont));
    bytes.append(byteOf(buzz_vol));
    appendDigits(bytes, access_lvl_2);
    appendDigits(bytes, access_lvl_3);
    appendDigits(bytes, access_lvl_4);
    appendWord(bytes, timeWord(day_start));
    appendWord(bytes, timeWord(night_start));
    bytes.append(byteOf(dependency_mode));
    bytes.append(byteOf(dependency_TYPEA_conf_time));
    bytes.append(byteOf(dependency_TYPEB_inhibit_time));
    bytes.append(byteOf(dependency_TYPEB_conf_time));
    bytes.append(byteOf(dependency_invest_delay));
    // Checked in debug builds only, before the Apollo bytes are appended.
    Q_ASSERT(bytes.size() == optionListSize);

    if (system == System_Apollo) {
        // The core flags run downward from bit 7, with sync loops taking bit 6 between core 0 and
        // core 1.
        bytes.append(
            char(flagBit(apollo_core[0], 7) | flagBit(sync_loops, 6) | flagBit(apollo_core[1], 5)
                | flagBit(apollo_core[2], 4) | flagBit(apollo_core[3], 3)));
        // Tone is in the low nibble and volume in the high one, so tone 1 with volume 7 gives
        // 0x71.
        bytes.append(byteOf((apollo_tone % 16) | ((apollo_vol & 0x0F) << 4)));
    }
    return bytes;
}

QByteArray Panel::networkBytes() const
{
    const quint16 options = getNetworkOptions();
    qCDebug(lcModel) << "opt flags " << options;
    const char low = byteOf(options);
    // The network options use only bits 0..6, so the high byte is always zero.
    const char high = 0;
    qCDebug(lcModel) << "built flags " << low;
    qCDebug(lcModel) << "built flags " << high;
    qCDebug(lcModel) << "panels_flags" << network_onlin;

    QByteArray bytes;
    bytes.append(char(network_addr));
    bytes.append(low);
    bytes.append(high);
    // The online mask goes low byte first, so 0x0103 is sent as 03 01.
    bytes.append(byteOf(network_onlin));
    bytes.append(byteOf(network_onlin >> 8));
    return bytes;
}

QByteArray Panel::dstBytes() const
{
    QByteArray bytes;
    bytes.append(byteOf(dl_start_int));
    // Days and months are sent one higher than stored, so a stored month of 2 goes out as 3.
    bytes.append(byteOf(dl_start_day + 1));
    bytes.append(byteOf(dl_start_mon + 1));
    bytes.append(byteOf(dl_end_int));
    bytes.append(byteOf(dl_end_day + 1));
    bytes.append(byteOf(dl_end_mon + 1));
    bytes.append(byteOf(dl_auto_adj));
    return bytes;
}

QByteArray Panel::nameRecordBytes(const QString& text)
{
    return nameRecord(text);
}

QByteArray Panel::nodeNameBytes(int node) const { return nameRecordBytes(getPanelName(node)); }

QByteArray Panel::companyBytes() const { return nameRecordBytes(company); }

QByteArray Panel::logoBytes(int block) const
{
    qCDebug(lcModel) << "Widtj" << custom_image.width();
    qCDebug(lcModel) << "height" << custom_image.height();
    if (block < 0 || block >= logoBlockCount)
        return QByteArray();
    const int first = logoBlockSize * block;
    // Block 6 starts at byte 480 and is cut at 512, leaving 32 bytes. The bytes come from
    // logoByte(), so they are built from the picture, not from logoBitmap.
    const int last = qMin(first + logoBlockSize, logoBitmapSize);
    QByteArray bytes;
    bytes.reserve(last - first);
    for (int n = first; n < last; ++n)
        bytes.append(char(logoByte(n)));
    return bytes;
}

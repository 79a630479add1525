/*
 * Turns a Device into record bytes. nameBytes hands the name to nameRecord, and responseBytes
 * packs the response codes and option bits into one 64-bit word, written low byte first.
 * recordBytes puts a seven-byte head first, then a tone/volume byte, the eight response bytes,
 * both group bitmaps, the zone and two zero bytes. The layout follows the system type read at each
 * call.
 */
#include "core/systemtype.h"
#include "model/bitarraypacker.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/modellog.h"
#include "model/namerecord.h"

#include <QtGlobal>

QByteArray Device::nameBytes() const { return nameRecord(name); }

QByteArray Device::responseBytes() const
{
    // Twelve 3-bit fields at bits 3k; the order of the responses differs from the record's.
    const quint64 fields[] = {
        quint64(evac),
        quint64(alert),
        quint64(classChange),
        quint64(fault),
        quint64(alarm),
        quint64(delays),
        quint64(muster),
        quint64(zonal),
        quint64(group),
        quint64(stage),
        quint64(profile),
        quint64(((enable ? 1 : 0) * 32 + profile) >> 3),
    };
    // Each field keeps only its low 3 bits: alert 2 at k=1 sets bit 4. For the last field, enable
    // true with profile 3 gives (32+3)>>3 = 4.
    quint64 word = 0;
    for (int k = 0; k < 12; ++k)
        word |= (fields[k] & 0x7) << (3 * k);

    auto option = [this](int bit) -> quint64 { return others.testBit(bit) ? 1 : 0; };
    word |= option(21) << 36; // out2_zonalFire
    word |= option(22) << 37; // out3_zonalFire
    word |= option(19) << 38; // out2_fire
    word |= option(20) << 39; // out3_fire
    word |= option(23) << 40; // out2_groupFire
    word |= option(24) << 41; // out3_groupFire
    // Option bits 0-15 land in word bits 42-57. Word bits 59 and 60 stay zero.
    for (int bit = 0; bit <= 15; ++bit)
        word |= option(bit) << (42 + bit);
    word |= quint64(depend ? 1 : 0) << 58;
    word |= option(25) << 61; // out2_evac
    word |= option(26) << 62; // out3_evac
    word |= option(27) << 63; // monitor_inputs

    QByteArray bytes;
    // Low byte first, so word bit 0 is bit 0 of the first byte, and the result is always eight
    // bytes.
    for (int shift = 0; shift < 64; shift += 8)
        bytes.append(char((word >> shift) & 0xFF));
    return bytes;
}

QByteArray Device::recordBytes() const
{
    const System_t system = SystemType::get();
    // The flat index goes into the head as its low byte, then the rest shifted down by 8.
    const int index = Dimensions::flatIndex(loop, address);

    uint codes[3];
    if (system == System_Argus) {
        codes[0] = uint(sub);
        codes[1] = (uint(var) & 0x0F) | ((uint(day) << 4) & 0x30) | (uint(night) << 6);
        codes[2] = (uint(mode) & 0x1F) | (uint(base) << 5);
    } else {
        // Apollo layout: var split into bits 0-1 (byte 5) and bits 2-4 (top of byte 4).
        codes[0] = ((uint(var) << 3) & 0xE0) | (uint(sub) & 0x1F);
        codes[1] = (uint(var) & 0x03) | ((uint(day) << 2) & 0x1C) | (uint(night) << 5);
        codes[2] = ((uint(ser) & 0x03) << 3) | (uint(base) << 5);
    }
    // On Apollo the tone takes 4 bits and the volume starts at bit 4. Otherwise the tone takes 5
    // bits and the volume starts at bit 6.
    const uint toneVolume = system == System_Apollo ? (uint(tone) & 0x0F) | (uint(volume) << 4)
                                                    : (uint(tone) & 0x1F) | (uint(volume) << 6);

    const uint head[]
        = { 0, uint(index) & 0xFF, uint(index) >> 8, uint(type), codes[0], codes[1], codes[2] };
    QByteArray bytes;
    for (uint value : head) {
        qCDebug(lcModel) << (value & 0xFF);
        bytes.append(char(value & 0xFF));
    }
    bytes.append(char(toneVolume & 0xFF));
    bytes.append(responseBytes());
    const BitArrayPacker& packer = BitArrayPacker::instance();
    // left(8) keeps at most eight bytes of each packed group bitmap.
    bytes.append(packer.pack(grp_in).left(8));
    bytes.append(packer.pack(grp_out).left(8));
    bytes.append(char(zone & 0xFF));
    bytes.append(char(0));
    bytes.append(char(0));
    return bytes;
}

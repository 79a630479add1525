#include "tools/panelsim/simpanelmemory.h"

#include <algorithm>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

} // namespace

SimPanelMemory::SimPanelMemory(quint8 protocol)
{
    identity.protocol = protocol;
    resetToDefaults(protocol);
}

QByteArray SimPanelMemory::nameRecord(const QByteArray& text)
{
    QByteArray record = text.left(nameRecordBytes);
    if (record.size() < nameRecordBytes)
        record.append('\0');
    while (record.size() < nameRecordBytes)
        record.append(' ');
    return record;
}

QByteArray SimPanelMemory::emptyDevice(int n)
{
    QByteArray record(35, '\0');
    record[1] = static_cast<char>(n & 0xFF);
    record[2] = static_cast<char>((n >> 8) & 0xFF);
    return record;
}

QByteArray SimPanelMemory::historyEntry(int index)
{
    // Time word: 2024-03-05 10:m:s, year counted from 2016.
    const quint32 second = quint32(index % 60);
    const quint32 minute = quint32((index / 60) % 60);
    const quint32 time
        = second | (minute << 6) | (10u << 12) | (5u << 17) | (3u << 22) | (8u << 26);
    const int type = 1 + index % 23; // alarm, faults, disablements ...
    const int device = index % 240;
    QByteArray entry(historyEntryBytes, '\0');
    // Offset, counted in base 255 so that neither byte is 0xFF: a first byte 0xFF marks the
    // end of the log.
    entry[0] = static_cast<char>(index % 0xFF);
    entry[1] = static_cast<char>((index / 0xFF) % 0xFF);
    for (int k = 0; k < 4; ++k)
        entry[2 + k] = static_cast<char>((time >> (8 * k)) & 0xFF);
    entry[6] = static_cast<char>(type);
    entry[7] = static_cast<char>(index % 36); // zone
    entry[8] = static_cast<char>(30); // panel 1
    entry[9] = static_cast<char>(84 + index % 4); // loops 1 to 4
    entry[10] = static_cast<char>(device & 0xFF);
    entry[11] = static_cast<char>(device >> 8);
    entry[12] = 0; // input
    entry[13] = 0; // parameter
    entry[14] = static_cast<char>((index + 1) & 0xFF); // number
    entry[15] = static_cast<char>(((index + 1) >> 8) & 0xFF);
    entry[16] = static_cast<char>(0x10);
    return entry;
}

void SimPanelMemory::fillHistory(int count)
{
    history.clear();
    count = std::clamp(count, 0, historyCapacity);
    for (int i = 0; i < count; ++i)
        history.append(historyEntry(i));
}

void SimPanelMemory::resetToDefaults(quint8 protocol)
{
    identity.protocol = protocol;
    const bool apollo = protocol == 3;

    // Kind, resound/prepend/poll-LED, relays, loops, monitoring, brightness, contrast, buzzer,
    // access codes 2222 / 3333 / 4444, day start 06:00, night start 18:00, dependency steps.
    const int kind = protocol == 1 || protocol == 3 || protocol == 4 ? protocol : 1;
    options = bytes({ kind, 0x05, 0, 2, 0x6B, 1, 5, 5, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 0x00,
        0x60, 0x00, 0x00, 0x00, 0x20, 0x01, 0x00, 0, 8, 1, 10, 0 });
    if (apollo)
        options.append(bytes({ 0x00, 0x71 }));

    dst = bytes({ 4, 7, 3, 4, 7, 10, 0 });
    network = bytes({ 30, 0, 0, 0x01, 0 });
    company = nameRecord("Company");

    nodeNames.resize(nodeCount);
    for (int i = 0; i < nodeCount; ++i) {
        const QByteArray text = i < 8 ? "Panel " + QByteArray::number(i + 1)
                                      : "Repeater " + QByteArray::number(i - 7);
        nodeNames[i] = nameRecord(text);
    }
    zoneNames.resize(zoneCount);
    zones.resize(zoneCount);
    for (int i = 0; i < zoneCount; ++i) {
        zoneNames[i] = nameRecord("Zone " + QByteArray::number(i + 1));
        zones[i] = apollo ? bytes({ i, 0, 0, 0 }) : bytes({ i, 0, 0 });
    }
    groupNames.resize(groupCount);
    groups.resize(groupCount);
    for (int i = 0; i < groupCount; ++i) {
        groupNames[i] = nameRecord("Group " + QByteArray::number(i + 1));
        // Mode 1, profile 0, count 1, no delay, latching: a new group's values.
        groups[i] = bytes({ i, 1, 0, 1, 0, 1 });
    }
    profiles.resize(profileCount);
    for (int i = 0; i < profileCount; ++i) {
        QByteArray record = bytes({ i });
        for (int k = 0; k < 10; ++k) {
            const bool on = k != 4 && k != 9;
            record.append(bytes({ on ? 1 : 0, 1 + k % 2, apollo ? 1 : 3 }));
        }
        profiles[i] = record;
    }
    deviceNames.resize(deviceCount);
    devices.resize(deviceCount);
    for (int n = 0; n < deviceCount; ++n) {
        deviceNames[n] = nameRecord(QByteArray());
        devices[n] = emptyDevice(n);
    }
    logo = QByteArray(logoBytes, '\0');
    defaultLogo = 0xAD;

    // LCD: every byte of page p holds p, so that a mimic shows which page arrived where.
    lcd = QByteArray(lcdBytes, '\0');
    for (int i = 0; i < lcdBytes; ++i)
        lcd[i] = static_cast<char>(i / 240 + 1);
    // A quiet panel: no fire, no fault, no disablement, every zone LED off.
    ledBlock = QByteArray(ledBlockBytes, '\0');
    history.clear();
    clock.clear();
}

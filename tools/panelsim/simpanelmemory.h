// Everything the simulated panel holds: its identity and the configuration the PC writes, kept
// as the byte records of the link so that a read returns what a write stored. Plain value;
// used by one thread at a time (PanelSimServer guards it with its mutex).
#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// The panel's memory. Records are stored as the data that follows the 7-byte payload head of
// the write message (the same layout the panel's reply carries back). Name records are the
// 32 bytes that follow the kind and index bytes of a text block.
class SimPanelMemory
{
public:
    static constexpr int zoneCount = 36;
    static constexpr int groupCount = 64;
    static constexpr int profileCount = 16;
    static constexpr int nodeCount = 16;
    static constexpr int deviceCount = 960; // 4 loops x 240 addresses
    static constexpr int logoBytes = 512;
    static constexpr int lcdBytes = 1920; // 240 x 64 pixels, 8 pages of 240 bytes
    static constexpr int ledBlockBytes = 14;
    static constexpr int historyCapacity = 256;
    static constexpr int historyEntryBytes = 18;
    static constexpr int nameRecordBytes = 32;

    // Identity reported by the identity reply.
    struct Identity {
        quint8 boardType = 1;
        quint8 address = 1; // the panel's address on the link
        quint8 zones = 36; // zones the panel provides: 36, or 18
        quint32 uid[3] = { 0x00C0FFEEu, 0x12345678u, 0x9ABCDEF0u };
        quint8 protocol = 3; // loop protocol: 1 Argus, 3 Apollo, 4 Repeater
    };

    explicit SimPanelMemory(quint8 protocol = 3);

    // Defaults of a panel with this loop protocol; the identity keeps its other fields.
    void resetToDefaults(quint8 protocol);

    Identity identity;

    QByteArray options; // panel options (33 bytes, 35 on Apollo)
    QByteArray dst; // daylight-saving rule, 7 bytes
    QByteArray network; // network settings, 5 bytes
    QByteArray company; // name record
    QVector<QByteArray> nodeNames; // 16 name records
    QVector<QByteArray> zoneNames; // 36 name records
    QVector<QByteArray> groupNames; // 64 name records
    QVector<QByteArray> deviceNames; // 960 name records
    QVector<QByteArray> zones; // 36 zone records (index first; 4 bytes on Apollo, else 3)
    QVector<QByteArray> groups; // 64 group records, 6 bytes, index first
    QVector<QByteArray> profiles; // 16 profile records, 31 bytes, index first
    QVector<QByteArray> devices; // 960 device records, 35 bytes: 0, n low, n high, type, ...
    QByteArray logo; // 512 bytes, banks 0-5 of 80 bytes and bank 6 of 32
    quint8 defaultLogo = 0xAD; // 0xAD: the panel shows its built-in logo
    QByteArray lcd; // 1920 bytes
    QByteArray ledBlock; // 14 bytes: 5 front LED bytes, 9 zone LED bytes
    QVector<QByteArray> history; // up to 256 entries of 18 bytes, oldest first
    QByteArray clock; // 8 bytes of the last set-clock message; empty until one came

    // A 32-byte name record of a Latin-1 text: the text, one 0, spaces to the end.
    static QByteArray nameRecord(const QByteArray& text);
    // A plausible 18-byte history entry number `index` (an alarm or fault on a loop device).
    static QByteArray historyEntry(int index);
    // Replaces the history by `count` plausible entries (at most 256).
    void fillHistory(int count);
    // The 35-byte record of an empty address n.
    static QByteArray emptyDevice(int n);
};

// One event of a panel's history log, as the panel reports it in an 18-byte entry, and the texts
// the event-history page shows for it. Plain data and pure functions over constant tables: safe
// on any thread.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>

// The record decoded from one history entry. Wire layout (multi-byte fields little-endian):
//   0-1 offset, 2-5 packed time, 6 type, 7 zone, 8 node, 9 card, 10-11 device, 12 input,
//   13 parameter, 14-15 number, 16 queue (high nibble) and pool (low nibble), 17 unused.
// The eight bytes from type to parameter, read as one little-endian 64-bit word, form the event
// value: the key the database stores and the only input of the event text.
class history_event
{
public:
    static constexpr int EntrySize = 18; // bytes of one history entry
    static constexpr int BytesRead = 17; // the last entry byte carries nothing
    static constexpr quint8 NoZone = 0xF0;
    static constexpr quint16 NoDevice = 0xFFFF;

    quint8 type = 0; // event type code, 0 to 76 known
    quint8 zone = 0; // zone index, 0-based; NoZone when the event has none
    quint8 node = 0; // network node: 30-37 panels 1-8, 38-45 repeaters 1-8
    quint8 card = 0; // card or unit of the node; 84-87 are loops 1-4
    quint16 device = 0; // address or point on that card, 0-based; NoDevice when none
    quint8 input = 0; // kind of input or output that raised the event
    quint8 parameter = 0; // event parameter (gas area of the manual-mode event)
    quint16 offset = 0; // position of the entry in the panel's log
    unsigned second : 6;
    unsigned minute : 6;
    unsigned hour : 5;
    unsigned day : 5;
    unsigned month : 4;
    unsigned year : 6; // years after 2016
    quint16 number = 0;
    quint8 queue = 0; // 0-15
    quint8 pool = 0; // 0-15

    history_event();

    // Fills every field from a history entry. An entry shorter than BytesRead leaves the record
    // untouched and returns false; any value of any field is otherwise taken as it comes.
    bool fromBytes(const QVector<quint8>& bytes);
    bool fromBytes(const QByteArray& bytes);
    bool fromBytes(const quint8* bytes, int count);

    // The eight bytes type..parameter as one unsigned word, type lowest.
    quint64 eventValue() const;
    // Local date and time of the event, milliseconds 0. Fields outside the calendar give an
    // invalid date or time, passed on unchanged.
    QDateTime eventTime() const;

    // The event's text and its pieces, all computed from an event value alone. Unknown codes give
    // empty pieces; type codes past the table read as the last, nameless row.
    static QString description(quint64 value);
    static QString cardText(quint64 value);
    static QString locationText(quint64 value);
    static QString inputText(quint64 value);
    static QString zoneText(quint64 value);

    // The name of a type code as the database lists it; empty for codes without a name.
    static QString typeName(int code);
    static constexpr int NamedTypeCount = 77; // codes 0 to 76 carry a name
    // The panel's display phrase at index i (0 to 612); empty outside.
    static QString displayPhrase(int index);
    static constexpr int DisplayPhraseCount = 613;
};

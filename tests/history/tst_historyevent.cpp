// Decoding of a panel history entry and the texts composed for an event.
#include "history/history_event.h"

#include <QtTest>

namespace {

// Makes an entry of EntrySize zero bytes, with each listed position set to its value.
QVector<quint8> entry(std::initializer_list<std::pair<int, quint8>> set)
{
    QVector<quint8> bytes(history_event::EntrySize, 0);
    for (const auto& [pos, value] : set)
        bytes[pos] = value;
    return bytes;
}

// The event value packs only these seven fields, with no time or number. Time and number tell
// stored rows apart, but they play no part in description().
quint64 value(int type, int zone, int node, int card, int device, int input, int parameter = 0)
{
    history_event e;
    e.type = quint8(type);
    e.zone = quint8(zone);
    e.node = quint8(node);
    e.card = quint8(card);
    e.device = quint16(device);
    e.input = quint8(input);
    e.parameter = quint8(parameter);
    return e.eventValue();
}

} // namespace

class tst_HistoryEvent : public QObject
{
    Q_OBJECT

private slots:
    void decodesEveryField();
    void packedTimeAllOnes();
    void shortEntryRefused();
    void description_data();
    void description();
    void cardPartPerCardCode();
    void typeNames();
    void sweepAllCodes();
};

void tst_HistoryEvent::decodesEveryField()
{
    // 2026-03-05 14:07:09 packed, then the fields and number/queue/pool with distinct values.
    const quint32 t = 9u | (7u << 6) | (14u << 12) | (5u << 17) | (3u << 22) | (10u << 26);
    history_event e;
    // Entry layout as traced here: offset in bytes 0-1 and number in bytes 14-15, both low byte
    // first; the packed time in bytes 2-5, low byte first; then type, zone, node and card in 6-9.
    // The device is in 10-11, low byte first, input in 12 and parameter in 13. Queue and pool
    // share byte 16, as high and low nibble.
    QVERIFY(e.fromBytes(entry({ { 0, 0x34 }, { 1, 0x12 }, { 2, quint8(t) }, { 3, quint8(t >> 8) },
        { 4, quint8(t >> 16) }, { 5, quint8(t >> 24) }, { 6, 62 }, { 7, 4 }, { 8, 38 }, { 9, 30 },
        { 10, 0x04 }, { 11, 0x01 }, { 12, 1 }, { 13, 0x9C }, { 14, 0x12 }, { 15, 0x34 },
        { 16, 0xA5 }, { 17, 0xEE } })));
    QCOMPARE(e.offset, quint16(0x1234));
    // The packed time takes second from bits 0-5, minute from 6-11, hour from 12-16, day from
    // 17-21 and month from 22-25. The year is bits 26-31 plus 2016, so 10 gives 2026.
    QCOMPARE(e.eventTime(), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::LocalTime));
    QCOMPARE(int(e.type), 62);
    QCOMPARE(int(e.zone), 4);
    QCOMPARE(int(e.node), 38);
    QCOMPARE(int(e.card), 30);
    QCOMPARE(int(e.device), 0x0104);
    QCOMPARE(int(e.input), 1);
    QCOMPARE(int(e.parameter), 0x9C);
    QCOMPARE(e.number, quint16(0x3412));
    QCOMPARE(int(e.queue), 10);
    QCOMPARE(int(e.pool), 5);
    // Type is the lowest byte of the event value, parameter the highest.
    QCOMPARE(e.eventValue(), Q_UINT64_C(0x9C0101041E26043E));

    history_event withLastByte;
    QVERIFY(withLastByte.fromBytes(entry({ { 16, 0xA5 }, { 17, 0x00 } })));
    history_event other;
    QVERIFY(other.fromBytes(entry({ { 16, 0xA5 }, { 17, 0xFF } })));
    // Byte 17 is read by neither value nor time: 0x00 and 0xFF give equal results.
    QCOMPARE(withLastByte.eventValue(), other.eventValue());
    QCOMPARE(withLastByte.eventTime(), other.eventTime());
}

void tst_HistoryEvent::packedTimeAllOnes()
{
    history_event e;
    QVERIFY(e.fromBytes(entry({ { 2, 0xFF }, { 3, 0xFF }, { 4, 0xFF }, { 5, 0xFF } })));
    QCOMPARE(int(e.second), 63);
    QCOMPARE(int(e.minute), 63);
    QCOMPARE(int(e.hour), 31);
    QCOMPARE(int(e.day), 31);
    QCOMPARE(int(e.month), 15);
    // All-ones fields give a second and minute of 63, an hour and day of 31, a month of 15 and a
    // year of 2079, and eventTime() rejects them.
    QCOMPARE(int(e.year) + 2016, 2079);
    QVERIFY(!e.eventTime().isValid());
}

void tst_HistoryEvent::shortEntryRefused()
{
    history_event e;
    e.type = 7;
    // Fewer than BytesRead bytes are refused, down to none. The check below shows a refused entry
    // leaves the event as it was.
    QVERIFY(!e.fromBytes(QVector<quint8>(history_event::BytesRead - 1, 0xFF)));
    QVERIFY(!e.fromBytes(QByteArray()));
    QCOMPARE(int(e.type), 7); // untouched
    // A QByteArray of exactly BytesRead bytes is accepted, and each char is read as one byte.
    QVERIFY(e.fromBytes(QByteArray(history_event::BytesRead, char(0x11))));
    QCOMPARE(int(e.type), 0x11);
}

// Node 30 reads "Panel 1", node 31 "Panel 2", node 38 "Repeater 1" and node 45 "Repeater 8". Zone
// and device print one-based: zone 2 gives ZONE 3, and card 84 with device 4 gives LOOP 1-5.
void tst_HistoryEvent::description_data()
{
    QTest::addColumn<quint64>("event");
    QTest::addColumn<QString>("text");
    const int none = history_event::NoZone;
    const int noDevice = history_event::NoDevice;

    QTest::newRow("alarm on loop")
        << value(1, 2, 30, 84, 4, 22) << "Panel 1: ALARM LOOP 1-5 ZONE 3    ";
    QTest::newRow("fault on zone input")
        << value(62, 4, 38, 30, 4, 1) << "Repeater 1: FAULT ZONE 5 ON PANEL 1-ZONE 5    ";
    QTest::newRow("network path") << value(15, none, 45, 4, noDevice, 0)
                                  << "Repeater 8: NETWORK   PATH BROKEN FAULT";
    QTest::newRow("disabled sounders")
        << value(18, none, 30, 30, 1, 2) << "Panel 1: DISABLE SOUNDERS    ";
    QTest::newRow("gas area, no blank after")
        << value(50, 0, 30, 30, 1, 3) << "Panel 1: EXT-OP EXT-OP GAS AREA ONEZONE 1  RELEASED  ";
    QTest::newRow("gas area two") << value(50, none, 30, 30, 2, 3)
                                  << "Panel 1: EXT-OP EXT-OP GAS AREA TWO RELEASED  ";
    // Node 0 has no name, so the text opens with a space. Card 88 is the last card with text; 89
    // gives none.
    QTest::newRow("AOV card") << value(40, none, 0, 88, noDevice, 44) << " CARD AOV 1- OFFLINE  ";
    QTest::newRow("card past table") << value(40, none, 0, 89, noDevice, 44) << " CARD  OFFLINE  ";
    // Type 77 and any type above it give no type phrase, leaving only the place parts.
    QTest::newRow("type 77") << value(77, 0, 30, 84, 0, 22) << "Panel 1:  LOOP 1-1 ZONE 1    ";
    QTest::newRow("type past table")
        << value(200, 0, 30, 84, 0, 22) << "Panel 1:  LOOP 1-1 ZONE 1    ";
    QTest::newRow("manual input closing")
        << value(38, none, 31, 30, 5, 31) << "Panel 2: INPUT MANUAL CLOSING 3  ACTIVE  ";
    QTest::newRow("fireman opening")
        << value(38, none, 31, 30, 4, 26) << "Panel 2: INPUT FIREMAN OPENING 2  ACTIVE  ";
    QTest::newRow("fireman low 1")
        << value(38, none, 31, 30, 1, 26) << "Panel 2: INPUT FIREMAN CLOSING  ACTIVE  ";
    QTest::newRow("fireman disabled")
        << value(18, none, 31, 30, 4, 26) << "Panel 2: DISABLE FIREMAN    ";
    QTest::newRow("disabled sounder area two")
        << value(18, none, 30, 30, 4, 2) << "Panel 1: DISABLE SNDR GAS AREA TWO   ";
    QTest::newRow("disabled sounder 6")
        << value(18, none, 30, 30, 6, 2) << "Panel 1: DISABLE SNDR    ";
    QTest::newRow("manual mode area one")
        << value(58, none, 30, 47, 0, 6, 1) << "Panel 1: MANUAL MODE MAN REL GAS AREA ONE   ";
    QTest::newRow("manual mode area two")
        << value(58, none, 30, 47, 1, 6, 2) << "Panel 1: MANUAL MODE MAN REL GAS AREA TWO   ";
    QTest::newRow("man release hides input")
        << value(36, none, 30, 47, 1, 6) << "Panel 1: MAN REL GAS AREA ONE   ";
    QTest::newRow("rain on relay")
        << value(62, none, 30, 21, 0, 27) << "Panel 1: FAULT RAIN ON RELAY 1-   ";
    QTest::newRow("system fault card")
        << value(8, none, 30, 29, 0, 0) << "Panel 1: SYSTEM FAULT  PSU    ";
    QTest::newRow("test outputs") << value(39, none, 30, 30, 0, 38)
                                  << "Panel 1: TEST OUTPUTS  ACTIVE  ";
    QTest::newRow("test output on loop")
        << value(39, none, 30, 85, 9, 38) << "Panel 1: TEST LOOP 2-10  ACTIVE  ";
    QTest::newRow("sounder open") << value(6, none, 30, 30, 0, 2) << "Panel 1: OPEN SNDR    ";
    QTest::newRow("open sounder point")
        << value(2, none, 30, 30, 1, 2) << "Panel 1: OPEN SNDR 2 PANEL 1-   ";
    QTest::newRow("last zone, last repeater")
        << value(1, 35, 45, 87, 239, 24) << "Repeater 8: ALARM LOOP 4-240 ZONE 36    ";
    // An input past the table of inputs drops that part and keeps the rest.
    QTest::newRow("input above table")
        << value(62, none, 30, 30, 0, 200) << "Panel 1: FAULT 1 ON PANEL 1-   ";
    // Node 46 also gives no name, like node 0.
    QTest::newRow("four phrases") << value(75, none, 46, 51, noDevice, 0)
                                  << " FAULT   EVENTS ON PANEL";
}

void tst_HistoryEvent::description()
{
    QFETCH(quint64, event);
    QFETCH(QString, text);
    QCOMPARE(history_event::description(event), text);
}

// Per the rows: 1-20 count RDUs from card 5, 21-28 relays, 37 and 38 the last panel and first
// repeater, 48 GAS 2-, 51 PANEL, 83 the last RSU, 84 the first loop and 88 AOV. Cards 89 and 255
// give an empty string.
void tst_HistoryEvent::cardPartPerCardCode()
{
    // Type 40 shows the card part alone, whatever the input.
    const struct {
        int card;
        const char* text;
    } rows[] = { { 0, " " }, { 1, "AREA 2 DISPLAY " }, { 3, "CONV 2-" }, { 5, "RDU 1-" },
        { 20, "RDU 16-" }, { 28, "RELAY 8-" }, { 37, "PANEL 8-" }, { 38, "Repeater 1-" },
        { 46, "VDR " }, { 48, "GAS 2-" }, { 51, "PANEL " }, { 83, "RSU 32-" }, { 84, "LOOP 1-" },
        { 88, "AOV 1-" }, { 89, "" }, { 255, "" } };
    for (const auto& row : rows)
        QCOMPARE(history_event::cardText(value(40, 0, 30, row.card, 0, 0)), QString(row.text));
}

// typeName gives a name for 0 to 76 and an empty string outside that, -1 included. displayPhrase
// gives text for 56 and 611 but none for 244 or 613.
void tst_HistoryEvent::typeNames()
{
    QCOMPARE(history_event::typeName(0), QStringLiteral("NONE"));
    QCOMPARE(history_event::typeName(76), QStringLiteral("NETWORKED_PANEL_NOT_CONFIGURED"));
    QVERIFY(history_event::typeName(77).isEmpty());
    QVERIFY(history_event::typeName(-1).isEmpty());
    QCOMPARE(history_event::displayPhrase(244), QString());
    QCOMPARE(history_event::displayPhrase(56), QStringLiteral("NO "));
    QCOMPARE(history_event::displayPhrase(611), QStringLiteral("PATH"));
    QVERIFY(history_event::displayPhrase(613).isEmpty());
}

// Each description has either a leading space, when the node has no name, or a colon after one.
void tst_HistoryEvent::sweepAllCodes()
{
    // Every type against every input, and every card against every input, with devices and
    // zones that reach each branch; runs clean under the sanitizers.
    const int devices[] = { 0, 1, 2, 3, 4, 5, 6, 0xFF, 0x1FE, 0xFFFF };
    // n++ % 7 cycles the nodes independently of type and input, so each node meets many pairs of
    // them. The devices include 0xFF, 0x1FE and 0xFFFF.
    const int nodes[] = { 0, 30, 37, 38, 45, 46, 255 };
    int n = 0;
    for (int type = 0; type < 256; ++type) {
        for (int input = 0; input < 256; ++input) {
            // Mixing type and input into card and parameter spreads the 65536 pairs over all
            // cards.
            const int card = (type * 7 + input) % 256;
            const quint64 v = value(type, (input % 2) ? history_event::NoZone : type % 40,
                nodes[n++ % 7], card, devices[(type + input) % 10], input, type ^ input);
            const QString text = history_event::description(v);
            QVERIFY(text.startsWith(QLatin1Char(' ')) || text.contains(QLatin1Char(':')));
        }
    }
    for (int card = 0; card < 256; ++card) {
        for (int input = 0; input < 256; ++input) {
            // The types whose text depends on device and input are run against every card; each
            // must give some text.
            for (int type : { 2, 6, 18, 39, 40, 58 }) {
                const quint64 v = value(type, 0, 30, card, devices[input % 10], input, 1);
                QVERIFY(!history_event::description(v).isEmpty());
            }
        }
    }
}

// No GUI is needed: description and decoding are pure functions.
QTEST_GUILESS_MAIN(tst_HistoryEvent)
#include "tst_historyevent.moc"

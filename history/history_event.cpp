/*
 * Decodes panel history entries into history_event records and builds the readable text of an
 * event value from constant tables. fromBytes unpacks the wire bytes, and eventValue packs the
 * eight bytes from type to parameter into the stored key. description splits that key with
 * EventFields and joins the type row's phrases with the pieces from inputText, locationText,
 * cardText and zoneText. Each piece reads only the value it is given, so any piece can be computed
 * alone. Every table lookup is bounds-checked or clamped, so an unknown index gives empty text
 * instead of a read past a table.
 */
#include "history/history_event.h"

#include <QDate>
#include <QTime>

#include <array>

namespace {

// Slot 244 of the phrase table holds no text, so a slot set to Empty adds only the blanks written
// around it; type rows fill their unused phrase slots with it.
constexpr quint32 Empty = 244; // the empty phrase: a phrase that is absent

// The panel's own display vocabulary. Only some phrases appear in event texts; the rest keep
// their positions so that indexes match the panel's table. The card-present report (195) is
// composed by the panel with the card's model name and has no fixed text here.
// clang-format off
const char* const displayPhrases[history_event::DisplayPhraseCount] = {
    /*   0 */ "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
    /*  12 */ "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN",
    /*  22 */ "TIME&DATE", "TIME", "FIRE ZONE", "FIRE", "STAGE", "STAGE 1", "STAGE 2", "RELAY",
    /*  30 */ "EXTINGUISHANT", "OUTPUT", "OUTPUTS", "MANUAL", "AUTO", "MAN", "RELEASE", "RELEASED",
    /*  38 */ "INPUT", "FLOW", "SWITCH", "LOW", "PRESSURE", "HOLD", "ABORT", "TEST ZONE", "on",
    /*  47 */ "PANEL", "Repeater", "LAST", "ALARMS:XXX FAULT:xxx DISABLED:xxx PASS: ",
    /*  51 */ "The System is Normal", "ON", "OFF", "YES", "OK", "NO ", "ENABLED ",
    /*  58 */ "ENABLE & EXT OP", "DISABLED", "DSBLD", "SILENT ", "RESOUND", "2ND ALARM",
    /*  64 */ "SET PROG SWITCH ON", "View Alarm Log", "View Fault Log", "View Disablement Log",
    /*  68 */ "Disable Menu", "Test Mode Menu", "BACK", "Operator", "USER", "Event Logs Menu",
    /*  74 */ "Configuration Menu", "PSU Configuration Menu", "Set Clock", "Set DayLight Savings",
    /*  78 */ "Set Password", "Auto Update DayLight Savings", "Edit Daylight Savings", "DST",
    /*  82 */ "Starts", "START", "Ends", "STOP", "Monday", "Tuesday", "Wednesday", "Thursday",
    /*  90 */ "Friday", "Saturday", "Sunday", "ZONE", "SNDR", "SNDR 1", "SNDR 2", "EXT-OP",
    /*  98 */ "MAN REL", "AUTO MAN", "AUTO/MANUAL MODE", "NO EXTRACT", "NORMAL OPEN",
    /* 103 */ "NORMAL CLOSED", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th",
    /* 113 */ "10th", "11th", "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th",
    /* 123 */ "20th", "30th", "2", "3", "ZONES", "ZONAL", "SOUNDERS", "AUX OUTPUTS", "FARE", "FWRE",
    /* 133 */ "DELAYS", "DELAY", "DELAYED", "IMMEDIATE", "DURATION", "DUR", "ACTIVE", "IN-ACTIVE",
    /* 141 */ "SELECT PANEL", "VESK SYSTEMS", "NETWORK", "REMOVE ALL", "TEST WITH SOUNDERS",
    /* 146 */ "ALL ZONES", "CONFIRM", "ALARM", "FAULT", "LOW OR HIGH", "DISABLE", "OPEN", "SHORT",
    /* 154 */ "DOUBLE", "NO RESP", "HR RESP", "LOCAL ALRM", "NORMAL", "PREALARM", "PART OPEN",
    /* 161 */ "PRIORITY", "HR REST", "DEPENDENCY", "POINT", "REMOVED", "ACTIVATED", "MUSTER",
    /* 168 */ "OTHER", "HISTORY", "Disablements Active", "DISABLEMENT", "of", "ALERT",
    /* 174 */ "CLASS CHANGE", "PULSE", "REMOTE_SILENCE", "REMOTE_RESET", "START_EXTRACT",
    /* 179 */ "EVAC/RESOUND Active", "EVAC", "The system is in Test Mode", "Delays Inactive",
    /* 183 */ "Controls Active", "AUX Outputs Disabled", "FARE Outputs Disabled",
    /* 186 */ "Sounders Disabled", "Power Supply Fault", "BATTERY", "Set Panel Defaults",
    /* 190 */ "ERASE ALL HISTORY", "GENERATE EVENTS", "TEMPERATURE", "VOLTS", "MAINS", "",
    /* 196 */ "Disable Battery Monitoring", "HIGH-Z", "MISSING", "CHARGER", "DAC", "HIGH", "EARTH",
    /* 203 */ "SOUNDER", "CIRCUIT", "SYSTEM", "SYSTEM FAULT", "Repeater(s)", "OFFLINE",
    /* 209 */ "Slave Panel(s)", "GENERAL", "Communication", "LOST WITH", "MASTER", "OLD", "NEW",
    /* 216 */ "PASSWORD", "CURRENT", "Required", "DEFAULT", "Access Code Check",
    /* 221 */ "Enter Level 2 Access Code", "Enter Level 3 Access Code", "Enter Level 4 Access Code",
    /* 224 */ "Entered", "Key", "Mute Fault/Alarm Buzzer", "Serialised Zone Numbering",
    /* 228 */ "Display Panel Names", "Lower Buzzer Volume", "PSU Input", "Reset in Progress",
    /* 232 */ "Break In Network Detected", "Diagnostics", "DEVICE ZONE XXX", "PUMP", "RUNNING",
    /* 237 */ "FAN", "FAIL", "VALVE", "CLOSED", "* DEMO *", "CONFIG", "CONTROL", "", "REPORT",
    /* 246 */ "TECH", "MENU", "MAIN", "PSU", "PC", "DEVICES", "DEVICE", "Set Time", "Set Date",
    /* 255 */ "LAMPTEST", "Set DST", "EXTRACT", "EXTINGUISH", "(Secs)", "(Min)", "WalkTest",
    /* 262 */ "Stats", "TEST", "MISC", "OPTIONS", "CONTRAST", "MIN", "HALF", "MAX", "Alarm Count",
    /* 271 */ "VERSIONS", "GAS CARD", "PSU CARD", "STATUS", "BACKLIGHT", "DONE", "ACCEPT", "LEARNT",
    /* 279 */ "LEARN", "LEARNING", "INTERNAL CARDS", "BUZZER", "VOLUME", "DISPLAY",
    /* 285 */ "AREA 2 DISPLAY", "GAS", "LOOP", "VDR", "RDU", "CONV", "Comms", "NOT ACTIVE",
    /* 293 */ "UNAFFECTED", "MAN REL ACTIVATED", "IMMINENT", "RELEASE IMMINENT", "FLOODING",
    /* 298 */ "FINISHED", "HELD-PAUSED", "RELEASE ABORTED", "RESET to RE-ARM", "Fire Relay",
    /* 303 */ "Fault Relay", "1ST STG RLY", "2ND STG RLY", "LOC FIRE RLY", "NO Flow", "Detected",
    /* 309 */ "PRESENT", "MODE", "UPS", "LATCH", "S/C", "TRIGGERS", "INTRINS", "SAFE", "HEAD",
    /* 318 */ "REMOVAL", "NON-CONTRIB", "CONTRIBUTORY", "COUNT", "PRE-ACTIVATED", "NONE", "PULSING",
    /* 325 */ "CONTINUOUS", "CAN BE", "SILENCE", "SILENCED", "IN", "LOCAL", "MONITORING", "CHARGE",
    /* 333 */ "DURING", "INHIBIT TIME", "PROGRAMMABLE", "FUNCTION", "NOT PRESENT", "AREA 1",
    /* 339 */ "AREA 2", "GAS AREA ONE", "GAS AREA TWO", "GAS AREA BOTH", "PERIPHERAL", "P-BUS",
    /* 345 */ "RSU", "VREF INT", "CALIBRATION", "AREA ONE", "AREA TWO", "AREA THREE", "AREA FOUR",
    /* 352 */ "KEY SWITCH", "EXCLUDED", "TESTING", "ENG", "ON/OFF", "SETTINGS", "STAGE 1 SNDR",
    /* 359 */ "STAGE 2 SNDR", "PRE-ACTIVATION", "FASCIA", "METRON", "SOLENOID", "NOT CONFIGURED",
    /* 365 */ "ONE METRON", "TWO METRON", "THREE METRON", "CARD", "NOT", "CONFIGURED", "TYPE",
    /* 372 */ "SUB", "CHANGED", "SENSOR", "10 SEC", "20 SEC", "30 SEC", "1 MIN", "90 SEC", "2 MIN",
    /* 381 */ "3 MIN", "4 MIN", "5 MIN", "6 MIN", "7 MIN", "8 MIN", "9 MIN", "10 MIN",
    /* 389 */ "GAS AND FIRE", "GAS ONLY", "CANCEL", "RESET", "AT", "ARE YOU SURE?", "COUNTER",
    /* 396 */ "FAULT AND DISABLEMENT", "NO OF FAULTS: ", "NO OF DISABLEMENTS: ",
    /* 399 */ "HOLD DOWN SELECT TO RESET", "STOP FLOOD", "RESET INHIBITED", "REMAINING", "CLEARED",
    /* 404 */ "EVENT", "TEMP", "MAI", "VLT", "BAT", "IMP", "DIS", "EAR", "ONL", "Z-", "INP1",
    /* 415 */ "INP2", "SNDR1", "SNDR2", "BATV", "BATM", "VIN1", "VIN2", "REF28", "EART", "CHRG",
    /* 425 */ "SNMON", "CURR", "Z1", "Z2", "Z3", "S1", "S2", "EXT", "PRES", "FLW", "ISOL",
    /* 436 */ "NO RESP", "DAY", "POW ON", "ANA", "STAT", "LQ", "OP", "SMOKE", "HEAT", "MCP",
    /* 446 */ "INHIBITED", "CORRUPTED", "VER", "BAT CIRCUIT", "SITE DATA", "STATE", "FUSE",
    /* 453 */ "OVERLOAD", "ACTIVATE EXTRACT", "MANUAL MODE", "IDLE", "SEND TEST", "VERSION REQUEST",
    /* 459 */ "SET LOOP BRANCH", "GET LOOP BRANCH", "REQ LOOP STATUS", "REQ LOOP STRUCT",
    /* 463 */ "ACQ LOOP STRUCT", "GET DEVICES", "AUTO ADDRESSING", "WAIT AUTO_ADD",
    /* 467 */ "LOOP POLL_MACRO", "WAIT LOOP POLL", "RESET DEVICES", "UPDATING OUTPUTS",
    /* 471 */ "STOP POLLINC", "RESTART POLLING", "AREA", "LED", "MULTI", "HEAT ROR", "BEACON",
    /* 478 */ "LOOP xx", "DEVICE yyy", "1ST", "LP", "ZN", "LABEL", "PREFIX DEVICES", "FIREMAN",
    /* 486 */ "RAIN", "TRIGGER", "VENT", "PIR", "BMS", "AUX", "RECENT", "TOTAL", "UPDATING SENS",
    /* 495 */ "READING SENS", "FOUND", "BRANCH", "AOV", "AOV Card", "OPENING", "CLOSING", "REVERSE",
    /* 503 */ "INVERT", "MAINTAIN", "ZONE CONTROL", "TRIGGER CONTROL", "MANUAL_CONTROL",
    /* 508 */ "OPEN VENT", "CLOSE VENT", "NAME", "GROUP", "TWO STAGE", "COINCIDENCE", "ISOLATOR",
    /* 515 */ "DEV", "ELECTRICALS", "INVALID", "ERROR SEEK", "VERSION", "EVENTS", "VALIDATING",
    /* 522 */ "DEVICE TYPE", "WRONG CHECKUM", "INVALID COMMAND", "INVALID REQUEST", "INVLID PARAMS",
    /* 527 */ "BUSY", "WRONG TRANS", "SEND DISABLED", "SEND FAULT", "ANS DISABLED", "ANS FAULT",
    /* 533 */ "RESP EXEC ERR", "LOOP DEV RESET", "RESP NO ANS", "BASE", "UNKNOWN", "TONE", "TONE 1",
    /* 540 */ "TONE 2", "TONES", "PROFILE", "REMOVE ALL DISABLEMENTS", "EXCLUDE ALL ZONES",
    /* 545 */ "INCLUDE ALL ZONES", "USE", "WITH", "WITHOUT", "TWIN WIRE", "THERMOSTAT", "POSITION",
    /* 552 */ "ON-LINE", "BY", "RSU INPUT", "CONFIGURE", "NOT USED", "POWER UP", "OVERCURRENT",
    /* 559 */ "ACTUATOR", "TYPE A", "TYPE B", "TYPE C", "REMOVE ALL DEPENDENCY", "CO2",
    /* 565 */ "SET DEVICE DEFAULTS", "SCAN", "SCAN FOR DEVICES", "YOM", "MAN CODE", "SECURITY",
    /* 571 */ "CORE", "PROTOCOL", "SYNC", "LOOPS", "DRIFT", "IP", "PAIR", "POLLING", "DBL ADDR",
    /* 580 */ "L1", "L2", "L3", "L4", "TAMPER", "RADIO", "INTERF", "???", "SDR", "VAD", "VIS",
    /* 591 */ "IO ", "CO-GAS", "CO-HEAT", "ZMU", "OPT", "BEAM", "RAD", "REC", "MAIN PSU", "B/U PSU",
    /* 601 */ "ONLY", "PNL", "MUTE", "S/C NOT MON", "GLOBAL", "LOC&SHARED", "CC & PULSED",
    /* 608 */ "FAULT TOLERENT", "RADIAL", "BROKEN", "PATH", "",
};
// clang-format on

struct EventType {
    // The type's database name, returned by typeName and written into EVENT_TYPES by
    // fillEventTypes.
    const char* name;
    // Display-phrase indexes. Slot 0 follows the node prefix and slots 1 to 3 close the
    // description; each slot is preceded by a blank even when its phrase is empty.
    std::array<quint32, 4> phrases;
};

// Name and the four phrases of each type code. The last row (77) stands for every code past
// the named ones: no name, no phrases.
// clang-format off
const EventType eventTypes[] = {
    { "NONE", {244, 244, 244, 244} }, // 0
    { "ALARM", {148, 244, 244, 244} }, // 1
    { "FAULT_OPEN", {152, 244, 244, 244} }, // 2
    { "FAULT_SHORT", {153, 244, 244, 244} }, // 3
    { "FAULT_HEAD_REMOVED", {156, 244, 244, 244} }, // 4
    { "DEPENDENCY_TYPE_A", {163, 244, 244, 244} }, // 5
    { "SOUNDER_OPEN", {152, 244, 244, 244} }, // 6
    { "SOUNDER_SHORT", {153, 244, 244, 244} }, // 7
    { "SYSTEM_FAULT", {206, 244, 244, 244} }, // 8
    { "BATTERY_MISSING", {188, 198, 244, 244} }, // 9
    { "BATTERY_HIGH_IMPEDENCE", {188, 197, 244, 244} }, // 10
    { "BATTERY_LOW", {188, 41, 149, 244} }, // 11
    { "CHARGER_FAULT", {188, 199, 149, 244} }, // 12
    { "BATTERY_MAINS_FAIL", {194, 238, 244, 244} }, // 13
    { "REPEATER_OFFLINE_FLT", {48, 208, 244, 244} }, // 14
    { "NETWORK_FLT", {143, 611, 610, 149} }, // 15
    { "REPEATER_FAULT", {48, 149, 244, 244} }, // 16
    { "NETWORKED_PANEL_OFFLINE_FLT", {143, 208, 244, 244} }, // 17
    { "DISABLED", {151, 244, 244, 244} }, // 18
    { "EARTH_FAULT", {202, 149, 244, 244} }, // 19
    { "NETWORK_MASTER_OFFLINE", {291, 212, 213, 244} }, // 20
    { "GENERAL_FAULT", {93, 210, 149, 244} }, // 21
    { "EVAC_ACTIVATED", {180, 139, 244, 244} }, // 22
    { "PSU_INPUT_FAULT", {249, 38, 149, 244} }, // 23
    { "VALVE_OPEN", {239, 152, 244, 244} }, // 24
    { "VALVE_CLOSE", {239, 240, 244, 244} }, // 25
    { "PUMP_RUNNING", {235, 236, 244, 244} }, // 26
    { "PUMP_FAULT", {235, 149, 244, 244} }, // 27
    { "MUSTER_ACTIVE", {167, 139, 244, 244} }, // 28
    { "MUSTER", {167, 139, 244, 244} }, // 29
    { "DELAY", {134, 244, 244, 244} }, // 30
    { "BATTERY_HIGH", {188, 199, 150, 244} }, // 31
    { "CLASS_CHANGE", {139, 244, 244, 244} }, // 32
    { "ALERT_ACTIVE", {139, 244, 244, 244} }, // 33
    { "ACTIVE", {139, 244, 244, 244} }, // 34
    { "LOW_PRESSURE", {41, 244, 244, 244} }, // 35
    { "MAN_RELEASE", {98, 244, 244, 244} }, // 36
    { "KEYSWITCH_ACTIVE", {352, 139, 244, 244} }, // 37
    { "INPUT_ACTIVE", {38, 139, 244, 244} }, // 38
    { "TEST_MODE", {263, 139, 244, 244} }, // 39
    { "CARD_OFFLINE", {368, 208, 244, 244} }, // 40
    { "CARD_NOT_CONFIGURED", {368, 369, 278, 244} }, // 41
    { "EXTINGUISH_CONFIG", {97, 369, 278, 244} }, // 42
    { "EXTINGUISH_CHANGED", {97, 371, 373, 244} }, // 43
    { "RSU_OFFLINE", {345, 208, 244, 244} }, // 44
    { "RSU_NOT_CONFIGURED", {345, 369, 278, 244} }, // 45
    { "TEMPERATURE_SENS_FAULT", {192, 374, 149, 244} }, // 46
    { "VOLTAGE_LOW", {193, 41, 149, 244} }, // 47
    { "VOLTAGE_HIGH", {193, 150, 149, 244} }, // 48
    { "HISTORY_CLEARED", {404, 169, 403, 244} }, // 49
    { "EXT_OUTPUT_ACTIVE", {97, 37, 244, 244} }, // 50
    { "CLOCKED_CHANGED", {22, 373, 244, 244} }, // 51
    { "PANEL_RESET", {47, 392, 244, 244} }, // 52
    { "INHIBITED", {446, 244, 244, 244} }, // 53
    { "PARAMETERS_CORRUPT", {242, 447, 244, 244} }, // 54
    { "PSU_BATT_CIRCUIT_FAIL", {249, 449, 238, 244} }, // 55
    { "OVERLOAD", {97, 453, 244, 244} }, // 56
    { "EXTRACT_FAN_RUNNING", {244, 237, 236, 244} }, // 57
    { "MANUAL_MODE_ACTIVE", {455, 244, 244, 244} }, // 58
    { "DEVICE_OFFLINE", {208, 244, 244, 244} }, // 59
    { "DEVICE_NOT_ACCEPT", {515, 369, 278, 244} }, // 60
    { "DEVICE_CHANGED", {515, 371, 373, 244} }, // 61
    { "FAULT", {149, 244, 244, 244} }, // 62
    { "CARD_ONLINE", {368, 552, 244, 244} }, // 63
    { "SUPPLY", {194, 38, 149, 244} }, // 64
    { "CONFIG", {555, 244, 244, 244} }, // 65
    { "SUPPLY_CONFIG", {194, 555, 38, 244} }, // 66
    { "MANUFACTURER_CODE", {515, 570, 149, 244} }, // 67
    { "DUPLICATED", {579, 244, 244, 244} }, // 68
    { "DEVICE_BATTERY", {188, 244, 244, 244} }, // 69
    { "TAMPER", {584, 244, 244, 244} }, // 70
    { "RADIO", {585, 244, 244, 244} }, // 71
    { "INTERFERENCE", {586, 244, 244, 244} }, // 72
    { "MAIN_PSU", {599, 244, 244, 244} }, // 73
    { "BU_PSU", {600, 244, 244, 244} }, // 74
    { "FLT_CNT", {149, 520, 52, 47} }, // 75
    { "NETWORKED_PANEL_NOT_CONFIGURED", {47, 369, 278, 244} }, // 76
    { "", {244, 244, 244, 244} }, // 77
};
// clang-format on

constexpr int TypeRows = int(sizeof(eventTypes) / sizeof(eventTypes[0]));
// Ties the table length to NamedTypeCount, so row() can clamp unknown codes to the spare row and
// typeName can index any code below NamedTypeCount.
static_assert(
    TypeRows == history_event::NamedTypeCount + 1, "one row per named type and one spare");

// How one card code is displayed: the phrase naming the card and the unit number within its run of
// codes.
struct CardRow {
    quint32 phrase;
    quint8 number; // 0-based unit number; NoNumber when the card has none
};
// No unit reaches 255: the longest run (RSU, codes 52 to 83) numbers its units 0 to 31.
constexpr quint8 NoNumber = 0xFF;
// cardPart returns empty text for card codes at or above this count.
constexpr int CardRows = 89; // card codes 0 to 88

// Card and unit of a node by card code; within a run the unit number rises by one per code.
std::array<CardRow, CardRows> makeCardRows()
{
    // Value-initialised, but each code from 0 to 88 is set by exactly one run below, so no row
    // keeps the zeroed default.
    std::array<CardRow, CardRows> rows {};
    // Fills codes first..last with one phrase. When numbered, the unit counts from 0 at first:
    // code 7 in the RDU run 5..20 gets unit 2, which cardPart shows as 3.
    auto run = [&rows](int first, int last, quint32 phrase, bool numbered) {
        for (int c = first; c <= last; ++c)
            rows[c] = { phrase, numbered ? quint8(c - first) : NoNumber };
    };
    // Code 0 names no card, so cardPart yields only a blank for it.
    run(0, 0, Empty, false);
    run(1, 1, 285, false); // AREA 2 DISPLAY
    run(2, 3, 290, true); // CONV
    run(4, 4, 291, false); // Comms
    run(5, 20, 289, true); // RDU
    run(21, 28, 29, true); // RELAY
    run(29, 29, 249, false); // PSU
    run(30, 37, 47, true); // PANEL
    run(38, 45, 48, true); // Repeater
    run(46, 46, 288, false); // VDR
    run(47, 48, 286, true); // GAS
    run(49, 49, 249, false); // PSU
    run(50, 50, 284, false); // DISPLAY
    run(51, 51, 47, false); // PANEL
    run(52, 83, 345, true); // RSU
    run(84, 87, 287, true); // LOOP
    run(88, 88, 498, true); // AOV
    return rows;
}
// Built once during static initialisation and only read afterwards.
const std::array<CardRow, CardRows> cardRows = makeCardRows();

// Phrase of each input code 0 to 43.
constexpr quint32 inputPhrases[44] = {
    Empty, 93, 94, 97, 39, 42, 98, 43, 44, 99, // 0-9
    257, 174, 173, 302, 303, 304, 305, 306, 352, 133, // 10-19
    131, 132, 443, 444, 445, 452, 485, 486, 38, 559, // 20-29
    558, 33, 489, 490, 491, 475, 476, 38, 31, 477, // 30-39
    368, Empty, 564, 252, // 40-43
};
// inputText returns empty text for input codes at or above this count (44).
constexpr int InputRows = int(sizeof(inputPhrases) / sizeof(inputPhrases[0]));

// Phrases the text rules use directly.
constexpr quint32 PhraseOn = 52;
constexpr quint32 PhraseOutputs = 32;
constexpr quint32 PhraseSounders = 129;
constexpr quint32 PhraseZone = 93;
constexpr quint32 PhraseGasAreaOne = 340;
constexpr quint32 PhraseGasAreaTwo = 341;
constexpr quint32 PhraseOpening = 500;
constexpr quint32 PhraseClosing = 501;

QString phrase(quint32 index) { return history_event::displayPhrase(int(index)); }

// The eight fields of an event value, type in the lowest byte, parameter in the highest.
struct EventFields {
    // Widened copies of the value's bytes. device spans two bytes (bits 32 to 47).
    unsigned type, zone, node, card, device, input, parameter;

    // Unpacks the layout that eventValue packs. For example, 0x00160005541E0201 gives type 1, zone
    // 2, node 30, card 84, device 5, input 22 and parameter 0.
    explicit EventFields(quint64 v)
        : type(v & 0xFF)
        , zone((v >> 8) & 0xFF)
        , node((v >> 16) & 0xFF)
        , card((v >> 24) & 0xFF)
        , device((v >> 32) & 0xFFFF)
        , input((v >> 48) & 0xFF)
        , parameter((v >> 56) & 0xFF)
    {
    }
    // Low byte of the device address. The point number shown is this plus one.
    unsigned low() const { return device & 0xFF; }
    // Card codes 84 to 87 are the four LOOP units in cardRows.
    bool onLoopCard() const { return card >= 84 && card <= 87; }
    // True only for a loop-card event with a real device. A loop card with NoDevice follows the
    // non-loop rules.
    bool isLoopEvent() const { return onLoopCard() && device != history_event::NoDevice; }
    const EventType& row() const
    {
        // Codes 77 to 255 all read the last row, which has no name and only empty phrases.
        return eventTypes[type < unsigned(TypeRows) ? type : TypeRows - 1];
    }
};

// Decimal digits followed by one blank.
QString numberText(unsigned n) { return QString::number(n) + QLatin1Char(' '); }

// True picks GAS AREA ONE. False, from any other area value, picks GAS AREA TWO.
QString gasArea(bool areaOne) { return phrase(areaOne ? PhraseGasAreaOne : PhraseGasAreaTwo); }

// The card's phrase, a blank and, for a numbered card, its unit number (one-based) and a dash.
QString cardPart(const EventFields& f)
{
    // Card codes 89 to 255 have no row and give empty text, without the trailing blank.
    if (f.card >= unsigned(CardRows))
        return QString();
    const CardRow& row = cardRows[f.card];
    // Card 84 (LOOP, unit 0) gives "LOOP 1-". Card 29 (PSU, unnumbered) gives "PSU ".
    QString text = phrase(row.phrase) + QLatin1Char(' ');
    if (row.number != NoNumber)
        text += QStringLiteral("%1-").arg(row.number + 1);
    return text;
}

// Linear membership test over a short literal list of codes.
bool oneOf(unsigned v, std::initializer_list<unsigned> set)
{
    for (unsigned s : set)
        if (v == s)
            return true;
    return false;
}

// Inclusive at both ends: within(v, 30, 37) holds for 30 and for 37.
bool within(unsigned v, unsigned first, unsigned last) { return v >= first && v <= last; }

} // namespace

// The bit fields have no default initialisers in the class, so they are zeroed here; the other
// fields are zeroed by their declarations.
history_event::history_event()
    : second(0)
    , minute(0)
    , hour(0)
    , day(0)
    , month(0)
    , year(0)
{
}

bool history_event::fromBytes(const QVector<quint8>& bytes)
{
    // Reads the vector's bytes in place through the pointer form.
    return fromBytes(bytes.constData(), bytes.size());
}

bool history_event::fromBytes(const QByteArray& bytes)
{
    // Reinterprets the chars as unsigned bytes, so byte values 128 to 255 are not sign-extended
    // when shifted.
    return fromBytes(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

bool history_event::fromBytes(const quint8* b, int count)
{
    // At least 17 bytes are needed; an 18-byte entry is accepted and its last byte ignored. On
    // rejection no field is written.
    if (!b || count < BytesRead)
        return false;
    // Little-endian: the bytes 0x34 0x12 give offset 0x1234.
    offset = quint16(b[0] | (b[1] << 8));
    // Packed time bits from lowest: 6 second, 6 minute, 5 hour, 5 day, 4 month, 6 year. Each mask
    // below matches the width of the bit field it fills.
    const quint32 t
        = quint32(b[2]) | (quint32(b[3]) << 8) | (quint32(b[4]) << 16) | (quint32(b[5]) << 24);
    second = t & 0x3F;
    minute = (t >> 6) & 0x3F;
    hour = (t >> 12) & 0x1F;
    day = (t >> 17) & 0x1F;
    month = (t >> 22) & 0x0F;
    year = (t >> 26) & 0x3F;
    type = b[6];
    zone = b[7];
    node = b[8];
    card = b[9];
    device = quint16(b[10] | (b[11] << 8));
    input = b[12];
    parameter = b[13];
    number = quint16(b[14] | (b[15] << 8));
    // Byte 16 splits into nibbles: 0x3A gives queue 3 and pool 10.
    queue = b[16] >> 4;
    pool = b[16] & 0x0F;
    return true;
}

quint64 history_event::eventValue() const
{
    // Each field is widened to 64 bits before shifting, so the parameter lands in bits 56 to 63
    // and device fills bits 32 to 47.
    return quint64(type) | (quint64(zone) << 8) | (quint64(node) << 16) | (quint64(card) << 24)
        | (quint64(device) << 32) | (quint64(input) << 48) | (quint64(parameter) << 56);
}

QDateTime history_event::eventTime() const
{
    // The six-bit year is an offset from 2016. A month or day of 0, month 13 to 15, hour 24 to 31,
    // minute or second 60 to 63, or a day past the month's end gives an invalid date or time.
    return QDateTime(QDate(int(year) + 2016, int(month), int(day)),
        QTime(int(hour), int(minute), int(second), 0), Qt::LocalTime);
}

QString history_event::typeName(int code)
{
    // Only codes 0 to 76. The spare row 77 and any other code give empty text.
    if (code < 0 || code >= NamedTypeCount)
        return QString();
    return QString::fromLatin1(eventTypes[code].name);
}

QString history_event::displayPhrase(int index)
{
    if (index < 0 || index >= DisplayPhraseCount)
        return QString();
    return QString::fromLatin1(displayPhrases[index]);
}

QString history_event::description(quint64 value)
{
    const EventFields f(value);
    const EventType& row = f.row();
    QString text;
    // Nodes 30 to 37 print as Panel 1 to 8 and nodes 38 to 45 as Repeater 1 to 8. Other nodes add
    // no prefix, so the text then starts with the blank below.
    if (within(f.node, 30, 37))
        text += QStringLiteral("Panel %1:").arg(f.node - 29);
    else if (within(f.node, 38, 45))
        text += QStringLiteral("Repeater %1:").arg(f.node - 37);

    // With the example value from EventFields, this adds " ALARM " after "Panel 1:".
    text += QLatin1Char(' ') + phrase(row.phrases[0]) + QLatin1Char(' ');
    // A loop event shows card then point, and leaves the input phrase out. The example value gives
    // "LOOP 1-" then "6 ".
    if (f.isLoopEvent()) {
        text += cardText(value);
        text += locationText(value);
    } else {
        text += inputText(value);
        text += locationText(value);
        text += cardText(value);
    }
    // The example adds "ZONE 3 ", then three blanks from the empty closing slots, giving "Panel 1:
    // ALARM LOOP 1-6 ZONE 3    ".
    text += zoneText(value);
    for (int i = 1; i < 4; ++i)
        text += QLatin1Char(' ') + phrase(row.phrases[i]);
    return text;
}

QString history_event::cardText(quint64 value)
{
    const EventFields f(value);
    // Types 8, 17, 40, 41, 44, 45, 63 and 76 always name the card, whatever the input.
    if (oneOf(f.type, { 8, 17, 40, 41, 44, 45, 63, 76 }))
        return cardPart(f);

    const unsigned in = f.input;
    // These inputs never name a card.
    if (in == 0 || within(in, 3, 21) || in == 25 || in == 26 || within(in, 28, 34) || in == 44)
        return QString();
    // Inputs 1 and 27, and 45 and above, name the card after ON. Card 6 (RDU unit 1) gives "ON RDU
    // 2-".
    if (in == 1 || in == 27 || in >= 45)
        return phrase(PhraseOn) + QLatin1Char(' ') + cardPart(f);
    if (in == 2 || in == 38) {
        // Inputs 2 and 38 show no card on a non-loop event of type 6, 7, 18 or 39.
        if (!f.isLoopEvent() && oneOf(f.type, { 18, 39, 6, 7 }))
            return QString();
        return cardPart(f);
    }
    // 22 to 24, 35 to 37 and 39 to 43
    return cardPart(f);
}

QString history_event::locationText(quint64 value)
{
    const EventFields f(value);
    const unsigned low = f.low();
    // Types 42, 43, 50 and 57 ignore the input and name the gas area from the device's low byte: 1
    // is area one, any other value area two.
    if (oneOf(f.type, { 42, 43, 50, 57 }))
        return gasArea(low == 1);
    // Type 58 takes the area from the parameter byte instead.
    if (f.type == 58)
        return gasArea(f.parameter == 1);

    const unsigned in = f.input;
    // These inputs carry no location.
    if (oneOf(in, { 0, 11, 12, 13, 14, 19, 20, 21, 25, 27, 40, 44 }))
        return QString();
    // Inputs 3 to 10 and 15 to 17 name the gas area from the low byte, as the types above do.
    if (within(in, 3, 10) || within(in, 15, 17))
        return gasArea(low == 1);
    // Input 2 has four cases. A loop event shows the point. Types 18 and 39 map devices 2-3 to
    // area one and devices 4-5 to area two. Types 6 and 7 show nothing. Any other type shows a
    // number only for devices 0 and 1 (device 1 gives "2 ").
    if (in == 2) {
        if (f.isLoopEvent())
            return numberText(low + 1);
        if (f.type == 18 || f.type == 39) {
            if (f.device == 2 || f.device == 3)
                return phrase(PhraseGasAreaOne);
            if (f.device == 4 || f.device == 5)
                return phrase(PhraseGasAreaTwo);
            return QString();
        }
        if (f.type == 6 || f.type == 7)
            return QString();
        return f.device <= 1 ? numberText(low + 1) : QString();
    }
    // Input 38 shows the point, except on a non-loop event of type 18 or 39.
    if (in == 38) {
        if (f.isLoopEvent())
            return numberText(low + 1);
        if (f.type == 18 || f.type == 39)
            return QString();
        return numberText(low + 1);
    }
    // Inputs 26 and 31 describe paired devices: an even device shows OPENING and an odd one
    // CLOSING. Input 31 numbers pairs from 1 (low 5 gives "CLOSING 3 "). Input 26 uses low/2 and
    // shows no number for low 0 or 1 (low 5 gives "CLOSING 2 ").
    if (in == 26 || in == 31) {
        if (f.type == 18)
            return QString();
        QString text = phrase(f.device % 2 == 0 ? PhraseOpening : PhraseClosing) + QLatin1Char(' ');
        if (in == 31)
            text += numberText(low / 2 + 1);
        else if (low >= 2)
            text += numberText(low / 2);
        return text;
    }
    // Every other input shows the one-based point: low byte 5 gives "6 ".
    return numberText(low + 1);
}

QString history_event::inputText(quint64 value)
{
    const EventFields f(value);
    const unsigned in = f.input;
    // Input codes 44 and above give empty text with no blank.
    if (in >= unsigned(InputRows))
        return QString();
    const bool sounderOrTest = f.type == 18 || f.type == 39;
    // Input 2 on device 0 or 1 of a non-loop card, in a type 18 or 39 event, reads as SOUNDERS
    // instead of its table phrase.
    if (in == 2 && f.device <= 1 && !f.onLoopCard() && sounderOrTest)
        return phrase(PhraseSounders) + QLatin1Char(' ');
    // Input 38 outside a loop event, in a type 18 or 39 event, reads as OUTPUTS.
    if (in == 38 && !f.isLoopEvent() && sounderOrTest)
        return phrase(PhraseOutputs) + QLatin1Char(' ');
    // Input 6 maps to phrase 98, which type 36 already shows as its first phrase, so the input
    // adds nothing there.
    if (in == 6 && f.type == 36)
        return QString();
    // Inputs whose slot is Empty (0 and 41) still add one blank.
    return phrase(inputPhrases[in]) + QLatin1Char(' ');
}

QString history_event::zoneText(quint64 value)
{
    const EventFields f(value);
    // Only 0xF0 means no zone. The codes 0xF1 to 0xFF still print, as 242 to 256.
    if (f.zone == NoZone)
        return QString();
    // One-based: zone 2 gives "ZONE 3 ".
    return phrase(PhraseZone) + QStringLiteral(" %1 ").arg(f.zone + 1);
}

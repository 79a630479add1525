/*
 * Defines the display-name tables declared in displaynames.h. Most are literal lists; the
 * numbered, timed and tone lists come from three local builders. Every table is a namespace-scope
 * constant filled by dynamic initialization in the order written here, so the builders come first
 * and apolloToneNames must follow apolloTonePairNames. Including displaynames.h gives these const
 * definitions external linkage, and without its extern declarations each would be private to this
 * file. Another file's static initializer that reads a table may find it still empty, since the
 * order across files is unspecified.
 */
#include "model/displaynames.h"

#include "model/dimensions.h"

namespace {

// "<prefix><first>" .. "<prefix><last>"
QStringList numbered(const QString& prefix, int first, int last, const QString& suffix = QString())
{
    QStringList names;
    // For numbered("Zone ", 1, 3) the loop yields "Zone 1", "Zone 2", "Zone 3"; a first above last
    // gives an empty list.
    for (int i = first; i <= last; ++i)
        names << prefix + QString::number(i) + suffix;
    return names;
}

// Timer steps of 30 s from startSeconds, written "m m ss s" below ten minutes and "mmm ss s"
// from ten minutes on, as the panel's own display writes them.
QStringList delayNames(int startSeconds, int count)
{
    QStringList names;
    for (int k = 0; k < count; ++k) {
        // Each step is 30 s after the previous one, so delayNames(60, 19) covers 60 s up to 600 s.
        const int t = startSeconds + 30 * k;
        const int minutes = t / 60;
        // Only whole and half minutes are expected, so any remainder is written as 30: t = 90
        // gives "30".
        const QString seconds = t % 60 ? QStringLiteral("30") : QStringLiteral("00");
        // One-digit minutes get a blank before the m, so 90 s reads "1 m 30 s" and 600 s reads
        // "10m 00 s".
        const QString head = minutes < 10 ? QStringLiteral("%1 m ") : QStringLiteral("%1m ");
        names << head.arg(minutes) + seconds + QStringLiteral(" s");
    }
    return names;
}

// Splits each tone-pair text "n.T1: <first>   T2:<second>" into its two tone names.
QStringList splitTonePairs(const QStringList& pairs)
{
    const QString t1 = QStringLiteral("T1:");
    const QString t2 = QStringLiteral("T2:");
    QStringList names;
    for (const QString& pair : pairs) {
        // Each pair must hold T1: before T2:. The first tone runs from just after T1: up to T2:,
        // with the alignment blanks trimmed off.
        const int first = pair.indexOf(t1) + t1.size();
        const int second = pair.indexOf(t2);
        // For "3.T1: Medium Sweep (800Hz-970Hz @1Hz)   T2:Continuous (970Hz)" this yields "Medium
        // Sweep (800Hz-970Hz @1Hz)" and then "Continuous (970Hz)".
        names << pair.mid(first, second - first).trimmed();
        names << pair.mid(second + t2.size()).trimmed();
    }
    return names;
}

} // namespace

const QString separatorMark = QStringLiteral("@~@");

const QStringList sensitivityLevelNames
    = { "sensitivity 1", "sensitivity 2", "sensitivity 3", "sensitivity 4" };

const QStringList opticalSensitivityNames
    = { "None", "1.7%/ft 5Sec", "1.7%/ft 30Sec", "2.3%/ft 5Sec", "2.3%/ft 30Sec", "2.9%/ft 5Sec" };

const QStringList ionSensitivityNames = { "None", "0.88%/ft(0.6y) 5Sec", "0.88%/ft(0.6y) 30Sec",
    "1.48%/ft(0.65y) 5Sec", "1.48%/ft(0.65y) 30Sec", "2.09%/ft(0.7y) 5Sec" };

const QStringList heatClassNames = { "None", "UL135F", "UL150F", "UL150F", "UL200F", "UL200F" };

const QStringList multiSensorSensitivityNames
    = { "None", "1.7%/ft 20Sec", "2.3%/ft 30Sec", "2.7%/ft 20Sec", "3.3%/ft 30Sec", "UL135F" };

const QStringList operatingModeNames = { "multi mode", "heat only", "optical only" };

const QStringList detectorBaseNames = { "Standard Base", "Sounder Base", "Multitone Sounder Base" };

const QStringList detectorBaseNamesShort = { "Standard Base", "Sounder Base" };

const QStringList baseSounderNames = { "None", "Sounder", "Sounder + Beacon" };

const QStringList volume3Names = { " Disabled ", " volume 1 ", " volume 2 ", " volume 3 " };

// Yields " volume 1 " to " volume 7 ", blank-padded the same way as volume3Names.
const QStringList volume7Names = numbered(QStringLiteral(" volume "), 1, 7, QStringLiteral(" "));

const QStringList beaconPowerNames = { "low power", "high power" };

// Index 0 is "Default" and indexes 1..15 are "Profile 1".."Profile 15", so the list index equals
// the sounder profile number 0..15 that Groups::setProfile accepts.
const QStringList sounderProfileNames = QStringList { "Default" }
    + numbered(QStringLiteral("Profile "), 1, Dimensions::SounderProfileCount - 1);

const QStringList disableEnableNames = { "Disable", "Enable" };

const QStringList thresholdNames = { "2.5", "4.5", "5", "7.5", "10", "12.5" };

const QStringList currentLimitNames = { "6", "10", "15", "20" };

const QStringList eolValueNames = { "4.7", "18k", "82k", "4k7" };

const QStringList outputToneNames = { "Output Off", "Tone A", "Tone B" };

const QStringList offOnNames = { "OFF", "ON" };

const QStringList outputResponseNames
    = { "no sound/flash", "main tone", "alternate tone", "beacon only" };

const QStringList sounderToneNames = {
    "1.Alternate Warble(250ms)",
    "2.Continuous Tone",
    "3.ISO 8201 LF BS5839 Pt 1 1983",
    "4.Dutch Tone",
    "5.German Din Tone",
    "6.LF Sweep",
    "7.Warble Tone",
    "8.Alternate Warble(500ms)",
    "9.HF Backup Interrupted Tone",
    "10.LF Backup Alarm",
    "11.HF Backup Interrupted Tone-Fast",
    "12.LF Continuos Tone BS5839",
    "13.Sweep Tone(1Hz)",
    "14.Australian Slow Whoop",
    "15.Analogue Sweep Tone",
    "16.Sweep Tone(3Hz)",
    "17.Alternateive HF Slow Sweep",
    "18.Australian Alert",
    "19.US Temporal Pattern LF",
    "20.Interrupted Tone",
    "21.Interrupted Tone Medium",
    "22.ISO 8201 HF",
    "23.LF Buzz",
    "24.HF Continuous",
    "25.Sweep Tone(9Hz)",
    "26.Swedish Fire Signal",
    "27.French Tone Afnor",
    "28.Swedish All Clear Signal",
    "29.Us Temporal Pattern HF",
    "30.Siren 2 Way Ramp(short)",
    "31.FP1063.1 - Telecom",
};

const QStringList twoToneNames = { "1.Tone 1", "2.Tone 2" };

// Padded with blanks so that the second tones line up in the choice box.
const QStringList apolloTonePairNames = {
    "1.T1: Apollo Evacuation Tone            T2:Apollo Alert  Tone",
    "2.T1: Alternating - (Hochiki & Fulleon) T2:Continuous(Hochiki & Fulleon)",
    "3.T1: Medium Sweep (800Hz-970Hz @1Hz)   T2:Continuous (970Hz)",
    "4.T1: Fast Sweep (2500Hz-2850Hz @9Hz)   T2:Continuous(2850Hz)",
    "5.T1: Dutch Slow Whoop (sweep)          T2:Continuous(825Hz)",
    "6.T1: DIN Tone (sweep)                  T2:Continuous(825Hz)",
    "7.T1: Swedish Fire Tone                 T2:Swedish all clear signal(660Hz)",
    "8.T1: Aust (fast rise sweep)            T2:Aust Alert Tone",
    "9.T1: NZ (slow rise sweep)              T2:NZ Alert Tone",
    "10.T1: US Temporal LF (ISO 8201)        T2:Continuous(970Hz)",
    "11.T1: US Temporal HF (ISO 8201)        T2:Continuous(2850Hz)",
    "12.T1: Simulated Bell - Continuous      T2:Simulated Bell - Intermittent",
    "13.T1: Emergency Warning Siren          T2:Emergency Warning Siren All Clear",
    "14.T1: Continuous(970Hz)                T2:Pulsed at 1s off, 1s on",
    "15.T1: Apollo Evacuation Tone UL/Marine T2:Apollo Alert Tone UL/Marine",
};

// Built from apolloTonePairNames at start-up, so it must stay defined below that table: constants
// in one file are initialized top to bottom.
const QStringList apolloToneNames = splitTonePairs(apolloTonePairNames);

// Zones 0..17 read "Zone 1".."Zone 18". Zones 18..35 read "Zone 19 - unavailable".."Zone 36 -
// unavailable", the extra zones of Dimensions::isExtraZone.
const QStringList zoneNamesLimited
    = numbered(QStringLiteral("Zone "), 1, Dimensions::FirstExtraZone)
    + numbered(QStringLiteral("Zone "), Dimensions::FirstExtraZone + 1, Dimensions::ZoneCount,
        QStringLiteral(" - unavailable"));

const QStringList zoneNames = numbered(QStringLiteral("Zone "), 1, Dimensions::ZoneCount);

// Entry 0 is the no-filter choice, so zone z sits at entry z + 1 as the bare number z + 1.
const QStringList zoneFilterNames
    = QStringList { "All Zones" } + numbered(QString(), 1, Dimensions::ZoneCount);

// Two entries lead, so group g (0..63) sits at entry g + 2: group 0 is entry 2, "1", and group 63
// is entry 65, "64".
const QStringList groupFilterNames
    = QStringList { "All Groups", "Unassigned" } + numbered(QString(), 1, Dimensions::GroupCount);

const QStringList deviceTypeFilterNames = { "All Types", "optical", "ionisation", "heat",
    "multiSensor", "coSensor", "flame", "mcp", "inputModule", "outputModule", "inOutModule",
    "sounder", "beacon", "sounderBeacon", "zoneModule", "beamDetector", "callpoint" };

// Entry 0 means every loop; entry l + 1 is loop l, shown one-based.
const QStringList loopFilterNames = { "All Loops", "1", "2", "3", "4" };

const QStringList iconLabelNames = { "  Part Number", "  Device Name", "  Zone label" };

const QStringList groupModeNames = { "Disabled", "Normal", "2 Stage", "Coincident", "Isolation" };

const QStringList noneOneTwoNames = { "None", "1", "2" };

const QStringList noneOneToFourNames = { "None", "1", "2", "3", "4" };

const QStringList weekOfMonthNames = { "First", "Second", "Third", "Fourth", "Last" };

const QStringList weekdayNames
    = { "Monday", "Tuesday", "Wednesday", "Thrusday", "Friday", "Saturday", "Sunday" };

const QStringList monthNames = { "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December" };

const QStringList noYesNames = { "No", "Yes" };

const QStringList dependencyTypeNames = { "Disabled", "Type A", "Type B", "TypeC", "Delay" };

// 19 steps from one minute: "1 m 00 s" up to "10m 00 s".
const QStringList delay1To10MinNames = delayNames(60, 19);

// 8 steps: "0 m 30 s" up to "4 m 00 s".
const QStringList delay30sTo4MinNames = delayNames(30, 8);

// 21 steps: "5 m 00 s" up to "15m 00 s".
const QStringList delay5To15MinNames = delayNames(300, 21);

// 20 steps: "0 m 30 s" up to "10m 00 s".
const QStringList delay30sTo10MinNames = delayNames(30, 20);

const QStringList systemTypeNames = { "Argus", "Apollo", "Repeater" };

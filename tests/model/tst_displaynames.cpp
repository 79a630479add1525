// The shared display-name tables: size and texts of every list, odd spellings and padding included.
#include "model/displaynames.h"

#include <QtTest>

class TestDisplayNames : public QObject
{
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void apolloToneNamesSplitThePairs();
    void separator();
};

void TestDisplayNames::tables_data()
{
    // Each row pairs a live list with the texts it must hold, written exactly as the list holds
    // them, spacing and spelling included, so any edit to one of these texts fails its row.
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");

    // The list's identifier doubles as the row name, so a failure names the table it came from.
    auto row = [](const char* name, const QStringList& list, const QStringList& expected) {
        QTest::newRow(name) << list << expected;
    };

    row("sensitivityLevelNames", sensitivityLevelNames,
        { "sensitivity 1", "sensitivity 2", "sensitivity 3", "sensitivity 4" });
    row("opticalSensitivityNames", opticalSensitivityNames,
        { "None", "1.7%/ft 5Sec", "1.7%/ft 30Sec", "2.3%/ft 5Sec", "2.3%/ft 30Sec",
            "2.9%/ft 5Sec" });
    row("ionSensitivityNames", ionSensitivityNames,
        { "None", "0.88%/ft(0.6y) 5Sec", "0.88%/ft(0.6y) 30Sec", "1.48%/ft(0.65y) 5Sec",
            "1.48%/ft(0.65y) 30Sec", "2.09%/ft(0.7y) 5Sec" });
    // Entries repeat here, so the row pins each position, not just the set of texts.
    row("heatClassNames", heatClassNames,
        { "None", "UL135F", "UL150F", "UL150F", "UL200F", "UL200F" });
    row("multiSensorSensitivityNames", multiSensorSensitivityNames,
        { "None", "1.7%/ft 20Sec", "2.3%/ft 30Sec", "2.7%/ft 20Sec", "3.3%/ft 30Sec", "UL135F" });
    row("operatingModeNames", operatingModeNames, { "multi mode", "heat only", "optical only" });
    row("detectorBaseNames", detectorBaseNames,
        { "Standard Base", "Sounder Base", "Multitone Sounder Base" });
    row("detectorBaseNamesShort", detectorBaseNamesShort, { "Standard Base", "Sounder Base" });
    row("baseSounderNames", baseSounderNames, { "None", "Sounder", "Sounder + Beacon" });
    // Each volume text carries one space on each side, and the comparison keeps those spaces.
    row("volume3Names", volume3Names, { " Disabled ", " volume 1 ", " volume 2 ", " volume 3 " });
    row("volume7Names", volume7Names,
        { " volume 1 ", " volume 2 ", " volume 3 ", " volume 4 ", " volume 5 ", " volume 6 ",
            " volume 7 " });
    row("beaconPowerNames", beaconPowerNames, { "low power", "high power" });
    row("sounderProfileNames", sounderProfileNames,
        { "Default", "Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5", "Profile 6",
            "Profile 7", "Profile 8", "Profile 9", "Profile 10", "Profile 11", "Profile 12",
            "Profile 13", "Profile 14", "Profile 15" });
    row("disableEnableNames", disableEnableNames, { "Disable", "Enable" });
    // Each tone text begins with its 1-based number and a dot: entry i holds number i + 1.
    row("sounderToneNames", sounderToneNames,
        { "1.Alternate Warble(250ms)", "2.Continuous Tone", "3.ISO 8201 LF BS5839 Pt 1 1983",
            "4.Dutch Tone", "5.German Din Tone", "6.LF Sweep", "7.Warble Tone",
            "8.Alternate Warble(500ms)", "9.HF Backup Interrupted Tone", "10.LF Backup Alarm",
            "11.HF Backup Interrupted Tone-Fast", "12.LF Continuos Tone BS5839",
            "13.Sweep Tone(1Hz)", "14.Australian Slow Whoop", "15.Analogue Sweep Tone",
            "16.Sweep Tone(3Hz)", "17.Alternateive HF Slow Sweep", "18.Australian Alert",
            "19.US Temporal Pattern LF", "20.Interrupted Tone", "21.Interrupted Tone Medium",
            "22.ISO 8201 HF", "23.LF Buzz", "24.HF Continuous", "25.Sweep Tone(9Hz)",
            "26.Swedish Fire Signal", "27.French Tone Afnor", "28.Swedish All Clear Signal",
            "29.Us Temporal Pattern HF", "30.Siren 2 Way Ramp(short)", "31.FP1063.1 - Telecom" });
    row("twoToneNames", twoToneNames, { "1.Tone 1", "2.Tone 2" });
    // The padding between the T1 and T2 halves is part of each text. apolloToneNamesSplitThePairs
    // relies on both halves matching entries of apolloToneNames, down to the double space in
    // Apollo Alert  Tone.
    row("apolloTonePairNames", apolloTonePairNames,
        { "1.T1: Apollo Evacuation Tone            T2:Apollo Alert  Tone",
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
            "15.T1: Apollo Evacuation Tone UL/Marine T2:Apollo Alert Tone UL/Marine" });
    row("apolloToneNames", apolloToneNames,
        { "Apollo Evacuation Tone", "Apollo Alert  Tone", "Alternating - (Hochiki & Fulleon)",
            "Continuous(Hochiki & Fulleon)", "Medium Sweep (800Hz-970Hz @1Hz)",
            "Continuous (970Hz)", "Fast Sweep (2500Hz-2850Hz @9Hz)", "Continuous(2850Hz)",
            "Dutch Slow Whoop (sweep)", "Continuous(825Hz)", "DIN Tone (sweep)",
            "Continuous(825Hz)", "Swedish Fire Tone", "Swedish all clear signal(660Hz)",
            "Aust (fast rise sweep)", "Aust Alert Tone", "NZ (slow rise sweep)", "NZ Alert Tone",
            "US Temporal LF (ISO 8201)", "Continuous(970Hz)", "US Temporal HF (ISO 8201)",
            "Continuous(2850Hz)", "Simulated Bell - Continuous", "Simulated Bell - Intermittent",
            "Emergency Warning Siren", "Emergency Warning Siren All Clear", "Continuous(970Hz)",
            "Pulsed at 1s off, 1s on", "Apollo Evacuation Tone UL/Marine",
            "Apollo Alert Tone UL/Marine" });
    row("thresholdNames", thresholdNames, { "2.5", "4.5", "5", "7.5", "10", "12.5" });
    row("currentLimitNames", currentLimitNames, { "6", "10", "15", "20" });
    row("eolValueNames", eolValueNames, { "4.7", "18k", "82k", "4k7" });
    row("outputToneNames", outputToneNames, { "Output Off", "Tone A", "Tone B" });
    row("offOnNames", offOnNames, { "OFF", "ON" });
    row("outputResponseNames", outputResponseNames,
        { "no sound/flash", "main tone", "alternate tone", "beacon only" });

    QStringList zones;
    QStringList limited;
    QStringList zoneFilter { "All Zones" };
    // Zones run 1 to 36. zoneNames has 36 entries, zoneNamesLimited marks 19 to 36 as unavailable,
    // and zoneFilterNames has 37 with All Zones first.
    for (int z = 1; z <= 36; ++z) {
        zones << QString("Zone %1").arg(z);
        limited << (z <= 18 ? QString("Zone %1").arg(z) : QString("Zone %1 - unavailable").arg(z));
        zoneFilter << QString::number(z);
    }
    row("zoneNames", zoneNames, zones);
    row("zoneNamesLimited", zoneNamesLimited, limited);
    row("zoneFilterNames", zoneFilterNames, zoneFilter);
    QStringList groupFilter { "All Groups", "Unassigned" };
    // Groups 1 to 64 after the two fixed entries give 66 filter names.
    for (int g = 1; g <= 64; ++g)
        groupFilter << QString::number(g);
    row("groupFilterNames", groupFilterNames, groupFilter);
    row("deviceTypeFilterNames", deviceTypeFilterNames,
        { "All Types", "optical", "ionisation", "heat", "multiSensor", "coSensor", "flame", "mcp",
            "inputModule", "outputModule", "inOutModule", "sounder", "beacon", "sounderBeacon",
            "zoneModule", "beamDetector", "callpoint" });
    row("loopFilterNames", loopFilterNames, { "All Loops", "1", "2", "3", "4" });
    row("iconLabelNames", iconLabelNames, { "  Part Number", "  Device Name", "  Zone label" });
    row("groupModeNames", groupModeNames,
        { "Disabled", "Normal", "2 Stage", "Coincident", "Isolation" });
    row("noneOneTwoNames", noneOneTwoNames, { "None", "1", "2" });
    row("noneOneToFourNames", noneOneToFourNames, { "None", "1", "2", "3", "4" });
    row("weekOfMonthNames", weekOfMonthNames, { "First", "Second", "Third", "Fourth", "Last" });
    row("weekdayNames", weekdayNames,
        { "Monday", "Tuesday", "Wednesday", "Thrusday", "Friday", "Saturday", "Sunday" });
    row("monthNames", monthNames,
        { "January", "February", "March", "April", "May", "June", "July", "August", "September",
            "October", "November", "December" });
    row("noYesNames", noYesNames, { "No", "Yes" });
    row("dependencyTypeNames", dependencyTypeNames,
        { "Disabled", "Type A", "Type B", "TypeC", "Delay" });
    // The delay lists step by 30 seconds. Every text is eight characters, because two-digit
    // minutes drop the space before m: 10m 00 s against 1 m 30 s.
    row("delay1To10MinNames", delay1To10MinNames,
        { "1 m 00 s", "1 m 30 s", "2 m 00 s", "2 m 30 s", "3 m 00 s", "3 m 30 s", "4 m 00 s",
            "4 m 30 s", "5 m 00 s", "5 m 30 s", "6 m 00 s", "6 m 30 s", "7 m 00 s", "7 m 30 s",
            "8 m 00 s", "8 m 30 s", "9 m 00 s", "9 m 30 s", "10m 00 s" });
    row("delay30sTo4MinNames", delay30sTo4MinNames,
        { "0 m 30 s", "1 m 00 s", "1 m 30 s", "2 m 00 s", "2 m 30 s", "3 m 00 s", "3 m 30 s",
            "4 m 00 s" });
    row("delay5To15MinNames", delay5To15MinNames,
        { "5 m 00 s", "5 m 30 s", "6 m 00 s", "6 m 30 s", "7 m 00 s", "7 m 30 s", "8 m 00 s",
            "8 m 30 s", "9 m 00 s", "9 m 30 s", "10m 00 s", "10m 30 s", "11m 00 s", "11m 30 s",
            "12m 00 s", "12m 30 s", "13m 00 s", "13m 30 s", "14m 00 s", "14m 30 s", "15m 00 s" });
    row("delay30sTo10MinNames", delay30sTo10MinNames,
        { "0 m 30 s", "1 m 00 s", "1 m 30 s", "2 m 00 s", "2 m 30 s", "3 m 00 s", "3 m 30 s",
            "4 m 00 s", "4 m 30 s", "5 m 00 s", "5 m 30 s", "6 m 00 s", "6 m 30 s", "7 m 00 s",
            "7 m 30 s", "8 m 00 s", "8 m 30 s", "9 m 00 s", "9 m 30 s", "10m 00 s" });
    row("systemTypeNames", systemTypeNames, { "Argus", "Apollo", "Repeater" });
}

void TestDisplayNames::tables()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);
    // Sizes are compared first, so a longer or shorter list fails here before at() could run past
    // the end of expected.
    QCOMPARE(list.size(), expected.size());
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i), expected.at(i));
}

void TestDisplayNames::apolloToneNamesSplitThePairs()
{
    // Entry 2k is tone 1 and entry 2k + 1 tone 2 of pair k + 1.
    QCOMPARE(apolloToneNames.size(), 2 * apolloTonePairNames.size());
    // For pair 3, this checks that the text starts with 3.T1: plus entry 4, Medium Sweep
    // (800Hz-970Hz @1Hz), and ends with T2: plus entry 5, Continuous (970Hz).
    for (int k = 0; k < apolloTonePairNames.size(); ++k) {
        const QString& pair = apolloTonePairNames.at(k);
        QVERIFY(pair.startsWith(QString::number(k + 1) + ".T1: " + apolloToneNames.at(2 * k)));
        QVERIFY(pair.endsWith("T2:" + apolloToneNames.at(2 * k + 1)));
    }
}

// separatorMark must be exactly the three characters @~@.
void TestDisplayNames::separator() { QCOMPARE(separatorMark, QString("@~@")); }

QTEST_GUILESS_MAIN(TestDisplayNames)
#include "tst_displaynames.moc"

// The shared display-name tables: the fixed texts of every choice box, list, filter and drag
// text. Where a list holds the choices of a setting, an entry's position is the value the model
// stores (weekdayNames[0] is "Monday" for a daylight-saving day of 0). Built once at start-up,
// never changed, so any thread may read them.
#pragma once

#include <QString>
#include <QStringList>

// Field separator of the drag texts exchanged by the palette, the loop views and the zone and
// group lists.
extern const QString separatorMark;

// Device properties
extern const QStringList sensitivityLevelNames; // 4
extern const QStringList opticalSensitivityNames; // 6
extern const QStringList ionSensitivityNames; // 6
extern const QStringList heatClassNames; // 6
extern const QStringList multiSensorSensitivityNames; // 6
extern const QStringList operatingModeNames; // 3
extern const QStringList detectorBaseNames; // 3
extern const QStringList detectorBaseNamesShort; // 2
extern const QStringList baseSounderNames; // 3
extern const QStringList volume3Names; // 4, entry 0 disabled
extern const QStringList volume7Names; // 7, entry i is volume i + 1
extern const QStringList beaconPowerNames; // 2
extern const QStringList sounderProfileNames; // 16: "Default", "Profile 1" .. "Profile 15"
extern const QStringList disableEnableNames; // 2
extern const QStringList thresholdNames; // 6
extern const QStringList currentLimitNames; // 4
extern const QStringList eolValueNames; // 4
extern const QStringList outputToneNames; // 3
extern const QStringList offOnNames; // 2; also the zone dependency choice
extern const QStringList outputResponseNames; // 4

// Tones
extern const QStringList sounderToneNames; // 31, entry i is Argus tone i + 1
extern const QStringList twoToneNames; // 2, entry i is Apollo event tone i + 1
extern const QStringList apolloTonePairNames; // 15, entry i is Apollo tone pair i + 1
// 30: the first and the second tone of each Apollo tone pair in turn (entry 2k tone 1 and
// entry 2k + 1 tone 2 of pair k + 1).
extern const QStringList apolloToneNames;

// Zones, filters and labels
extern const QStringList zoneNamesLimited; // 36, zones 19..36 marked unavailable
extern const QStringList zoneNames; // 36
extern const QStringList zoneFilterNames; // 37
extern const QStringList groupFilterNames; // 66
extern const QStringList deviceTypeFilterNames; // 17
extern const QStringList loopFilterNames; // 5
extern const QStringList iconLabelNames; // 3
extern const QStringList groupModeNames; // 5

// Panel page
extern const QStringList noneOneTwoNames; // 3
extern const QStringList noneOneToFourNames; // 5
extern const QStringList weekOfMonthNames; // 5
extern const QStringList weekdayNames; // 7, Monday first
extern const QStringList monthNames; // 12
extern const QStringList noYesNames; // 2
extern const QStringList dependencyTypeNames; // 5
extern const QStringList delay1To10MinNames; // 19, step k is 1 min + 30 s x k
extern const QStringList delay30sTo4MinNames; // 8, step k is 30 s x (k + 1)
extern const QStringList delay5To15MinNames; // 21, step k is 5 min + 30 s x k
extern const QStringList delay30sTo10MinNames; // 20, step k is 30 s x (k + 1)

// Project file: the protocol attribute, by system type 0..2
extern const QStringList systemTypeNames; // 3

/*
 * Defines the attribute tables the header declares. Each element kind gets a std::array of name
 * and value-kind rows, in the order of its enum, so an enum value indexes its row. The panel table
 * also carries accessor function pointers, which the macros below build. Reader and writer can
 * then move every panel value between a Panel and a PanelValues record in one loop, with no
 * per-attribute code. Row order and count must match the enums. Too many rows fail to compile, but
 * too few still compile, and the missing trailing entries are value-initialised.
 */
#include "projectfile/projectfileattributes.h"

#include "model/panel.h"
#include "projectfile/projectfileformat.h"

// Rows follow SystemAttribute: Name 0, Company 1, Address 2, Protocol 3.
const std::array<AttributeDef, SystemAttribute::Count> systemAttributes { {
    { "name", ValueKind::Text },
    { "company", ValueKind::Text },
    { "address", ValueKind::Text },
    { "protocol", ValueKind::Text },
} };

// Row indices match DeviceAttribute, and the run bounds index into this table: run A is rows 0 to
// 6 (loop to ser), B is 7 to 12 (cat to desc), C is row 13 (name), and D is 14 to 35 (day to
// enable). grp_in and grp_out are 64-bit sets and others is a 30-bit set; each is held in
// ElementValues::number as its bit pattern.
const std::array<AttributeDef, DeviceAttribute::Count> deviceAttributes { {
    { "loop", ValueKind::Integer },
    { "dev", ValueKind::Integer },
    { "part", ValueKind::Text },
    { "type", ValueKind::Integer },
    { "sub", ValueKind::Integer },
    { "var", ValueKind::Integer },
    { "ser", ValueKind::Integer },
    { "cat", ValueKind::Integer },
    { "appcode", ValueKind::Integer },
    { "zone", ValueKind::Integer },
    { "grp_in", ValueKind::Bits64 },
    { "grp_out", ValueKind::Bits64 },
    { "desc", ValueKind::Text },
    { "name", ValueKind::Text },
    { "day", ValueKind::Integer },
    { "night", ValueKind::Integer },
    { "mode", ValueKind::Integer },
    { "base", ValueKind::Integer },
    { "sndr_base", ValueKind::Integer },
    { "volume", ValueKind::Integer },
    { "beacon", ValueKind::Integer },
    { "tone", ValueKind::Integer },
    { "evac", ValueKind::Integer },
    { "alert", ValueKind::Integer },
    { "class", ValueKind::Integer },
    { "fault", ValueKind::Integer },
    { "alarm", ValueKind::Integer },
    { "delays", ValueKind::Integer },
    { "muster", ValueKind::Integer },
    { "stage", ValueKind::Integer },
    { "group", ValueKind::Integer },
    { "zonal", ValueKind::Integer },
    { "others", ValueKind::Bits30 },
    { "depend", ValueKind::Flag },
    { "profile", ValueKind::Integer },
    { "enable", ValueKind::Flag },
} };

// Eight rows in ZoneAttribute order. The three Flag rows are written as 0 or 1, and any non-zero
// value read counts as on.
const std::array<AttributeDef, ZoneAttribute::Count> zoneAttributes { {
    { "num", ValueKind::Integer },
    { "name", ValueKind::Text },
    { "devProp", ValueKind::Integer },
    { "dependency", ValueKind::Integer },
    { "outputs_del", ValueKind::Flag },
    { "del_cp", ValueKind::Flag },
    { "tone_prof", ValueKind::Integer },
    { "IS", ValueKind::Flag },
} };

// The "count" row is at index Count_ (7). GroupAttribute::Count (10) is the table size, not this
// attribute.
const std::array<AttributeDef, GroupAttribute::Count> groupAttributes { {
    { "num", ValueKind::Integer },
    { "name", ValueKind::Text },
    { "inpDevPop", ValueKind::Integer },
    { "outpDevPop", ValueKind::Integer },
    { "groupDevPop", ValueKind::Integer },
    { "mode", ValueKind::Integer },
    { "profile", ValueKind::Integer },
    { "count", ValueKind::Integer },
    { "delay", ValueKind::Integer },
    { "flags", ValueKind::Integer },
} };

// Holds 31 rows: num, then ten output triples. Output k starts at 1 + 3k; for example, CC is
// output 2, so CC_output, CC_tone and CC_vol sit at 7, 8 and 9.
const std::array<AttributeDef, ProfileAttribute::Count> profileAttributes { {
    { "num", ValueKind::Integer },
    { "evac_output", ValueKind::Flag },
    { "evac_tone", ValueKind::Integer },
    { "evac_vol", ValueKind::Integer },
    { "alert_output", ValueKind::Flag },
    { "alert_tone", ValueKind::Integer },
    { "alert_vol", ValueKind::Integer },
    { "CC_output", ValueKind::Flag },
    { "CC_tone", ValueKind::Integer },
    { "CC_vol", ValueKind::Integer },
    { "dly_output", ValueKind::Flag },
    { "dly_tone", ValueKind::Integer },
    { "dly_vol", ValueKind::Integer },
    { "muster_output", ValueKind::Flag },
    { "muster_tone", ValueKind::Integer },
    { "muster_vol", ValueKind::Integer },
    { "stg1_output", ValueKind::Flag },
    { "stg1_tone", ValueKind::Integer },
    { "stg1_vol", ValueKind::Integer },
    { "group_output", ValueKind::Flag },
    { "group_tone", ValueKind::Integer },
    { "group_vol", ValueKind::Integer },
    { "znl_output", ValueKind::Flag },
    { "znl_tone", ValueKind::Integer },
    { "znl_vol", ValueKind::Integer },
    { "alarm_output", ValueKind::Flag },
    { "alarm_tone", ValueKind::Integer },
    { "alarm_vol", ValueKind::Integer },
    { "fault_output", ValueKind::Flag },
    { "fault_tone", ValueKind::Integer },
    { "fault_vol", ValueKind::Integer },
} };

// Both rows are reached through LogoAttribute indices. The header declares no value record alias
// for this element.
const std::array<AttributeDef, LogoAttribute::Count> logoAttributes { {
    { "custom_image", ValueKind::Text },
    { "default_logo", ValueKind::Flag },
} };

// One table row per PANEL_ attribute. INT: a number with getter and setter; TEXT: a text.
#define INT(attr, kind, getter, setter)                                                            \
    {                                                                                              \
        { attr, ValueKind::kind }, [](const Panel& p) -> qint64 { return p.getter; },              \
            [](Panel& p, qint64 v) { p.setter; }, nullptr, nullptr                                 \
    }
// Fills only the text pointers and leaves both number pointers null. The getter expression is
// pasted after `p.`, and the setter expression sees the new text as `v`.
#define TEXT(attr, getter, setter)                                                                 \
    {                                                                                              \
        { attr, ValueKind::Text }, nullptr, nullptr,                                               \
            [](const Panel& p) -> QString { return p.getter; },                                    \
            [](Panel& p, const QString& v) { p.setter; }                                           \
    }
// Unlike INT and TEXT, the setter argument is a bare member name. The macro calls it with the
// value converted back by ProjectFileFormat::timeFromSeconds, while the getter converts through
// timeToSeconds, so the record always holds seconds.
#define TIME(attr, getter, setter)                                                                 \
    {                                                                                              \
        { attr, ValueKind::Time },                                                                 \
            [](const Panel& p) -> qint64 { return ProjectFileFormat::timeToSeconds(p.getter); },   \
            [](Panel& p, qint64 v) { p.setter(ProjectFileFormat::timeFromSeconds(v)); }, nullptr,  \
            nullptr                                                                                \
    }
// Uses string pasting and literal concatenation to number the other panel names. For example,
// NODE(2) becomes attribute "pnlname2" bound to panel name index 1, because index 0 is the plain
// "name" row.
#define NODE(k) TEXT("pnlname" #k, getPanelName(k - 1), setPanelName(k - 1, v))

// Holds 73 rows, matching PanelAttribute::Count. Each INT row narrows the 64-bit record value with
// the cast in its setter: int for plain numbers, quint32 for the UIDs, quint8 for network_addr and
// quint16 for the network options and online mask. Flag setters turn any non-zero value on. The
// getter code follows `p.` directly, so the clock row's second call spells `p.` itself. That row
// writes 0 whenever getClock returns -1. network_addr and network_onlin are read and assigned as
// Panel members, not through accessors.
const std::array<PanelAttributeDef, PanelAttribute::Count> panelAttributes { {
    INT("type", Integer, getType(), setType(int(v))),
    TEXT("name", getPanelName(0), setPanelName(0, v)),
    NODE(2),
    NODE(3),
    NODE(4),
    NODE(5),
    NODE(6),
    NODE(7),
    NODE(8),
    NODE(9),
    NODE(10),
    NODE(11),
    NODE(12),
    NODE(13),
    NODE(14),
    NODE(15),
    NODE(16),
    INT("UID0", Unsigned, getUid(0), setUid(0, quint32(v))),
    INT("UID1", Unsigned, getUid(1), setUid(1, quint32(v))),
    INT("UID2", Unsigned, getUid(2), setUid(2, quint32(v))),
    INT("num_relay", Integer, getNumRelay(), setNumRelay(int(v))),
    INT("resound_alarms", Integer, getResoundAlarms(), setResoundAlarms(int(v))),
    INT("shounder_resound_new", Flag, getShounderResoundNew(), setShounderResoundNew(v != 0)),
    INT("prepend", Flag, getPrepend(), setPrepend(v != 0)),
    TIME("day_start", getDayStart(), setDayStart),
    TIME("night_start", getNightStart(), setNightStart),
    INT("dl_start_int", Integer, getDlStartInt(), setDlStartInt(int(v))),
    INT("dl_start_day", Integer, getDlStartDay(), setDlStartDay(int(v))),
    INT("dl_start_mon", Integer, getDlStartMon(), setDlStartMon(int(v))),
    INT("dl_end_int", Integer, getDlEndInt(), setDlEndInt(int(v))),
    INT("dl_end_day", Integer, getDlEndDay(), setDlEndDay(int(v))),
    INT("dl_end_mon", Integer, getDlEndMon(), setDlEndMon(int(v))),
    INT("dl_auto_adj", Integer, getDlAutoAdj(), setDlAutoAdj(int(v))),
    INT("clock", Integer, getClock() == -1 ? 0 : p.getClock(), setClock(int(v))),
    INT("num_loops", Integer, getNumLoops(), setNumLoops(int(v))),
    INT("display_inputs", Integer, getDisplayInputs(), setDisplayInputs(int(v))),
    INT("battery_monitor", Flag, getBatteryMonitor(), setBatteryMonitor(v != 0)),
    INT("hi_z", Flag, getHiZ(), setHiZ(v != 0)),
    INT("batt_alarm", Flag, getBattAlarm(), setBattAlarm(v != 0)),
    INT("hi_Z_fault", Flag, getHiZFault(), setHiZFault(v != 0)),
    INT("charge_alarm", Flag, getChargeAlarm(), setChargeAlarm(v != 0)),
    INT("earth_fault", Flag, getEarthFault(), setEarthFault(v != 0)),
    INT("alarm_relay", Flag, getAlarmRelay(), setAlarmRelay(v != 0)),
    INT("fault_relay", Flag, getFaultRelay(), setFaultRelay(v != 0)),
    INT("UPS", Flag, getUps(), setUps(v != 0)),
    INT("access_lvl_2", Digits, getAccessLvl2(), setAccessLvl2(int(v))),
    INT("access_lvl_3", Digits, getAccessLvl3(), setAccessLvl3(int(v))),
    INT("access_lvl_4", Digits, getAccessLvl4(), setAccessLvl4(int(v))),
    INT("LCD_bright", Integer, getLcdBright(), setLcdBright(int(v))),
    INT("LCD_cont", Integer, getLcdCont(), setLcdCont(int(v))),
    INT("buzz_vol", Integer, getBuzzVol(), setBuzzVol(int(v))),
    INT("poll_led", Flag, getPollLed(), setPollLed(v != 0)),
    INT("CC_ip", Integer, getCcIp(), setCcIp(int(v))),
    INT("PULSE_ip", Integer, getPulseIp(), setPulseIp(int(v))),
    INT("delayed_sounders", Flag, getDelayedSounders(), setDelayedSounders(v != 0)),
    INT("delayed_fare", Flag, getDelayedFare(), setDelayedFare(v != 0)),
    INT("dependency_conf_time", Integer, getDependencyConfTime(), setDependencyConfTime(int(v))),
    INT("dependency_reset_time", Integer, getDependencyResetTime(), setDependencyResetTime(int(v))),
    INT("dependency_mode", Integer, getDependencyMode(), setDependencyMode(int(v))),
    INT("dependency_TYPEA_conf_time", Integer, getDependencyTypeAConfTime(),
        setDependencyTypeAConfTime(int(v))),
    INT("dependency_TYPEB_inhibit_time", Integer, getDependencyTypeBInhibitTime(),
        setDependencyTypeBInhibitTime(int(v))),
    INT("dependency_TYPEB_conf_time", Integer, getDependencyTypeBConfTime(),
        setDependencyTypeBConfTime(int(v))),
    INT("dependency_invest_delay", Integer, getDependencyInvestDelay(),
        setDependencyInvestDelay(int(v))),
    INT("apollo_core_1", Flag, getApolloCore(0), setApolloCore(0, v != 0)),
    INT("apollo_core_2", Flag, getApolloCore(1), setApolloCore(1, v != 0)),
    INT("apollo_core_3", Flag, getApolloCore(2), setApolloCore(2, v != 0)),
    INT("apollo_core_4", Flag, getApolloCore(3), setApolloCore(3, v != 0)),
    INT("sync_loops", Flag, getSyncLoops(), setSyncLoops(v != 0)),
    INT("apollo_tone", Integer, getApolloTone(), setApolloTone(int(v))),
    INT("apollo_vol", Integer, getApolloVol(), setApolloVol(int(v))),
    INT("network_addr", Integer, network_addr, network_addr = quint8(v)),
    INT("network_opt", Integer, getNetworkOptions(), setNetworkOptions(quint16(v))),
    INT("network_onlin", Integer, network_onlin, network_onlin = quint16(v)),
} };

#undef NODE
#undef TIME
#undef TEXT
#undef INT

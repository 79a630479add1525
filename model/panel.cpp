/*
 * Holds one panel's configuration: identity texts, bounded options, network options, node names,
 * UID and the logo, with defaults set on construction. Numbered options are held to fixed ranges,
 * and a setter leaves its field unchanged on anything outside. copyFrom goes through those
 * setters, so a copy cannot bring an out-of-range value in. sameOptions and sameLogo compare
 * snapshots, copyUndoableOptionsFrom restores one while keeping six settings, and
 * followSettingsOutsideUndo carries some settings forward only where the live panel still holds
 * the old value. A picture passes through scaledLogo and convertLogo to two colours, logoByte
 * packs it, and setLogoFromBitmap rebuilds it from logoBitmap.
 */
#include "model/panel.h"

#include "model/bounds.h"
#include "model/modellog.h"

#include <QPainter>

#include <functional>
#include <tuple>

namespace {

// Stores value into field when it lies within low..high; otherwise the field keeps its value.
void setBounded(int& field, int value, int low, int high)
{
    if (inRange(value, low, high))
        field = value;
}

} // namespace

Panel::Panel()
    : QObject(nullptr)
{
    setDefaults();
}

Panel::~Panel() = default;

// clock, hi_Z_fault, UID and logoBitmap are not set here and keep whatever they held.
void Panel::setDefaults()
{
    type = Dimensions::FullPanelType;
    company = QStringLiteral("Company");
    system_name.clear();
    address.clear();

    num_relay = 0;
    resound_alarms = 0;
    shounder_resound_new = 1;
    prepend = 0;
    // A null date makes these invalid date-times that still carry 06:00 and 18:00, which
    // sameMoment tells apart.
    day_start = QDateTime(QDate(), QTime(6, 0, 0));
    night_start = QDateTime(QDate(), QTime(18, 0, 0));
    // As indexes into weekOfMonthNames, weekdayNames and monthNames, saving time starts on the
    // "Last" "Sunday" of "March" and ends on the "Last" "Sunday" of "October".
    dl_start_int = 4;
    dl_start_day = 6;
    dl_start_mon = 2;
    dl_end_int = 4;
    dl_end_day = 6;
    dl_end_mon = 9;
    dl_auto_adj = 0;
    num_loops = 0;
    display_inputs = 0;
    battery_monitor = 1;
    hi_z = 1;
    batt_alarm = 0;
    charge_alarm = 0;
    earth_fault = 1;
    alarm_relay = 1;
    fault_relay = 1;
    UPS = 0;
    access_lvl_2 = defaultAccessCodes.level2;
    access_lvl_3 = defaultAccessCodes.level3;
    access_lvl_4 = defaultAccessCodes.level4;
    LCD_bright = 1;
    LCD_cont = 5;
    buzz_vol = 5;
    poll_led = 1;
    CC_ip = 0;
    PULSE_ip = 0;
    delayed_sounders = 0;
    delayed_fare = 0;
    dependency_conf_time = 1;
    dependency_reset_time = 5;
    dependency_mode = 0;
    dependency_TYPEA_conf_time = 8;
    dependency_TYPEB_inhibit_time = 1;
    dependency_TYPEB_conf_time = 10;
    dependency_invest_delay = 9;
    apollo_core.fill(0);
    sync_loops = 0;
    // Tone pair 1 and volume 7: the lowest tone pair and the highest volume the setters accept.
    apollo_tone = 1;
    apollo_vol = 7;

    for (int node = 0; node < nodeCount; ++node) {
        // Nodes 0..7 become "Panel 1".."Panel 8" and later nodes "Repeater 1" upwards: node 8
        // gives "Repeater 1".
        panelNames[node] = node < 8 ? QStringLiteral("Panel %1").arg(node + 1)
                                    : QStringLiteral("Repeater %1").arg(node - 7);
    }

    // With address 30, getOwnPanelName returns node 0's name.
    network_addr = 30;
    local_controls = 0;
    local_events = 0;
    local_cc_pulse = 0;
    zones_local = 0;
    fault_tolerant = 1;
    local_general_disablements = 0;
    local_mute = 0;
    network_onlin = 0;

    // With a null image, convertLogo only clears custom_image; logoBitmap is left as it was.
    convertLogo(QImage());
    default_logo = 1;
}

void Panel::copyFrom(const Panel& other)
{
    if (&other == this)
        return;
    type = other.type;
    // The texts as they are: a fresh panel's empty system name stays empty, so that undo of the
    // first edit gives it back.
    company = other.company;
    system_name = other.system_name;
    address = other.address;

    // Bounded fields go through their setters, so an out-of-range value in other leaves this
    // panel's own value in place instead of being copied.
    setNumRelay(other.num_relay);
    setResoundAlarms(other.resound_alarms);
    shounder_resound_new = other.shounder_resound_new;
    prepend = other.prepend;
    day_start = other.day_start;
    night_start = other.night_start;
    setDlStartInt(other.dl_start_int);
    setDlStartDay(other.dl_start_day);
    setDlStartMon(other.dl_start_mon);
    setDlEndInt(other.dl_end_int);
    setDlEndDay(other.dl_end_day);
    setDlEndMon(other.dl_end_mon);
    setDlAutoAdj(other.dl_auto_adj);
    clock = other.clock;
    setNumLoops(other.num_loops);
    setDisplayInputs(other.display_inputs);
    battery_monitor = other.battery_monitor;
    hi_z = other.hi_z;
    batt_alarm = other.batt_alarm;
    hi_Z_fault = other.hi_Z_fault;
    charge_alarm = other.charge_alarm;
    earth_fault = other.earth_fault;
    alarm_relay = other.alarm_relay;
    fault_relay = other.fault_relay;
    UPS = other.UPS;
    setAccessLvl2(other.access_lvl_2);
    setAccessLvl3(other.access_lvl_3);
    setAccessLvl4(other.access_lvl_4);
    setLcdBright(other.LCD_bright);
    setLcdCont(other.LCD_cont);
    setBuzzVol(other.buzz_vol);
    poll_led = other.poll_led;
    setCcIp(other.CC_ip);
    setPulseIp(other.PULSE_ip);
    delayed_sounders = other.delayed_sounders;
    delayed_fare = other.delayed_fare;
    setDependencyConfTime(other.dependency_conf_time);
    setDependencyResetTime(other.dependency_reset_time);
    setDependencyMode(other.dependency_mode);
    setDependencyTypeAConfTime(other.dependency_TYPEA_conf_time);
    setDependencyTypeBInhibitTime(other.dependency_TYPEB_inhibit_time);
    setDependencyTypeBConfTime(other.dependency_TYPEB_conf_time);
    setDependencyInvestDelay(other.dependency_invest_delay);
    apollo_core = other.apollo_core;
    sync_loops = other.sync_loops;
    setApolloTone(other.apollo_tone);
    setApolloVol(other.apollo_vol);

    // The logo is not copied here: custom_image, logoBitmap and default_logo move only through
    // copyLogoFrom.
    UID = other.UID;
    panelNames = other.panelNames;

    network_addr = other.network_addr;
    local_controls = other.local_controls;
    local_events = other.local_events;
    local_cc_pulse = other.local_cc_pulse;
    zones_local = other.zones_local;
    fault_tolerant = other.fault_tolerant;
    local_general_disablements = other.local_general_disablements;
    local_mute = other.local_mute;
    network_onlin = other.network_onlin;
}

void Panel::copyFrom(const Panel* other)
{
    // A null pointer leaves the panel unchanged.
    if (other)
        copyFrom(*other);
}

namespace {

// Date and time of day field by field: two times without a date (a fresh panel's day and night
// start) are both invalid date-times, which would otherwise compare equal whatever their times.
bool sameMoment(const QDateTime& a, const QDateTime& b)
{
    return a.date() == b.date() && a.time() == b.time() && a.timeSpec() == b.timeSpec();
}

} // namespace

bool Panel::sameOptions(const Panel& o) const
{
    // Each lambda ties references to the fields into a tuple, so == compares them member by member
    // in order. The logo is left to sameLogo.
    const auto texts = [](const Panel& p) {
        return std::tie(p.type, p.company, p.system_name, p.address, p.panelNames);
    };
    const auto options = [](const Panel& p) {
        return std::tie(p.num_relay, p.resound_alarms, p.shounder_resound_new, p.prepend,
            p.dl_start_int, p.dl_start_day, p.dl_start_mon, p.dl_end_int, p.dl_end_day,
            p.dl_end_mon, p.dl_auto_adj, p.clock, p.num_loops, p.display_inputs, p.battery_monitor,
            p.hi_z, p.batt_alarm, p.hi_Z_fault, p.charge_alarm, p.earth_fault, p.alarm_relay,
            p.fault_relay, p.UPS, p.access_lvl_2, p.access_lvl_3, p.access_lvl_4, p.LCD_bright,
            p.LCD_cont, p.buzz_vol, p.poll_led, p.CC_ip, p.PULSE_ip, p.delayed_sounders,
            p.delayed_fare, p.dependency_conf_time, p.dependency_reset_time, p.dependency_mode,
            p.dependency_TYPEA_conf_time, p.dependency_TYPEB_inhibit_time,
            p.dependency_TYPEB_conf_time, p.dependency_invest_delay, p.apollo_core, p.sync_loops,
            p.apollo_tone, p.apollo_vol, p.UID);
    };
    const auto network = [](const Panel& p) {
        return std::tie(p.network_addr, p.local_controls, p.local_events, p.local_cc_pulse,
            p.zones_local, p.fault_tolerant, p.local_general_disablements, p.local_mute,
            p.network_onlin);
    };
    // The day and night starts go through sameMoment rather than a tuple, so two null-dated starts
    // with different times still compare unequal.
    return texts(*this) == texts(o) && options(*this) == options(o) && network(*this) == network(o)
        && sameMoment(day_start, o.day_start) && sameMoment(night_start, o.night_start);
}

namespace {

// Two logo pictures as a project file keeps them: by size and pixels. A picture read from the
// panel and the same one opened from a file or loaded on the panel page may differ in format.
bool samePicture(const QImage& a, const QImage& b)
{
    // Two null pictures match; a null picture and a non-null one never do.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // An equal cache key means both share the same image data, so the pixel comparison can be
    // skipped.
    if (a.cacheKey() == b.cacheKey())
        return true;
    // Converting both to ARGB32 makes pictures held in different formats compare by size and pixel
    // values alone.
    return a.size() == b.size()
        && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Sets live to to when from and to differ and live still holds from.
template <typename Value, typename Same>
bool follow(Value& live, const Value& from, const Value& to, Same same)
{
    // Example: with from 7 and to 5, a live 7 becomes 5 and the call returns true. A live 3 holds
    // another value and is left alone.
    if (same(from, to) || !same(live, from))
        return false;
    live = to;
    return true;
}

template <typename Value> bool follow(Value& live, const Value& from, const Value& to)
{
    // Plain values are compared with their operator==.
    return follow(live, from, to, std::equal_to<Value>());
}

} // namespace

bool Panel::sameLogo(const Panel& o) const
{
    // Compares the pictures and the default flag, not logoBitmap.
    return default_logo == o.default_logo && samePicture(custom_image, o.custom_image);
}

void Panel::copyLogoFrom(const Panel& other)
{
    if (&other == this)
        return;
    // Picture, bitmap and default flag are copied together so that they stay paired.
    custom_image = other.custom_image;
    logoBitmap = other.logoBitmap;
    default_logo = other.default_logo;
}

void Panel::copyUndoableOptionsFrom(const Panel& source)
{
    // These six are put back after copyFrom, so restoring a saved copy never rewinds type, clock,
    // UID, the online word, Apollo tone or Apollo volume.
    const int keptType = type;
    const int keptClock = clock;
    const std::array<quint32, 3> keptUid = UID;
    const quint16 keptOnline = network_onlin;
    const int keptTone = apollo_tone;
    const int keptVol = apollo_vol;
    copyFrom(source);
    type = keptType;
    clock = keptClock;
    UID = keptUid;
    network_onlin = keptOnline;
    apollo_tone = keptTone;
    apollo_vol = keptVol;
}

void Panel::followSettingsOutsideUndo(const Panel& from, const Panel& to)
{
    // logoBitmap is taken from to only when the picture itself followed, keeping bitmap and
    // picture paired.
    if (follow(custom_image, from.custom_image, to.custom_image, samePicture))
        logoBitmap = to.logoBitmap;
    follow(default_logo, from.default_logo, to.default_logo);
    follow(network_onlin, from.network_onlin, to.network_onlin);
    follow(apollo_tone, from.apollo_tone, to.apollo_tone);
    follow(apollo_vol, from.apollo_vol, to.apollo_vol);
}

// Identity and texts

void Panel::setType(int value) { type = value; }

int Panel::getType() const { return type; }

void Panel::setCompany(const QString& text)
{
    // An empty company becomes "Company", the same text setDefaults uses.
    company = text.isEmpty() ? QStringLiteral("Company") : text;
}

QString Panel::getCompany() const { return company; }

void Panel::setSystemName(const QString& text)
{
    // An empty text becomes "System"; only setDefaults and copyFrom can leave system_name empty.
    system_name = text.isEmpty() ? QStringLiteral("System") : text;
}

QString Panel::getSystemName() const { return system_name; }

void Panel::setAddress(const QString& text) { address = text; }

QString Panel::getAddress() const { return address; }

// Panel options

void Panel::setNumRelay(int value) { setBounded(num_relay, value, 0, 2); }

int Panel::getNumRelay() const { return num_relay; }

void Panel::setResoundAlarms(int value) { setBounded(resound_alarms, value, 0, 1); }

int Panel::getResoundAlarms() const { return resound_alarms; }

void Panel::setShounderResoundNew(bool value) { shounder_resound_new = value; }

bool Panel::getShounderResoundNew() const { return shounder_resound_new; }

void Panel::setPrepend(bool value) { prepend = value; }

bool Panel::getPrepend() const { return prepend; }

void Panel::setDayStart(const QDateTime& value) { day_start = value; }

QDateTime Panel::getDayStart() const { return day_start; }

void Panel::setNightStart(const QDateTime& value) { night_start = value; }

QDateTime Panel::getNightStart() const { return night_start; }

// These ranges match the table sizes: week 0..4 for weekOfMonthNames, day 0..6 for weekdayNames,
// month 0..11 for monthNames.
void Panel::setDlStartInt(int value) { setBounded(dl_start_int, value, 0, 4); }

int Panel::getDlStartInt() const { return dl_start_int; }

void Panel::setDlStartDay(int value) { setBounded(dl_start_day, value, 0, 6); }

int Panel::getDlStartDay() const { return dl_start_day; }

void Panel::setDlStartMon(int value) { setBounded(dl_start_mon, value, 0, 11); }

int Panel::getDlStartMon() const { return dl_start_mon; }

void Panel::setDlEndInt(int value) { setBounded(dl_end_int, value, 0, 4); }

int Panel::getDlEndInt() const { return dl_end_int; }

void Panel::setDlEndDay(int value) { setBounded(dl_end_day, value, 0, 6); }

int Panel::getDlEndDay() const { return dl_end_day; }

void Panel::setDlEndMon(int value) { setBounded(dl_end_mon, value, 0, 11); }

int Panel::getDlEndMon() const { return dl_end_mon; }

void Panel::setDlAutoAdj(int value) { setBounded(dl_auto_adj, value, 0, 1); }

int Panel::getDlAutoAdj() const { return dl_auto_adj; }

// clock, like the boolean options, is stored without any range check.
void Panel::setClock(int value) { clock = value; }

int Panel::getClock() const { return clock; }

// 0..LoopCount, that is 0..4: a count of loops, one more than the last loop index.
void Panel::setNumLoops(int value) { setBounded(num_loops, value, 0, Dimensions::LoopCount); }

int Panel::getNumLoops() const { return num_loops; }

void Panel::setDisplayInputs(int value) { setBounded(display_inputs, value, 0, 3); }

int Panel::getDisplayInputs() const { return display_inputs; }

void Panel::setBatteryMonitor(bool value) { battery_monitor = value; }

bool Panel::getBatteryMonitor() const { return battery_monitor; }

void Panel::setHiZ(bool value) { hi_z = value; }

bool Panel::getHiZ() const { return hi_z; }

void Panel::setBattAlarm(bool value) { batt_alarm = value; }

bool Panel::getBattAlarm() const { return batt_alarm; }

void Panel::setHiZFault(bool value) { hi_Z_fault = value; }

bool Panel::getHiZFault() const { return hi_Z_fault; }

void Panel::setChargeAlarm(bool value) { charge_alarm = value; }

bool Panel::getChargeAlarm() const { return charge_alarm; }

void Panel::setEarthFault(bool value) { earth_fault = value; }

bool Panel::getEarthFault() const { return earth_fault; }

void Panel::setAlarmRelay(bool value) { alarm_relay = value; }

bool Panel::getAlarmRelay() const { return alarm_relay; }

void Panel::setFaultRelay(bool value) { fault_relay = value; }

bool Panel::getFaultRelay() const { return fault_relay; }

void Panel::setUps(bool value) { UPS = value; }

bool Panel::getUps() const { return UPS; }

// A negative code would go to the panel as bytes that are no decimal digit, so the codes are
// held to 0..9999 like every other bounded option.
void Panel::setAccessLvl2(int value) { setBounded(access_lvl_2, value, 0, maxAccessCode); }

int Panel::getAccessLvl2() const { return access_lvl_2; }

void Panel::setAccessLvl3(int value) { setBounded(access_lvl_3, value, 0, maxAccessCode); }

int Panel::getAccessLvl3() const { return access_lvl_3; }

void Panel::setAccessLvl4(int value) { setBounded(access_lvl_4, value, 0, maxAccessCode); }

int Panel::getAccessLvl4() const { return access_lvl_4; }

void Panel::setLcdBright(int value) { setBounded(LCD_bright, value, 0, 2); }

int Panel::getLcdBright() const { return LCD_bright; }

// Contrast 1..10 and buzzer volume 1..5 have no zero value, so 0 is dropped.
void Panel::setLcdCont(int value) { setBounded(LCD_cont, value, 1, 10); }

int Panel::getLcdCont() const { return LCD_cont; }

void Panel::setBuzzVol(int value) { setBounded(buzz_vol, value, 1, 5); }

int Panel::getBuzzVol() const { return buzz_vol; }

void Panel::setPollLed(bool value) { poll_led = value; }

bool Panel::getPollLed() const { return poll_led; }

void Panel::setCcIp(int value) { setBounded(CC_ip, value, 0, 7); }

int Panel::getCcIp() const { return CC_ip; }

void Panel::setPulseIp(int value) { setBounded(PULSE_ip, value, 0, 7); }

int Panel::getPulseIp() const { return PULSE_ip; }

void Panel::setDelayedSounders(bool value) { delayed_sounders = value; }

bool Panel::getDelayedSounders() const { return delayed_sounders; }

void Panel::setDelayedFare(bool value) { delayed_fare = value; }

bool Panel::getDelayedFare() const { return delayed_fare; }

void Panel::setDependencyConfTime(int value) { setBounded(dependency_conf_time, value, 1, 4); }

int Panel::getDependencyConfTime() const { return dependency_conf_time; }

void Panel::setDependencyResetTime(int value) { setBounded(dependency_reset_time, value, 5, 30); }

int Panel::getDependencyResetTime() const { return dependency_reset_time; }

void Panel::setDependencyMode(int value) { setBounded(dependency_mode, value, 0, 4); }

int Panel::getDependencyMode() const { return dependency_mode; }

// The ranges 0..18, 0..7, 0..20 and 0..19 of the Type A, Type B and investigation times have as
// many values as delay1To10MinNames, delay30sTo4MinNames, delay5To15MinNames and
// delay30sTo10MinNames have entries.
void Panel::setDependencyTypeAConfTime(int value)
{
    setBounded(dependency_TYPEA_conf_time, value, 0, 18);
}

int Panel::getDependencyTypeAConfTime() const { return dependency_TYPEA_conf_time; }

void Panel::setDependencyTypeBInhibitTime(int value)
{
    setBounded(dependency_TYPEB_inhibit_time, value, 0, 7);
}

int Panel::getDependencyTypeBInhibitTime() const { return dependency_TYPEB_inhibit_time; }

void Panel::setDependencyTypeBConfTime(int value)
{
    setBounded(dependency_TYPEB_conf_time, value, 0, 20);
}

int Panel::getDependencyTypeBConfTime() const { return dependency_TYPEB_conf_time; }

void Panel::setDependencyInvestDelay(int value)
{
    setBounded(dependency_invest_delay, value, 0, 19);
}

int Panel::getDependencyInvestDelay() const { return dependency_invest_delay; }

void Panel::setApolloCore(int core, bool value)
{
    // A core index outside apollo_core is ignored here, and getApolloCore reads it as false.
    if (inRange(core, 0, int(apollo_core.size()) - 1))
        apollo_core[core] = value;
}

bool Panel::getApolloCore(int core) const
{
    return inRange(core, 0, int(apollo_core.size()) - 1) && apollo_core[core];
}

void Panel::setSyncLoops(bool value) { sync_loops = value; }

bool Panel::getSyncLoops() const { return sync_loops; }

// The option list carries the tone pair in four bits and the volume in four bits, so a value
// outside the panel's ranges would reach it as a different tone or volume.
void Panel::setApolloTone(int value) { setBounded(apollo_tone, value, 1, 15); }

int Panel::getApolloTone() const { return apollo_tone; }

void Panel::setApolloVol(int value) { setBounded(apollo_vol, value, 1, 7); }

int Panel::getApolloVol() const { return apollo_vol; }

// Node names and identity

void Panel::setPanelName(int node, const QString& text)
{
    // An out-of-range node is ignored here, and getPanelName returns an empty string for it.
    if (inRange(node, 0, nodeCount - 1))
        panelNames[node] = text;
}

QString Panel::getPanelName(int node) const
{
    return inRange(node, 0, nodeCount - 1) ? panelNames[node] : QString();
}

QString Panel::getOwnPanelName() const
{
    // Addresses up to 29, negatives included, name node 0. Addresses 30..45 name node address − 30
    // (30 gives node 0, 38 gives node 8). Anything higher gives an empty name.
    if (network_addr <= 29)
        return panelNames[0];
    if (network_addr <= 45)
        return panelNames[network_addr - 30];
    return QString();
}

void Panel::setUid(int i, quint32 value)
{
    // An index outside UID is ignored here, and getUid returns 0 for it.
    if (inRange(i, 0, int(UID.size()) - 1))
        UID[i] = value;
}

quint32 Panel::getUid(int i) const { return inRange(i, 0, int(UID.size()) - 1) ? UID[i] : 0; }

void Panel::setNetworkOptions(quint16 word)
{
    qCDebug(lcModel) << "Set Network options from net_opt" << word;
    // Bits 0..5 each set one flag, while bit 6 (0x40) is set when the panel is not fault tolerant,
    // so it is stored inverted. Example: word 0x41 gives local_events 1 and fault_tolerant 0.
    local_events = (word >> 0) & 1;
    local_controls = (word >> 1) & 1;
    zones_local = (word >> 2) & 1;
    local_general_disablements = (word >> 3) & 1;
    local_mute = (word >> 4) & 1;
    local_cc_pulse = (word >> 5) & 1;
    fault_tolerant = (word & 0x40) ? 0 : 1;
}

quint16 Panel::getNetworkOptions() const
{
    quint16 word = 0;
    // Only the low bit of each flag is packed, so feeding the word back to setNetworkOptions
    // restores each flag as 0 or 1. The defaults pack to 0, because fault_tolerant 1 leaves bit 6
    // clear.
    word |= (local_events & 1) << 0;
    word |= (local_controls & 1) << 1;
    word |= (zones_local & 1) << 2;
    word |= (local_general_disablements & 1) << 3;
    word |= (local_mute & 1) << 4;
    word |= (local_cc_pulse & 1) << 5;
    if (!(fault_tolerant & 1))
        word |= 0x40;
    return word;
}

// Logo

void Panel::setLogo(const QImage& image) { custom_image = image; }

QImage Panel::getLogo() const { return custom_image; }

QImage Panel::scaledLogo(const QImage& image)
{
    // A null picture gives a null result.
    if (image.isNull())
        return QImage();

    // Transparent areas count as the light ground of the drawing: lay the picture onto white
    // so that they do not read as black.
    QImage picture(image.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, image);
    }

    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Alpha is forced to 0xFF so that the test against logoLit compares colour only.
            const QRgb pixel = line[x] | 0xFF000000;
            // A pixel already equal to logoLit becomes background; every other pixel is judged by
            // its colour sum.
            if (pixel == logoLit) {
                line[x] = logoBackground;
                continue;
            }
            const int sum = qRed(pixel) + qGreen(pixel) + qBlue(pixel);
            // Dark pixels become logoLit. Black (sum 0) and (180,180,179) (sum 539) are lit, while
            // (200,200,200) (sum 600) becomes background.
            line[x] = sum <= 539 ? logoLit : logoBackground;
        }
    }
    return picture;
}

QImage Panel::convertLogo(const QImage& image)
{
    // A null picture clears the logo and returns the cleared, null image.
    if (image.isNull()) {
        custom_image = QImage();
        return custom_image;
    }
    // The picture is thresholded at its own size, then stretched to logoWidth × logoHeight
    // ignoring aspect ratio, then forced to RGB32 so each scanline holds QRgb values.
    QImage logo
        = scaledLogo(image)
              .scaled(logoWidth, logoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB32);
    // Smooth scaling mixes the two colours along the edges; the panel lights only the pixels
    // that stayed white, so the mixed ones become background and the page shows what the panel
    // and the project file get.
    for (int y = 0; y < logo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(logo.scanLine(y));
        for (int x = 0; x < logo.width(); ++x)
            line[x] = line[x] == logoLit ? logoLit : logoBackground;
    }
    // Only custom_image is replaced; logoBitmap is not rebuilt from it.
    custom_image = logo;
    return custom_image;
}

quint8 Panel::logoByte(int n) const
{
    // A byte number out of range reads as 0.
    if (!inRange(n, 0, logoBitmapSize - 1))
        return 0;
    // Each row is 16 bytes, with the leftmost pixel in bit 0x80. Byte n = 17 covers row 1, x
    // 8..15. Pixels off the image count as unlit, so a null logo packs to zero bytes.
    const int y = n / 16;
    const int x0 = 8 * (n % 16);
    quint8 byte = 0;
    for (int b = 0; b < 8; ++b) {
        const int x = x0 + b;
        if (custom_image.valid(x, y) && custom_image.pixel(x, y) == logoLit)
            byte |= quint8(0x80 >> b);
    }
    return byte;
}

void Panel::setLogoFromBitmap()
{
    // The inverse of logoByte: pixel (x, y) comes from bit 0x80 >> (x % 8) of byte y * 16 + x / 8,
    // so (10, 2) reads mask 0x20 of byte 33.
    QImage image(logoWidth, logoHeight, QImage::Format_RGB32);
    for (int y = 0; y < logoHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < logoWidth; ++x) {
            const quint8 byte = logoBitmap[y * 16 + x / 8];
            line[x] = (byte & (0x80 >> (x % 8))) ? logoLit : logoBackground;
        }
    }
    // Replaces custom_image only; logoBitmap and default_logo stay as they were.
    custom_image = image;
}

// These signals go out only on these explicit calls, never from the setters.
void Panel::emitUpdatePanelWidgets() { emit update_panel_widgets(); }

void Panel::emitUpdatePanelZoneWidgets(bool warning) { emit update_panel_zone_widgets(warning); }

/*
 * Implements the device record: construction with defaults, whole-record copies, the assignments
 * that keep zone and group device counts in step, range-checked setters, the group role of each
 * type under each system type, the option bits and the base mark on the picture. Zone counts move
 * through zoneAt and Zones, and group counts move through groupAt and Groups, bit by bit in
 * moveGroupCounts. setTypeCode moves only the per-type usage counters. copyValues and copySettings
 * move no count at all. Every range that depends on the protocol reads SystemType::get() at each
 * call, so a change of system type applies to the next setter without touching stored values.
 */
#include "model/device.h"

#include "core/systemtype.h"
#include "model/bounds.h"
#include "model/configurationstore.h"
#include "model/device_handler.h"
#include "model/groups.h"
#include "model/zones.h"

#include <atomic>

// Zero-initialised by the empty braces and indexed directly by type code, so index 0 exists but is
// never counted.
std::array<std::atomic<int>, DeviceTypeCodes> deviceTypeUsage {};

void resetDeviceTypeUsage()
{
    // Each counter is stored separately, so the reset as a whole is not one atomic step.
    for (std::atomic<int>& counter : deviceTypeUsage)
        counter.store(0);
}

namespace {
// Constructions minus destructions across both constructors; instanceCount reads it.
std::atomic<int> s_instances { 0 };

// One record more (delta 1) or less (-1) of a type; no device (0) is not counted, and a counter
// never goes below 0.
void countTypeUsage(int typeCode, int delta)
{
    // The range test also keeps the array index within 0..254.
    if (typeCode <= 0 || typeCode >= DeviceTypeCodes)
        return;
    std::atomic<int>& counter = deviceTypeUsage[std::size_t(typeCode)];
    int value = counter.load();
    // compare_exchange_weak reloads value on failure, so an update racing with another thread is
    // retried. The clamp keeps 0 at 0: value 0 with delta -1 stores 0.
    while (!counter.compare_exchange_weak(value, qMax(0, value + delta))) { }
}

bool isApollo() { return SystemType::get() == System_Apollo; }

// Option bits set in a new record: the fire, silenceable, latching, priority, detector-removal
// and sounder-delay options and the out2/out3 and monitor-inputs options.
QBitArray initialOptions()
{
    QBitArray bits(Device::OptionBits);
    // Bits not listed, such as 4, 6, 7 and 8, start clear.
    for (int bit : { 0, 1, 2, 3, 5, 9, 10, 11, 19, 20, 21, 22, 23, 24, 25, 26, 27 })
        bits.setBit(bit);
    return bits;
}

// bits as a set of exactly n bits: missing bits read as clear, extra bits are dropped.
QBitArray sized(const QBitArray& bits, int n)
{
    // Already the right size: returned as it is.
    if (bits.size() == n)
        return bits;
    QBitArray result(n);
    // From 10 bits to n = 64: bits 0..9 are copied and 10..63 stay clear. From 70 bits to 64: bits
    // 64..69 are dropped.
    for (int i = 0; i < n && i < bits.size(); ++i)
        result.setBit(i, bits.testBit(i));
    return result;
}

bool contains(std::initializer_list<int> list, int value)
{
    for (int v : list) {
        if (v == value)
            return true;
    }
    return false;
}
} // namespace

// No count moves: type stays 0 and empty stays true, so no zone, group or type counter is touched.
// Both group sets start as 64 clear bits.
Device::Device(int loop, int address)
    : loop(loop == -1 ? 0 : loop)
    , address(address == -1 ? 0 : address)
    , grp_in(GroupBits)
    , grp_out(GroupBits)
    , desc(QStringLiteral("none"))
    , others(initialOptions())
{
    ++s_instances;
    // Apollo defaults replace the member initialisers, whose volume 3 suits the other protocol.
    if (isApollo()) {
        day = 1;
        night = 1;
        volume = 7;
    }
}

// Group sets and options start empty here; copyValues overwrites them with other's sized copies.
Device::Device(const Device& other)
    : loop(other.loop)
    , address(other.address)
{
    ++s_instances;
    copyValues(other);
}

Device::~Device() { --s_instances; }

int Device::instanceCount() { return s_instances.load(); }

void Device::copyValues(const Device& other)
{
    // Self-copy guard: nothing to do.
    if (&other == this)
        return;
    empty = other.empty;
    copySettings(other);
    linked = other.linked;
    zone = other.zone;
    grp_in = other.grp_in;
    grp_out = other.grp_out;
    name = other.name;
}

void Device::copySettings(const Device& other)
{
    picture = other.picture;
    unmarkedPicture = other.unmarkedPicture;
    part = other.part;
    type = other.type;
    sub = other.sub;
    var = other.var;
    ser = other.ser;
    cat = other.cat;
    extra = other.extra;
    appcode = other.appcode;
    desc = other.desc;
    day = other.day;
    night = other.night;
    mode = other.mode;
    base = other.base;
    sndr_base = other.sndr_base;
    volume = other.volume;
    beacon = other.beacon;
    tone = other.tone;
    evac = other.evac;
    alert = other.alert;
    classChange = other.classChange;
    fault = other.fault;
    alarm = other.alarm;
    delays = other.delays;
    muster = other.muster;
    stage = other.stage;
    group = other.group;
    zonal = other.zonal;
    others = other.others;
    profile = other.profile;
    enable = other.enable;
    depend = other.depend;
}

bool Device::sameRecord(const Device& other) const
{
    // Equal cache keys mean shared image data, a cheap test; otherwise the pixels are compared.
    // unmarkedPicture is not compared.
    const bool samePicture
        = picture.cacheKey() == other.picture.cacheKey() || picture == other.picture;
    return empty == other.empty && samePicture && part == other.part && type == other.type
        && sub == other.sub && var == other.var && ser == other.ser && cat == other.cat
        && extra == other.extra && linked == other.linked && appcode == other.appcode
        && zone == other.zone && grp_in == other.grp_in && grp_out == other.grp_out
        && desc == other.desc && name == other.name && day == other.day && night == other.night
        && mode == other.mode && base == other.base && sndr_base == other.sndr_base
        && volume == other.volume && beacon == other.beacon && tone == other.tone
        && evac == other.evac && alert == other.alert && classChange == other.classChange
        && fault == other.fault && alarm == other.alarm && delays == other.delays
        && muster == other.muster && stage == other.stage && group == other.group
        && zonal == other.zonal && others == other.others && profile == other.profile
        && enable == other.enable && depend == other.depend;
}

void Device::assignKeepName(const Device& other)
{
    // Read what is needed from other first: other may be this record.
    const bool otherEmpty = other.empty;
    const int otherZone = other.zone;
    const QBitArray inputs = other.grp_in;
    const QBitArray outputs = other.grp_out;

    // Released while empty still describes what was counted; a stored zone out of range finds no
    // Zones and uncounts nothing.
    if (!empty)
        releaseZone();

    if (&other != this) {
        copySettings(other);
        linked = other.linked;
        empty = other.empty;
    }

    // Example: other configured in zone 40 gives 0, and zone 0 is counted. Other empty in zone 7
    // also gives 0, and nothing is counted because empty was just copied as true.
    zone = (!otherEmpty && inRange(otherZone, 0, Zones::Count - 1)) ? otherZone : 0;
    if (!empty) {
        if (Zones* z = zoneAt(unsigned(zone)))
            z->incrementDevices();
    }
    // When other is this, the bits equal the stored ones, so moveGroupCounts moves nothing.
    setInputGroups(inputs);
    setOutputGroups(outputs);
}

void Device::assign(const Device& other)
{
    // Saved first because other may be this record, whose fields assignKeepName rewrites.
    const QString otherName = other.name;
    const int otherZone = other.zone;
    const int otherLinked = other.linked;
    assignKeepName(other);
    // Undo and redo put a record back whole: the stored zone as it was (an emptied address keeps
    // the zone the panel was sent), counted only when configured and in range, and the linked
    // catalogue record.
    if (zone != otherZone) {
        // Undoes the count assignKeepName made for the normalised zone. Example: other empty with
        // stored zone 7; the record becomes empty in zone 0 with nothing counted, then zone
        // becomes 7 and still nothing is counted.
        releaseZoneIfPresent();
        zone = otherZone;
        if (!empty && inRange(zone, 0, Zones::Count - 1)) {
            if (Zones* z = zoneAt(unsigned(zone)))
                z->incrementDevices();
        }
    }
    linked = otherLinked;
    name = otherName;
}

void Device::clear()
{
    if (!empty)
        releaseZone();
    // Type 0 makes the record empty and takes one from the old type's usage counter. The zone was
    // released just before, while empty still matched what was counted.
    setTypeCode(0, 0, 0, 0);
    extra = 0;
    linked = 0;
    desc = QStringLiteral("none");
    part = QString();
    picture = QImage();
    unmarkedPicture = QImage();
    // Through the setters so each cleared membership lowers its group's count.
    setInputGroups(QBitArray(GroupBits));
    setOutputGroups(QBitArray(GroupBits));
}

void Device::setTypeCode(int newType, int newSub, int newVar, int newSer, AddressRole role)
{
    // var and ser are stored first because the Apollo sub-type rule reads ser. Example: Apollo,
    // ser 1, sub 5 stores sub 0.
    var = newVar;
    ser = newSer;
    if (inRange(newSub, 0, 63)) {
        sub = newSub;
        // The Apollo protocol has no sub-type for series 0 and 1.
        if (isApollo() && ser <= 1)
            sub = 0;
    }
    // Type out of range, such as 255, keeps the old type and leaves the counters alone; the same
    // type counts nothing twice.
    if (inRange(newType, 0, 254) && newType != type) {
        countTypeUsage(type, -1);
        countTypeUsage(newType, 1);
        type = newType;
    }
    // Looks up the stored codes, so a rejected sub or type is looked up as its previous value.
    refreshFromCatalogue(type, sub, var, ser, role);
    empty = type == 0 || type >= 255;
}

void Device::setSub(int value)
{
    if (inRange(value, 0, 63))
        sub = value;
}

void Device::setVar(int value) { var = value; }

int Device::deviceClass() const
{
    // A base upgrades an input-only type to input and output. Example: Argus type 5 with base 1
    // gives InputAndOutputRole; with base 0 it gives InputRole.
    const int withBase = hasBase() ? InputAndOutputRole : InputRole;
    switch (SystemType::get()) {
    case System_Argus:
        if ((type >= 1 && type <= 9) || contains({ 11, 16, 23, 42, 43, 45 }, type)
            || (type >= 32 && type <= 37) || (type >= 100 && type <= 111))
            return withBase;
        if (contains({ 10, 12, 13, 14, 15, 17, 39, 40 }, type))
            return OutputRole;
        if (type == 38 || (type >= 112 && type <= 117))
            return InputAndOutputRole;
        return NoGroupRole;
    case System_Apollo:
        if (contains({ 96, 105, 112, 160, 176, 184, 192, 200 }, type))
            return withBase;
        if (contains({ 128, 136, 168, 248 }, type))
            return InputRole;
        if (contains({ 32, 40, 48, 49, 50, 52, 53 }, type))
            return OutputRole;
        if (contains({ 64, 65, 67, 68, 69, 72, 80, 88, 137, 138, 232, 240 }, type))
            return InputAndOutputRole;
        return NoGroupRole;
    default:
        return NoGroupRole;
    }
}

bool Device::takesInputGroups() const
{
    const int role = deviceClass();
    return role == InputRole || role == InputAndOutputRole;
}

bool Device::takesOutputGroups() const
{
    const int role = deviceClass();
    return role == OutputRole || role == InputAndOutputRole;
}

bool Device::hasBase() const
{
    // Base 0 means no base whatever the type.
    if (base == 0)
        return false;
    switch (SystemType::get()) {
    case System_Argus:
        return (type >= 1 && type <= 7) || (type >= 32 && type <= 36) || (type >= 42 && type <= 45)
            || (type >= 100 && type <= 111);
    case System_Apollo:
        return contains({ 160, 184, 192 }, type);
    default:
        return false;
    }
}

void Device::setLoop(int value)
{
    if (inRange(value, 0, Dimensions::LastLoop))
        loop = value;
}

void Device::setAddress(int value)
{
    if (inRange(value, 0, Dimensions::LastAddress))
        address = value;
}

void Device::setPart(const QString& value) { part = value; }

void Device::setDescription(const QString& value) { desc = value; }

void Device::setCategory(int value)
{
    if (value > 0)
        cat = value;
}

void Device::setAppCode(int value) { appcode = value; }

Bounds Device::sensitivityBounds(int systemType)
{
    // Every system type other than Apollo gets the 0..3 range.
    return { 0, systemType == System_Apollo ? 5 : 3 };
}

Bounds Device::volumeBounds(int systemType)
{
    return systemType == System_Apollo ? Bounds { 1, 7 } : Bounds { 0, 3 };
}

void Device::setDay(int value)
{
    if (sensitivityBounds(SystemType::get()).holds(value))
        day = value;
}

void Device::setNight(int value)
{
    if (sensitivityBounds(SystemType::get()).holds(value))
        night = value;
}

// Each expansion defines a setter that ignores a value outside low..high and keeps the old one.
#define DEVICE_RANGED_SETTER(setter, field, low, high)                                             \
    void Device::setter(int value)                                                                 \
    {                                                                                              \
        if (inRange(value, low, high))                                                             \
            field = value;                                                                         \
    }

DEVICE_RANGED_SETTER(setMode, mode, 0, 2)
DEVICE_RANGED_SETTER(setBase, base, 0, 2)
DEVICE_RANGED_SETTER(setSounderBase, sndr_base, 0, 2)
DEVICE_RANGED_SETTER(setBeacon, beacon, 0, 1)
DEVICE_RANGED_SETTER(setEvac, evac, 0, 2)
DEVICE_RANGED_SETTER(setAlert, alert, 0, 2)
DEVICE_RANGED_SETTER(setClass, classChange, 0, 2)
DEVICE_RANGED_SETTER(setFault, fault, 0, 2)
DEVICE_RANGED_SETTER(setAlarm, alarm, 0, 2)
DEVICE_RANGED_SETTER(setDelays, delays, 0, 2)
DEVICE_RANGED_SETTER(setMuster, muster, 0, 2)
DEVICE_RANGED_SETTER(setStage, stage, 0, 2)
DEVICE_RANGED_SETTER(setGroup, group, 0, 2)
DEVICE_RANGED_SETTER(setZonal, zonal, 0, 2)
DEVICE_RANGED_SETTER(setProfile, profile, 0, Dimensions::SounderProfileCount - 1)

#undef DEVICE_RANGED_SETTER

void Device::setVolume(int value)
{
    if (volumeBounds(SystemType::get()).holds(value))
        volume = value;
}

// Example: 0, 32 or -1 all store 0.
void Device::setTone(int value) { tone = inRange(value, 1, 31) ? value : 0; }

void Device::setEnable(bool value) { enable = value; }

void Device::setDepend(bool value) { depend = value; }

QString Device::defaultName() const
{
    // One-based: loop 0, address 0 gives "LOOP 1 DEVICE 1".
    return QStringLiteral("LOOP %1 DEVICE %2").arg(loop + 1).arg(address + 1);
}

void Device::setDefaultName() { name = defaultName(); }

void Device::setName(const QString& value) { name = value.isEmpty() ? defaultName() : value; }

void Device::setNameIfConfigured(const QString& value)
{
    // Tests the type code, not the empty flag.
    if (type != 0)
        setName(value);
}

// Counts the new zone without uncounting the old one, so callers release first, as assign does. A
// negative or large value becomes a huge unsigned index, zoneAt returns null, and nothing is
// counted.
void Device::setZone(int value)
{
    zone = value;
    if (!empty) {
        if (Zones* z = zoneAt(unsigned(zone)))
            z->incrementDevices();
    }
}

void Device::releaseZone()
{
    // Does not test empty; releaseZoneIfPresent adds that test.
    if (Zones* z = zoneAt(unsigned(zone)))
        z->decrementDevices();
}

void Device::releaseZoneIfPresent()
{
    if (!empty)
        releaseZone();
}

int Device::getZone() const
{
    // Example: a configured record with stored zone 40 reads as zone 0.
    if (empty || !inRange(zone, 0, Zones::Count - 1))
        return 0;
    return zone;
}

void Device::moveGroupCounts(const QBitArray& bits, bool input)
{
    // A reference to the old bits, read before the setters overwrite them.
    const QBitArray& stored = input ? grp_in : grp_out;
    // The same memberships move no count (the common case when a whole device is copied).
    if (bits == stored)
        return;
    for (int g = 0; g < GroupBits; ++g) {
        const bool was = stored.testBit(g);
        // A bit past the end of a shorter array counts as clear, matching what sized stores.
        const bool now = g < bits.size() && bits.testBit(g);
        if (was == now)
            continue;
        Groups* target = groupAt(unsigned(g));
        // Before the tables are built no count moves, yet the setter still stores the bits.
        if (!target)
            continue;
        if (input)
            now ? target->incrementInpDevPop() : target->decrementInpDevPop();
        else
            now ? target->incrementOutpDevPop() : target->decrementOutpDevPop();
    }
}

void Device::setInputGroups(const QBitArray& bits)
{
    moveGroupCounts(bits, true);
    // Counts move before the store, since the comparison needs the old bits.
    grp_in = sized(bits, GroupBits);
}

void Device::setOutputGroups(const QBitArray& bits)
{
    moveGroupCounts(bits, false);
    grp_out = sized(bits, GroupBits);
}

bool Device::isInInputGroup(int g) const
{
    // The range test comes first because testBit needs an index below the array's size.
    return inRange(g, 0, GroupBits - 1) && grp_in.testBit(g);
}

bool Device::isInOutputGroup(int g) const
{
    return inRange(g, 0, GroupBits - 1) && grp_out.testBit(g);
}

int Device::countInputGroups() const { return grp_in.count(true); }

int Device::countOutputGroups() const { return grp_out.count(true); }

int Device::countGroups() const { return countInputGroups() + countOutputGroups(); }

void Device::setOption(int bit, bool on) { others.setBit(bit, on); }

void Device::setCommonFire(bool on)
{
    // Example: zonal fire on, then common fire on, clears zonal and group fire; common fire off
    // afterwards leaves them clear.
    setOption(0, on);
    if (on) {
        setOption(1, false);
        setOption(2, false);
    }
}

void Device::setZonalFire(bool on)
{
    setOption(1, on);
    if (on)
        setOption(0, false);
}

void Device::setGroupFire(bool on)
{
    setOption(2, on);
    if (on)
        setOption(0, false);
}

void Device::setSilenceable(bool on) { setOption(3, on); }
void Device::setMusterTone(bool on) { setOption(4, on); }
void Device::setLatching(bool on) { setOption(5, on); }
void Device::setScFire(bool on) { setOption(6, on); }
void Device::setIntrinsSafe(bool on) { setOption(7, on); }
void Device::setSilentMode(bool on) { setOption(8, on); }
void Device::setPriorityMode(bool on) { setOption(9, on); }
void Device::setDetectorRemoval(bool on) { setOption(10, on); }
void Device::setSounderDelay(bool on) { setOption(11, on); }
void Device::setNoNc(bool on) { setOption(12, on); }
void Device::setFareAlarm(bool on) { setOption(13, on); }
void Device::setFareFault(bool on) { setOption(14, on); }
void Device::setIsolator(bool on) { setOption(15, on); }
void Device::setOut2Fire(bool on) { setOption(19, on); }
void Device::setOut3Fire(bool on) { setOption(20, on); }
void Device::setOut2ZonalFire(bool on) { setOption(21, on); }
void Device::setOut3ZonalFire(bool on) { setOption(22, on); }
void Device::setOut2GroupFire(bool on) { setOption(23, on); }
void Device::setOut3GroupFire(bool on) { setOption(24, on); }
void Device::setOut2Evac(bool on) { setOption(25, on); }
void Device::setOut3Evac(bool on) { setOption(26, on); }
void Device::setMonitorInputs(bool on) { setOption(27, on); }

// Whatever size arrives, 30 bits are kept, so the option getters' fixed indexes stay inside the
// array.
void Device::setOthers(const QBitArray& bits) { others = sized(bits, OptionBits); }

void Device::setPixmap(const QImage& image)
{
    // Both copies are replaced, so a later drawBaseMark marks the new image, not the old one.
    picture = image;
    unmarkedPicture = image;
}

// The base picture is fetched only when a mark will be drawn.
void Device::drawBaseMark() { drawBaseMark(base != 0 ? smallBasePicture() : QImage()); }

void Device::drawBaseMark(const QImage& smallBase)
{
    picture = base != 0 ? markWithBase(unmarkedPicture, smallBase) : unmarkedPicture;
}

void Device::refreshView() const
{
    // Before createConfiguration has built the handler nothing is announced.
    if (Device_handler* handler = theDeviceHandler())
        handler->update_device(loop, address);
}

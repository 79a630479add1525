/*
 * Builds a deterministic, fully filled configuration and compares a by-value copy of a
 * configuration with the live one. `populate` resets the catalogues, the system type and the
 * records, then fills every device, zone, group, sounder profile and the panel from one seeded
 * generator. `ConfigurationCopy::takeLive` snapshots the live records through their getters and
 * copy functions. `differencesFromLive` walks that snapshot, looks up the live record with the
 * same loop/address or number, and reports each field that differs as one text line.
 * `differencesKeptByAFile` filters those lines further.
 */
#include "fullconfiguration.h"

#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"

#include <QBitArray>
#include <QDebug>
#include <QPainter>
#include <QRegularExpression>

namespace {

// A small deterministic generator, so that every run builds the same configuration.
class Values
{
public:
    // Multiplying the seed and adding 1 gives different seeds different starting states; seed 0
    // starts at state 1.
    explicit Values(unsigned seed)
        : m_state(seed * 2654435761u + 1)
    {
    }
    unsigned next()
    {
        // One linear congruential step; unsigned arithmetic wraps, so the state stays within the
        // width of `unsigned`.
        m_state = m_state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat with the shortest period in a step of this kind.
        return m_state >> 8;
    }
    // Both ends are inclusive: in(0, 2) adds next() % 3 to 0 and so gives 0, 1 or 2.
    int in(int low, int high) { return low + int(next() % unsigned(high - low + 1)); }
    bool flag() { return next() & 1; }
    QBitArray bits(int size)
    {
        QBitArray b(size);
        for (int i = 0; i < size; ++i)
            b.setBit(i, (next() & 3) == 0);
        return b;
    }

private:
    unsigned m_state;
};

QImage testLogo()
{
    // The picture has the panel's own logo size and background, so only the two rectangles below
    // differ from a plain fill.
    QImage logo(Panel::logoWidth, Panel::logoHeight, QImage::Format_RGB32);
    logo.fill(Panel::logoBackground);
    QPainter painter(&logo);
    painter.fillRect(10, 4, 40, 20, Qt::white);
    painter.fillRect(70, 10, 30, 12, Qt::white);
    return logo;
}

// All values come from `v` in a fixed order, so the same seed gives the same device. Adding,
// removing or reordering a call here shifts every value drawn after it, in this device and in
// every later record.
void populateDevice(Device& d, Values& v, bool apollo)
{
    // A number unique across the 960 addresses, e.g. loop 2 address 17 gives 2*240+17 = 497. It is
    // put into part, description and name so no two devices share them.
    const int index = d.getLoop() * 240 + d.getAddress();
    d.releaseZoneIfPresent();
    // Apollo forces sub 0 when ser is 0 or 1, so keep ser above 1 there.
    d.setTypeCode(v.in(1, 254), v.in(0, 63), v.in(0, 1000), apollo ? v.in(2, 9) : v.in(0, 9));
    d.setPart(QStringLiteral("P-%1").arg(index));
    // Ampersand, angle brackets and double quotes are the characters a written XML file must
    // escape.
    d.setDescription(QStringLiteral("Description of %1 & <co> \"q\"").arg(index));
    // Starts at 1 because a category of 0 is stored as none.
    d.setCategory(v.in(1, 15));
    d.setAppCode(v.in(-5, 500));
    d.setZone(v.in(0, 35));
    d.setInputGroups(v.bits(Device::GroupBits));
    d.setOutputGroups(v.bits(Device::GroupBits));
    // Holds a Latin-1 letter and a character outside Latin-1, so the text must survive a non-ASCII
    // encoding.
    d.setName(QStringLiteral("Device %1 \u00e9\u4e2d").arg(index));
    // The upper bound depends on the system type (0..5 Apollo, 0..3 otherwise), so every value
    // stays in the range the reader accepts for the file's protocol.
    d.setDay(v.in(0, apollo ? 5 : 3));
    d.setNight(v.in(0, apollo ? 5 : 3));
    d.setMode(v.in(0, 2));
    d.setBase(v.in(0, 2));
    d.setSounderBase(v.in(0, 2));
    // Apollo volumes run 1..7, other volumes 0..3, matching the reader's ranges.
    d.setVolume(apollo ? v.in(1, 7) : v.in(0, 3));
    d.setBeacon(v.in(0, 1));
    // Starts at 1 because a tone outside 1..31 is stored as 0.
    d.setTone(v.in(1, 31));
    d.setEvac(v.in(0, 2));
    d.setAlert(v.in(0, 2));
    d.setClass(v.in(0, 2));
    d.setFault(v.in(0, 2));
    d.setAlarm(v.in(0, 2));
    d.setDelays(v.in(0, 2));
    d.setMuster(v.in(0, 2));
    d.setStage(v.in(0, 2));
    d.setGroup(v.in(0, 2));
    d.setZonal(v.in(0, 2));
    d.setOthers(v.bits(Device::OptionBits));
    d.setProfile(v.in(0, 15));
    d.setEnable(v.flag());
    d.setDepend(v.flag());
}

void populatePanel(Panel& p, Values& v)
{
    // Texts mixing characters that must be escaped in XML with a line break and a tab, so the
    // writer and reader must keep them exactly.
    p.setSystemName(QStringLiteral("Site <North> & \"South\""));
    p.setCompany(QStringLiteral("Fire & Safety Ltd"));
    p.setAddress(QStringLiteral("1 High Street\nTown\tCounty"));
    p.setType(18);
    for (int node = 0; node < Panel::nodeCount; ++node)
        p.setPanelName(node, QStringLiteral("Node %1").arg(node + 1));
    // The largest unsigned 32-bit value and one with the top bit set both have to travel without
    // turning negative or being cut.
    p.setUid(0, 0xFFFFFFFFu);
    p.setUid(1, 0x80000001u);
    p.setUid(2, 12345u);
    p.setNumRelay(2);
    p.setResoundAlarms(1);
    p.setShounderResoundNew(false);
    p.setPrepend(true);
    // After 2038: the times must travel as 64-bit numbers.
    p.setDayStart(QDateTime(QDate(2041, 3, 4), QTime(7, 15, 30), Qt::LocalTime));
    // A date before 2038, paired with the later day start above, so both ends of the time range
    // are written.
    p.setNightStart(QDateTime(QDate(2001, 11, 12), QTime(19, 45, 0), Qt::LocalTime));
    p.setDlStartInt(1);
    p.setDlStartDay(2);
    p.setDlStartMon(3);
    p.setDlEndInt(0);
    p.setDlEndDay(5);
    p.setDlEndMon(10);
    p.setDlAutoAdj(1);
    p.setClock(v.in(1, 100000));
    p.setNumLoops(4);
    p.setDisplayInputs(3);
    p.setBatteryMonitor(false);
    p.setHiZ(false);
    p.setBattAlarm(true);
    p.setHiZFault(true);
    p.setChargeAlarm(true);
    p.setEarthFault(false);
    p.setAlarmRelay(false);
    p.setFaultRelay(false);
    p.setUps(true);
    p.setAccessLvl2(1234);
    p.setAccessLvl3(9999);
    p.setAccessLvl4(7);
    p.setLcdBright(2);
    p.setLcdCont(9);
    p.setBuzzVol(2);
    p.setPollLed(false);
    p.setCcIp(7);
    p.setPulseIp(5);
    p.setDelayedSounders(true);
    p.setDelayedFare(true);
    p.setDependencyConfTime(4);
    p.setDependencyResetTime(29);
    p.setDependencyMode(3);
    p.setDependencyTypeAConfTime(17);
    p.setDependencyTypeBInhibitTime(6);
    p.setDependencyTypeBConfTime(19);
    p.setDependencyInvestDelay(18);
    // Cores 0 and 2 on, 1 and 3 off, so a swap or shift of cores shows as a difference.
    for (int core = 0; core < 4; ++core)
        p.setApolloCore(core, core % 2 == 0);
    p.setSyncLoops(true);
    p.setApolloTone(9);
    p.setApolloVol(3);
    p.network_addr = 40;
    p.setNetworkOptions(0x2D); // some flags on, not fault tolerant clear
    p.network_onlin = 0xA5C3;
    p.setLogo(testLogo());
    // The custom logo is set and the default-logo flag is off, so a reader that falls back to the
    // default logo is caught.
    p.default_logo = 0;
}

} // namespace

void FullConfiguration::populate(System_t type, unsigned seed)
{
    // The empty catalogues come first, so no catalogue record overwrites the part and description
    // set below.
    installComponentCatalogues(ComponentCatalogue(), ComponentCatalogue());
    SystemType::setup(type);
    // Runs after the system type is set, then the filling follows; the records are fresh before
    // any value is drawn.
    createConfiguration();
    const bool apollo = type == System_Apollo;
    Values v(seed);
    // Four loops of 240 addresses: every one of the 960 addresses gets a device.
    for (int loop = 0; loop < 4; ++loop) {
        for (int address = 0; address < 240; ++address)
            populateDevice(*deviceAt(unsigned(loop), unsigned(address)), v, apollo);
    }
    for (int i = 0; i < Zones::Count; ++i) {
        Zones* z = zoneAt(unsigned(i));
        z->setName(QStringLiteral("Zone %1 'west'").arg(i + 1));
        z->setDependency(v.in(0, 3));
        z->setOutputsDel(v.flag());
        z->setDelCp(v.flag());
        z->setToneProf(v.in(-3, 40));
        z->setIs(v.flag());
    }
    for (int i = 0; i < Groups::Count; ++i) {
        Groups* g = groupAt(unsigned(i));
        g->setName(QStringLiteral("Group %1 > stairs").arg(i + 1));
        g->setMode(v.in(0, 4));
        g->setProfile(v.in(0, 15));
        g->setCount(v.in(1, 15));
        g->setDelay(v.in(0, 240));
        g->setFlags(v.in(0, 3));
    }
    // Sixteen profiles. The volume bound follows the system type like a device's: 0..7 on Apollo,
    // 0..3 otherwise.
    for (int i = 0; i < 16; ++i) {
        SounderProfile* p = sounderProfileAt(unsigned(i));
        for (int k = 0; k < SounderProfile::outputCount; ++k) {
            SounderOutput* o = p->output(k);
            o->setOutput(v.flag());
            o->setTone(v.in(0, 31));
            o->setVolume(v.in(0, apollo ? 7 : 3));
        }
    }
    // The panel is filled last, so its clock draws the value that follows all the record draws.
    populatePanel(*thePanel(), v);
}

QString FullConfiguration::awkwardName()
{
    // The letters A and B sit between the characters XML 1.0 cannot carry, so the kept parts can
    // be told apart from the dropped ones.
    QString name = QStringLiteral("A");
    name.append(QChar(0x01)); // control character
    name.append(QChar(0x1F));
    name.append(QChar(0xFFFE)); // not a character
    name.append(QChar(0xD800)); // lone high surrogate
    name.append(QStringLiteral("B"));
    name.append(QChar(0xDC00)); // lone low surrogate
    name.append(QStringLiteral("\t\n\r"));
    name.append(QChar(0xD83D)); // a pair: kept
    name.append(QChar(0xDE00));
    return name;
}

// Defined here, where `Device`, `Zones` and `Panel` are complete types. The `unique_ptr` members
// of the header need them to be complete in order to be destroyed.
ConfigurationCopy::ConfigurationCopy() = default;
ConfigurationCopy::~ConfigurationCopy() = default;

// Devices are pushed loop by loop, so `devices[loop*240 + address]` is the copy of that address;
// `differencesKeptByAFile` relies on this order.
std::unique_ptr<ConfigurationCopy> ConfigurationCopy::takeLive()
{
    auto c = std::make_unique<ConfigurationCopy>();
    c->systemType = SystemType::get();
    for (int loop = 0; loop < 4; ++loop) {
        for (int address = 0; address < 240; ++address)
            c->devices.push_back(
                std::make_unique<Device>(*deviceAt(unsigned(loop), unsigned(address))));
    }
    for (int i = 0; i < Zones::Count; ++i) {
        // Each zone copy is built with its own number and then takes the live zone's fields.
        c->zones.push_back(std::make_unique<Zones>(i));
        c->zones.back()->copyFrom(*zoneAt(unsigned(i)));
    }
    for (int i = 0; i < Groups::Count; ++i) {
        const Groups* g = groupAt(unsigned(i));
        // Groups are kept as plain values read through the getters, not as group objects.
        c->groups.push_back({ g->getNum(), g->getInpDevPop(), g->getOutpDevPop(), g->getMode(),
            g->getProfile(), g->getCount(), g->getDelay(), g->getFlags(), g->getName() });
    }
    for (int i = 0; i < 16; ++i) {
        // Ten outputs per profile, copied by value, so later changes to the live profile do not
        // reach the copy.
        std::array<SounderOutput, 10> outputs;
        for (int k = 0; k < 10; ++k)
            outputs[std::size_t(k)] = *sounderProfileAt(unsigned(i))->output(k);
        c->profiles.push_back(outputs);
    }
    const Panel* live = thePanel();
    // `copyFrom` carries the panel options. The texts, logo, logo flag and times are read through
    // their getters into separate fields, and those fields are the ones compared.
    c->panel = std::make_unique<Panel>();
    c->panel->copyFrom(*live);
    c->systemName = live->getSystemName();
    c->company = live->getCompany();
    c->address = live->getAddress();
    c->logo = live->getLogo();
    c->defaultLogo = live->default_logo;
    c->dayStart = live->getDayStart();
    c->nightStart = live->getNightStart();
    return c;
}

namespace {

// `T` needs `operator==` and `QDebug` output. Strings come out quoted, as in `system name: "" !=
// "System"`, and `trimmed()` removes the space `QDebug` adds.
template <typename T>
void compare(QStringList& out, const QString& what, const T& expected, const T& actual)
{
    if (!(expected == actual)) {
        QString e, a;
        QDebug(&e) << expected;
        QDebug(&a) << actual;
        out << QStringLiteral("%1: %2 != %3").arg(what, e.trimmed(), a.trimmed());
    }
}

} // namespace

QStringList ConfigurationCopy::differencesKeptByAFile() const
{
    const QStringList kept { QStringLiteral("isEmpty"), QStringLiteral("getPart"),
        QStringLiteral("getType"), QStringLiteral("getSub"), QStringLiteral("getVar"),
        QStringLiteral("getSer"), QStringLiteral("getName") };
    // Captures the loop (one digit), the address and the getter name up to the colon. For example,
    // "device 2/17 getTone: 3 != 4" gives 2, 17 and getTone.
    const QRegularExpression deviceLine(QStringLiteral("^device (\\d)/(\\d+) (\\w+):"));
    QStringList differences;
    for (const QString& line : differencesFromLive()) {
        const QRegularExpressionMatch m = deviceLine.match(line);
        // A line that is not about a device has no match, so it is always kept. For a device line,
        // the copy's device at index loop*240+address decides whether the address was empty in the
        // copy.
        const bool emptyBefore = m.hasMatch()
            && devices[size_t(m.captured(1).toInt() * 240 + m.captured(2).toInt())]->isEmpty();
        if (!emptyBefore || kept.contains(m.captured(3)))
            differences << line;
    }
    return differences;
}

QStringList ConfigurationCopy::differencesFromLive() const
{
    QStringList out;
    compare(out, QStringLiteral("system type"), int(systemType), int(SystemType::get()));
    for (const auto& e : devices) {
        // Each copied device is paired with the live device at the same loop and address, not by
        // its position in `devices`.
        const Device* a = deviceAt(unsigned(e->getLoop()), unsigned(e->getAddress()));
        const QString at = QStringLiteral("device %1/%2 ").arg(e->getLoop()).arg(e->getAddress());
// `#getter` turns the getter's name into the label, so each line names the getter that differs.
#define CMP(getter) compare(out, at + QStringLiteral(#getter), e->getter(), a->getter())
        CMP(isEmpty);
        CMP(getPart);
        CMP(getType);
        CMP(getSub);
        CMP(getVar);
        CMP(getSer);
        CMP(getCategory);
        CMP(getAppCode);
        CMP(getZone);
        CMP(getInputGroups);
        CMP(getOutputGroups);
        CMP(getDescription);
        CMP(getName);
        CMP(getDay);
        CMP(getNight);
        CMP(getMode);
        CMP(getBase);
        CMP(getSounderBase);
        CMP(getVolume);
        CMP(getBeacon);
        CMP(getTone);
        CMP(getEvac);
        CMP(getAlert);
        CMP(getClass);
        CMP(getFault);
        CMP(getAlarm);
        CMP(getDelays);
        CMP(getMuster);
        CMP(getStage);
        CMP(getGroup);
        CMP(getZonal);
        CMP(getOthers);
        CMP(getProfile);
        CMP(getEnable);
        CMP(getDepend);
#undef CMP
    }
    for (const auto& e : zones) {
        const Zones* a = zoneAt(unsigned(e->getNum()));
        const QString at = QStringLiteral("zone %1 ").arg(e->getNum());
#define CMP(getter) compare(out, at + QStringLiteral(#getter), e->getter(), a->getter())
        CMP(getName);
        CMP(getDevProp);
        CMP(getDependency);
        CMP(getOutputsDel);
        CMP(getDelCp);
        CMP(getToneProf);
        CMP(getIs);
#undef CMP
    }
    for (const GroupCopy& e : groups) {
        const Groups* a = groupAt(unsigned(e.num));
        const QString at = QStringLiteral("group %1 ").arg(e.num);
        compare(out, at + "name", e.name, a->getName());
        compare(out, at + "inputs", e.inp, a->getInpDevPop());
        compare(out, at + "outputs", e.outp, a->getOutpDevPop());
        compare(out, at + "mode", e.mode, a->getMode());
        compare(out, at + "profile", e.profile, a->getProfile());
        compare(out, at + "count", e.count, a->getCount());
        compare(out, at + "delay", e.delay, a->getDelay());
        compare(out, at + "flags", e.flags, a->getFlags());
    }
    // Runs over as many profiles as the copy holds, each with 10 outputs.
    for (int i = 0; i < int(profiles.size()); ++i) {
        for (int k = 0; k < 10; ++k) {
            const SounderOutput& e = profiles[std::size_t(i)][std::size_t(k)];
            const SounderOutput* a = sounderProfileAt(unsigned(i))->output(k);
            const QString at = QStringLiteral("profile %1 output %2 ").arg(i).arg(k);
            compare(out, at + "output", e.getOutput(), a->getOutput());
            compare(out, at + "tone", e.getTone(), a->getTone());
            compare(out, at + "volume", e.getVolume(), a->getVolume());
        }
    }
    const Panel* a = thePanel();
    const Panel* e = panel.get();
    compare(out, "system name", systemName, a->getSystemName());
    compare(out, "company", company, a->getCompany());
    compare(out, "address", address, a->getAddress());
    compare(out, "default logo", defaultLogo, int(a->default_logo));
    // Both pictures are converted to one format, so a difference only in how the pixels are stored
    // does not count.
    compare(out, "logo", logo.convertToFormat(QImage::Format_RGB32),
        a->getLogo().convertToFormat(QImage::Format_RGB32));
    // A time of day held without a date comes back as a time of day without a date.
    const auto sameTime
        = [&out](const char* what, const QDateTime& expected, const QDateTime& actual) {
              // With a valid date the whole value is compared. Without one, time and date are
              // compared apart, because `QDateTime` finds any two values without a date equal.
              if (expected.date().isValid()) {
                  compare(out, what, expected, actual);
              } else {
                  compare(out, what, expected.time(), actual.time());
                  compare(out, QString::fromLatin1(what) + QStringLiteral(" date"), expected.date(),
                      actual.date());
              }
          };
    sameTime("day start", dayStart, a->getDayStart());
    sameTime("night start", nightStart, a->getNightStart());
// Compares the copied panel's options (`e`) with the live panel's (`a`), labelled "panel" plus the
// getter name.
#define CMP(getter) compare(out, QStringLiteral("panel " #getter), e->getter(), a->getter())
    CMP(getType);
    for (int node = 0; node < Panel::nodeCount; ++node)
        compare(out, QStringLiteral("node name %1").arg(node), e->getPanelName(node),
            a->getPanelName(node));
    for (int i = 0; i < 3; ++i)
        compare(out, QStringLiteral("UID%1").arg(i), e->getUid(i), a->getUid(i));
    CMP(getNumRelay);
    CMP(getResoundAlarms);
    CMP(getShounderResoundNew);
    CMP(getPrepend);
    CMP(getDlStartInt);
    CMP(getDlStartDay);
    CMP(getDlStartMon);
    CMP(getDlEndInt);
    CMP(getDlEndDay);
    CMP(getDlEndMon);
    CMP(getDlAutoAdj);
    CMP(getClock);
    CMP(getNumLoops);
    CMP(getDisplayInputs);
    CMP(getBatteryMonitor);
    CMP(getHiZ);
    CMP(getBattAlarm);
    CMP(getHiZFault);
    CMP(getChargeAlarm);
    CMP(getEarthFault);
    CMP(getAlarmRelay);
    CMP(getFaultRelay);
    CMP(getUps);
    CMP(getAccessLvl2);
    CMP(getAccessLvl3);
    CMP(getAccessLvl4);
    CMP(getLcdBright);
    CMP(getLcdCont);
    CMP(getBuzzVol);
    CMP(getPollLed);
    CMP(getCcIp);
    CMP(getPulseIp);
    CMP(getDelayedSounders);
    CMP(getDelayedFare);
    CMP(getDependencyConfTime);
    CMP(getDependencyResetTime);
    CMP(getDependencyMode);
    CMP(getDependencyTypeAConfTime);
    CMP(getDependencyTypeBInhibitTime);
    CMP(getDependencyTypeBConfTime);
    CMP(getDependencyInvestDelay);
    for (int core = 0; core < 4; ++core)
        compare(out, QStringLiteral("apollo core %1").arg(core), e->getApolloCore(core),
            a->getApolloCore(core));
    CMP(getSyncLoops);
    CMP(getApolloTone);
    CMP(getApolloVol);
    CMP(getNetworkOptions);
#undef CMP
    // Widened to `int`, so the 8-bit address prints as a number rather than a character.
    compare(out, "network_addr", int(e->network_addr), int(a->network_addr));
    compare(out, "network_onlin", int(e->network_onlin), int(a->network_onlin));
    return out;
}

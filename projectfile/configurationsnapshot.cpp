/*
 * Copies the live configuration from the panel and the store's accessors into attribute value
 * sets, then writes them as XML. The XML is a SYSTEM_ root holding one LOOP_n per loop with a
 * DEVICE_a element per address, then ZONES, GROUPS, PANEL_, SNDRPROFILES and CUSTOM_LOGO_.
 * capture() fills only the attributes a record has, and write() emits only attributes that are
 * set, in the attribute table's index order. Devices are captured and written in the same
 * loop-then-address order and matched by position. Progress comes from the device elements alone.
 */
#include "projectfile/configurationsnapshot.h"

#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "projectfile/projectfileformat.h"
#include "projectfile/projectfilelog.h"

#include <QXmlStreamWriter>

#include <utility>

namespace {

// Progress added per device written; 960 devices make 85.
constexpr float ProgressPerDevice = 0.08865f;

// A device with type 0 counts as not fitted and keeps only Loop, Dev, Part, Type, Sub, Var, Ser
// and a non-empty Name. writeValues skips every attribute left unset.
DeviceValues captureDevice(const Device& d)
{
    using namespace DeviceAttribute;
    DeviceValues v;
    v.setNumber(Loop, d.getLoop());
    v.setNumber(Dev, d.getAddress());
    v.setText(Part, d.getPart());
    v.setNumber(Type, d.getType());
    v.setNumber(Sub, d.getSub());
    v.setNumber(Var, d.getVar());
    v.setNumber(Ser, d.getSer());
    const bool fitted = d.getType() != 0;
    if (fitted) {
        v.setNumber(Cat, d.getCategory());
        v.setNumber(AppCode, d.getAppCode());
        v.setNumber(Zone, d.getZone());
        // Group bit sets are stored as numbers cast to qint64. valueText casts Bits kinds back to
        // quint64, so a set with its top bit on still prints as an unsigned number.
        v.setNumber(GrpIn, qint64(ProjectFileFormat::bitsToNumber(d.getInputGroups())));
        v.setNumber(GrpOut, qint64(ProjectFileFormat::bitsToNumber(d.getOutputGroups())));
        v.setText(Desc, d.getDescription());
    }
    if (!d.getName().isEmpty())
        v.setText(Name, d.getName());
    if (fitted) {
        v.setNumber(Day, d.getDay());
        v.setNumber(Night, d.getNight());
        v.setNumber(Mode, d.getMode());
        v.setNumber(Base, d.getBase());
        v.setNumber(SndrBase, d.getSounderBase());
        v.setNumber(Volume, d.getVolume());
        v.setNumber(Beacon, d.getBeacon());
        v.setNumber(Tone, d.getTone());
        v.setNumber(Evac, d.getEvac());
        v.setNumber(Alert, d.getAlert());
        v.setNumber(Class, d.getClass());
        v.setNumber(Fault, d.getFault());
        v.setNumber(Alarm, d.getAlarm());
        v.setNumber(Delays, d.getDelays());
        v.setNumber(Muster, d.getMuster());
        v.setNumber(Stage, d.getStage());
        v.setNumber(Group, d.getGroup());
        v.setNumber(Zonal, d.getZonal());
        v.setNumber(Others, qint64(ProjectFileFormat::bitsToNumber(d.getOthers())));
        // Booleans are stored as 1 or 0.
        v.setNumber(Depend, d.getDepend() ? 1 : 0);
        v.setNumber(Profile, d.getProfile());
        v.setNumber(Enable, d.getEnable() ? 1 : 0);
    }
    return v;
}

ZoneValues captureZone(const Zones& z)
{
    using namespace ZoneAttribute;
    ZoneValues v;
    v.setNumber(Num, z.getNum());
    v.setText(Name, z.getName());
    v.setNumber(DevProp, z.getDevProp());
    v.setNumber(Dependency, z.getDependency());
    v.setNumber(OutputsDel, z.getOutputsDel() ? 1 : 0);
    v.setNumber(DelCp, z.getDelCp() ? 1 : 0);
    v.setNumber(ToneProf, z.getToneProf());
    v.setNumber(Is, z.getIs() ? 1 : 0);
    return v;
}

GroupValues captureGroup(const Groups& g)
{
    using namespace GroupAttribute;
    GroupValues v;
    v.setNumber(Num, g.getNum());
    v.setText(Name, g.getName());
    v.setNumber(InpDevPop, g.getInpDevPop());
    v.setNumber(OutpDevPop, g.getOutpDevPop());
    v.setNumber(GroupDevPop, g.getGroupDevPop());
    v.setNumber(Mode, g.getMode());
    v.setNumber(Profile, g.getProfile());
    v.setNumber(Count_, g.getCount());
    v.setNumber(Delay, g.getDelay());
    v.setNumber(Flags, g.getFlags());
    return v;
}

ProfileValues captureProfile(const SounderProfile& p, int position)
{
    ProfileValues v;
    // Num is the profile's position in the store, not a field of the profile. writeList names the
    // element from it, so position 3 becomes SNDRPROFILE_3.
    v.setNumber(ProfileAttribute::Num, position);
    for (int k = 0; k < SounderProfile::outputCount; ++k) {
        const SounderOutput* output = p.output(k);
        // Each output takes three consecutive attributes: output k=0 fills FirstOutput to
        // FirstOutput+2 (on/off, tone, volume), and k=1 fills FirstOutput+3 to FirstOutput+5.
        const int first = ProfileAttribute::FirstOutput + 3 * k;
        v.setNumber(first, output->getOutput() ? 1 : 0);
        v.setNumber(first + 1, output->getTone());
        v.setNumber(first + 2, output->getVolume());
    }
    return v;
}

// Attribute names as QString, made once per table.
template <std::size_t N, typename DefOf> std::array<QString, N> namesOf(const DefOf& defOf)
{
    std::array<QString, N> names;
    for (std::size_t i = 0; i < N; ++i)
        names[i] = QLatin1String(defOf(int(i)).name);
    return names;
}

template <std::size_t N> std::array<QString, N> namesOf(const std::array<AttributeDef, N>& table)
{
    // This overload builds the lookup with defsOf and takes N from the table, so callers need not
    // give the size.
    return namesOf<N>(defsOf(table));
}

QString valueText(ValueKind kind, qint64 number)
{
    switch (kind) {
    case ValueKind::Unsigned:
        // Unsigned prints the low 32 bits as unsigned, so a stored -1 is written as 4294967295.
        return QString::number(quint32(number));
    case ValueKind::Bits64:
    case ValueKind::Bits30:
        return QString::number(quint64(number));
    default:
        return QString::number(number);
    }
}

template <typename Values, typename DefOf>
void writeValues(QXmlStreamWriter& xml, const Values& values, const DefOf& defOf,
    const std::array<QString, std::size_t(Values::Count)>& names)
{
    for (int i = 0; i < Values::Count; ++i) {
        if (!values.has(i))
            continue;
        const ValueKind kind = defOf(i).kind;
        // Text values go through xmlText. Every other kind goes through valueText.
        if (kind == ValueKind::Text)
            xml.writeAttribute(names[std::size_t(i)], ProjectFileFormat::xmlText(values.str(i)));
        else
            xml.writeAttribute(names[std::size_t(i)], valueText(kind, values.num(i)));
    }
}

// The values of each record the store holds at 0..count-1, in that order; capture is given the
// record and its position.
template <typename Record, typename Capture>
auto captureEach(int count, Record* (*at)(unsigned), const Capture& capture)
{
    // The element type is deduced from what capture returns, so one template serves zones, groups
    // and profiles.
    std::vector<decltype(capture(std::declval<const Record&>(), 0))> values;
    values.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Null records are skipped, so the vector can be shorter than count. capture still
        // receives the store position i, not the vector index.
        if (const Record* record = at(unsigned(i)))
            values.push_back(capture(*record, i));
    }
    return values;
}

// A list element holding one empty element per record, named by the prefix and the record's
// number.
template <typename Values, std::size_t N>
void writeList(QXmlStreamWriter& xml, const QString& list, const QString& itemPrefix,
    const std::vector<Values>& items, int numberAttribute, const std::array<AttributeDef, N>& table,
    const std::array<QString, N>& names)
{
    xml.writeStartElement(list);
    for (const Values& item : items) {
        // The element name comes from the Num value: a zone with Num 5 becomes ZONE_5.
        // QXmlStreamWriter attaches the attributes written next to this empty element.
        xml.writeEmptyElement(itemPrefix + QString::number(item.num(numberAttribute)));
        writeValues(xml, item, defsOf(table), names);
    }
    xml.writeEndElement();
}

} // namespace

std::unique_ptr<ConfigurationSnapshot> ConfigurationSnapshot::capture()
{
    Panel* livePanel = thePanel();
    // filesavexml::run treats a null result as nothing to write.
    if (!isConfigurationBuilt() || !livePanel)
        return nullptr;
    auto s = std::make_unique<ConfigurationSnapshot>();

    s->system.setText(SystemAttribute::Name, livePanel->getSystemName());
    s->system.setText(SystemAttribute::Company, livePanel->getCompany());
    s->system.setText(SystemAttribute::Address, livePanel->getAddress());
    s->system.setText(
        SystemAttribute::Protocol, ProjectFileFormat::protocolText(SystemType::get()));

    // Each loop and address yields exactly one entry, so devices holds LoopCount ×
    // AddressesPerLoop entries. They are in the order write() later consumes them.
    s->devices.reserve(std::size_t(Dimensions::DeviceCount));
    for (int loop = 0; loop < Dimensions::LoopCount; ++loop) {
        for (int address = 0; address < Dimensions::AddressesPerLoop; ++address) {
            const Device* d = deviceAt(unsigned(loop), unsigned(address));
            if (d) {
                s->devices.push_back(captureDevice(*d));
            } else { // cannot happen in a built store; keep the element anyway
                // Only the location is kept, so the element still lines up by position when it is
                // written.
                DeviceValues v;
                v.setNumber(DeviceAttribute::Loop, loop);
                v.setNumber(DeviceAttribute::Dev, address);
                s->devices.push_back(std::move(v));
            }
        }
    }
    s->zones
        = captureEach(Zones::Count, zoneAt, [](const Zones& z, int) { return captureZone(z); });
    s->groups
        = captureEach(Groups::Count, groupAt, [](const Groups& g, int) { return captureGroup(g); });
    s->profiles = captureEach(Dimensions::SounderProfileCount, sounderProfileAt, captureProfile);
    // A panel attribute with a text getter is captured as text; otherwise its number getter is
    // used.
    for (int i = 0; i < PanelAttribute::Count; ++i) {
        const PanelAttributeDef& def = panelAttributes[std::size_t(i)];
        if (def.getText)
            s->panel.setText(i, def.getText(*livePanel));
        else
            s->panel.setNumber(i, def.getNumber(*livePanel));
    }
    s->logo = livePanel->getLogo();
    s->defaultLogo = livePanel->default_logo != 0;
    return s;
}

void ConfigurationSnapshot::write(
    QXmlStreamWriter& xml, const std::function<void(int)>& progress) const
{
    // These tables are built on the first call and shared by every later call. C++ initialises
    // each function-local static once, even if threads call at the same time.
    static const auto systemNames = namesOf(systemAttributes);
    static const auto deviceNames = namesOf(deviceAttributes);
    static const auto zoneNames = namesOf(zoneAttributes);
    static const auto groupNames = namesOf(groupAttributes);
    static const auto profileNames = namesOf(profileAttributes);
    static const auto logoNames = namesOf(logoAttributes);
    static const auto panelNames = namesOf<PanelAttribute::Count>(panelDef);
    static const std::array<QString, Dimensions::AddressesPerLoop> deviceElements = [] {
        std::array<QString, Dimensions::AddressesPerLoop> names;
        for (int a = 0; a < Dimensions::AddressesPerLoop; ++a)
            names[std::size_t(a)] = QStringLiteral("DEVICE_") + QString::number(a);
        return names;
    }();

    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("SYSTEM_"));
    writeValues(xml, system, defsOf(systemAttributes), systemNames);

    float total = 0;
    // next walks devices by position and ignores their Loop and Dev values. With fewer entries,
    // the remaining DEVICE_ elements are written without attributes, and progress still advances.
    std::size_t next = 0;
    for (int loop = 0; loop < Dimensions::LoopCount; ++loop) {
        xml.writeStartElement(QStringLiteral("LOOP_") + QString::number(loop));
        for (int address = 0; address < Dimensions::AddressesPerLoop; ++address) {
            xml.writeEmptyElement(deviceElements[std::size_t(address)]);
            if (next < devices.size())
                writeValues(xml, devices[next++], defsOf(deviceAttributes), deviceNames);
            // int() truncates: 11 devices give 0.975, which reports 0, and 12 give about 1.064,
            // which reports 1. So the reported value climbs by one roughly every 11 to 12 devices.
            total += ProgressPerDevice;
            if (progress)
                progress(int(total));
        }
        xml.writeEndElement();
    }
    qCDebug(lcProjectfile) << "devices done";

    writeList(xml, QStringLiteral("ZONES"), QStringLiteral("ZONE_"), zones, ZoneAttribute::Num,
        zoneAttributes, zoneNames);
    qCDebug(lcProjectfile) << "zones done";
    writeList(xml, QStringLiteral("GROUPS"), QStringLiteral("GROUP_"), groups, GroupAttribute::Num,
        groupAttributes, groupNames);
    qCDebug(lcProjectfile) << "groups done";

    // PANEL_ passes panelDef itself as the lookup, where the other tables go through defsOf.
    xml.writeEmptyElement(QStringLiteral("PANEL_"));
    writeValues(xml, panel, panelDef, panelNames);

    writeList(xml, QStringLiteral("SNDRPROFILES"), QStringLiteral("SNDRPROFILE_"), profiles,
        ProfileAttribute::Num, profileAttributes, profileNames);

    xml.writeEmptyElement(QStringLiteral("CUSTOM_LOGO_"));
    // The logo is stored as Latin-1 text. The default-logo flag is written as "1" or "0".
    xml.writeAttribute(logoNames[LogoAttribute::CustomImage],
        QString::fromLatin1(ProjectFileFormat::logoToText(logo)));
    xml.writeAttribute(logoNames[LogoAttribute::DefaultLogo],
        defaultLogo ? QStringLiteral("1") : QStringLiteral("0"));

    xml.writeEndElement(); // SYSTEM_
    xml.writeEndDocument();
}

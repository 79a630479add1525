// Putting a ProjectDocument that was read without error into the live configuration. GUI thread:
// this is where the reading meets the model, the system type and the device catalogue.
#include "core/devicetreenotifier.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "projectfile/projectdocument.h"
#include "projectfile/projectfilelog.h"

namespace {

void applyDevice(const DeviceValues& values, const QImage& smallBase)
{
    using namespace DeviceAttribute;
    Device temp(-1, -1);
    int loop = -1, address = -1, type = 0, sub = 0, var = 0, ser = 0, zone = 0, base = 0;
    // A device saved as a first address (any category but a further address's) reads back as
    // one, also on an address that a device below claims: the codes alone would make it a further
    // address of that device. Without a saved category the address decides, as before.
    AddressRole role = AddressRole::ByAddress;
    for (int i = 0; i < Count; ++i) {
        if (!values.has(i))
            continue;
        const qint64 v = values.num(i);
        const int n = int(v);
        switch (i) {
        case Loop:
            loop = n;
            temp.setLoop(n);
            break;
        case Dev:
            address = n;
            temp.setAddress(n);
            break;
        case Part:
            temp.setPart(values.str(i));
            break;
        case Type:
            type = n;
            break;
        case Sub:
            sub = n;
            break;
        case Var:
            var = n;
            break;
        case Ser:
            ser = n;
            break;
        case Cat:
            temp.setCategory(n);
            if (n != FurtherAddressCategory)
                role = AddressRole::FirstAddress;
            break;
        case AppCode:
            temp.setAppCode(n);
            break;
        case Zone:
            zone = n;
            break;
        case GrpIn:
            temp.setInputGroups(ProjectFileFormat::bitsFromNumber(quint64(v), Device::GroupBits));
            break;
        case GrpOut:
            temp.setOutputGroups(ProjectFileFormat::bitsFromNumber(quint64(v), Device::GroupBits));
            break;
        case Desc:
            temp.setDescription(values.str(i));
            break;
        case Name:
            temp.setName(values.str(i));
            break;
        case Day:
            temp.setDay(n);
            break;
        case Night:
            temp.setNight(n);
            break;
        case Mode:
            temp.setMode(n);
            break;
        case Base:
            base = n;
            temp.setBase(n);
            break;
        case SndrBase:
            temp.setSounderBase(n);
            break;
        case Volume:
            temp.setVolume(n);
            break;
        case Beacon:
            temp.setBeacon(n);
            break;
        case Tone:
            temp.setTone(n);
            break;
        case Evac:
            temp.setEvac(n);
            break;
        case Alert:
            temp.setAlert(n);
            break;
        case Class:
            temp.setClass(n);
            break;
        case Fault:
            temp.setFault(n);
            break;
        case Alarm:
            temp.setAlarm(n);
            break;
        case Delays:
            temp.setDelays(n);
            break;
        case Muster:
            temp.setMuster(n);
            break;
        case Stage:
            temp.setStage(n);
            break;
        case Group:
            temp.setGroup(n);
            break;
        case Zonal:
            temp.setZonal(n);
            break;
        case Others:
            temp.setOthers(ProjectFileFormat::bitsFromNumber(quint64(v), Device::OptionBits));
            break;
        case Depend:
            temp.setDepend(v != 0);
            break;
        case Profile:
            temp.setProfile(n);
            break;
        case Enable:
            temp.setEnable(v != 0);
            break;
        default:
            break;
        }
    }

    Device* live = deviceAt(unsigned(loop), unsigned(address));
    if (!live)
        return;
    live->releaseZoneIfPresent();
    live->copyValues(temp);
    // Type codes through the catalogue: part, description, category, extra addresses, linked
    // record and picture come from the matching catalogue record when there is one.
    live->setTypeCode(type, sub, var, ser, role);
    live->setZone(zone);
    if (live->getName().isEmpty())
        live->setDefaultName();
    if (base != 0)
        live->drawBaseMark(smallBase);
}

// Sets a zone attribute other than num and name from its element.
void setZoneAttribute(Zones& zone, int attribute, int n)
{
    using namespace ZoneAttribute;
    switch (attribute) {
    case DevProp:
        zone.setDevProp(n);
        break;
    case Dependency:
        zone.setDependency(n);
        break;
    case OutputsDel:
        zone.setOutputsDel(n != 0);
        break;
    case DelCp:
        zone.setDelCp(n != 0);
        break;
    case ToneProf:
        zone.setToneProf(n);
        break;
    case Is:
        zone.setIs(n != 0);
        break;
    default:
        break;
    }
}

// Sets a group attribute other than num and name from its element.
void setGroupAttribute(Groups& group, int attribute, int n)
{
    using namespace GroupAttribute;
    switch (attribute) {
    case InpDevPop:
        group.setInpDevPop(n);
        break;
    case OutpDevPop:
        group.setOutpDevPop(n);
        break;
    case Mode:
        group.setMode(n);
        break;
    case Profile:
        group.setProfile(n);
        break;
    case Count_:
        group.setCount(n);
        break;
    case Delay:
        group.setDelay(n);
        break;
    case Flags:
        group.setFlags(n);
        break;
    default: // groupDevPop is derived
        break;
    }
}

// Zone and group elements both start with `num` and `name`.
constexpr int NumAttribute = 0;
constexpr int NameAttribute = 1;
static_assert(ZoneAttribute::Num == NumAttribute && GroupAttribute::Num == NumAttribute);
static_assert(ZoneAttribute::Name == NameAttribute && GroupAttribute::Name == NameAttribute);

// Puts a zone or group element over the live record its `num` names: recordAt is zoneAt or
// groupAt, what names the kind in the log, setAttribute sets the attributes after the name. The
// element's record is built whole apart from the live one and then copied over it.
template <typename Record, typename Values>
void applyNumbered(const Values& values, Record* (*recordAt)(unsigned), const char* what,
    void (*setAttribute)(Record&, int, int))
{
    Record temp(0);
    int num = 0;
    for (int i = 0; i < Values::Count; ++i) {
        if (!values.has(i))
            continue;
        const int n = int(values.num(i));
        if (i == NumAttribute) {
            num = n;
            temp.setNum(n);
        } else if (i == NameAttribute) {
            temp.setName(values.str(i));
        } else {
            setAttribute(temp, i, n);
        }
    }
    // The temporary record is made as record 0: one without a name takes its own default.
    if (!values.has(NameAttribute))
        temp.setName(QString());
    if (Record* live = recordAt(unsigned(num)))
        live->copyFrom(temp);
    else
        qCDebug(lcProjectfile) << what << num << "is not in the table; element skipped";
}

void applyProfile(const ProfileValues& values)
{
    SounderProfile temp(-1);
    int num = 0;
    for (int i = 0; i < ProfileAttribute::Count; ++i) {
        if (!values.has(i))
            continue;
        const int n = int(values.num(i));
        if (i == ProfileAttribute::Num) {
            num = n;
            continue;
        }
        SounderOutput* output = temp.output((i - ProfileAttribute::FirstOutput) / 3);
        switch ((i - ProfileAttribute::FirstOutput) % 3) {
        case 0:
            output->setOutput(n != 0);
            break;
        case 1:
            output->setTone(n);
            break;
        default:
            output->setVolume(n);
            break;
        }
    }
    if (SounderProfile* live = sounderProfileAt(unsigned(num))) {
        live->copyFrom(temp);
        live->emitUpdateProfileWidgets();
    } else {
        qCDebug(lcProjectfile) << "sounder profile" << num << "is not in the table; skipped";
    }
}

void applyPanel(const PanelValues& values, Panel* live)
{
    Panel temp;
    for (int i = 0; i < PanelAttribute::Count; ++i) {
        if (!values.has(i))
            continue;
        const PanelAttributeDef& def = panelAttributes[std::size_t(i)];
        if (def.setText)
            def.setText(temp, values.str(i));
        else
            def.setNumber(temp, values.num(i));
    }
    live->copyFrom(temp);
}

void recountDeviceMemberships()
{
    const MembershipRecount recount = recountMemberships();
    for (int z = 0; z < Zones::Count && z < recount.zoneDevices.size(); ++z) {
        if (Zones* zone = zoneAt(unsigned(z)))
            zone->setDevProp(qMin(recount.zoneDevices.at(z), int(Zones::MaxDevices)));
    }
    for (int g = 0; g < Groups::Count && g < recount.groupInputs.size(); ++g) {
        if (Groups* group = groupAt(unsigned(g))) {
            group->setInpDevPop(qMin(recount.groupInputs.at(g), int(Groups::MaxDevices)));
            group->setOutpDevPop(qMin(recount.groupOutputs.at(g), int(Groups::MaxDevices)));
        }
    }
}

} // namespace

void ProjectDocument::apply() const
{
    Panel* livePanel = thePanel();
    if (!livePanel)
        return;

    // The protocol first, so that the devices meet the catalogue of the file's system type.
    const int type = ProjectFileFormat::systemTypeOfProtocol(
        system.has(SystemAttribute::Protocol) ? system.str(SystemAttribute::Protocol) : QString());
    if (type >= 0)
        SystemType::setup(System_t(type));

    resetAllGroups();

    // The base mark of devices read with a base, taken once for the file's system type.
    const QImage smallBase = smallBasePicture();
    for (const DeviceValues& values : devices)
        applyDevice(values, smallBase);
    for (const std::optional<ZoneValues>& values : zones) {
        if (values)
            applyNumbered(*values, zoneAt, "zone", setZoneAttribute);
    }
    for (const std::optional<GroupValues>& values : groups) {
        if (values)
            applyNumbered(*values, groupAt, "group", setGroupAttribute);
    }
    if (panel)
        applyPanel(*panel, livePanel);
    for (const std::optional<ProfileValues>& values : profiles) {
        if (values)
            applyProfile(*values);
    }

    livePanel->setSystemName(system.str(SystemAttribute::Name));
    livePanel->setCompany(system.str(SystemAttribute::Company));
    livePanel->setAddress(system.str(SystemAttribute::Address));
    QImage picture;
    if (hasLogoText && logoState == ProjectFileFormat::LogoText::Picture)
        picture = logo;
    else if (!hasLogoText || logoState != ProjectFileFormat::LogoText::Empty)
        picture = QImage(QStringLiteral(":/IMAGES/VESK_PANEL_LOGO"));
    livePanel->setLogo(picture);
    livePanel->default_logo = defaultLogo ? 1 : 0;

    // Whatever counts the file states, the devices just read are what the zones and groups hold.
    recountDeviceMemberships();

    // Devices that overlap (files of earlier builds, reads from a panel) open as they are; delete
    // and copy then take only what each device's chain fills.
    logOverlappingDevices("project file opened");

    // The palette is built afresh for every file read, whether or not the catalogue changed: the
    // one a Repeater left empty kept the catalogue of the project before it current.
    notifyDeviceTreeChanged();
    livePanel->emitUpdatePanelWidgets();
}

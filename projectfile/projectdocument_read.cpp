// Reading a project file into a ProjectDocument: one pass of the streaming reader, every value
// checked as it is met. Runs on the reader's thread and touches nothing outside the document.
#include "model/bounds.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderoutput.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "projectfile/projectdocument.h"
#include "projectfile/projectfilelog.h"

#include <QSet>
#include <QXmlStreamReader>

#include <limits>

namespace {

// Progress added per device element; 960 devices make 85.
constexpr float ProgressPerDevice = 0.08865f;
constexpr int MaxProgressWhileReading = 99;

// A number as the writer writes it - an optional minus sign and 1 to 18 digits - read without
// the toolkit's locale machinery, which the tens of thousands of numbers of a project would spend
// most of the reading in. False for any other text, which the toolkit then reads as before.
bool readPlainDecimal(const QStringRef& text, qint64* out)
{
    constexpr int MaxDigits = 18; // 10^18 - 1 still fits 64 bits
    const int size = text.size();
    const bool negative = size > 0 && text.at(0) == QLatin1Char('-');
    int i = negative ? 1 : 0;
    if (size - i < 1 || size - i > MaxDigits)
        return false;
    qint64 value = 0;
    for (; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    *out = negative ? -value : value;
    return true;
}

bool readNumber(ValueKind kind, const QStringRef& text, qint64* out)
{
    bool ok = false;
    qint64 plain = 0;
    const bool isPlain = readPlainDecimal(text, &plain);
    switch (kind) {
    case ValueKind::Integer:
    case ValueKind::Flag:
        if (isPlain) {
            *out = plain;
            return plain >= std::numeric_limits<int>::min()
                && plain <= std::numeric_limits<int>::max();
        }
        *out = text.toInt(&ok);
        break;
    case ValueKind::Unsigned:
        if (isPlain && plain >= 0) {
            *out = plain;
            return plain <= std::numeric_limits<quint32>::max();
        }
        *out = text.toUInt(&ok);
        break;
    case ValueKind::Digits:
        // toInt would take a sign and blanks around the digits: "+123" is not how the code
        // 123 is written, and " 123" may be the code 0123 cut short.
        ok = !text.isEmpty() && text.size() <= 9;
        for (const QChar c : text)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (ok)
            *out = text.toInt(&ok);
        break;
    case ValueKind::Time:
        // Only a count of seconds that a date can hold: one that reads back as itself.
        *out = text.toLongLong(&ok);
        ok = ok && ProjectFileFormat::isTimeInRange(*out);
        break;
    case ValueKind::Bits64:
    case ValueKind::Bits30:
        if (isPlain && plain >= 0) {
            *out = plain;
            return true;
        }
        *out = qint64(text.toULongLong(&ok));
        break;
    case ValueKind::Text:
        break;
    }
    return ok;
}

// The number in an element's name after its "_" (DEVICE_12: 12), or -1 when it has none.
int elementNumber(const QStringRef& name)
{
    const int cut = name.indexOf(QLatin1Char('_'));
    bool ok = false;
    const int number = cut < 0 ? -1 : name.mid(cut + 1).toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

// The record an element holds as the engineer finds it: a device by its loop and address as the
// window numbers them (from 1), any other record by its element. refused: the attribute being
// refused, or -1.
template <typename Values>
QString recordNamed(const QXmlStreamReader& xml, const Values&, int, int = -1)
{
    return QStringLiteral("<%1>").arg(xml.name());
}

// A device's loop and address come from its attributes; where the file lacks one, or its text
// does not read, from the elements the device is written in (LOOP_n, DEVICE_n), which a saved
// project numbers the same way. Each is named only while it is a place on the loops, and the
// attribute refused names none: a loop of 4 or an address of -1 is no place, and the element
// would name another than the file states. Without a loop the device is "a device".
QString recordNamed(
    const QXmlStreamReader& xml, const DeviceValues& values, int loopElement, int refused = -1)
{
    const auto place = [&](int attribute, int element, int count) {
        if (attribute == refused)
            return -1;
        const qint64 n = values.has(attribute) ? values.num(attribute) : element;
        return n >= 0 && n < count ? int(n) : -1;
    };
    const int loop = place(DeviceAttribute::Loop, loopElement, Dimensions::LoopCount);
    if (loop < 0)
        return QStringLiteral("a device");
    const int address
        = place(DeviceAttribute::Dev, elementNumber(xml.name()), Dimensions::AddressesPerLoop);
    if (address < 0)
        return QStringLiteral("the device at loop %1").arg(loop + 1);
    return QStringLiteral("the device at loop %1, address %2").arg(loop + 1).arg(address + 1);
}

// Whether a number that did not read is written as a whole number all the same (digits after an
// optional sign, where the field takes one): one too large for its field, which is out of range
// rather than no number.
bool isWholeNumberText(const QStringRef& text, bool signAllowed)
{
    int digits = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (i > 0 || !signAllowed || (c != QLatin1Char('-') && c != QLatin1Char('+')))
            return false;
    }
    return digits > 0;
}

// Refuses the number of attribute `attribute` of the current element, named as the file writes
// it: a bit set of 2 to the power 63 is not shown as a negative number, and one past 64 bits as
// it stands. The text is taken from the element only now, the element being refused.
template <typename Values>
bool refuseOutOfRange(QXmlStreamReader& xml, const Values& values, const char* attribute, int index,
    int loopElement = -1)
{
    const QStringRef written = xml.attributes().value(QLatin1String(attribute));
    xml.raiseError(QStringLiteral("the attribute %1 of %2 is out of range: %3")
                       .arg(QLatin1String(attribute), recordNamed(xml, values, loopElement, index),
                           written.left(40).toString()));
    return false;
}

// Reads the attributes of the current start element into values; attributes the table does not
// know are skipped. A number that does not read stops the stream with an error.
template <typename Values, typename DefOf>
bool readAttributes(QXmlStreamReader& xml, Values& values, const DefOf& defOf, int loopElement = -1)
{
    values.line = xml.lineNumber();
    int hint = 0;
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringRef name = attribute.name();
        int index = -1;
        for (int k = 0; k < Values::Count; ++k) {
            const int i = (hint + k) % Values::Count;
            if (name == QLatin1String(defOf(i).name)) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            qCDebug(lcProjectfile) << "skipping attribute" << name << "of" << xml.name();
            continue;
        }
        hint = index + 1;
        const ValueKind kind = defOf(index).kind;
        if (kind == ValueKind::Text) {
            values.setText(index, attribute.value().toString());
            continue;
        }
        qint64 number = 0;
        if (!readNumber(kind, attribute.value(), &number)) {
            // Digits too many for the field (past 64 bits too) are a number out of range; a
            // time keeps its own word, as no date holds it.
            if (kind != ValueKind::Time
                && isWholeNumberText(attribute.value(), kind != ValueKind::Digits))
                return refuseOutOfRange(xml, values, defOf(index).name, index, loopElement);
            xml.raiseError(QStringLiteral("the attribute %1 of %2 is not a %3: \"%4\"")
                               .arg(name, recordNamed(xml, values, loopElement, index),
                                   kind == ValueKind::Time ? QStringLiteral("time a date can hold")
                                                           : QStringLiteral("number"),
                                   attribute.value().left(40)));
            return false;
        }
        values.setNumber(index, number);
    }
    return true;
}

// The stream reader refuses a start tag that holds an attribute twice in its own words, which
// name no record. It keeps the tag's name and attributes, so the refusal names the record as the
// others do: a device by the loop and address the tag states, an attribute written twice naming
// no place. Empty when the error is another.
QString repeatedAttributeText(const QXmlStreamReader& xml, int loopElement)
{
    if (xml.error() != QXmlStreamReader::NotWellFormedError)
        return QString();
    const QXmlStreamAttributes attributes = xml.attributes();
    QSet<QStringRef> seen;
    QStringRef repeated;
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (seen.contains(attribute.qualifiedName())) {
            repeated = attribute.qualifiedName();
            break;
        }
        seen.insert(attribute.qualifiedName());
    }
    if (repeated.isNull())
        return QString();
    const QStringRef name = xml.name();
    QString record = QStringLiteral("<%1>").arg(name);
    const int cut = name.indexOf(QLatin1Char('_'));
    if ((cut < 0 ? name : name.left(cut)) == QLatin1String("DEVICE")) {
        DeviceValues values;
        int refused = -1;
        for (const int attribute : { DeviceAttribute::Loop, DeviceAttribute::Dev }) {
            const QLatin1String attributeName(deviceAttributes[std::size_t(attribute)].name);
            qint64 number = 0;
            if (repeated == attributeName)
                refused = attribute;
            else if (attributes.hasAttribute(attributeName)
                && readNumber(ValueKind::Integer, attributes.value(attributeName), &number))
                values.setNumber(attribute, number);
        }
        record = recordNamed(xml, values, loopElement, refused);
    }
    return QStringLiteral("the attribute %1 of %2 is written twice")
        .arg(repeated.left(40).toString(), record);
}

// Reads a zone, group or sounder profile element into the slot of the record its `num` names.
// A saved project holds each record once: an element without a number, with one that names no
// record, or with one met before, stops the stream with an error.
template <typename Values, std::size_t N, typename Check>
bool readNumbered(QXmlStreamReader& xml, std::array<std::optional<Values>, N>& records,
    const std::array<AttributeDef, Values::Count>& table, const Check& numbersInRange)
{
    constexpr int NumAttribute = 0;
    static_assert(ZoneAttribute::Num == NumAttribute && GroupAttribute::Num == NumAttribute
        && ProfileAttribute::Num == NumAttribute);
    Values values;
    if (!readAttributes(xml, values, defsOf(table)))
        return false;
    if (!values.has(NumAttribute)) {
        xml.raiseError(QStringLiteral("<%1> has no num attribute").arg(xml.name()));
        return false;
    }
    const qint64 num = values.num(NumAttribute);
    if (num < 0 || num >= qint64(N)) {
        xml.raiseError(QStringLiteral("<%1> names num %2; these run 0 to %3")
                           .arg(xml.name())
                           .arg(num)
                           .arg(N - 1));
        return false;
    }
    if (records[std::size_t(num)]) {
        xml.raiseError(
            QStringLiteral("<%1> num %2 appears a second time").arg(xml.name()).arg(num));
        return false;
    }
    if (!numbersInRange(values))
        return false;
    records[std::size_t(num)] = std::move(values);
    return true;
}

// "zones 0, 5" for the records a section lacks, empty when it holds them all.
template <typename Values, std::size_t N>
QString lackedRecords(const std::array<std::optional<Values>, N>& records, const QString& what)
{
    QStringList numbers;
    for (std::size_t i = 0; i < N; ++i) {
        if (!records[i])
            numbers << QString::number(i);
    }
    if (numbers.isEmpty())
        return QString();
    if (numbers.size() > 8)
        numbers = numbers.mid(0, 8) << QStringLiteral("...");
    return QStringLiteral("%1 num %2").arg(what, numbers.join(QStringLiteral(", ")));
}

// --- value ranges of the records ---

bool isRangedKind(ValueKind kind)
{
    return kind == ValueKind::Integer || kind == ValueKind::Unsigned || kind == ValueKind::Digits;
}

// Whether every number of a PANEL_ element is one the panel record holds as it stands: each is
// set on a scratch panel and read back, so a setter's range (a relay count of 3, an access code
// of 12345) and the widths of the network address and online mask (300 would be held as 44)
// both refuse it. The writer never writes such a number, and taken in it would put another
// option into the configuration than the file states. Flags, times and texts are not numbers of
// a range.
bool panelNumbersInRange(QXmlStreamReader& xml, const PanelValues& values)
{
    Panel scratch;
    for (int i = 0; i < PanelAttribute::Count; ++i) {
        const PanelAttributeDef& def = panelAttributes[std::size_t(i)];
        if (!values.has(i) || !def.getNumber || !isRangedKind(def.def.kind))
            continue;
        def.setNumber(scratch, values.num(i));
        if (def.getNumber(scratch) != values.num(i))
            return refuseOutOfRange(xml, values, def.def.name, i);
    }
    return true;
}

// A number attribute that a record's setter bounds. Its value is set on a scratch record and
// read back (set, get); a bound that depends on the system type is taken instead from `bounds`
// for the system type the file names, not the one of the project open now.
template <typename Record> struct BoundedNumber {
    int attribute;
    void (Record::*set)(int) = nullptr;
    int (Record::*get)() const = nullptr;
    Bounds (*bounds)(int systemType) = nullptr;
};

// Whether the record holds every bounded number of the element as the file states it; the first
// that it would not hold (ignored by the setter, replaced, or held as another value) stops the
// stream with the element and attribute named. Such a number was never written by this program:
// taken in, it would put another setting into the configuration than the file states.
template <typename Record, typename Values, typename Table>
bool numbersHeld(QXmlStreamReader& xml, const Values& values, Record& scratch, const Table& table,
    const std::array<AttributeDef, Values::Count>& defs, int systemType)
{
    for (const BoundedNumber<Record>& row : table) {
        if (!values.has(row.attribute))
            continue;
        const qint64 value = values.num(row.attribute);
        bool held = false;
        if (row.bounds) {
            held = row.bounds(systemType).holds(value);
        } else {
            (scratch.*row.set)(int(value));
            held = (scratch.*row.get)() == value;
        }
        if (!held)
            return refuseOutOfRange(
                xml, values, defs[std::size_t(row.attribute)].name, row.attribute);
    }
    return true;
}

Bounds typeCodeBounds(int) { return { 0, 254 }; } // setTypeCode's range; 0 is no device

const BoundedNumber<Device> deviceNumbers[] = {
    { DeviceAttribute::Type, nullptr, nullptr, typeCodeBounds },
    { DeviceAttribute::Sub, &Device::setSub, &Device::getSub },
    { DeviceAttribute::Cat, &Device::setCategory, &Device::getCategory },
    { DeviceAttribute::Day, nullptr, nullptr, Device::sensitivityBounds },
    { DeviceAttribute::Night, nullptr, nullptr, Device::sensitivityBounds },
    { DeviceAttribute::Mode, &Device::setMode, &Device::getMode },
    { DeviceAttribute::Base, &Device::setBase, &Device::getBase },
    { DeviceAttribute::SndrBase, &Device::setSounderBase, &Device::getSounderBase },
    { DeviceAttribute::Volume, nullptr, nullptr, Device::volumeBounds },
    { DeviceAttribute::Beacon, &Device::setBeacon, &Device::getBeacon },
    { DeviceAttribute::Tone, &Device::setTone, &Device::getTone },
    { DeviceAttribute::Evac, &Device::setEvac, &Device::getEvac },
    { DeviceAttribute::Alert, &Device::setAlert, &Device::getAlert },
    { DeviceAttribute::Class, &Device::setClass, &Device::getClass },
    { DeviceAttribute::Fault, &Device::setFault, &Device::getFault },
    { DeviceAttribute::Alarm, &Device::setAlarm, &Device::getAlarm },
    { DeviceAttribute::Delays, &Device::setDelays, &Device::getDelays },
    { DeviceAttribute::Muster, &Device::setMuster, &Device::getMuster },
    { DeviceAttribute::Stage, &Device::setStage, &Device::getStage },
    { DeviceAttribute::Group, &Device::setGroup, &Device::getGroup },
    { DeviceAttribute::Zonal, &Device::setZonal, &Device::getZonal },
    { DeviceAttribute::Profile, &Device::setProfile, &Device::getProfile },
};

const BoundedNumber<Zones> zoneNumbers[] = {
    { ZoneAttribute::DevProp, &Zones::setDevProp, &Zones::getDevProp },
    { ZoneAttribute::Dependency, &Zones::setDependency, &Zones::getDependency },
};

const BoundedNumber<Groups> groupNumbers[] = {
    { GroupAttribute::InpDevPop, &Groups::setInpDevPop, &Groups::getInpDevPop },
    { GroupAttribute::OutpDevPop, &Groups::setOutpDevPop, &Groups::getOutpDevPop },
    { GroupAttribute::Mode, &Groups::setMode, &Groups::getMode },
    { GroupAttribute::Profile, &Groups::setProfile, &Groups::getProfile },
    { GroupAttribute::Count_, &Groups::setCount, &Groups::getCount },
    { GroupAttribute::Delay, &Groups::setDelay, &Groups::getDelay },
};

// The tone and volume of each of a profile's outputs.
constexpr int ProfileOutputs = SounderProfile::outputCount;
const std::array<BoundedNumber<SounderOutput>, 2 * ProfileOutputs> profileNumbers = [] {
    std::array<BoundedNumber<SounderOutput>, 2 * ProfileOutputs> rows {};
    for (int k = 0; k < ProfileOutputs; ++k) {
        const int first = ProfileAttribute::FirstOutput + 3 * k;
        rows[std::size_t(2 * k)] = { first + 1, &SounderOutput::setTone, &SounderOutput::getTone };
        rows[std::size_t(2 * k + 1)] = { first + 2, nullptr, nullptr, SounderOutput::volumeBounds };
    }
    return rows;
}();

} // namespace

bool ProjectDocument::read(QXmlStreamReader& xml, const std::function<void(int)>& progress)
{
    m_error.clear();
    m_seenDevices.assign(std::size_t(Dimensions::DeviceCount), false);
    m_loopElement = -1;
    devices.reserve(std::size_t(Dimensions::DeviceCount));
    float total = 0;
    bool rootSeen = false;
    // The sections every saved project holds; a file without one of them is not a whole project.
    bool zonesSeen = false, groupsSeen = false, panelSeen = false, profilesSeen = false;
    bool logoSeen = false;

    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (!rootSeen) {
            if (name != QLatin1String("SYSTEM_")) {
                xml.raiseError(QStringLiteral(
                    "not a project file: the document starts with <%1>, not <SYSTEM_>")
                                   .arg(name));
                break;
            }
            rootSeen = true;
            readSystem(xml);
            continue;
        }
        // The element kind is the part of its name before the first "_"; the number after it
        // is not used, every record is placed by its attributes.
        const int cut = name.indexOf(QLatin1Char('_'));
        const QStringRef kind = cut < 0 ? name : name.left(cut);
        if (kind == QLatin1String("DEVICE")) {
            if (!readDevice(xml))
                break;
            total += ProgressPerDevice;
            if (progress)
                progress(qMin(int(total), MaxProgressWhileReading));
        } else if (kind == QLatin1String("LOOP")) {
            m_loopElement = elementNumber(name);
            continue;
        } else if (kind == QLatin1String("ZONES")) {
            zonesSeen = true;
        } else if (kind == QLatin1String("GROUPS")) {
            groupsSeen = true;
        } else if (kind == QLatin1String("SNDRPROFILES")) {
            profilesSeen = true;
        } else if (kind == QLatin1String("ZONE")) {
            readNumbered(xml, zones, zoneAttributes, [&](const ZoneValues& values) {
                Zones scratch(0);
                return numbersHeld(xml, values, scratch, zoneNumbers, zoneAttributes, m_systemType);
            });
        } else if (kind == QLatin1String("GROUP")) {
            readNumbered(xml, groups, groupAttributes, [&](const GroupValues& values) {
                Groups scratch(0);
                return numbersHeld(
                    xml, values, scratch, groupNumbers, groupAttributes, m_systemType);
            });
        } else if (kind == QLatin1String("SNDRPROFILE")) {
            readNumbered(xml, profiles, profileAttributes, [&](const ProfileValues& values) {
                SounderOutput scratch;
                return numbersHeld(
                    xml, values, scratch, profileNumbers, profileAttributes, m_systemType);
            });
        } else if (kind == QLatin1String("PANEL")) {
            panelSeen = true;
            readPanel(xml);
        } else if (kind == QLatin1String("CUSTOM")) {
            // One logo, as one of each zone, group and profile: a second would silently win.
            if (logoSeen) {
                xml.raiseError(QStringLiteral("<%1> appears a second time").arg(name));
                break;
            }
            logoSeen = true;
            readLogo(xml);
        } else {
            xml.raiseError(QStringLiteral("unknown element <%1>").arg(name));
        }
    }

    if (xml.hasError()) {
        const QString repeated = repeatedAttributeText(xml, m_loopElement);
        m_error = QStringLiteral("line %1, column %2: %3")
                      .arg(xml.lineNumber())
                      .arg(xml.columnNumber())
                      .arg(repeated.isEmpty() ? xml.errorString() : repeated);
        qCDebug(lcProjectfile).noquote() << "XML error: " + xml.errorString();
        return false;
    }
    if (!rootSeen) {
        m_error = QStringLiteral("line 1, column 1: the file holds no project");
        return false;
    }
    QStringList missing;
    if (devices.size() != std::size_t(Dimensions::DeviceCount))
        missing << QStringLiteral("%1 of the %2 loop addresses")
                       .arg(Dimensions::DeviceCount - int(devices.size()))
                       .arg(Dimensions::DeviceCount);
    if (!zonesSeen)
        missing << QStringLiteral("<ZONES>");
    if (!groupsSeen)
        missing << QStringLiteral("<GROUPS>");
    if (!panelSeen)
        missing << QStringLiteral("<PANEL_>");
    if (!profilesSeen)
        missing << QStringLiteral("<SNDRPROFILES>");
    // Every record of each section, so that nothing of the configuration read before is left
    // standing beside the file's.
    const QString lacked[] = { zonesSeen ? lackedRecords(zones, QStringLiteral("<ZONE_>"))
                                         : QString(),
        groupsSeen ? lackedRecords(groups, QStringLiteral("<GROUP_>")) : QString(),
        profilesSeen ? lackedRecords(profiles, QStringLiteral("<SNDRPROFILE_>")) : QString() };
    for (const QString& records : lacked) {
        if (!records.isEmpty())
            missing << records;
    }
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("line %1: not a whole project, it lacks %2")
                      .arg(xml.lineNumber())
                      .arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    qCDebug(lcProjectfile) << "Reached end, done";
    return true;
}

bool ProjectDocument::readSystem(QXmlStreamReader& xml)
{
    if (!readAttributes(xml, system, defsOf(systemAttributes)))
        return false;
    // A system type this program knows: the devices are read against its catalogue, so a file
    // without one cannot be read as it was saved.
    if (!system.has(SystemAttribute::Protocol)) {
        xml.raiseError(QStringLiteral("<SYSTEM_> has no protocol attribute"));
        return false;
    }
    const QString protocol = system.str(SystemAttribute::Protocol);
    m_systemType = ProjectFileFormat::systemTypeOfProtocol(protocol);
    if (m_systemType < 0) {
        xml.raiseError(QStringLiteral("the protocol \"%1\" is not a system type this program knows")
                           .arg(protocol.left(40)));
        return false;
    }
    return true;
}

bool ProjectDocument::readDevice(QXmlStreamReader& xml)
{
    DeviceValues values;
    if (!readAttributes(xml, values, defsOf(deviceAttributes), m_loopElement))
        return false;
    using namespace DeviceAttribute;
    if (!values.has(Loop) || !values.has(Dev)) {
        xml.raiseError(
            QStringLiteral("%1 has no %2 attribute")
                .arg(recordNamed(xml, values, m_loopElement), values.has(Loop) ? "dev" : "loop"));
        return false;
    }
    const qint64 loop = values.num(Loop);
    const qint64 address = values.num(Dev);
    if (loop < 0 || loop >= Dimensions::LoopCount)
        return refuseOutOfRange(xml, values, deviceAttributes[Loop].name, Loop);
    if (address < 0 || address >= Dimensions::AddressesPerLoop)
        return refuseOutOfRange(xml, values, deviceAttributes[Dev].name, Dev);
    if (values.has(Zone) && (values.num(Zone) < 0 || values.num(Zone) >= Dimensions::ZoneCount))
        return refuseOutOfRange(xml, values, deviceAttributes[Zone].name, Zone);
    const std::size_t index = std::size_t(Dimensions::flatIndex(int(loop), int(address)));
    if (m_seenDevices[index]) {
        xml.raiseError(
            QStringLiteral("%1 appears a second time").arg(recordNamed(xml, values, -1)));
        return false;
    }
    Device scratch(-1, -1);
    if (!numbersHeld(xml, values, scratch, deviceNumbers, deviceAttributes, m_systemType))
        return false;
    // The option set holds 30 bits; a bit above them would be dropped.
    if (values.has(Others) && quint64(values.num(Others)) >> Device::OptionBits != 0)
        return refuseOutOfRange(xml, values, deviceAttributes[Others].name, Others);
    m_seenDevices[index] = true;
    devices.push_back(std::move(values));
    return true;
}

bool ProjectDocument::readPanel(QXmlStreamReader& xml)
{
    PanelValues values;
    if (!readAttributes(xml, values, panelDef) || !panelNumbersInRange(xml, values))
        return false;
    panel = std::move(values);
    return true;
}

bool ProjectDocument::readLogo(QXmlStreamReader& xml)
{
    ElementValues<LogoAttribute::Count> values;
    if (!readAttributes(xml, values, defsOf(logoAttributes)))
        return false;
    logoLine = int(values.line);
    if (values.has(LogoAttribute::CustomImage)) {
        hasLogoText = true;
        logo = QImage();
        logoState = ProjectFileFormat::logoFromText(values.str(LogoAttribute::CustomImage), &logo);
        if (logoState == ProjectFileFormat::LogoText::TooLarge)
            qCWarning(lcProjectfile) << "line" << logoLine
                                     << ": the logo picture is too large; the default logo is kept";
        else if (logoState == ProjectFileFormat::LogoText::Undecodable)
            qCWarning(lcProjectfile) << "line" << logoLine
                                     << ": the logo picture cannot be decoded; the default logo "
                                        "is kept";
    }
    if (values.has(LogoAttribute::DefaultLogo))
        defaultLogo = values.num(LogoAttribute::DefaultLogo) != 0;
    return true;
}

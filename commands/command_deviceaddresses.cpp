#include "commands/command_deviceaddresses.h"

#include "commands/command_properties.h"
#include "commands/undoviewcontext.h"
#include "model/device.h"

#include <algorithm>
#include <memory>
#include <utility>

command_deleteDevicesFromAddresses::command_deleteDevicesFromAddresses(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    // One device is named by what it was.
    setEditText(QStringLiteral("Delete : "), DeviceText::FullBefore);
}

command_dragNewDevicesToAddresses::command_dragNewDevicesToAddresses(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    const QString prefix = QStringLiteral("Drag : ");
    if (deviceCount() == 1) {
        setText(
            fullText(prefix, *liveDevice(0), " to address " + QString::number(firstAddress() + 1)));
    } else if (deviceCount() > 1) {
        setText(fullText(prefix, *liveDevice(0),
            " to addresses " + QString::number(firstAddress() + 1) + "..."
                + QString::number(lastAddress() + 1)));
    }
}

command_pasteDevicesAtAddresses::command_pasteDevicesAtAddresses(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet)
    : command(count, oldDevices, newDevices, viewSet)
{
    setEditText(QStringLiteral("Paste : "), DeviceText::Full);
}

command_changeDevicesProperites::command_changeDevicesProperites(
    int count, Device** oldDevices, Device** newDevices, UndoViewContext* viewSet, QWidget* prop)
    : command(count, oldDevices, newDevices, viewSet)
{
    propertyWidget = prop;
    setEditText(QStringLiteral("Change Property : "), DeviceText::Short);
}

namespace {

// The records of others with their copies from before, and a copy of each taken now.
template <typename Record>
std::vector<EditedRecord<Record>> takeReadRecords(std::vector<RecordBefore<Record>>& others)
{
    std::vector<EditedRecord<Record>> kept;
    kept.reserve(others.size());
    for (RecordBefore<Record>& r : others) {
        if (r.live && r.before)
            kept.push_back(
                EditedRecord<Record> { r.live, std::move(r.before), recordCopy(*r.live) });
    }
    others.clear();
    return kept;
}

// Whether undo and redo of entries would put back something different.
template <typename Record> bool anyChanged(const std::vector<EditedRecord<Record>>& entries)
{
    return std::any_of(entries.cbegin(), entries.cend(),
        [](const EditedRecord<Record>& e) { return !sameRecord(*e.old, *e.snapshot); });
}

// The copy an undo (before the read) or a redo (after it) puts back.
template <typename Record> const Record& sourceOf(const EditedRecord<Record>& e, bool undoing)
{
    return undoing ? *e.old : *e.snapshot;
}

// The panel as the read found or left it. What the panel reports of itself between reads (its
// zone count and identity words) and the clock setting, which no read writes, stay as they are.
void restoreReadPanel(Panel& live, const Panel& source)
{
    const int type = live.getType();
    const int clock = live.getClock();
    const quint32 uid[] = { live.getUid(0), live.getUid(1), live.getUid(2) };
    live.copyFrom(source);
    live.copyLogoFrom(source);
    live.setType(type);
    live.setClock(clock);
    for (int i = 0; i < 3; ++i)
        live.setUid(i, uid[i]);
}

} // namespace

command_uploadDeviceProperties::command_uploadDeviceProperties(int count, Device** oldDevices,
    Device** newDevices, UndoViewContext* viewSet, QWidget* prop, ChangedRecords others)
    : command(count, oldDevices, newDevices, viewSet, Devices::MayBeNone)
{
    propertyWidget = prop;
    m_zones = takeReadRecords(others.zones);
    m_groups = takeReadRecords(others.groups);
    m_profiles = takeReadRecords(others.profiles);
    if (others.panel.live && others.panel.before) {
        m_panel = EditedRecord<Panel> { others.panel.live, std::move(others.panel.before),
            recordCopy(*others.panel.live) };
    }
    const bool withOthers
        = !m_zones.empty() || !m_groups.empty() || !m_profiles.empty() || m_panel.live;
    if (deviceCount() == 0 && !withOthers) {
        setObsolete(true);
        return;
    }
    if (deviceCount() > 0)
        setEditText(QStringLiteral("Upload Device : "), DeviceText::Full);
    else
        setText(QStringLiteral("Read From Panel"));
}

command_uploadDeviceProperties::~command_uploadDeviceProperties() = default;

bool command_uploadDeviceProperties::changesSomething() const
{
    if (isObsolete())
        return false;
    if (command::changesSomething())
        return true;
    return anyChanged(m_zones) || anyChanged(m_groups) || anyChanged(m_profiles)
        || (m_panel.live && !sameRecord(*m_panel.old, *m_panel.snapshot));
}

void command_uploadDeviceProperties::finishSteps(Direction direction)
{
    const bool undoing = direction == Direction::Undo;
    // A zone keeps its number and device count, a group its counts: those follow the devices.
    for (const EditedRecord<Zones>& e : m_zones)
        ZonePropertyKind::restore(*e.live, sourceOf(e, undoing));
    for (const EditedRecord<Groups>& e : m_groups)
        GroupPropertyKind::restore(*e.live, sourceOf(e, undoing));
    for (const EditedRecord<SounderProfile>& e : m_profiles)
        e.live->copyFrom(sourceOf(e, undoing));
    if (m_panel.live)
        restoreReadPanel(*m_panel.live, sourceOf(m_panel, undoing));
    viewSet->noteConfigurationReplaced();
}

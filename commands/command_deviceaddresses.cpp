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

// The panel put back from what the read's step left (from) to what the other side of the step
// holds (to). The options that are undo steps of their own go back as they are: the undo stack
// finds them as the step left them. Of the settings kept outside the undo history only those
// the read changed, and only while they still hold what the step left; what the panel reports
// of itself (type, identity words) and the clock setting, which no read writes, stay as they are.
void restoreReadPanel(Panel& live, const Panel& from, const Panel& to)
{
    live.copyUndoableOptionsFrom(to);
    live.followSettingsOutsideUndo(from, to);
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

void command_uploadDeviceProperties::redo()
{
    // The push comes when the read has been applied: the records hold what the redo would put
    // back, and the engineer's selection, current device and page, which may have moved on while
    // the read ran, stay as they are.
    if (!std::exchange(m_pushed, true)) {
        if (!isObsolete()) {
            viewSet->noteConfigurationReplaced();
            preparePictures();
        }
        return;
    }
    runReadSteps(Direction::Redo);
}

void command_uploadDeviceProperties::undo() { runReadSteps(Direction::Undo); }

void command_uploadDeviceProperties::runReadSteps(Direction direction)
{
    if (isObsolete())
        return;
    runBaseSteps(direction);
    finishSteps(direction);
    // The window redraws from the records once the device view shown that highlights the
    // devices carries the panel's part: the member list it keeps is that one. Then the panel
    // shows that view's highlight as the records now hold it, unless the redraw had it shown.
    followShownDeviceView(false);
    viewSet->noteConfigurationReplaced();
    followShownDeviceView(true);
}

void command_uploadDeviceProperties::preparePictures() const
{
    // The views draw the pictures of the devices an undo or a redo highlights, each catalogue
    // record's decoded on its first use: done here, while the engineer takes in the read, the
    // first Undo costs no more than the next.
    std::vector<const Device*> devices;
    devices.reserve(entries.size() * 2);
    for (const Entry& e : entries) {
        devices.push_back(e.old.get());
        devices.push_back(e.live);
    }
    viewSet->preparePictures(devices);
}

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
        restoreReadPanel(*m_panel.live, sourceOf(m_panel, !undoing), sourceOf(m_panel, undoing));
}

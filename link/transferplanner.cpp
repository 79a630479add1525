/*
 * Turns a transfer order into its TransferPlan on the GUI thread. planFull and planSelected each
 * make a fresh planner and fill in the plan's header fields. They then call per-item functions
 * that append messages through addBlock or addRequest, append the end of exchange last, and hand
 * the plan over with takePlan. Write blocks are built from the configuration by the planner's own
 * message factory, whose state only holds a placeholder destination. Read requests of device
 * records also list the flat indexes whose replies are expected. Each message names the reply kind
 * that should answer it: an acknowledgement for every write message and for the end of exchange.
 */
#include "link/transferplanner.h"

#include "link/panellink.h"
#include "link/replykind.h"
#include "model/configurationstore.h"
#include "model/dimensions.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int Devices = Dimensions::DeviceCount;
using Dimensions::GroupCount;
using Dimensions::NetworkNodeCount;
using Dimensions::SounderProfileCount;
using Dimensions::ZoneCount;
constexpr int FirstSentProfile = 1; // profile 0 is the panel's own: neither written nor read

constexpr int KindAck = int(ReplyKind::Acknowledge);

int loopOf(int n) { return Dimensions::loopOf(n); }
int addressOf(int n) { return Dimensions::addressOf(n); }
constexpr int KindDst = int(ReplyKind::DstConfig);
constexpr int KindNames = int(ReplyKind::Names);
constexpr int KindDevice = int(ReplyKind::DeviceConfig);
constexpr int KindPanel = int(ReplyKind::PanelConfig);
constexpr int KindProfile = int(ReplyKind::ProfileConfig);
constexpr int KindGroup = int(ReplyKind::GroupConfig);
constexpr int KindZone = int(ReplyKind::ZoneConfig);
constexpr int KindLogo = int(ReplyKind::Logo);
constexpr int KindNetwork = int(ReplyKind::NetworkConfig);

constexpr int TextCompany = int(TextKind::Company);
constexpr int TextPanelName = int(TextKind::PanelName);
constexpr int TextZoneName = int(TextKind::ZoneName);
constexpr int TextDeviceName = int(TextKind::DeviceName);
constexpr int TextGroupName = int(TextKind::GroupName);

} // namespace

PlannedMessage PlannedMessage::block(const QByteArray& payload, int expectedKind)
{
    // Aggregate order is payload, head byte 1, reply kind; item keeps -1 until planFull tags it.
    return PlannedMessage { payload, PanelLink::BlockHeadByte1, expectedKind };
}

PlannedMessage PlannedMessage::request(const QByteArray& payload, int expectedKind)
{
    // Head byte 1 is 0x00 here, and this is also how the logo banks and the end of exchange are
    // added.
    return PlannedMessage { payload, 0x00, expectedKind };
}

QByteArray PlannedMessage::frame() const
{
    return PanelLink::wrapFrame(headByte1, LinkFrameType::Payload, payload);
}

int PlannedMessage::command() const
{
    // Gives -1, a value no byte can hold, when the payload has fewer than 6 bytes.
    return payload.size() > CommandByte ? static_cast<quint8>(payload.at(CommandByte)) : -1;
}

quint8 PlannedMessage::flags() const
{
    // Gives 0 when the payload has no byte 6.
    return payload.size() > FlagsByte ? static_cast<quint8>(payload.at(FlagsByte)) : 0;
}

TransferPlanner::TransferPlanner()
    : m_factory(m_scratchState)
{
}

TransferPlan TransferPlanner::takePlan()
{
    // Moved out, then reset to a default plan, so the planner's own plan is back to scope None, id
    // 0 and no messages.
    TransferPlan result = std::move(m_plan);
    m_plan = TransferPlan();
    return result;
}

BlockPosition TransferPlanner::positionOf(int index, int count)
{
    // For count 3, index 0 is First, 1 is Middle and 2 is Last; a run of one (or none) is Only,
    // both first and last.
    if (count <= 1)
        return BlockPosition::Only;
    if (index == 0)
        return BlockPosition::First;
    if (index == count - 1)
        return BlockPosition::Last;
    return BlockPosition::Middle;
}

void TransferPlanner::addBlock(const QByteArray& payload, int expectedKind)
{
    m_plan.messages.append(PlannedMessage::block(payload, expectedKind));
}

void TransferPlanner::addRequest(const QByteArray& payload, int expectedKind)
{
    m_plan.messages.append(PlannedMessage::request(payload, expectedKind));
}

TransferPlan TransferPlanner::planFull(const TransferSelection& selection, bool isDownload)
{
    // The system type is read once so the item filter and the plan's system agree; for a Repeater
    // the loop items are dropped here even if they are selected.
    const System_t system = SystemType::get();
    const TransferSelection items = selection.forSystemType(system);
    TransferPlanner planner;
    planner.m_plan.scope = TransferPlan::Scope::Full;
    planner.m_plan.system = system;
    planner.m_plan.isDownload = isDownload;
    // Items are taken by index, so the message order follows TransferItem's values, not the order
    // the items were ticked in.
    for (int item = 0; item < TransferSelection::ItemCount; ++item) {
        if (!items.isSelected(item))
            continue;
        // Messages before this index belong to earlier items; only those appended by this item's
        // case are tagged below.
        const int first = planner.m_plan.messages.size();
        switch (static_cast<TransferItem>(item)) {
        case TransferItem::CompanyInformation:
            if (isDownload) {
                planner.event_send_custom_logo();
                planner.event_send_company_name();
            } else {
                planner.event_request_custom_logo();
                planner.event_request_company_name();
            }
            break;
        case TransferItem::PanelConfiguration:
            if (isDownload) {
                planner.event_send_panel_config();
                planner.event_send_dst_config();
            } else {
                // On a read the panel name is asked for before the panel record; on a write
                // event_send_panel_config also sends the name block first.
                planner.event_request_panel_name();
                planner.event_request_panel_config();
                planner.event_request_dst_config();
            }
            break;
        case TransferItem::Zones:
            if (isDownload) {
                planner.event_send_zones_config();
                planner.event_send_zones_name();
            } else {
                planner.event_request_all_zones_config();
                planner.event_request_all_zones_names();
            }
            break;
        case TransferItem::Groups:
            if (isDownload) {
                planner.event_send_groups_config();
                planner.event_send_groups_name();
            } else {
                planner.event_request_all_groups_config();
                planner.event_request_all_groups_names();
            }
            break;
        case TransferItem::SounderProfiles:
            if (isDownload)
                planner.event_send_profile_config();
            else
                planner.event_request_profile_config();
            break;
        case TransferItem::AllDevices:
            if (isDownload) {
                planner.event_send_all_devices_config();
                planner.event_send_all_devices_names();
            } else {
                planner.event_request_all_devices_config();
                planner.event_request_all_devices_names();
            }
            break;
        case TransferItem::Network:
            if (isDownload) {
                planner.event_send_network_config();
                planner.event_send_panel_names();
            } else {
                // A network read asks for the node names first and the network record after; the
                // write sends them the other way round.
                planner.event_request_panel_names();
                planner.event_request_network_config();
            }
            break;
        }
        // Each message knows its item, so a transfer cut short can say what it left out.
        for (int i = first; i < planner.m_plan.messages.size(); ++i)
            planner.m_plan.messages[i].item = item;
    }
    // Added after the item loop, so the end of exchange is last and keeps item -1. A full plan is
    // never empty, even when no item was selected.
    planner.event_end_session();
    return planner.takePlan();
}

QVector<QPair<int, int>> TransferPlanner::selectedPairs(const QString& loop, const QString& address)
{
    const QStringList loops = loop.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const QStringList addresses = address.split(QLatin1Char(','), Qt::KeepEmptyParts);
    QVector<QPair<int, int>> pairs;
    // Loop "none,1,2" and address "none,5,7" split into three parts each and give (1,5) and (2,7).
    // "none" alone, or texts with different part counts, give no pairs.
    if (loops.size() <= 1 || addresses.size() <= 1 || loops.size() != addresses.size())
        return pairs;
    pairs.reserve(loops.size() - 1);
    // Element 0 is the "none" the main window begins both texts with.
    for (int i = 1; i < loops.size(); ++i)
        pairs.append({ loops.at(i).toInt(), addresses.at(i).toInt() });
    return pairs;
}

TransferPlan TransferPlanner::planSelected(
    const QString& loop, const QString& address, int commandType, bool isDownload)
{
    TransferPlanner planner;
    planner.m_plan.system = SystemType::get();
    planner.m_plan.isDownload = isDownload;
    planner.m_plan.loopText = loop;
    planner.m_plan.addressText = address;
    // Scope stays None and the plan has no messages, so ThreadManagement::order drops it.
    if (commandType != SelectedDeviceCommand)
        return planner.takePlan();
    planner.m_plan.scope = TransferPlan::Scope::Selected;
    // When the texts give no pairs, the plan still holds the end of exchange, so it is not empty
    // and is still sent.
    if (isDownload) {
        planner.event_send_selected_device_names(loop, address);
        planner.event_send_selected_device_config(loop, address);
    } else {
        planner.event_request_selected_device_names(loop, address);
        planner.event_request_selected_device_config(loop, address);
    }
    planner.event_end_session();
    return planner.takePlan();
}

// Write items. Every block is answered by the panel's acknowledgement.

void TransferPlanner::event_send_custom_logo()
{
    // One request per bank in bank order, each answered by an acknowledgement; logo banks carry
    // head byte 0x00 although they carry data.
    for (int bank = 0; bank < PanelMessageFactory::LogoBankCount; ++bank)
        addRequest(m_factory.buildLogoBank(bank), KindAck);
    // The built-in-logo flag either way: a loaded logo replaces the panel's own only when the
    // panel is told so.
    addRequest(m_factory.buildLogoBank(PanelMessageFactory::DefaultLogoBank), KindAck);
}

void TransferPlanner::event_send_company_name()
{
    addBlock(m_factory.buildTextBlock(TextCompany, 0), KindAck);
}

void TransferPlanner::event_send_panel_config()
{
    addBlock(m_factory.buildTextBlock(TextPanelName, 0), KindAck);
    addBlock(m_factory.buildPanelConfig(), KindAck);
}

void TransferPlanner::event_send_dst_config() { addBlock(m_factory.buildDstConfig(), KindAck); }

void TransferPlanner::event_send_zones_config()
{
    for (int zone = 0; zone < ZoneCount; ++zone)
        addBlock(m_factory.buildZoneConfig(zone, positionOf(zone, ZoneCount)), KindAck);
}

void TransferPlanner::event_send_zones_name()
{
    for (int zone = 0; zone < ZoneCount; ++zone) {
        addBlock(
            m_factory.buildTextBlock(TextZoneName, zone, 0, positionOf(zone, ZoneCount)), KindAck);
    }
}

void TransferPlanner::event_send_groups_config()
{
    for (int group = 0; group < GroupCount; ++group)
        addBlock(m_factory.buildGroupConfig(group, positionOf(group, GroupCount)), KindAck);
}

void TransferPlanner::event_send_groups_name()
{
    for (int group = 0; group < GroupCount; ++group) {
        addBlock(m_factory.buildTextBlock(TextGroupName, group, 0, positionOf(group, GroupCount)),
            KindAck);
    }
}

void TransferPlanner::event_send_profile_config()
{
    // Profile 0 is the panel's own, as on a read: profiles 1 to 15, the first of them the first
    // block of the run.
    for (int profile = FirstSentProfile; profile < SounderProfileCount; ++profile) {
        // Positions count from profile 1: profile 1 is index 0 and First, and the last profile,
        // index SounderProfileCount - 2, is Last.
        addBlock(
            m_factory.buildProfileConfig(profile,
                positionOf(profile - FirstSentProfile, SounderProfileCount - FirstSentProfile)),
            KindAck);
    }
}

void TransferPlanner::event_send_all_devices_config()
{
    // n runs over every flat device slot; loopOf and addressOf split it, and the whole device
    // table is one run of blocks, first at n 0 and last at Devices - 1.
    for (int n = 0; n < Devices; ++n) {
        addBlock(
            m_factory.buildDeviceConfig(loopOf(n), addressOf(n), positionOf(n, Devices)), KindAck);
    }
}

void TransferPlanner::event_send_all_devices_names()
{
    for (int n = 0; n < Devices; ++n) {
        addBlock(m_factory.buildTextBlock(
                     TextDeviceName, loopOf(n), addressOf(n), positionOf(n, Devices)),
            KindAck);
    }
}

void TransferPlanner::event_send_network_config()
{
    addBlock(m_factory.buildNetworkConfig(), KindAck);
}

void TransferPlanner::event_send_panel_names()
{
    for (int node = 0; node < NetworkNodeCount; ++node)
        addBlock(m_factory.buildTextBlock(TextPanelName, node), KindAck);
}

// Read items. The replies are applied by the reply handlers as they arrive.

void TransferPlanner::event_request_custom_logo()
{
    for (int bank = 0; bank < PanelMessageFactory::LogoBankCount; ++bank)
        addRequest(m_factory.buildLogoRequest(bank), KindLogo);
    addRequest(m_factory.buildLogoRequest(PanelMessageFactory::DefaultLogoBank), KindLogo);
}

void TransferPlanner::event_request_company_name()
{
    addRequest(m_factory.buildTextRequest(TextCompany, 0), KindNames);
}

void TransferPlanner::event_request_panel_name()
{
    addRequest(m_factory.buildTextRequest(TextPanelName, 0), KindNames);
}

void TransferPlanner::event_request_panel_config()
{
    addRequest(m_factory.buildPanelConfigRequest(), KindPanel);
}

void TransferPlanner::event_request_dst_config()
{
    addRequest(m_factory.buildDstRequest(), KindDst);
}

void TransferPlanner::event_request_all_zones_config()
{
    for (int zone = 0; zone < ZoneCount; ++zone)
        addRequest(m_factory.buildZoneConfigRequest(zone), KindZone);
}

void TransferPlanner::event_request_all_zones_names()
{
    for (int zone = 0; zone < ZoneCount; ++zone)
        addRequest(m_factory.buildTextRequest(TextZoneName, zone), KindNames);
}

void TransferPlanner::event_request_all_groups_config()
{
    for (int group = 0; group < GroupCount; ++group)
        addRequest(m_factory.buildGroupConfigRequest(group), KindGroup);
}

void TransferPlanner::event_request_all_groups_names()
{
    for (int group = 0; group < GroupCount; ++group)
        addRequest(m_factory.buildTextRequest(TextGroupName, group), KindNames);
}

void TransferPlanner::event_request_profile_config()
{
    // Profile 0 is fixed in the panel and is not asked for.
    for (int profile = FirstSentProfile; profile < SounderProfileCount; ++profile)
        addRequest(m_factory.buildProfileRequest(profile), KindProfile);
}

void TransferPlanner::event_request_all_devices_config()
{
    // The reservation grows from the current size, so entries already listed are kept room for.
    m_plan.requestedDevices.reserve(m_plan.requestedDevices.size() + Devices);
    for (int n = 0; n < Devices; ++n) {
        // n is the flat index itself, appended in the same order as the requests, so
        // requestedDevices lines up with the device-record replies.
        m_plan.requestedDevices.append(n);
        addRequest(m_factory.buildDeviceConfigRequest(loopOf(n), addressOf(n)), KindDevice);
    }
}

void TransferPlanner::event_request_all_devices_names()
{
    // Name requests add nothing to requestedDevices; only device records are listed there.
    for (int n = 0; n < Devices; ++n) {
        addRequest(m_factory.buildTextRequest(TextDeviceName, loopOf(n), addressOf(n)), KindNames);
    }
}

void TransferPlanner::event_request_panel_names()
{
    for (int node = 0; node < NetworkNodeCount; ++node)
        addRequest(m_factory.buildTextRequest(TextPanelName, node), KindNames);
}

void TransferPlanner::event_request_network_config()
{
    addRequest(m_factory.buildNetworkConfigRequest(), KindNetwork);
}

// Selected devices.

void TransferPlanner::event_send_selected_device_names(const QString& loop, const QString& address)
{
    const QVector<QPair<int, int>> pairs = selectedPairs(loop, address);
    // A write keeps the order in which the devices were picked; only reads are sorted, by
    // readOrder.
    for (int i = 0; i < pairs.size(); ++i) {
        addBlock(m_factory.buildTextBlock(TextDeviceName, pairs.at(i).first, pairs.at(i).second,
                     positionOf(i, pairs.size())),
            KindAck);
    }
}

void TransferPlanner::event_send_selected_device_config(const QString& loop, const QString& address)
{
    const QVector<QPair<int, int>> pairs = selectedPairs(loop, address);
    for (int i = 0; i < pairs.size(); ++i) {
        addBlock(m_factory.buildDeviceConfig(
                     pairs.at(i).first, pairs.at(i).second, positionOf(i, pairs.size())),
            KindAck);
    }
}

QVector<QPair<int, int>> TransferPlanner::readOrder(const QString& loop, const QString& address)
{
    // A further address read from the panel is looked up in the catalogue by the device below it
    // and the head that claims it, as the window holds them when its reply is applied: read in
    // ascending order, each head's record is in before its further addresses, whatever order the
    // engineer picked the addresses in.
    QVector<QPair<int, int>> pairs = selectedPairs(loop, address);
    // Pairs compare by loop, then address, so picks (2,10), (1,5), (1,3) are asked for as (1,3),
    // (1,5), (2,10).
    std::stable_sort(pairs.begin(), pairs.end());
    return pairs;
}

void TransferPlanner::event_request_selected_device_names(
    const QString& loop, const QString& address)
{
    for (const QPair<int, int>& pair : readOrder(loop, address))
        addRequest(m_factory.buildTextRequest(TextDeviceName, pair.first, pair.second), KindNames);
}

void TransferPlanner::event_request_selected_device_config(
    const QString& loop, const QString& address)
{
    for (const QPair<int, int>& pair : readOrder(loop, address)) {
        // Listed in the same sorted order as the requests, so the replies match requestedDevices
        // entry by entry.
        m_plan.requestedDevices.append(Dimensions::flatIndex(pair.first, pair.second));
        addRequest(m_factory.buildDeviceConfigRequest(pair.first, pair.second), KindDevice);
    }
}

// Answered by an acknowledgement like a write block, and appended last by both planFull and
// planSelected.
void TransferPlanner::event_end_session() { addRequest(m_factory.buildEndExchange(), KindAck); }

// Builds the message list of a transfer (TransferPlan) from the live configuration. GUI thread
// only: it reads the model records and the panel's logo picture. Its payloads come from a
// message factory of its own, so the link's sequence counter is not touched here.
#pragma once

#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "link/transferplan.h"
#include "link/transferselection.h"

#include <QPair>
#include <QString>
#include <QVector>

// The message lists of a write or a read. A full order takes the selected items in the fixed
// order company information, panel configuration, zones, groups, sounder profiles, all devices,
// network, and ends with the end of exchange; a selected order sends or asks for the names, then
// the records, of the devices named by its loop and address texts. Each per-item function
// appends that item's messages to the plan being built.
class TransferPlanner
{
public:
    static constexpr int SelectedDeviceCommand = 5; // command type of a selected-device order

    // The whole order for the items of selection that a configuration of the current system
    // type has.
    static TransferPlan planFull(const TransferSelection& selection, bool isDownload);
    // A selected-device order. The texts are "none" followed by ",<n>" per device; pairs that do
    // not line up queue no device message. A commandType other than 5 gives an empty plan.
    static TransferPlan planSelected(
        const QString& loop, const QString& address, int commandType, bool isDownload);

    // The (loop, address) pairs of a selected order's texts; empty when they do not pair up.
    // Text that is not a number counts as 0.
    static QVector<QPair<int, int>> selectedPairs(const QString& loop, const QString& address);
    // The pairs a read asks for, in ascending order of loop and address.
    static QVector<QPair<int, int>> readOrder(const QString& loop, const QString& address);

    // Block position of entry index of a run of count like messages.
    static BlockPosition positionOf(int index, int count);

    TransferPlanner();
    TransferPlanner(const TransferPlanner&) = delete;
    TransferPlanner& operator=(const TransferPlanner&) = delete;

    TransferPlan& plan() { return m_plan; }
    TransferPlan takePlan();

    // Write items.
    void event_send_custom_logo();
    void event_send_company_name();
    void event_send_panel_config();
    void event_send_dst_config();
    void event_send_zones_config();
    void event_send_zones_name();
    void event_send_groups_config();
    void event_send_groups_name();
    void event_send_profile_config();
    void event_send_all_devices_config();
    void event_send_all_devices_names();
    void event_send_network_config();
    void event_send_panel_names();

    // Read items.
    void event_request_custom_logo();
    void event_request_company_name();
    void event_request_panel_name();
    void event_request_panel_config();
    void event_request_dst_config();
    void event_request_all_zones_config();
    void event_request_all_zones_names();
    void event_request_all_groups_config();
    void event_request_all_groups_names();
    void event_request_profile_config();
    void event_request_all_devices_config();
    void event_request_all_devices_names();
    void event_request_panel_names();
    void event_request_network_config();

    // Selected devices.
    void event_send_selected_device_config(const QString& loop, const QString& address);
    void event_send_selected_device_names(const QString& loop, const QString& address);
    void event_request_selected_device_config(const QString& loop, const QString& address);
    void event_request_selected_device_names(const QString& loop, const QString& address);

    // The end of exchange.
    void event_end_session();

private:
    void addBlock(const QByteArray& payload, int expectedKind);
    void addRequest(const QByteArray& payload, int expectedKind);

    PanelLinkState m_scratchState; // destination placeholder; the link stamps the real one
    PanelMessageFactory m_factory;
    TransferPlan m_plan;
};

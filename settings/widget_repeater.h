// The network page: this panel's node address on the panel network (shown only), the seven
// network options, the names of the 16 nodes and the mask of connected nodes. Created once by
// the main window's form; GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QWidget>

#include <array>
#include <memory>

class Panel;
class QCheckBox;
class QLineEdit;

namespace Ui {
class Widget_Repeater;
}

// The network options in the order of their check boxes.
enum panel_network_options_t {
    net_local_controls = 0,
    net_local_events = 1,
    net_local_zones = 2,
    net_fault_tolerant = 3,
    net_local_disablements = 4,
    net_local_mute = 5,
    net_local_cc_pulse = 6,
};

// Holds no values of its own: update_views reads the live panel, and every edit goes straight
// into it. Option and name edits are handed on through set_PanelChanges with a copy from before
// them, for the undo stack; an edit that leaves the panel as it was reports nothing and reloads
// the page. A change of the connected-node mask takes effect at once, outside undo, and is
// announced by panelChangedOutsideUndo.
class Widget_Repeater : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_Repeater(QWidget* parent = nullptr);
    ~Widget_Repeater() override;

    // The node address the page shows for the stored address byte on a system of the given
    // type: node 1 for a byte of 29 or less, byte - 29 above; never a panel (1..8) on a
    // Repeater system.
    static int shownAddress(int networkAddress, int systemType);

    // A node name typed and not yet ended (with Return or by leaving the field) is written as
    // Return would write it.
    void finishEditInProgress();

signals:
    // oldPanel: a heap copy from before the edit, owned by the receiver from the emission on;
    // newPanel: the live panel; wig: always null.
    void set_PanelChanges(Panel* oldPanel, Panel* newPanel, QWidget* wig);
    // The connected-node mask changed; no undo entry records it.
    void panelChangedOutsideUndo();

public slots:
    void update_views();
    void set_panel_1_name(int offset); // node 0..15 from the name field offset + 1
    void set_network_option(panel_network_options_t option, bool value);
    void set_panel_online(int pnl_num, bool value); // node bit 1..15

private:
    using NameFields = std::array<QLineEdit*, Dimensions::NetworkNodeCount>; // node 0..15
    using NodeBoxes = std::array<QCheckBox*, Dimensions::NetworkNodeCount - 1>; // node bit 1..15
    NameFields nameFields() const;
    NodeBoxes nodeBoxes() const;
    // Hands the copy from before an edit on; a null copy (nothing changed) reloads the page.
    void report(std::unique_ptr<Panel> before);

    Ui::Widget_Repeater* ui;
};

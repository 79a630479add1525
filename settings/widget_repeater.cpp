/*
 * Keeps the network page in step with the live panel. The constructor wires each check box and
 * name field to a slot. update_views copies the panel's address, options, node mask and names into
 * the widgets. Name and option slots edit through PanelSnapshot::applyEdit and pass the result to
 * report, which either hands the before-copy on as set_PanelChanges or, when nothing changed,
 * reloads the page. set_panel_online writes the mask straight into the panel. Which widgets are
 * enabled follows the address and system type as of the last update_views call.
 */
#include "settings/widget_repeater.h"

#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "settings/panelsnapshot.h"
#include "settings/settingslog.h"
#include "views/formfonts.h"
#include "views/paneltextvalidator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaMethod>

#include <array>

#include "ui_widget_repeater.h"

namespace {

constexpr int nodeNameLength = 30; // characters the panel keeps of a node name
// Byte 30 shows as node 1 and byte 31 as node 2; any lower byte also shows as node 1.
constexpr int firstNodeAddress = 30; // network_addr of node 1

// The flag of each option, in option order.
quint8 Panel::*const optionFlags[] = {
    &Panel::local_controls,
    &Panel::local_events,
    &Panel::zones_local,
    &Panel::fault_tolerant,
    &Panel::local_general_disablements,
    &Panel::local_mute,
    &Panel::local_cc_pulse,
};

} // namespace

Widget_Repeater::Widget_Repeater(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Widget_Repeater)
{
    ui->setupUi(this);
    FormFonts::toPixels(this);

    const NameFields names = nameFields();
    // A length limit, not an input mask: with a mask the field's text loses its blanks, and
    // merely leaving "Panel 1" would store "Panel1".
    for (QLineEdit* name : names)
        PanelTextValidator::install(name, nodeNameLength);

    // The box order must match panel_network_options_t and optionFlags, because the loop index
    // becomes the option: box 3, fault tolerance, writes Panel::fault_tolerant.
    const std::array<QCheckBox*, 7> options = { ui->chb_local_controls, ui->chb_local_events,
        ui->chb_zones_local, ui->chb_Network_Fault_Tolerent, ui->chb_Local_general_disablements,
        ui->chb_Local_mute, ui->chb_Local_cc_pulse };
    for (int option = 0; option < int(options.size()); ++option) {
        connect(options[option], &QCheckBox::clicked, this, [this, option](bool checked) {
            set_network_option(panel_network_options_t(option), checked);
        });
    }
    for (int offset = 0; offset < Panel::nodeCount; ++offset) {
        // A name is in progress from its first typed character until its edit ends.
        QLineEdit* name = names[offset];
        // Connected before the write, so the field is no longer modified when set_panel_1_name
        // runs, and finishEditInProgress skips a name that Return or leaving the field has already
        // written.
        connect(name, &QLineEdit::editingFinished, name, [name] { name->setModified(false); });
        connect(
            name, &QLineEdit::editingFinished, this, [this, offset] { set_panel_1_name(offset); });
    }
    const NodeBoxes nodes = nodeBoxes();
    // Box bit - 1 stands for bit bit of network_onlin, so the first box toggles bit 1; bit 0 has
    // no box.
    for (int bit = 1; bit <= int(nodes.size()); ++bit) {
        connect(nodes[bit - 1], &QCheckBox::clicked, this,
            [this, bit](bool checked) { set_panel_online(bit, checked); });
    }

    // Fills the widgets from the panel; while no panel is loaded they keep the form's defaults.
    update_views();
}

Widget_Repeater::~Widget_Repeater()
{
    // A name field that holds the focus ends its edit while the page's children are destroyed,
    // after the form record is gone.
    for (QLineEdit* name : nameFields())
        name->disconnect(this);
    delete ui;
}

Widget_Repeater::NameFields Widget_Repeater::nameFields() const
{
    return { ui->Le_pnl_name_1, ui->Le_pnl_name_2, ui->Le_pnl_name_3, ui->Le_pnl_name_4,
        ui->Le_pnl_name_5, ui->Le_pnl_name_6, ui->Le_pnl_name_7, ui->Le_pnl_name_8,
        ui->Le_pnl_name_9, ui->Le_pnl_name_10, ui->Le_pnl_name_11, ui->Le_pnl_name_12,
        ui->Le_pnl_name_13, ui->Le_pnl_name_14, ui->Le_pnl_name_15, ui->Le_pnl_name_16 };
}

Widget_Repeater::NodeBoxes Widget_Repeater::nodeBoxes() const
{
    return { ui->rb_pnl_1_online, ui->rb_pnl_2_online, ui->rb_pnl_3_online, ui->rb_pnl_4_online,
        ui->rb_pnl_5_online, ui->rb_pnl_6_online, ui->rb_pnl_7_online, ui->rb_rep_1_online,
        ui->rb_rep_2_online, ui->rb_rep_3_online, ui->rb_rep_4_online, ui->rb_rep_5_online,
        ui->rb_rep_6_online, ui->rb_rep_7_online, ui->rb_rep_8_online };
}

void Widget_Repeater::report(std::unique_ptr<Panel> before)
{
    if (!before) { // nothing changed: show what the panel holds
        update_views();
        return;
    }
    // Without a receiver nobody would take the copy over.
    if (!isSignalConnected(QMetaMethod::fromSignal(&Widget_Repeater::set_PanelChanges)))
        return;
    // release() passes ownership to the receiver; on the early return above the unique_ptr still
    // owns the copy and frees it.
    emit set_PanelChanges(before.release(), thePanel(), nullptr);
}

int Widget_Repeater::shownAddress(int networkAddress, int systemType)
{
    const bool repeaterSystem = systemType == System_Repeater;
    if (networkAddress < firstNodeAddress)
        return repeaterSystem ? 9 : 1;
    const int node = networkAddress - (firstNodeAddress - 1);
    // Byte 35 gives node 6. On a Repeater system, nodes 1 to 8 and any byte below 30 show as 9, so
    // a Repeater never counts as the first node.
    return repeaterSystem && node <= 8 ? 9 : node;
}

void Widget_Repeater::update_views()
{
    const Panel* panel = thePanel();
    if (!panel)
        return;
    const int systemType = SystemType::get();
    const int shown = shownAddress(panel->network_addr, systemType);
    ui->sp_network_address->setText(QString::number(shown));

    const NodeBoxes nodes = nodeBoxes();
    // Only the first node of the network keeps the fault tolerance and the mask of the others.
    const bool firstNode = shown == 1;
    ui->chb_Network_Fault_Tolerent->setEnabled(firstNode);
    ui->chb_Network_Fault_Tolerent->setChecked(firstNode && panel->fault_tolerant);
    for (int bit = 1; bit <= int(nodes.size()); ++bit) {
        nodes[bit - 1]->setEnabled(firstNode);
        // Shown unchecked and disabled unless the shown address is 1; the stored bits are not
        // touched, only their display.
        nodes[bit - 1]->setChecked(firstNode && (panel->network_onlin >> bit) & 1u);
    }

    ui->chb_local_controls->setChecked(panel->local_controls);
    ui->chb_Local_mute->setChecked(panel->local_mute);
    const bool repeaterSystem = systemType == System_Repeater;
    const std::array<std::pair<QCheckBox*, quint8>, 4> panelOnly = { {
        { ui->chb_Local_cc_pulse, panel->local_cc_pulse },
        { ui->chb_Local_general_disablements, panel->local_general_disablements },
        { ui->chb_local_events, panel->local_events },
        { ui->chb_zones_local, panel->zones_local },
    } };
    // On a Repeater system these four boxes show unchecked and disabled while their stored flags
    // keep their values; local controls and local mute stay editable on every system type.
    for (const auto& [box, flag] : panelOnly) {
        box->setEnabled(!repeaterSystem);
        box->setChecked(!repeaterSystem && flag);
    }

    const NameFields names = nameFields();
    for (int node = 0; node < Panel::nodeCount; ++node)
        names[node]->setText(panel->getPanelName(node));
}

void Widget_Repeater::finishEditInProgress()
{
    const NameFields names = nameFields();
    for (int offset = 0; offset < int(names.size()); ++offset) {
        // Only fields typed into since their last write. Clearing the flag before writing means a
        // second call does not write the same text again.
        if (!names[offset]->isModified())
            continue;
        names[offset]->setModified(false);
        set_panel_1_name(offset);
    }
}

void Widget_Repeater::set_panel_1_name(int offset)
{
    if (offset < 0 || offset >= Panel::nodeCount)
        return;
    const QString text = nameFields()[offset]->text();
    // An unchanged name yields a null copy, and report then reloads the page, which shows the name
    // as the panel holds it.
    report(PanelSnapshot::applyEdit([&](Panel& p) { p.setPanelName(offset, text); }));
}

void Widget_Repeater::set_network_option(panel_network_options_t option, bool value)
{
    // The option arrives as an enum cast from an int, so values outside the seven flags are
    // dropped instead of indexing past optionFlags.
    if (option < 0 || option >= int(std::size(optionFlags)))
        return;
    report(PanelSnapshot::applyEdit([&](Panel& p) { p.*optionFlags[option] = value ? 1 : 0; }));
}

void Widget_Repeater::set_panel_online(int pnl_num, bool value)
{
    Panel* panel = thePanel();
    // Bit 0 and bits from nodeCount up have no box and are refused.
    if (!panel || pnl_num < 1 || pnl_num >= Panel::nodeCount)
        return;
    qCDebug(lcSettings) << "pnl " << pnl_num << "set online value: " << (value ? "true" : "false");
    // For pnl_num 3 the mask is 0x0008. Clearing casts back to quint16 because ~mask is computed
    // as int.
    const quint16 mask = quint16(1u << pnl_num);
    const quint16 before = panel->network_onlin;
    panel->network_onlin = value ? (before | mask) : quint16(before & ~mask);
    // Only a real change is announced. No before-copy is made, so undo cannot restore the mask.
    if (panel->network_onlin != before)
        emit panelChangedOutsideUndo();
}

/*
 * Builds the wizard page that asks whether the panel is networked and for its network address.
 * Both controls are registered as wizard fields, so other pages read them by field name. The page
 * always leads on to the system information page.
 */
#include "panelui/nwdetailspage.h"

#include "model/dimensions.h"
#include "panelui/startupwizardclass.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

constexpr int firstAddress = 1;
constexpr int lastAddress = Dimensions::NetworkNodeCount; // node 1..8 panels, 9..16 repeaters
constexpr int labelSpacing = 10; // pixels

} // namespace

NWDetailsPage::NWDetailsPage(QWidget* parent, NewPanelSettings*)
    : QWizardPage(parent)
{
    setTitle(QStringLiteral("Network Settined"));
    setSubTitle(QStringLiteral(
        "Tick this box if the panel is part of a netowrk and set the network address"));
    auto* networked = new QCheckBox(QStringLiteral("Networked Panel?"), this);
    // A check box field carries its ticked state, so field("System.networked") reads true or
    // false.
    registerField(QStringLiteral("System.networked"), networked);

    // The address can be set whether or not the box is ticked; it counts only when it is.
    auto* address = new QSpinBox(this);
    // The box offers only node numbers from 1 up to Dimensions::NetworkNodeCount; typed values
    // outside that range are refused.
    address->setRange(firstAddress, lastAddress);
    // A page left untouched reports address 1.
    address->setValue(firstAddress);
    registerField(QStringLiteral("System.network_address"), address);
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(labelSpacing);
    addressRow->addWidget(new QLabel(QStringLiteral("Network Address:"), this));
    addressRow->addWidget(address);

    auto* layout = new QGridLayout(this);
    layout->addWidget(networked, 0, 0);
    layout->addLayout(addressRow, 1, 0);
}

// The next page is fixed, whether or not the box is ticked.
int NWDetailsPage::nextId() const { return StartupWizardClass::systemInfomationPageId; }

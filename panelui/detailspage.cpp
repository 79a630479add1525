/*
 * Asks whether the extra zone display is fitted; the tick box is registered as the field
 * System.zone, which the conclusion page reads to choose 36 zone LEDs over 18.
 */
#include "panelui/detailspage.h"

#include "panelui/startupwizardclass.h"

#include <QCheckBox>
#include <QGridLayout>

DetailsPage::DetailsPage(QWidget* parent, NewPanelSettings*)
    : QWizardPage(parent)
{
    setTitle(QStringLiteral("Number of Zone LEDS"));
    setSubTitle(QStringLiteral("Tick this box if a extra zone display is fitted to the paneli.e. "
                               "there are 18 or 36 zone LEDS on the display."));
    auto* extraZones = new QCheckBox(QStringLiteral("Extra Zones Fitted?"), this);
    registerField(QStringLiteral("System.zone"), extraZones);

    auto* layout = new QGridLayout(this);
    layout->addWidget(extraZones, 0, 0);
}

int DetailsPage::nextId() const { return StartupWizardClass::nwDetailsPageId; }

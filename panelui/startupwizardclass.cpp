#include "panelui/startupwizardclass.h"

#include "panelui/conclusionpage.h"
#include "panelui/detailspage.h"
#include "panelui/intropage.h"
#include "panelui/nwdetailspage.h"
#include "panelui/systeminfomationpage.h"

#include <QPixmap>

StartupWizardClass::StartupWizardClass(QWidget* parent, NewPanelSettings* settings)
    : QWizard(parent)
    , settings(settings)
{
    setPage(introPageId, new IntroPage(parent, settings));
    setPage(systemInfomationPageId, new SystemInfomationPage(parent, settings));
    setPage(detailsPageId, new DetailsPage(parent, settings));
    setPage(nwDetailsPageId, new NWDetailsPage(parent, settings));
    setPage(conclusionPageId, new ConclusionPage(parent, settings));
    // Set once the page exists: an id without its page is refused.
    setStartId(introPageId);
    setWizardStyle(QWizard::MacStyle);
    setOption(QWizard::HaveHelpButton, false);
    const QPixmap logo(QStringLiteral(":/IMAGES/VESK"));
    if (!logo.isNull())
        setPixmap(QWizard::LogoPixmap, logo);
    setWindowTitle(QStringLiteral("New Panel Wizard"));
}

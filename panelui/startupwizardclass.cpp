#include "panelui/startupwizardclass.h"

#include "panelui/conclusionpage.h"
#include "panelui/detailspage.h"
#include "panelui/intropage.h"
#include "panelui/nwdetailspage.h"
#include "panelui/systeminfomationpage.h"

#include <QFontInfo>
#include <QPixmap>

StartupWizardClass::StartupWizardClass(QWidget* parent, NewPanelSettings* settings)
    : QWizard(parent)
    , settings(settings)
{
    holdTitleSize(); // before the pages and the style: the titles' font is made with them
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

void StartupWizardClass::holdTitleSize()
{
    // The wizard makes its page titles some points larger than its own font's point size,
    // which is -1 for the window's font (set in pixels): the titles came out a few pixels high.
    // The same size given in points at the screen's font DPI gives the titles their points
    // and every other text of the wizard the window's pixel size.
    QFont own = font();
    const int pixels = own.pixelSize() > 0 ? own.pixelSize() : QFontInfo(own).pixelSize();
    own.setPointSizeF(pixels * 72.0 / logicalDpiY());
    setFont(own);
}

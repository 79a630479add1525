// The new-panel wizard: protocol and loops, zone display, network address, system texts, then a
// summary whose page writes the answers into the NewPanelSettings record the main window lends
// it. The wizard changes nothing in the configuration itself; the window applies the record when
// the wizard closes. A new wizard is made for every new panel. GUI thread only.
#pragma once

#include "panelui/newpanelsettings.h"

#include <QWizard>

class StartupWizardClass : public QWizard
{
    Q_OBJECT
public:
    // Page ids. The order of the pages does not depend on the answers.
    static constexpr int introPageId = 0;
    static constexpr int systemInfomationPageId = 1;
    static constexpr int detailsPageId = 2;
    static constexpr int nwDetailsPageId = 3;
    static constexpr int conclusionPageId = 4;

    StartupWizardClass(QWidget* parent, NewPanelSettings* settings);

private:
    // The wizard's font in points, the window's pixel size at the screen's font DPI.
    void holdTitleSize();

    NewPanelSettings* settings; // lent by the main window; not owned
};

// The device property panel: what it shows for the selected devices; panel and profile refresh.
#include "app/mainspace.h"

#include "panelui/widget_navigation.h"
#include "panelui/widget_transfercommands.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "settings/widget_sounderprofile.h"
#include "settings/widget_sounderprofile_apollo.h"
#include "ui_mainspace.h"

void MainSpace::setDevInfo(Device* /*ptr_dev*/, bool /*detector*/, bool /*sounder*/, bool /*input*/, bool /*output*/, bool /*relay*/)
{
}

void MainSpace::showDevInfoViews(int /*loop*/, int /*addr*/, int /*type*/)
{
}

void MainSpace::showHide_sensitivity_setting(bool /*show*/)
{
}

void MainSpace::info_refresh_image(QGraphicsScene* /*graph*/)
{
}

void MainSpace::hideAllInfoWidgets()
{
}

void MainSpace::showTotalNoSelectedDevices(QString /*num*/)
{
}

void MainSpace::UI_updateViews(int /*viewID*/, QString /*tot*/, QGraphicsScene* /*graph*/, int /*loop*/, int /*addr*/, int /*type*/)
{
}

// After every change of the panel as a whole (a file read, a reply from the panel, the wizard's
// end, each panel undo and redo): the tabs for the system type, then every page that shows it.
void MainSpace::showPanelInfoViews()
{
    ui->wig_navigation->update_visibleScreens();
    ui->configuration_panelSettings->update_views();
    ui->configuration_repeaterSettings->update_views();
    ui->wig_panelCommands->update_rowsForSystemType();
    ui->configurations_sounderProfiles->update_sounderProfileInfo(1);
    ui->configurations_sounderProfilesApollo->update_sounderProfileInfo(1);
}

// After the profiles were read from a project file or from the panel: both pages back to
// profile 1.
void MainSpace::showSounderProfileInfoViews()
{
    ui->configurations_sounderProfiles->update_widgets();
    ui->configurations_sounderProfilesApollo->update_widgets();
}

void MainSpace::on_cmb_iconLabel_currentIndexChanged(int /*index*/)
{
}

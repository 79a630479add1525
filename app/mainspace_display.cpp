// The device property panel: what it shows for the selected devices; panel and profile refresh.
#include "app/mainspace.h"

#include "panelui/widget_transfercommands.h"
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

void MainSpace::showTotalNoSelectedDevices(QString /*num*/)
{
}

void MainSpace::UI_updateViews(int /*viewID*/, QString /*tot*/, QGraphicsScene* /*graph*/, int /*loop*/, int /*addr*/, int /*type*/)
{
}

void MainSpace::showPanelInfoViews()
{
    // The transfer list offers only the items the configuration's system type has.
    ui->wig_panelCommands->update_rowsForSystemType();
}

void MainSpace::showSounderProfileInfoViews()
{
}

void MainSpace::on_cmb_iconLabel_currentIndexChanged(int /*index*/)
{
}

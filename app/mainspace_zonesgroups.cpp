// The zone and group property panels, zone warnings and the all-devices filter.
#include "app/mainspace.h"

void MainSpace::showZoneInfoViews(int /*zone*/)
{
}

void MainSpace::showGroupInfoViews(int /*group*/)
{
}

void MainSpace::info_refresh_zoneImage(QGraphicsScene* /*graph*/)
{
}

void MainSpace::info_refresh_groupImage(QGraphicsScene* /*graph*/)
{
}

void MainSpace::showFilteredGroupDevices(int /*group*/)
{
}

void MainSpace::infoZonePropertySetter(QString /*name*/, int /*index*/, bool /*check*/, QWidget* /*prop*/)
{
}

void MainSpace::infoGroupPropertySetter(QString /*name*/, int /*index*/, bool /*check*/, QWidget* /*prop*/)
{
}

void MainSpace::showZoneWarningsInViews(bool /*show*/)
{
}

void MainSpace::applyAllDevicesFilter()
{
}

void MainSpace::on_cmb_filter_deviceLoop_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_filter_deviceType_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_filter_deviceZone_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_filter_deviceGroup_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_txt_filterDevicesLabel_textChanged(const QString& /*text*/)
{
}

void MainSpace::on_txt_info_zoneName_textEdited(const QString& /*text*/)
{
}

void MainSpace::on_txt_info_zoneName_editingFinished()
{
}

void MainSpace::on_txt_info_grpName_textEdited(const QString& /*text*/)
{
}

void MainSpace::on_txt_info_grpName_editingFinished()
{
}

void MainSpace::on_txt_info_grpCount_valueChanged(int /*value*/)
{
}

void MainSpace::on_txt_info_grpCount_editingFinished()
{
}

void MainSpace::on_txt_info_grpDelay_valueChanged(int /*value*/)
{
}

void MainSpace::on_txt_info_grpDelay_editingFinished()
{
}

void MainSpace::on_cmb_info_zoneDependency_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_zoneDependency_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_zonToneProfile_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_zonToneProfile_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_grpMode_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_grpMode_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_grpProfile_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_grpProfile_activated(int /*index*/)
{
}

void MainSpace::on_chb_info_zoneOutputsDelayed_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_zoneDelayCallpoints_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_zoneIS_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_grpLatching_clicked(bool /*checked*/)
{
}

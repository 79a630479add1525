// The device property panel: edits of the selected devices and the group pop-ups.
#include "app/mainspace.h"

void MainSpace::infoMultiplePropertySetter(int /*index*/, bool /*check*/, int /*prop*/, QBitArray /*oldArray*/)
{
}

void MainSpace::infoPropertySetter(int /*loop*/, int /*addr*/, int /*index*/, bool /*check*/, int /*prop*/, QBitArray /*grp*/)
{
}

void MainSpace::close_popup_inputGroup()
{
}

void MainSpace::close_popup_outputGroup()
{
}

void MainSpace::showGroupInputInfo(QBitArray /*newArray*/, int /*count*/)
{
}

void MainSpace::showGroupOutputInfo(QBitArray /*newArray*/, int /*count*/)
{
}

void MainSpace::showGroupInputClickedInfo(QBitArray /*newArray*/, int /*count*/)
{
}

void MainSpace::showGroupOutputClickedInfo(QBitArray /*newArray*/, int /*count*/)
{
}

void MainSpace::showGroupInputBothClickedInfo(QBitArray /*newArray*/, int /*count*/)
{
}

void MainSpace::showGroupOutputBothClickedInfo(QBitArray /*newArray*/, int /*count*/)
{
}

void MainSpace::on_cmb_info_daySensitvity_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_daySensitvity_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_nightSensitvity_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_nightSensitvity_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_tone_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_tone_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_deviceZone_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_deviceZone_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_operatingMode_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_operatingMode_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_detectorBase_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_detectorBase_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_sounderBase_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_sounderBase_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_volume_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_volume_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_beacon_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_beacon_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_evac_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_evac_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_alert_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_alert_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_classChange_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_classChange_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_fault_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_fault_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_alarm_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_alarm_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_delays_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_delays_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_muster_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_muster_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_stageResponse_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_stageResponse_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_groupResponse_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_groupResponse_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_zonalResponse_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_zonalResponse_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_sounderProfile_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_sounderProfile_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_sounderProfile_Enable_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_cmb_info_sounderProfile_Enable_activated(int /*index*/)
{
}

void MainSpace::on_cmb_info_sounderTonex_currentIndexChanged(int /*index*/)
{
}

void MainSpace::on_chb_info_latching_released()
{
}

void MainSpace::on_chb_info_silentMode_released()
{
}

void MainSpace::on_chb_info_isolator_released()
{
}

void MainSpace::on_chb_info_silenceable_released()
{
}

void MainSpace::on_chb_info_out2_fire_released()
{
}

void MainSpace::on_chb_info_out2_zonalFire_released()
{
}

void MainSpace::on_chb_info_out2_groupFire_released()
{
}

void MainSpace::on_chb_info_out3_fire_released()
{
}

void MainSpace::on_chb_info_out3_zonalFire_released()
{
}

void MainSpace::on_chb_info_out3_groupFire_released()
{
}

void MainSpace::on_chb_info_out2_evac_released()
{
}

void MainSpace::on_chb_info_out3_evac_released()
{
}

void MainSpace::on_chb_info_monitor_inputs_released()
{
}

void MainSpace::on_chb_info_silenceable_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_commonFire_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_zonalFire_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_groupFire_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_FARE_alarm_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_FARE_fault_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_musterTone_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_scFire_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_intrinsSafe_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_priorityMode_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_detectorRemoval_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_sounderDelay_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_noNc_clicked(bool /*checked*/)
{
}

void MainSpace::on_chb_info_dependency_clicked(bool /*checked*/)
{
}

void MainSpace::on_btn_deviceInputGroup_clicked(bool /*checked*/)
{
}

void MainSpace::on_btn_deviceOutputGroup_clicked(bool /*checked*/)
{
}

void MainSpace::on_txt_info_deviceName_textEdited(const QString& /*text*/)
{
}

void MainSpace::on_txt_info_deviceName_editingFinished()
{
}

void MainSpace::on_txt_info_deviceName_returnPressed()
{
}

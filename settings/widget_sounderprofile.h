// The Argus sounder-profile page: the strip of profile tiles above one row per event of the
// chosen profile, each with a tone box of the 31 Argus tones and a four-step volume slider.
// Created once by the main window's form; GUI thread only.
#pragma once

#include "settings/sounderprofilepage.h"

class Slider_toneVolume;

namespace Ui {
class Widget_SounderProfile;
}

// Eight rows show; the muster and fault rows and every output check box stay hidden, their
// stored values untouched. A volume edit is reported like any other profile edit, with the row's
// slider as the widget that made it.
class Widget_SounderProfile : public SounderProfilePage
{
    Q_OBJECT

public:
    explicit Widget_SounderProfile(QWidget* parent = nullptr);
    ~Widget_SounderProfile() override;

public slots:
    void update_evac_vol(int vol);
    void update_alert_vol(int vol);
    void update_classChange_vol(int vol);
    void update_delays_vol(int vol);
    void update_muster_vol(int vol);
    void update_stage1_vol(int vol);
    void update_groupActive_vol(int vol);
    void update_zonal_vol(int vol);
    void update_alarm_vol(int vol);
    void update_fault_vol(int vol);

protected:
    // The tone box and tone label, the volume slider and volume label.
    void enableRow(Event event, bool enabled) override;
    // Hides the check boxes and the rest of the muster and fault rows; loads the volumes.
    void showProfile(const SounderProfile& profile) override;

private:
    // What an Argus row has beyond the shared check box, tone label and tone box.
    struct VolumeWidgets {
        QLabel* eventLabel;
        QLabel* volumeLabel;
        Slider_toneVolume* volume;
    };
    static const std::array<void (Widget_SounderProfile::*)(int), SounderProfile::outputCount>
        volumeSlots;

    void editVolume(Event event, int volume);

    Ui::Widget_SounderProfile* ui;
    std::array<VolumeWidgets, SounderProfile::outputCount> volumeRows {};
};

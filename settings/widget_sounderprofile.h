// The Argus sounder-profile page: the strip of profile tiles above one row per event of the
// chosen profile, each with a tone box of the 31 Argus tones and a four-step volume slider.
// Created once by the main window's form; GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"
#include "model/sounderprofile.h"

#include <QWidget>

#include <array>
#include <memory>

class Delegate_ListSounderProfiles;
class Model_ListSounderProfiles;
class QCheckBox;
class QComboBox;
class QLabel;
class Slider_toneVolume;

namespace Ui {
class Widget_SounderProfile;
}

// Every edit goes at once into the live profile and is handed on through
// set_SounderProfileChanges with a copy from before it, for the undo stack; an edit that leaves
// the profile as it was reports nothing. Loading a profile never reports. The page keeps only the
// number of the profile it shows and fetches the profile from the model at each use, so a
// rebuilt configuration is never reached through an old pointer. Eight rows show; the muster and
// fault rows and every output check box stay hidden, their stored values untouched.
class Widget_SounderProfile : public QWidget, public UndoSounderProfilePageTarget
{
    Q_OBJECT

public:
    explicit Widget_SounderProfile(QWidget* parent = nullptr);
    ~Widget_SounderProfile() override;

    int shownProfile() const { return currentProfile; } // 0..15, -1 before the first load

signals:
    // old_profile: a heap copy from before the edit, owned by the receiver from the emission on;
    // new_profile: the live profile; prop: the row's tone box, slider or check box.
    void set_SounderProfileChanges(
        SounderProfile* old_profile, SounderProfile* new_profile, QWidget* prop);

public slots:
    // Shows profile 0..15 and makes it the one edited; any other number changes nothing.
    void update_sounderProfileInfo(int profile);
    // After undo or redo of a profile edit: selects the profile's tile and shows it.
    void undoRedoCells(int profile) override;
    void update_evac_check(bool check);
    void update_alert_check(bool check);
    void update_classChange_check(bool check);
    void update_delays_check(bool check);
    void update_muster_check(bool check);
    void update_stage1_check(bool check);
    void update_groupActive_check(bool check);
    void update_zonal_check(bool check);
    void update_alarm_check(bool check);
    void update_fault_check(bool check);
    void update_evac_check_click(bool check);
    void update_alert_check_click(bool check);
    void update_classChange_check_click(bool check);
    void update_delays_check_click(bool check);
    void update_muster_check_click(bool check);
    void update_stage1_check_click(bool check);
    void update_groupActive_check_click(bool check);
    void update_zonal_check_click(bool check);
    void update_alarm_check_click(bool check);
    void update_fault_check_click(bool check);
    void update_evac_tone(int tone);
    void update_alert_tone(int tone);
    void update_classChange_tone(int tone);
    void update_delays_tone(int tone);
    void update_muster_tone(int tone);
    void update_stage1_tone(int tone);
    void update_groupActive_tone(int tone);
    void update_zonal_tone(int tone);
    void update_alarm_tone(int tone);
    void update_fault_tone(int tone);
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
    // Back to profile 1, as after a new or read configuration.
    void update_widgets();

private:
    // Rows by event, in the order of SounderProfile::output.
    enum Event {
        Evac,
        Alert,
        ClassChange,
        Delays,
        Muster,
        Stage1,
        GroupActive,
        Zonal,
        Alarm,
        Fault
    };
    struct RowWidgets {
        QCheckBox* check;
        QLabel* eventLabel;
        QLabel* toneLabel;
        QComboBox* tone;
        QLabel* volumeLabel;
        Slider_toneVolume* volume;
    };
    struct RowSlots {
        void (Widget_SounderProfile::*checkClick)(bool);
        void (Widget_SounderProfile::*tone)(int);
        void (Widget_SounderProfile::*volume)(int);
    };
    static const std::array<RowSlots, SounderProfile::outputCount> rowSlots;

    SounderProfile* shown() const; // null when the shown profile is gone
    void enableRow(Event event, bool enabled);
    void editOutput(Event event, bool check);
    void editTone(Event event, int item);
    void editVolume(Event event, int volume);
    // Hands the copy from before an edit on; a null copy (nothing changed) reports nothing.
    void reportEdit(std::unique_ptr<SounderProfile> before, QWidget* prop);

    int currentProfile = -1;
    Ui::Widget_SounderProfile* ui;
    std::unique_ptr<Model_ListSounderProfiles> listModel;
    std::unique_ptr<Delegate_ListSounderProfiles> listDelegate;
    std::array<RowWidgets, SounderProfile::outputCount> rows {};
};

// The Apollo sounder-profile page: the panel-wide strip (Apollo tone pair and sounder volume),
// the strip of profile tiles, and one row per event of the chosen profile with its output check
// box and a tone box of the pair's two tones. Created once by the main window's form; GUI thread
// only.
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

namespace Ui {
class Widget_SounderProfile_Apollo;
}

// Profile edits go at once into the live profile and are handed on through
// set_SounderProfileChanges with a copy from before them, for the undo stack; an edit that leaves
// the profile as it was reports nothing. The tone pair and the volume belong to the panel and
// take effect at once, outside undo; a change of either is announced by
// panelChangedOutsideUndo so that the main window counts the project as unsaved. Loading never
// reports. The page keeps only the number of the profile it shows and fetches the profile and the
// panel from the model at each use. The muster and fault rows stay hidden.
class Widget_SounderProfile_Apollo : public QWidget, public UndoSounderProfilePageTarget
{
    Q_OBJECT

public:
    explicit Widget_SounderProfile_Apollo(QWidget* parent = nullptr);
    ~Widget_SounderProfile_Apollo() override;

    int shownProfile() const { return currentProfile; } // 0..15, -1 before the first load

signals:
    // old_profile: a heap copy from before the edit, owned by the receiver from the emission on;
    // new_profile: the live profile; prop: the row's check box or tone box.
    void set_SounderProfileChanges(
        SounderProfile* old_profile, SounderProfile* new_profile, QWidget* prop);
    // The panel-wide tone pair or volume changed; no undo entry records it.
    void panelChangedOutsideUndo();

public slots:
    // Shows profile 0..15 and the panel-wide strip; any other number changes nothing.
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
    void update_sounderTone(int tone); // item of the tone-pair box: pair tone + 1
    void update_tone_vol(int vol); // 1..7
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
        QLabel* toneLabel;
        QComboBox* tone;
    };
    struct RowSlots {
        void (Widget_SounderProfile_Apollo::*checkClick)(bool);
        void (Widget_SounderProfile_Apollo::*tone)(int);
    };
    static const std::array<RowSlots, SounderProfile::outputCount> rowSlots;

    SounderProfile* shown() const; // null when the shown profile is gone
    void showPanelStrip();
    void enableRow(Event event, bool enabled);
    void editOutput(Event event, bool check);
    void editTone(Event event, int item);
    // Hands the copy from before an edit on; a null copy (nothing changed) reports nothing.
    void reportEdit(std::unique_ptr<SounderProfile> before, QWidget* prop);

    int currentProfile = -1;
    Ui::Widget_SounderProfile_Apollo* ui;
    std::unique_ptr<Model_ListSounderProfiles> listModel;
    std::unique_ptr<Delegate_ListSounderProfiles> listDelegate;
    std::array<RowWidgets, SounderProfile::outputCount> rows {};
};

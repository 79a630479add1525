// What the Argus and the Apollo sounder-profile pages have in common: the strip of profile tiles,
// the title, and one row per event of the chosen profile with its output check box, tone label
// and tone box. Each page builds its own form and hands these widgets over; GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"
#include "model/dimensions.h"
#include "model/sounderprofile.h"

#include <QWidget>

#include <array>
#include <memory>

class Delegate_ListSounderProfiles;
class Model_ListSounderProfiles;
class QCheckBox;
class QComboBox;
class QLabel;
class QStringList;
class Table_ListSounderProfiles;

// Every profile edit goes at once into the live profile and is handed on through
// set_SounderProfileChanges with a copy from before it, for the undo stack; an edit that leaves
// the profile as it was reports nothing. Loading a profile never reports. The page keeps only the
// number of the profile it shows and fetches the profile from the model at each use, so a
// rebuilt configuration is never reached through an old pointer. The muster and fault rows never
// show their check box, tone label or tone box; their stored values stay untouched.
class SounderProfilePage : public QWidget, public UndoSounderProfilePageTarget
{
    Q_OBJECT

public:
    ~SounderProfilePage() override;

    int shownProfile() const { return currentProfile; } // 0..15, -1 before the first load

signals:
    // old_profile: a heap copy from before the edit, owned by the receiver from the emission on;
    // new_profile: the live profile; prop: the widget of the row that made the edit.
    void set_SounderProfileChanges(
        SounderProfile* old_profile, SounderProfile* new_profile, QWidget* prop);

public slots:
    // Shows profile 0..15 and makes it the one edited; any other number changes nothing.
    void update_sounderProfileInfo(int profile);
    // After undo or redo of a profile edit: selects the profile's tile and shows it.
    void undoRedoCells(int profile) override;
    // Row-enable slots: enable or disable what the row's output flag governs (enableRow).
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
    // Output-flag slots, each on its row's check box: the row-enable slot, then the edit.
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
    // Back to profile 1, as after a new or read configuration.
    void update_widgets();

protected:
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
    // The widgets of a page's form that the shared work drives.
    struct FormWidgets {
        Table_ListSounderProfiles* tiles;
        QLabel* title;
        std::array<RowWidgets, SounderProfile::outputCount> rows;
    };

    explicit SounderProfilePage(QWidget* parent);

    // Both pages' forms give the shared widgets the same names.
    template <typename Form> static FormWidgets sharedWidgets(const Form& ui)
    {
        return { ui.lst_sounderProfiles, ui.lbl_setting,
            { {
                { ui.chb_evac, ui.label, ui.cmb_evac },
                { ui.chb_alert, ui.label_2, ui.cmb_alert },
                { ui.chb_classChange, ui.label_3, ui.cmb_classChange },
                { ui.chb_delays, ui.label_4, ui.cmb_delays },
                { ui.chb_muster, ui.label_5, ui.cmb_muster },
                { ui.chb_stage1Group, ui.label_6, ui.cmb_stage1Group },
                { ui.chb_groupActive, ui.label_7, ui.cmb_groupActive },
                { ui.chb_zonal, ui.label_8, ui.cmb_zonal },
                { ui.chb_alarm, ui.label_9, ui.cmb_alarm },
                { ui.chb_fault, ui.label_10, ui.cmb_fault },
            } } };
    }

    // Called by the page's constructor right after its form is built: pixel fonts and the wheel
    // guard over the page, the tone names into every row's tone box (item i is tone i + 1), the
    // tiles set up, and the tiles, check boxes and tone boxes connected to the slots above.
    void setUpForm(const FormWidgets& form, const QStringList& toneNames);
    // The page's last step of construction: the tiles report profile 1, which the page shows.
    void showFirstProfile();

    SounderProfile* shown() const; // null when the shown profile is gone
    const RowWidgets& row(Event event) const { return rows[event]; }
    // Hands the copy from before an edit on; a null copy (nothing changed) reports nothing.
    void reportEdit(std::unique_ptr<SounderProfile> before, QWidget* prop);

    // Enables or disables what the row's output flag governs; here its tone box and tone label.
    virtual void enableRow(Event event, bool enabled);
    // Loads what the page shows of the profile beyond the title and the tone boxes.
    virtual void showProfile(const SounderProfile& profile) = 0;

private:
    static bool isProfileNumber(int profile)
    {
        return profile >= 0 && profile < Dimensions::SounderProfileCount;
    }

    void editOutput(Event event, bool check);
    void editTone(Event event, int item);

    struct RowSlots {
        void (SounderProfilePage::*rowEnable)(bool);
        void (SounderProfilePage::*checkClick)(bool);
        void (SounderProfilePage::*tone)(int);
    };
    static const std::array<RowSlots, SounderProfile::outputCount> rowSlots;

    int currentProfile = -1;
    Table_ListSounderProfiles* tiles = nullptr;
    QLabel* title = nullptr;
    std::array<RowWidgets, SounderProfile::outputCount> rows {};
    std::unique_ptr<Model_ListSounderProfiles> listModel;
    std::unique_ptr<Delegate_ListSounderProfiles> listDelegate;
};

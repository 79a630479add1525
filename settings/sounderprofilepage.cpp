/*
 * Drives the shared sounder-profile rows. setUpForm wires the tiles, check boxes and tone boxes
 * through the rowSlots table. A tile choice reaches update_sounderProfileInfo, which fetches the
 * profile by number and loads the title, the subclass's widgets and the tone boxes. A check-box
 * click first runs the row's enable slot and then, like a tone choice, edits the live profile
 * through ProfileSnapshot::applyEdit; reportEdit hands any before-copy to
 * set_SounderProfileChanges. currentProfile is the page's only link to the shown profile.
 */
#include "settings/sounderprofilepage.h"

#include "model/configurationstore.h"
#include "settings/delegate_listsounderprofiles.h"
#include "settings/model_listsounderprofiles.h"
#include "settings/profilesnapshot.h"
#include "settings/table_listsounderprofiles.h"
#include "settings/wheelguard.h"
#include "views/formfonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMetaMethod>

SounderProfilePage::SounderProfilePage(QWidget* parent)
    : QWidget(parent)
    , listModel(std::make_unique<Model_ListSounderProfiles>())
    , listDelegate(std::make_unique<Delegate_ListSounderProfiles>())
{
}

// The delegate and then the model are released here in the destructor body, before the QWidget
// base deletes the child tile view they were set on.
SounderProfilePage::~SounderProfilePage()
{
    listDelegate.reset();
    listModel.reset();
}

void SounderProfilePage::setUpForm(const FormWidgets& form, const QStringList& toneNames)
{
    FormFonts::toPixels(this);
    WheelGuard::install(this);
    tiles = form.tiles;
    title = form.title;
    rows = form.rows;
    for (const RowWidgets& r : rows)
        r.tone->addItems(toneNames);
    tiles->setUpTiles(listModel.get(), listDelegate.get());

    connect(tiles, &Table_ListSounderProfiles::mouseReleased_updateUI, this,
        &SounderProfilePage::update_sounderProfileInfo);
    // rowSlots[k] belongs to rows[k] by event order; clicked comes only from the engineer or
    // click(), not from setChecked, so loading a profile never edits it.
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(rows[k].check, &QCheckBox::clicked, this, rowSlots[k].checkClick);
    // activated, unlike currentIndexChanged, comes only from the engineer's choice, so neither
    // filling the boxes nor setCurrentIndex during a load records an edit.
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(rows[k].tone, QOverload<int>::of(&QComboBox::activated), this, rowSlots[k].tone);
}

void SounderProfilePage::showFirstProfile() { tiles->showAndSelectFirst(); }

SounderProfile* SounderProfilePage::shown() const
{
    // The profile is looked up afresh at every call; the -1 held before the first load fails
    // isProfileNumber, so shown() is null until a profile has been loaded.
    return isProfileNumber(currentProfile) ? sounderProfileAt(unsigned(currentProfile)) : nullptr;
}

void SounderProfilePage::update_sounderProfileInfo(int profile)
{
    SounderProfile* p = isProfileNumber(profile) ? sounderProfileAt(unsigned(profile)) : nullptr;
    if (!p)
        return;
    // currentProfile changes only once the profile is found, so a rejected number leaves edits
    // aimed at the profile still shown.
    currentProfile = profile;
    title->setText(
        QStringLiteral("Profile ") + QString::number(profile) + QStringLiteral(" Settings"));
    showProfile(*p);
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        rows[k].tone->setCurrentIndex(p->output(k)->getTone() - 1);
    // The muster and fault rows are hidden after showProfile on every load, so they stay hidden
    // whatever showProfile did to them.
    for (Event hidden : { Muster, Fault }) {
        rows[hidden].check->hide();
        rows[hidden].toneLabel->hide();
        rows[hidden].tone->hide();
    }
    // The strip always highlights the profile on show, also when the panel refresh brings the
    // page back to profile 1 while another tile was selected.
    if (tiles->selectedProfile() != profile)
        tiles->selectProfile(profile);
}

void SounderProfilePage::undoRedoCells(int profile)
{
    if (!isProfileNumber(profile))
        return;
    // The tile is selected before the load, so the strip shows the undone profile even when the
    // load finds no profile for it.
    tiles->selectProfile(profile);
    update_sounderProfileInfo(profile);
}

// The synthetic click on the first tile reports profile 1 through mouseReleased_updateUI, which
// loads it.
void SounderProfilePage::update_widgets() { tiles->showAndSelectFirst(); }

void SounderProfilePage::enableRow(Event event, bool enabled)
{
    rows[event].tone->setEnabled(enabled);
    rows[event].toneLabel->setEnabled(enabled);
}

void SounderProfilePage::editOutput(Event event, bool check)
{
    if (!shown())
        return;
    (this->*rowSlots[event].rowEnable)(check);
    // The row-enable slot has already run, whether or not this edit changes anything; the lambda's
    // references to event and check hold because applyEdit calls it at once.
    reportEdit(ProfileSnapshot::applyEdit(
                   currentProfile, [&](SounderProfile& p) { p.output(event)->setOutput(check); }),
        rows[event].check);
}

void SounderProfilePage::editTone(Event event, int item)
{
    // There is no shown() check here: applyEdit returns null for -1 or a missing profile, and
    // reportEdit then reports nothing. Item 2 is stored as tone 3.
    reportEdit(ProfileSnapshot::applyEdit(
                   currentProfile, [&](SounderProfile& p) { p.output(event)->setTone(item + 1); }),
        rows[event].tone);
}

void SounderProfilePage::reportEdit(std::unique_ptr<SounderProfile> before, QWidget* prop)
{
    // Without a receiver nobody would take the copy over.
    if (!before
        || !isSignalConnected(
            QMetaMethod::fromSignal(&SounderProfilePage::set_SounderProfileChanges)))
        return;
    // shown() is the same live profile applyEdit just changed, since currentProfile has not moved
    // in between.
    emit set_SounderProfileChanges(before.release(), shown(), prop);
}

// Each row has its own named enable slot so that rowSlots can point at it; enableRow is virtual,
// so a page may govern more of the row.
void SounderProfilePage::update_evac_check(bool check) { enableRow(Evac, check); }
void SounderProfilePage::update_alert_check(bool check) { enableRow(Alert, check); }
void SounderProfilePage::update_classChange_check(bool check) { enableRow(ClassChange, check); }
void SounderProfilePage::update_delays_check(bool check) { enableRow(Delays, check); }
void SounderProfilePage::update_muster_check(bool check) { enableRow(Muster, check); }
void SounderProfilePage::update_stage1_check(bool check) { enableRow(Stage1, check); }
void SounderProfilePage::update_groupActive_check(bool check) { enableRow(GroupActive, check); }
void SounderProfilePage::update_zonal_check(bool check) { enableRow(Zonal, check); }
void SounderProfilePage::update_alarm_check(bool check) { enableRow(Alarm, check); }
void SounderProfilePage::update_fault_check(bool check) { enableRow(Fault, check); }

void SounderProfilePage::update_evac_check_click(bool check) { editOutput(Evac, check); }
void SounderProfilePage::update_alert_check_click(bool check) { editOutput(Alert, check); }
void SounderProfilePage::update_classChange_check_click(bool check)
{
    editOutput(ClassChange, check);
}
void SounderProfilePage::update_delays_check_click(bool check) { editOutput(Delays, check); }
void SounderProfilePage::update_muster_check_click(bool check) { editOutput(Muster, check); }
void SounderProfilePage::update_stage1_check_click(bool check) { editOutput(Stage1, check); }
void SounderProfilePage::update_groupActive_check_click(bool check)
{
    editOutput(GroupActive, check);
}
void SounderProfilePage::update_zonal_check_click(bool check) { editOutput(Zonal, check); }
void SounderProfilePage::update_alarm_check_click(bool check) { editOutput(Alarm, check); }
void SounderProfilePage::update_fault_check_click(bool check) { editOutput(Fault, check); }

// The tone slots receive the box's item index, not the tone; editTone adds one.
void SounderProfilePage::update_evac_tone(int tone) { editTone(Evac, tone); }
void SounderProfilePage::update_alert_tone(int tone) { editTone(Alert, tone); }
void SounderProfilePage::update_classChange_tone(int tone) { editTone(ClassChange, tone); }
void SounderProfilePage::update_delays_tone(int tone) { editTone(Delays, tone); }
void SounderProfilePage::update_muster_tone(int tone) { editTone(Muster, tone); }
void SounderProfilePage::update_stage1_tone(int tone) { editTone(Stage1, tone); }
void SounderProfilePage::update_groupActive_tone(int tone) { editTone(GroupActive, tone); }
void SounderProfilePage::update_zonal_tone(int tone) { editTone(Zonal, tone); }
void SounderProfilePage::update_alarm_tone(int tone) { editTone(Alarm, tone); }
void SounderProfilePage::update_fault_tone(int tone) { editTone(Fault, tone); }

// One entry per event in Event order, because setUpForm and editOutput index this table by the
// row's event; an entry out of place would wire one row's widgets to another output.
const std::array<SounderProfilePage::RowSlots, SounderProfile::outputCount>
    SounderProfilePage::rowSlots = { {
        { &SounderProfilePage::update_evac_check, &SounderProfilePage::update_evac_check_click,
            &SounderProfilePage::update_evac_tone },
        { &SounderProfilePage::update_alert_check, &SounderProfilePage::update_alert_check_click,
            &SounderProfilePage::update_alert_tone },
        { &SounderProfilePage::update_classChange_check,
            &SounderProfilePage::update_classChange_check_click,
            &SounderProfilePage::update_classChange_tone },
        { &SounderProfilePage::update_delays_check, &SounderProfilePage::update_delays_check_click,
            &SounderProfilePage::update_delays_tone },
        { &SounderProfilePage::update_muster_check, &SounderProfilePage::update_muster_check_click,
            &SounderProfilePage::update_muster_tone },
        { &SounderProfilePage::update_stage1_check, &SounderProfilePage::update_stage1_check_click,
            &SounderProfilePage::update_stage1_tone },
        { &SounderProfilePage::update_groupActive_check,
            &SounderProfilePage::update_groupActive_check_click,
            &SounderProfilePage::update_groupActive_tone },
        { &SounderProfilePage::update_zonal_check, &SounderProfilePage::update_zonal_check_click,
            &SounderProfilePage::update_zonal_tone },
        { &SounderProfilePage::update_alarm_check, &SounderProfilePage::update_alarm_check_click,
            &SounderProfilePage::update_alarm_tone },
        { &SounderProfilePage::update_fault_check, &SounderProfilePage::update_fault_check_click,
            &SounderProfilePage::update_fault_tone },
    } };

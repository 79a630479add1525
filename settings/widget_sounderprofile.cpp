#include "settings/widget_sounderprofile.h"

#include "model/configurationstore.h"
#include "model/displaynames.h"
#include "settings/delegate_listsounderprofiles.h"
#include "settings/model_listsounderprofiles.h"
#include "settings/profilesnapshot.h"
#include "settings/slider_tonevolume.h"
#include "settings/wheelguard.h"
#include "views/formfonts.h"

#include <QMetaMethod>

#include <algorithm>

#include "ui_widget_sounderprofile.h"

namespace {

constexpr int lowestVolume = 0; // "Disabled"
constexpr int highestVolume = 3;

} // namespace

Widget_SounderProfile::Widget_SounderProfile(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Widget_SounderProfile)
    , listModel(std::make_unique<Model_ListSounderProfiles>())
    , listDelegate(std::make_unique<Delegate_ListSounderProfiles>())
{
    ui->setupUi(this);
    FormFonts::toPixels(this);
    WheelGuard::install(this);
    rows = { {
        { ui->chb_evac, ui->label_21, ui->label, ui->cmb_evac, ui->label_11, ui->sli_evac },
        { ui->chb_alert, ui->label_22, ui->label_2, ui->cmb_alert, ui->label_12, ui->sli_alert },
        { ui->chb_classChange, ui->label_23, ui->label_3, ui->cmb_classChange, ui->label_13,
            ui->sli_classChange },
        { ui->chb_delays, ui->label_24, ui->label_4, ui->cmb_delays, ui->label_14, ui->sli_delays },
        { ui->chb_muster, ui->label_25, ui->label_5, ui->cmb_muster, ui->label_15, ui->sli_muster },
        { ui->chb_stage1Group, ui->label_26, ui->label_6, ui->cmb_stage1Group, ui->label_16,
            ui->sli_stage1 },
        { ui->chb_groupActive, ui->label_27, ui->label_7, ui->cmb_groupActive, ui->label_17,
            ui->sli_groupActive },
        { ui->chb_zonal, ui->label_28, ui->label_8, ui->cmb_zonal, ui->label_18, ui->sli_zonal },
        { ui->chb_alarm, ui->label_29, ui->label_9, ui->cmb_alarm, ui->label_19, ui->sli_alarm },
        { ui->chb_fault, ui->label_30, ui->label_10, ui->cmb_fault, ui->label_20, ui->sli_fault },
    } };
    for (const RowWidgets& row : rows)
        row.tone->addItems(sounderToneNames);
    ui->lst_sounderProfiles->setUpTiles(listModel.get(), listDelegate.get());

    connect(ui->lst_sounderProfiles, &Table_ListSounderProfiles::mouseReleased_updateUI, this,
        &Widget_SounderProfile::update_sounderProfileInfo);
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(rows[k].check, &QCheckBox::clicked, this, rowSlots[k].checkClick);
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(rows[k].tone, QOverload<int>::of(&QComboBox::activated), this, rowSlots[k].tone);
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(rows[k].volume, &Slider_toneVolume::clicked_slider, this, rowSlots[k].volume);

    ui->lst_sounderProfiles->showAndSelectFirst();
}

Widget_SounderProfile::~Widget_SounderProfile()
{
    listDelegate.reset();
    listModel.reset();
    delete ui;
}

SounderProfile* Widget_SounderProfile::shown() const
{
    return currentProfile < 0 ? nullptr : sounderProfileAt(unsigned(currentProfile));
}

void Widget_SounderProfile::update_sounderProfileInfo(int profile)
{
    SounderProfile* p = sounderProfileAt(unsigned(profile));
    if (!p)
        return;
    currentProfile = profile;
    ui->lbl_setting->setText(
        QStringLiteral("Profile ") + QString::number(profile) + QStringLiteral(" Settings"));
    for (const RowWidgets& row : rows)
        row.check->hide();
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        rows[k].tone->setCurrentIndex(p->output(k)->getTone() - 1);
    // A volume stored while the configuration was Apollo (up to 7) shows at the loudest step;
    // the stored value stays until the engineer chooses another.
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        rows[k].volume->set_value(
            std::clamp(p->output(k)->getVolume(), lowestVolume, highestVolume));
    for (Event hidden : { Muster, Fault }) {
        const RowWidgets& row = rows[hidden];
        row.volume->hide();
        row.tone->hide();
        row.toneLabel->hide();
        row.volumeLabel->hide();
        row.eventLabel->hide();
    }
    // The strip always highlights the profile on show, also when the panel refresh brings the
    // page back to profile 1 while another tile was selected.
    if (ui->lst_sounderProfiles->selectedProfile() != profile)
        ui->lst_sounderProfiles->selectProfile(profile);
}

void Widget_SounderProfile::undoRedoCells(int profile)
{
    if (unsigned(profile) > 15u)
        return;
    ui->lst_sounderProfiles->selectProfile(profile);
    update_sounderProfileInfo(profile);
}

void Widget_SounderProfile::update_widgets() { ui->lst_sounderProfiles->showAndSelectFirst(); }

void Widget_SounderProfile::enableRow(Event event, bool enabled)
{
    const RowWidgets& row = rows[event];
    row.tone->setEnabled(enabled);
    row.volume->setEnabled(enabled);
    row.toneLabel->setEnabled(enabled);
    row.volumeLabel->setEnabled(enabled);
}

void Widget_SounderProfile::editOutput(Event event, bool check)
{
    if (!shown())
        return;
    enableRow(event, check);
    reportEdit(ProfileSnapshot::applyEdit(
                   currentProfile, [&](SounderProfile& p) { p.output(event)->setOutput(check); }),
        rows[event].check);
}

void Widget_SounderProfile::editTone(Event event, int item)
{
    reportEdit(ProfileSnapshot::applyEdit(
                   currentProfile, [&](SounderProfile& p) { p.output(event)->setTone(item + 1); }),
        rows[event].tone);
}

void Widget_SounderProfile::editVolume(Event event, int volume)
{
    reportEdit(ProfileSnapshot::applyEdit(
                   currentProfile, [&](SounderProfile& p) { p.output(event)->setVolume(volume); }),
        rows[event].volume);
}

void Widget_SounderProfile::reportEdit(std::unique_ptr<SounderProfile> before, QWidget* prop)
{
    // Without a receiver nobody would take the copy over.
    if (!before
        || !isSignalConnected(
            QMetaMethod::fromSignal(&Widget_SounderProfile::set_SounderProfileChanges)))
        return;
    emit set_SounderProfileChanges(before.release(), shown(), prop);
}

void Widget_SounderProfile::update_evac_check(bool check) { enableRow(Evac, check); }
void Widget_SounderProfile::update_alert_check(bool check) { enableRow(Alert, check); }
void Widget_SounderProfile::update_classChange_check(bool check) { enableRow(ClassChange, check); }
void Widget_SounderProfile::update_delays_check(bool check) { enableRow(Delays, check); }
void Widget_SounderProfile::update_muster_check(bool check) { enableRow(Muster, check); }
void Widget_SounderProfile::update_stage1_check(bool check) { enableRow(Stage1, check); }
void Widget_SounderProfile::update_groupActive_check(bool check) { enableRow(GroupActive, check); }
void Widget_SounderProfile::update_zonal_check(bool check) { enableRow(Zonal, check); }
void Widget_SounderProfile::update_alarm_check(bool check) { enableRow(Alarm, check); }
void Widget_SounderProfile::update_fault_check(bool check) { enableRow(Fault, check); }

void Widget_SounderProfile::update_evac_check_click(bool check) { editOutput(Evac, check); }
void Widget_SounderProfile::update_alert_check_click(bool check) { editOutput(Alert, check); }
void Widget_SounderProfile::update_classChange_check_click(bool check)
{
    editOutput(ClassChange, check);
}
void Widget_SounderProfile::update_delays_check_click(bool check) { editOutput(Delays, check); }
void Widget_SounderProfile::update_muster_check_click(bool check) { editOutput(Muster, check); }
void Widget_SounderProfile::update_stage1_check_click(bool check) { editOutput(Stage1, check); }
void Widget_SounderProfile::update_groupActive_check_click(bool check)
{
    editOutput(GroupActive, check);
}
void Widget_SounderProfile::update_zonal_check_click(bool check) { editOutput(Zonal, check); }
void Widget_SounderProfile::update_alarm_check_click(bool check) { editOutput(Alarm, check); }
void Widget_SounderProfile::update_fault_check_click(bool check) { editOutput(Fault, check); }

void Widget_SounderProfile::update_evac_tone(int tone) { editTone(Evac, tone); }
void Widget_SounderProfile::update_alert_tone(int tone) { editTone(Alert, tone); }
void Widget_SounderProfile::update_classChange_tone(int tone) { editTone(ClassChange, tone); }
void Widget_SounderProfile::update_delays_tone(int tone) { editTone(Delays, tone); }
void Widget_SounderProfile::update_muster_tone(int tone) { editTone(Muster, tone); }
void Widget_SounderProfile::update_stage1_tone(int tone) { editTone(Stage1, tone); }
void Widget_SounderProfile::update_groupActive_tone(int tone) { editTone(GroupActive, tone); }
void Widget_SounderProfile::update_zonal_tone(int tone) { editTone(Zonal, tone); }
void Widget_SounderProfile::update_alarm_tone(int tone) { editTone(Alarm, tone); }
void Widget_SounderProfile::update_fault_tone(int tone) { editTone(Fault, tone); }

void Widget_SounderProfile::update_evac_vol(int vol) { editVolume(Evac, vol); }
void Widget_SounderProfile::update_alert_vol(int vol) { editVolume(Alert, vol); }
void Widget_SounderProfile::update_classChange_vol(int vol) { editVolume(ClassChange, vol); }
void Widget_SounderProfile::update_delays_vol(int vol) { editVolume(Delays, vol); }
void Widget_SounderProfile::update_muster_vol(int vol) { editVolume(Muster, vol); }
void Widget_SounderProfile::update_stage1_vol(int vol) { editVolume(Stage1, vol); }
void Widget_SounderProfile::update_groupActive_vol(int vol) { editVolume(GroupActive, vol); }
void Widget_SounderProfile::update_zonal_vol(int vol) { editVolume(Zonal, vol); }
void Widget_SounderProfile::update_alarm_vol(int vol) { editVolume(Alarm, vol); }
void Widget_SounderProfile::update_fault_vol(int vol) { editVolume(Fault, vol); }

const std::array<Widget_SounderProfile::RowSlots, SounderProfile::outputCount>
    Widget_SounderProfile::rowSlots = { {
        { &Widget_SounderProfile::update_evac_check_click, &Widget_SounderProfile::update_evac_tone,
            &Widget_SounderProfile::update_evac_vol },
        { &Widget_SounderProfile::update_alert_check_click,
            &Widget_SounderProfile::update_alert_tone, &Widget_SounderProfile::update_alert_vol },
        { &Widget_SounderProfile::update_classChange_check_click,
            &Widget_SounderProfile::update_classChange_tone,
            &Widget_SounderProfile::update_classChange_vol },
        { &Widget_SounderProfile::update_delays_check_click,
            &Widget_SounderProfile::update_delays_tone, &Widget_SounderProfile::update_delays_vol },
        { &Widget_SounderProfile::update_muster_check_click,
            &Widget_SounderProfile::update_muster_tone, &Widget_SounderProfile::update_muster_vol },
        { &Widget_SounderProfile::update_stage1_check_click,
            &Widget_SounderProfile::update_stage1_tone, &Widget_SounderProfile::update_stage1_vol },
        { &Widget_SounderProfile::update_groupActive_check_click,
            &Widget_SounderProfile::update_groupActive_tone,
            &Widget_SounderProfile::update_groupActive_vol },
        { &Widget_SounderProfile::update_zonal_check_click,
            &Widget_SounderProfile::update_zonal_tone, &Widget_SounderProfile::update_zonal_vol },
        { &Widget_SounderProfile::update_alarm_check_click,
            &Widget_SounderProfile::update_alarm_tone, &Widget_SounderProfile::update_alarm_vol },
        { &Widget_SounderProfile::update_fault_check_click,
            &Widget_SounderProfile::update_fault_tone, &Widget_SounderProfile::update_fault_vol },
    } };

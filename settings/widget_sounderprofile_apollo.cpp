#include "settings/widget_sounderprofile_apollo.h"

#include "model/configurationstore.h"
#include "model/displaynames.h"
#include "model/panel.h"
#include "settings/delegate_listsounderprofiles.h"
#include "settings/model_listsounderprofiles.h"
#include "settings/profilesnapshot.h"
#include "settings/slider_tonevolume_apollo.h"
#include "settings/wheelguard.h"
#include "views/formfonts.h"

#include <QMetaMethod>

#include <algorithm>

#include "ui_widget_sounderprofile_apollo.h"

namespace {

constexpr int lowestVolume = 1;
constexpr int highestVolume = 7;

} // namespace

Widget_SounderProfile_Apollo::Widget_SounderProfile_Apollo(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Widget_SounderProfile_Apollo)
    , listModel(std::make_unique<Model_ListSounderProfiles>())
    , listDelegate(std::make_unique<Delegate_ListSounderProfiles>())
{
    ui->setupUi(this);
    FormFonts::toPixels(this);
    WheelGuard::install(this);
    rows = { {
        { ui->chb_evac, ui->label, ui->cmb_evac },
        { ui->chb_alert, ui->label_2, ui->cmb_alert },
        { ui->chb_classChange, ui->label_3, ui->cmb_classChange },
        { ui->chb_delays, ui->label_4, ui->cmb_delays },
        { ui->chb_muster, ui->label_5, ui->cmb_muster },
        { ui->chb_stage1Group, ui->label_6, ui->cmb_stage1Group },
        { ui->chb_groupActive, ui->label_7, ui->cmb_groupActive },
        { ui->chb_zonal, ui->label_8, ui->cmb_zonal },
        { ui->chb_alarm, ui->label_9, ui->cmb_alarm },
        { ui->chb_fault, ui->label_10, ui->cmb_fault },
    } };
    ui->cmb_sounder_tone->addItems(apolloTonePairNames);
    for (const RowWidgets& row : rows)
        row.tone->addItems(twoToneNames);
    ui->lst_sounderProfiles->setUpTiles(listModel.get(), listDelegate.get());

    connect(ui->lst_sounderProfiles, &Table_ListSounderProfiles::mouseReleased_updateUI, this,
        &Widget_SounderProfile_Apollo::update_sounderProfileInfo);
    connect(ui->cmb_sounder_tone, QOverload<int>::of(&QComboBox::activated), this,
        &Widget_SounderProfile_Apollo::update_sounderTone);
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(rows[k].check, &QCheckBox::clicked, this, rowSlots[k].checkClick);
    connect(ui->sli_tone_volume, &Slider_toneVolume_apollo::clicked_slider, this,
        &Widget_SounderProfile_Apollo::update_tone_vol);
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(rows[k].tone, QOverload<int>::of(&QComboBox::activated), this, rowSlots[k].tone);

    ui->lst_sounderProfiles->showAndSelectFirst();
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        enableRow(Event(k), true);
}

Widget_SounderProfile_Apollo::~Widget_SounderProfile_Apollo()
{
    listDelegate.reset();
    listModel.reset();
    delete ui;
}

SounderProfile* Widget_SounderProfile_Apollo::shown() const
{
    return currentProfile < 0 ? nullptr : sounderProfileAt(unsigned(currentProfile));
}

void Widget_SounderProfile_Apollo::update_sounderProfileInfo(int profile)
{
    SounderProfile* p = sounderProfileAt(unsigned(profile));
    if (!p)
        return;
    currentProfile = profile;
    ui->lbl_setting->setText(
        QStringLiteral("Profile ") + QString::number(profile) + QStringLiteral(" Settings"));
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        rows[k].check->setChecked(p->output(k)->getOutput());
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        enableRow(Event(k), p->output(k)->getOutput());
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        rows[k].tone->setCurrentIndex(p->output(k)->getTone() - 1);
    showPanelStrip();
    for (QWidget* hidden :
        { static_cast<QWidget*>(ui->chb_muster), static_cast<QWidget*>(ui->cmb_muster),
            static_cast<QWidget*>(ui->cmb_fault), static_cast<QWidget*>(ui->chb_fault),
            static_cast<QWidget*>(ui->label_5), static_cast<QWidget*>(ui->label_10) })
        hidden->hide();
    // The strip always highlights the profile on show, also when the panel refresh brings the
    // page back to profile 1 while another tile was selected.
    if (ui->lst_sounderProfiles->selectedProfile() != profile)
        ui->lst_sounderProfiles->selectProfile(profile);
}

// A stored volume outside 1..7 shows at the nearest end; the stored value stays until the
// engineer chooses another.
void Widget_SounderProfile_Apollo::showPanelStrip()
{
    const Panel* panel = thePanel();
    if (!panel)
        return;
    ui->cmb_sounder_tone->setCurrentIndex(panel->getApolloTone() - 1);
    ui->sli_tone_volume->set_value(std::clamp(panel->getApolloVol(), lowestVolume, highestVolume));
}

void Widget_SounderProfile_Apollo::undoRedoCells(int profile)
{
    if (unsigned(profile) > 15u)
        return;
    ui->lst_sounderProfiles->selectProfile(profile);
    update_sounderProfileInfo(profile);
}

void Widget_SounderProfile_Apollo::update_widgets()
{
    ui->lst_sounderProfiles->showAndSelectFirst();
}

void Widget_SounderProfile_Apollo::enableRow(Event event, bool enabled)
{
    rows[event].tone->setEnabled(enabled);
    rows[event].toneLabel->setEnabled(enabled);
}

void Widget_SounderProfile_Apollo::editOutput(Event event, bool check)
{
    if (!shown())
        return;
    enableRow(event, check);
    reportEdit(ProfileSnapshot::applyEdit(
                   currentProfile, [&](SounderProfile& p) { p.output(event)->setOutput(check); }),
        rows[event].check);
}

void Widget_SounderProfile_Apollo::editTone(Event event, int item)
{
    reportEdit(ProfileSnapshot::applyEdit(
                   currentProfile, [&](SounderProfile& p) { p.output(event)->setTone(item + 1); }),
        rows[event].tone);
}

void Widget_SounderProfile_Apollo::reportEdit(std::unique_ptr<SounderProfile> before, QWidget* prop)
{
    // Without a receiver nobody would take the copy over.
    if (!before
        || !isSignalConnected(
            QMetaMethod::fromSignal(&Widget_SounderProfile_Apollo::set_SounderProfileChanges)))
        return;
    emit set_SounderProfileChanges(before.release(), shown(), prop);
}

void Widget_SounderProfile_Apollo::update_sounderTone(int tone)
{
    Panel* panel = thePanel();
    if (!panel)
        return;
    const int pair = tone + 1;
    if (pair == panel->getApolloTone())
        return;
    panel->setApolloTone(pair);
    ui->cmb_sounder_tone->setCurrentIndex(panel->getApolloTone() - 1);
    emit panelChangedOutsideUndo();
}

void Widget_SounderProfile_Apollo::update_tone_vol(int vol)
{
    Panel* panel = thePanel();
    if (!panel || vol == panel->getApolloVol())
        return;
    panel->setApolloVol(vol);
    ui->sli_tone_volume->set_value(std::clamp(panel->getApolloVol(), lowestVolume, highestVolume));
    emit panelChangedOutsideUndo();
}

void Widget_SounderProfile_Apollo::update_evac_check(bool check) { enableRow(Evac, check); }
void Widget_SounderProfile_Apollo::update_alert_check(bool check) { enableRow(Alert, check); }
void Widget_SounderProfile_Apollo::update_classChange_check(bool check)
{
    enableRow(ClassChange, check);
}
void Widget_SounderProfile_Apollo::update_delays_check(bool check) { enableRow(Delays, check); }
void Widget_SounderProfile_Apollo::update_muster_check(bool check) { enableRow(Muster, check); }
void Widget_SounderProfile_Apollo::update_stage1_check(bool check) { enableRow(Stage1, check); }
void Widget_SounderProfile_Apollo::update_groupActive_check(bool check)
{
    enableRow(GroupActive, check);
}
void Widget_SounderProfile_Apollo::update_zonal_check(bool check) { enableRow(Zonal, check); }
void Widget_SounderProfile_Apollo::update_alarm_check(bool check) { enableRow(Alarm, check); }
void Widget_SounderProfile_Apollo::update_fault_check(bool check) { enableRow(Fault, check); }

void Widget_SounderProfile_Apollo::update_evac_check_click(bool check) { editOutput(Evac, check); }
void Widget_SounderProfile_Apollo::update_alert_check_click(bool check)
{
    editOutput(Alert, check);
}
void Widget_SounderProfile_Apollo::update_classChange_check_click(bool check)
{
    editOutput(ClassChange, check);
}
void Widget_SounderProfile_Apollo::update_delays_check_click(bool check)
{
    editOutput(Delays, check);
}
void Widget_SounderProfile_Apollo::update_muster_check_click(bool check)
{
    editOutput(Muster, check);
}
void Widget_SounderProfile_Apollo::update_stage1_check_click(bool check)
{
    editOutput(Stage1, check);
}
void Widget_SounderProfile_Apollo::update_groupActive_check_click(bool check)
{
    editOutput(GroupActive, check);
}
void Widget_SounderProfile_Apollo::update_zonal_check_click(bool check)
{
    editOutput(Zonal, check);
}
void Widget_SounderProfile_Apollo::update_alarm_check_click(bool check)
{
    editOutput(Alarm, check);
}
void Widget_SounderProfile_Apollo::update_fault_check_click(bool check)
{
    editOutput(Fault, check);
}

void Widget_SounderProfile_Apollo::update_evac_tone(int tone) { editTone(Evac, tone); }
void Widget_SounderProfile_Apollo::update_alert_tone(int tone) { editTone(Alert, tone); }
void Widget_SounderProfile_Apollo::update_classChange_tone(int tone)
{
    editTone(ClassChange, tone);
}
void Widget_SounderProfile_Apollo::update_delays_tone(int tone) { editTone(Delays, tone); }
void Widget_SounderProfile_Apollo::update_muster_tone(int tone) { editTone(Muster, tone); }
void Widget_SounderProfile_Apollo::update_stage1_tone(int tone) { editTone(Stage1, tone); }
void Widget_SounderProfile_Apollo::update_groupActive_tone(int tone)
{
    editTone(GroupActive, tone);
}
void Widget_SounderProfile_Apollo::update_zonal_tone(int tone) { editTone(Zonal, tone); }
void Widget_SounderProfile_Apollo::update_alarm_tone(int tone) { editTone(Alarm, tone); }
void Widget_SounderProfile_Apollo::update_fault_tone(int tone) { editTone(Fault, tone); }

const std::array<Widget_SounderProfile_Apollo::RowSlots, SounderProfile::outputCount>
    Widget_SounderProfile_Apollo::rowSlots = { {
        { &Widget_SounderProfile_Apollo::update_evac_check_click,
            &Widget_SounderProfile_Apollo::update_evac_tone },
        { &Widget_SounderProfile_Apollo::update_alert_check_click,
            &Widget_SounderProfile_Apollo::update_alert_tone },
        { &Widget_SounderProfile_Apollo::update_classChange_check_click,
            &Widget_SounderProfile_Apollo::update_classChange_tone },
        { &Widget_SounderProfile_Apollo::update_delays_check_click,
            &Widget_SounderProfile_Apollo::update_delays_tone },
        { &Widget_SounderProfile_Apollo::update_muster_check_click,
            &Widget_SounderProfile_Apollo::update_muster_tone },
        { &Widget_SounderProfile_Apollo::update_stage1_check_click,
            &Widget_SounderProfile_Apollo::update_stage1_tone },
        { &Widget_SounderProfile_Apollo::update_groupActive_check_click,
            &Widget_SounderProfile_Apollo::update_groupActive_tone },
        { &Widget_SounderProfile_Apollo::update_zonal_check_click,
            &Widget_SounderProfile_Apollo::update_zonal_tone },
        { &Widget_SounderProfile_Apollo::update_alarm_check_click,
            &Widget_SounderProfile_Apollo::update_alarm_tone },
        { &Widget_SounderProfile_Apollo::update_fault_check_click,
            &Widget_SounderProfile_Apollo::update_fault_tone },
    } };

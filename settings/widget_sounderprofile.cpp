/*
 * Builds the Argus sounder-profile page on top of SounderProfilePage. The constructor hands the
 * shared row widgets and the Argus tone names to the base, pairs each event with its labels and
 * volume slider, and connects each slider to that event's slot. showProfile and enableRow override
 * the base's versions and add the volume widgets. A slider click runs editVolume, which applies
 * the new volume to the shown profile through ProfileSnapshot. It then reports the edit with the
 * slider as the widget to focus on undo and redo.
 */
#include "settings/widget_sounderprofile.h"

#include "model/displaynames.h"
#include "settings/profilesnapshot.h"
#include "settings/slider_tonevolume.h"

#include <algorithm>

#include "ui_widget_sounderprofile.h"

namespace {

constexpr int lowestVolume = 0; // "Disabled"
constexpr int highestVolume = 3;

} // namespace

Widget_SounderProfile::Widget_SounderProfile(QWidget* parent)
    : SounderProfilePage(parent)
    , ui(new Ui::Widget_SounderProfile)
{
    ui->setupUi(this);
    setUpForm(sharedWidgets(*ui), sounderToneNames);
    // Listed in Event order, which volumeSlots must share: row k is reached as Event(k)
    // everywhere, so swapping two lines would edit the wrong event's volume.
    volumeRows = { {
        { ui->label_21, ui->label_11, ui->sli_evac },
        { ui->label_22, ui->label_12, ui->sli_alert },
        { ui->label_23, ui->label_13, ui->sli_classChange },
        { ui->label_24, ui->label_14, ui->sli_delays },
        { ui->label_25, ui->label_15, ui->sli_muster },
        { ui->label_26, ui->label_16, ui->sli_stage1 },
        { ui->label_27, ui->label_17, ui->sli_groupActive },
        { ui->label_28, ui->label_18, ui->sli_zonal },
        { ui->label_29, ui->label_19, ui->sli_alarm },
        { ui->label_30, ui->label_20, ui->sli_fault },
    } };
    // Each entry of volumeSlots only forwards to editVolume with its own Event.
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        connect(volumeRows[k].volume, &Slider_toneVolume::clicked_slider, this, volumeSlots[k]);

    showFirstProfile();
}

Widget_SounderProfile::~Widget_SounderProfile() { delete ui; }

void Widget_SounderProfile::showProfile(const SounderProfile& profile)
{
    // Hidden on every showProfile call, so the check boxes stay hidden whichever profile is shown.
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        row(Event(k)).check->hide();
    // A volume stored while the configuration was Apollo (up to 7) shows at the loudest step;
    // the stored value stays until the engineer chooses another.
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        volumeRows[k].volume->set_value(
            std::clamp(profile.output(k)->getVolume(), lowestVolume, highestVolume));
    // The muster and fault sliders were still loaded above and are only hidden, so showing a
    // profile never changes their stored volumes.
    for (Event hidden : { Muster, Fault }) {
        const VolumeWidgets& extra = volumeRows[hidden];
        extra.volume->hide();
        extra.volumeLabel->hide();
        extra.eventLabel->hide();
    }
}

void Widget_SounderProfile::enableRow(Event event, bool enabled)
{
    // The base handles the shared check box, tone label and tone box; here the slider and its
    // volume label follow, while the event label stays enabled.
    SounderProfilePage::enableRow(event, enabled);
    volumeRows[event].volume->setEnabled(enabled);
    volumeRows[event].volumeLabel->setEnabled(enabled);
}

void Widget_SounderProfile::editVolume(Event event, int volume)
{
    // The slider's value is written as it stands, 0 to 3, so a stored Apollo volume such as 7 is
    // replaced only when this row's slider is used.
    reportEdit(ProfileSnapshot::applyEdit(
                   shownProfile(), [&](SounderProfile& p) { p.output(event)->setVolume(volume); }),
        volumeRows[event].volume);
}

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

// Must follow the order of volumeRows and Event: entry k is connected to row k's slider.
const std::array<void (Widget_SounderProfile::*)(int), SounderProfile::outputCount>
    Widget_SounderProfile::volumeSlots = { {
        &Widget_SounderProfile::update_evac_vol,
        &Widget_SounderProfile::update_alert_vol,
        &Widget_SounderProfile::update_classChange_vol,
        &Widget_SounderProfile::update_delays_vol,
        &Widget_SounderProfile::update_muster_vol,
        &Widget_SounderProfile::update_stage1_vol,
        &Widget_SounderProfile::update_groupActive_vol,
        &Widget_SounderProfile::update_zonal_vol,
        &Widget_SounderProfile::update_alarm_vol,
        &Widget_SounderProfile::update_fault_vol,
    } };

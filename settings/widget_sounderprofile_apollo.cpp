/*
 * Builds the Apollo sounder-profile page on the shared profile-page base. The constructor sets up
 * the form and fills the tone-pair box, then wires that box and the volume slider to the two
 * update slots, shows the first profile and enables the event rows. showProfile loads a profile's
 * output flags into the row check boxes and their enabling, then refreshes the panel strip from
 * the current panel. The two update slots write the tone pair and volume straight to the panel and
 * emit panelChangedOutsideUndo, so no undo entry is made.
 */
#include "settings/widget_sounderprofile_apollo.h"

#include "model/configurationstore.h"
#include "model/displaynames.h"
#include "model/panel.h"
#include "settings/slider_tonevolume_apollo.h"

#include <algorithm>

#include "ui_widget_sounderprofile_apollo.h"

namespace {

constexpr int lowestVolume = 1;
constexpr int highestVolume = 7;

} // namespace

Widget_SounderProfile_Apollo::Widget_SounderProfile_Apollo(QWidget* parent)
    : SounderProfilePage(parent)
    , ui(new Ui::Widget_SounderProfile_Apollo)
{
    ui->setupUi(this);
    setUpForm(sharedWidgets(*ui), twoToneNames);
    ui->cmb_sounder_tone->addItems(apolloTonePairNames);
    connect(ui->cmb_sounder_tone, QOverload<int>::of(&QComboBox::activated), this,
        &Widget_SounderProfile_Apollo::update_sounderTone);
    connect(ui->sli_tone_volume, &Slider_toneVolume_apollo::clicked_slider, this,
        &Widget_SounderProfile_Apollo::update_tone_vol);

    showFirstProfile();
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        enableRow(Event(k), true);
}

Widget_SounderProfile_Apollo::~Widget_SounderProfile_Apollo() { delete ui; }

void Widget_SounderProfile_Apollo::showProfile(const SounderProfile& profile)
{
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        row(Event(k)).check->setChecked(profile.output(k)->getOutput());
    for (int k = 0; k < SounderProfile::outputCount; ++k)
        enableRow(Event(k), profile.output(k)->getOutput());
    showPanelStrip();
}

// A stored volume outside 1..7 shows at the nearest end; the stored value stays until the
// engineer chooses another.
void Widget_SounderProfile_Apollo::showPanelStrip()
{
    const Panel* panel = thePanel();
    if (!panel)
        return;
    // The box's items count from 0 and the pairs from 1, so pair 1 is item 0; a stored pair of 0
    // gives index -1, which leaves the box with no current item.
    ui->cmb_sounder_tone->setCurrentIndex(panel->getApolloTone() - 1);
    ui->sli_tone_volume->set_value(std::clamp(panel->getApolloVol(), lowestVolume, highestVolume));
}

void Widget_SounderProfile_Apollo::update_sounderTone(int tone)
{
    Panel* panel = thePanel();
    if (!panel)
        return;
    // Item 2 of the box stores pair 3.
    const int pair = tone + 1;
    // Choosing the pair already stored changes nothing and announces nothing.
    if (pair == panel->getApolloTone())
        return;
    panel->setApolloTone(pair);
    // The box is set again from what the panel now holds, so it shows the stored pair.
    ui->cmb_sounder_tone->setCurrentIndex(panel->getApolloTone() - 1);
    emit panelChangedOutsideUndo();
}

void Widget_SounderProfile_Apollo::update_tone_vol(int vol)
{
    Panel* panel = thePanel();
    // A click on the volume already stored is ignored, so the project is not marked unsaved for
    // nothing.
    if (!panel || vol == panel->getApolloVol())
        return;
    panel->setApolloVol(vol);
    ui->sli_tone_volume->set_value(std::clamp(panel->getApolloVol(), lowestVolume, highestVolume));
    emit panelChangedOutsideUndo();
}

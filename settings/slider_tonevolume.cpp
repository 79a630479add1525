/*
 * Builds the Argus volume control from its form, sets the four tick legends to a readable pixel
 * size and lets TickCaptions place them over the slider. Only the slider's release report becomes
 * clicked_slider, so set_value moves the slider without reporting.
 */
#include "settings/slider_tonevolume.h"

#include "settings/tickcaptions.h"
#include "views/formfonts.h"

#include <QLabel>

#include "ui_slider_tonevolume.h"

Slider_toneVolume::Slider_toneVolume(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Slider_toneVolume)
{
    ui->setupUi(this);
    FormFonts::toPixels(this);
    // The legends over the ticks at a size that reads: the form's 6 points leave letters about
    // 6 pixels high.
    const QList<QLabel*> legends { ui->label, ui->label_2, ui->label_3, ui->label_4 };
    TickCaptions::setCaptionPixels(legends, TickCaptions::VolumeLegendPixels);
    TickCaptions::install(ui->slider, ui->horizontalLayout, legends);
    connect(ui->slider, &slider_custom::sliderValue, this, &Slider_toneVolume::slider_released);
    setToolTip(QStringLiteral("Volume"));
    setToolTipDuration(2000);
}

Slider_toneVolume::~Slider_toneVolume() { delete ui; }

void Slider_toneVolume::set_value(int val)
{
    // A value outside the slider's range is dropped, not clamped, so the shown volume stays as it
    // was.
    if (val < ui->slider->minimum() || val > ui->slider->maximum())
        return;
    ui->slider->setSliderPosition(val);
    ui->slider->setValue(val);
}

int Slider_toneVolume::get_value() { return ui->slider->value(); }

void Slider_toneVolume::slider_released(int value) { emit clicked_slider(value); }

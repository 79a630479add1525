#include "settings/slider_tonevolume_apollo.h"

#include "views/formfonts.h"

#include "ui_slider_tonevolume_apollo.h"

Slider_toneVolume_apollo::Slider_toneVolume_apollo(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Slider_toneVolume_apollo)
{
    ui->setupUi(this);
    FormFonts::toPixels(this);
    connect(
        ui->slider, &slider_custom::sliderValue, this, &Slider_toneVolume_apollo::slider_released);
    setToolTip(QStringLiteral("Volume"));
    setToolTipDuration(2000);
}

Slider_toneVolume_apollo::~Slider_toneVolume_apollo() { delete ui; }

// A volume below the minimum is bounded by the slider itself and shows as 1.
void Slider_toneVolume_apollo::set_value(int val)
{
    if (val > ui->slider->maximum())
        return;
    ui->slider->setSliderPosition(val);
    ui->slider->setValue(val);
}

int Slider_toneVolume_apollo::get_value() { return ui->slider->value(); }

void Slider_toneVolume_apollo::slider_released(int value) { emit clicked_slider(value); }

#include "settings/slider_tonevolume_apollo.h"

#include "settings/tickcaptions.h"
#include "views/formfonts.h"

#include <QLabel>

#include "ui_slider_tonevolume_apollo.h"

Slider_toneVolume_apollo::Slider_toneVolume_apollo(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Slider_toneVolume_apollo)
{
    ui->setupUi(this);
    FormFonts::toPixels(this);
    // The legends over the ticks at a size that reads, as the Argus volume's.
    const QList<QLabel*> legends { ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6,
        ui->label_7, ui->label_8 };
    TickCaptions::setCaptionPixels(legends, TickCaptions::VolumeLegendPixels);
    TickCaptions::install(ui->slider, ui->horizontalLayout, legends);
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

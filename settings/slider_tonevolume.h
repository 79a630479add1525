// A sounder-volume control of the Argus sounder-profile page: a row of small captions above a
// jump-to-click slider, volume 0 ("Disabled") to 3. set_value ignores a value outside 0..3.
// Created by forms; GUI thread only.
#pragma once

#include <QWidget>

namespace Ui {
class Slider_toneVolume;
}

// Reports the engineer's choice once per mouse gesture that ends on another volume; loading a
// volume with set_value reports nothing, so a page can show a profile without recording an edit.
class Slider_toneVolume : public QWidget
{
    Q_OBJECT

public:
    explicit Slider_toneVolume(QWidget* parent = nullptr);
    ~Slider_toneVolume() override;

signals:
    void clicked_slider(int value);

public slots:
    void set_value(int val);
    int get_value();
    void slider_released(int value);

private:
    Ui::Slider_toneVolume* ui;
};

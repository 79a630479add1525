// The panel-wide Apollo sounder volume on the Apollo sounder-profile page: a row of small
// captions above a jump-to-click slider, volume 1 to 7. set_value ignores a value above 7 and
// shows one below 1 as 1. Created by forms; GUI thread only.
#pragma once

#include <QWidget>

namespace Ui {
class Slider_toneVolume_apollo;
}

// Reports the engineer's choice once per mouse gesture that ends on another volume; loading a
// volume with set_value reports nothing, so a page can show a profile without recording an edit.
class Slider_toneVolume_apollo : public QWidget
{
    Q_OBJECT

public:
    explicit Slider_toneVolume_apollo(QWidget* parent = nullptr);
    ~Slider_toneVolume_apollo() override;

signals:
    void clicked_slider(int value);

public slots:
    void set_value(int val);
    int get_value();
    void slider_released(int value);

private:
    Ui::Slider_toneVolume_apollo* ui;
};

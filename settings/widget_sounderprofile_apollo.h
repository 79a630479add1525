// The Apollo sounder-profile page: the panel-wide strip (Apollo tone pair and sounder volume),
// the strip of profile tiles, and one row per event of the chosen profile with its output check
// box and a tone box of the pair's two tones. Created once by the main window's form; GUI thread
// only.
#pragma once

#include "settings/sounderprofilepage.h"

namespace Ui {
class Widget_SounderProfile_Apollo;
}

// The check boxes show the stored output flags, and a row whose flag is off has its tone box
// disabled. The tone pair and the volume belong to the panel and take effect at once, outside
// undo; a change of either is announced by panelChangedOutsideUndo so that the main window counts
// the project as unsaved. The page fetches the panel from the model at each use.
class Widget_SounderProfile_Apollo : public SounderProfilePage
{
    Q_OBJECT

public:
    explicit Widget_SounderProfile_Apollo(QWidget* parent = nullptr);
    ~Widget_SounderProfile_Apollo() override;

signals:
    // The panel-wide tone pair or volume changed; no undo entry records it.
    void panelChangedOutsideUndo();

public slots:
    void update_sounderTone(int tone); // item of the tone-pair box: pair tone + 1
    void update_tone_vol(int vol); // 1..7

protected:
    // Loads the output flags into the check boxes and the rows' enabling, and the panel strip.
    void showProfile(const SounderProfile& profile) override;

private:
    void showPanelStrip();

    Ui::Widget_SounderProfile_Apollo* ui;
};

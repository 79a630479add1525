// The Argus sounder-profile page.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QWidget>

class SounderProfile;

class Widget_SounderProfile : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_SounderProfile(QWidget* parent = nullptr);

    void update_widgets();
    void update_sounderProfileInfo(int n);

signals:
    void set_SounderProfileChanges(SounderProfile* oldProfile, SounderProfile* newProfile, QWidget* wig);
};

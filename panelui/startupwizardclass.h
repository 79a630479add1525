// The new-panel wizard and the record of its answers, which the main window owns and lends to it.
// A stand-in that offers the main window its constructor and record; the real wizard replaces
// it in this file.
#pragma once

#include <QString>
#include <QWizard>

// The answers of the wizard; texts empty, numbers 0 and the flag false until its last page runs.
struct NewPanelSettings
{
    int loops = 0;
    QString protocol; // "Argus", "Apollo" or "Repeater"
    int zone_leds = 0; // 18 or 36
    int network_address = 0; // 1..16
    bool networked = false;
    QString panel_name;
    QString system_name;
    QString company;
    QString address;
};

class StartupWizardClass : public QWizard
{
    Q_OBJECT

public:
    // settings: not owned; the last page writes the answers into it.
    StartupWizardClass(QWidget* parent, NewPanelSettings* settings);

private:
    NewPanelSettings* m_settings;
};

// The answers of the new-panel wizard, from which the main window makes a new configuration.
// The main window owns the one record and lends it to every wizard; only the wizard's last page
// writes it, so a wizard closed earlier leaves what the record held before. GUI thread only.
#pragma once

#include <QString>

struct NewPanelSettings {
    int loops = 0; // 1..4 once written
    QString protocol; // "Argus", "Apollo" or "Repeater" once written
    int zone_leds = 0; // 18, or 36 with the extra zone display
    int network_address = 0; // 1..16 once written: node 1..8 panels, 9..16 repeaters
    bool networked = false;
    QString panel_name; // the wizard has no field for it: stays as the window made it
    QString system_name;
    QString company;
    QString address;
};

// The panel record: the one control panel a configuration describes. Lives on the GUI thread.
#pragma once

#include <QObject>

class Panel : public QObject
{
    Q_OBJECT
public:
    Panel();

    int getType() const;

signals:
    void update_panel_widgets();
    void update_panel_zone_widgets(bool);

private:
    int type = 0;
};

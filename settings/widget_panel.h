// The panel-options page.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QWidget>

class Panel;

class Widget_Panel : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_Panel(QWidget* parent = nullptr);

    void update_views();

signals:
    void set_PanelChanges(Panel* oldPanel, Panel* newPanel, QWidget* wig);
};

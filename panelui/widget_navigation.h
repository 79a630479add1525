// The page navigation bar: tabs 0..3 loops 1..4, 4 zones, 5 groups, 6 and 7 the Argus and Apollo
// sounder profiles, 8 panel, 9 network, 10 transfer, 11 mimic.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QWidget>

class Widget_navigation : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_navigation(QWidget* parent = nullptr);

    int get_index() const { return m_index; }
    // A negative id clears the selection without a page change; 0..11 selects that tab.
    void set_index(int id);
    void update_visibleScreens();

signals:
    void screenSelected(int screen);

public slots:
    void screenSelect(int screen);
    void changeDelegateToWarning(bool warning);

private:
    int m_index = -1;
};

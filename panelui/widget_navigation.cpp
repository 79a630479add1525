#include "panelui/widget_navigation.h"

Widget_navigation::Widget_navigation(QWidget* parent)
    : QWidget(parent)
{
}

void Widget_navigation::screenSelect(int screen)
{
    m_index = screen;
    emit screenSelected(screen);
}

void Widget_navigation::changeDelegateToWarning(bool /*warning*/)
{
}

void Widget_navigation::set_index(int id)
{
    if (id < 0) {
        m_index = -1;
        return;
    }
    if (id <= 11)
        screenSelect(id);
}

void Widget_navigation::update_visibleScreens()
{
}

#include "settings/widget_panel.h"

Widget_Panel::Widget_Panel(QWidget* parent)
    : QWidget(parent)
{
}

void Widget_Panel::update_views()
{
}

#include "settings/widget_repeater.h"

Widget_Repeater::Widget_Repeater(QWidget* parent)
    : QWidget(parent)
{
}

void Widget_Repeater::update_views()
{
}

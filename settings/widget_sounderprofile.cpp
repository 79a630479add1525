#include "settings/widget_sounderprofile.h"

Widget_SounderProfile::Widget_SounderProfile(QWidget* parent)
    : QWidget(parent)
{
}

void Widget_SounderProfile::update_widgets()
{
}

void Widget_SounderProfile::update_sounderProfileInfo(int)
{
}

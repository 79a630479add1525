#include "settings/widget_sounderprofile_apollo.h"

Widget_SounderProfile_Apollo::Widget_SounderProfile_Apollo(QWidget* parent)
    : QWidget(parent)
{
}

void Widget_SounderProfile_Apollo::update_widgets()
{
}

void Widget_SounderProfile_Apollo::update_sounderProfileInfo(int)
{
}

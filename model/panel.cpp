#include "model/panel.h"

Panel::Panel()
    : QObject(nullptr)
{
}

int Panel::getType() const { return type; }

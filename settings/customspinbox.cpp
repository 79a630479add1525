#include "settings/customspinbox.h"

customSpinBox::customSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

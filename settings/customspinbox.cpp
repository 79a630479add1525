/*
 * Keeps one integer for its owner beside the spin box's value.
 */
#include "settings/customspinbox.h"

customSpinBox::customSpinBox(QWidget* parent)
    : EndsEditOnKeys<QSpinBox>(parent)
{
}

void customSpinBox::setStoredValue(int value) { stored = value; }

int customSpinBox::storedValue() const { return stored; }

#include "settings/customspinbox.h"

#include "settings/editorkeys.h"

#include <QKeyEvent>

customSpinBox::customSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

void customSpinBox::setStoredValue(int value) { stored = value; }

int customSpinBox::storedValue() const { return stored; }

void customSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (EditorKeys::handOverToWindow(this, event))
        return;
    QSpinBox::keyPressEvent(event);
}

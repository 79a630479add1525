// A spin box of the property panel that ends its edit on Return, Enter, Undo and Redo by handing
// the keyboard focus to its window (so the main window's own Undo and Redo act), and keeps one
// integer on behalf of its owner. Created by forms; GUI thread only.
#pragma once

#include "settings/editorkeys.h"

#include <QSpinBox>

class customSpinBox : public EditorKeys::EndsEditOnKeys<QSpinBox>
{
public:
    explicit customSpinBox(QWidget* parent = nullptr);

    // The owner stores the value it will apply when the edit ends, and reads it back then.
    void setStoredValue(int value);
    int storedValue() const;

private:
    int stored = 0;
};

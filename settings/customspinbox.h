// The spin box of the property panels; it keeps the value being edited until the edit is
// finished.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QSpinBox>

class customSpinBox : public QSpinBox
{
public:
    explicit customSpinBox(QWidget* parent = nullptr);

    void setStoredValue(int value) { m_storedValue = value; }
    int storedValue() const { return m_storedValue; }

private:
    int m_storedValue = 0;
};

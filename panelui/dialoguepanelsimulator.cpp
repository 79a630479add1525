#include "panelui/dialoguepanelsimulator.h"

Dialoguepanelsimulator::Dialoguepanelsimulator(QWidget* parent)
    : QDialog(parent)
{
}

void Dialoguepanelsimulator::led_update()
{
}

void Dialoguepanelsimulator::LCD_update()
{
}

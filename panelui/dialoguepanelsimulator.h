// The mimic of the panel front: its LEDs, its LCD and its keys.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QDialog>

class Dialoguepanelsimulator : public QDialog
{
    Q_OBJECT

public:
    explicit Dialoguepanelsimulator(QWidget* parent = nullptr);

signals:
    void keysPressed(int keys);

public slots:
    void led_update();
    void LCD_update();
};

// The mimic's copy of the panel's 240 x 64 monochrome LCD, and the unpacking of the link's
// bitmap into it. GUI thread only.
#pragma once

#include "link/lcdbitmap.h"

#include <QImage>
#include <QWidget>

#include <array>

// Keeps a 240 x 64 grid of pixels (0 dark, anything else lit) and paints it at twice the size,
// white on blue, inside a rounded blue frame of 490 x 138 at (40, 40) in its parent. Writing
// pixels does not repaint; the owner calls update() once a whole picture is in.
class LCD_IMAGE : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = LcdBitmap::Width; // pixels of the panel's LCD
    static constexpr int Height = LcdBitmap::Height;
    static constexpr int Scale = 2; // each LCD pixel is drawn as a 2 x 2 block
    static constexpr int Margin = 5; // pixels between the frame's edge and the picture
    static constexpr int CornerRadius = 10;

    explicit LCD_IMAGE(QWidget* parent);

    // Stores value at (x, y); a position outside the grid is ignored.
    void setPixel(int x, int y, int value);
    // The stored value at (x, y); 0 outside the grid.
    int pixel(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<quint8, Width * Height> m_pixels {}; // row-major, row y holds x = 0 to 239
    QImage m_canvas; // Width x Height, repainted completely by each paint
};

// Writes every pixel of `bitmap` into `lcd` (lit or dark, so nothing of the previous picture
// survives) and asks for one repaint.
void unpackLcdBitmap(const LcdBitmap& bitmap, LCD_IMAGE& lcd);

/*
 * Holds the LCD picture as one byte per pixel and paints it by colouring a native-size canvas,
 * then scaling it up. unpackLcdBitmap reads the link's packed bitmap bit by bit through setPixel
 * and repaints once at the end. Because setPixel and pixel check bounds, positions outside the
 * grid are dropped or read as dark.
 */
#include "panelui/lcd_image.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor lcdBlue(76, 124, 255);

} // namespace

LCD_IMAGE::LCD_IMAGE(QWidget* parent)
    : QWidget(parent)
    , m_canvas(Width, Height, QImage::Format_RGB32)
{
    // 240 * 2 + 10 = 490 by 64 * 2 + 10 = 138, matching the frame drawn in paintEvent.
    resize(Width * Scale + 2 * Margin, Height * Scale + 2 * Margin);
    m_pixels.fill(0);
    move(40, 40);
}

void LCD_IMAGE::setPixel(int x, int y, int value)
{
    if (x < 0 || x >= Width || y < 0 || y >= Height)
        return;
    // Any non-zero value is stored as 1, so a value of 5 reads back as 1.
    m_pixels[static_cast<std::size_t>(y * Width + x)] = value != 0 ? 1 : 0;
}

int LCD_IMAGE::pixel(int x, int y) const
{
    if (x < 0 || x >= Width || y < 0 || y >= Height)
        return 0;
    return m_pixels[static_cast<std::size_t>(y * Width + x)];
}

void LCD_IMAGE::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, Width * Scale + 2 * Margin, Height * Scale + 2 * Margin),
        CornerRadius, CornerRadius, Qt::AbsoluteSize);
    painter.fillPath(frame, QBrush(lcdBlue));

    // The canvas is refilled on every paint, so a pixel turned dark since the last paint does not
    // stay white.
    m_canvas.fill(lcdBlue);
    const QRgb white = QColor(Qt::white).rgb();
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
        const quint8* row = m_pixels.data() + y * Width;
        for (int x = 0; x < Width; ++x) {
            if (row[x] != 0)
                line[x] = white;
        }
    }
    // Both sides double, to 480 x 128. FastTransformation keeps each pixel a sharp 2 x 2 block.
    const QImage scaled = m_canvas.scaled(
        Width * Scale, Height * Scale, Qt::KeepAspectRatio, Qt::FastTransformation);
    painter.drawImage(Margin, Margin, scaled);
}

void unpackLcdBitmap(const LcdBitmap& bitmap, LCD_IMAGE& lcd)
{
    const auto& bytes = bitmap.bytes();
    for (int y = 0; y < LcdBitmap::Height; ++y) {
        int x = 0;
        for (int k = 0; k < LcdBitmap::BytesPerRow; ++k) {
            // Bits are used least significant first: in the row's first byte, 0x01 lights x = 0
            // and 0x80 lights x = 7.
            const quint8 byte = bytes[static_cast<std::size_t>(y * LcdBitmap::BytesPerRow + k)];
            for (int bit = 0; bit < 8; ++bit)
                lcd.setPixel(x++, y, (byte >> bit) & 1);
        }
    }
    // One repaint for the whole picture, after every row is written.
    lcd.update();
}

// The picture of the panel's 240 x 64 LCD at one bit per pixel, as the panel sends it page by page.
// A plain value: the link thread fills it from LCD page replies; the GUI reads a copy of it.
#pragma once

#include <QtGlobal>

#include <array>

// Row r (0 at the top) occupies bytes 30r to 30r + 29; byte 30r + c holds pixels 8c to 8c + 7 of
// that row, bit 0 the leftmost. A set bit is a lit pixel. Page p (1 to 8) is rows 8(p - 1) to
// 8p - 1, that is bytes 240(p - 1) to 240p - 1.
class LcdBitmap
{
public:
    static constexpr int Width = 240; // pixels
    static constexpr int Height = 64; // pixels
    static constexpr int BytesPerRow = Width / 8;
    static constexpr int ByteCount = BytesPerRow * Height; // 1920
    static constexpr int PageCount = 8;
    static constexpr int BytesPerPage = ByteCount / PageCount; // 240, 8 rows

    // All pixels dark.
    void clear();
    // Stores value at position (0 to 1919); a position outside the picture stores nothing and
    // gives false.
    bool setByte(int position, quint8 value);
    // The byte at position, 0 outside the picture.
    quint8 byte(int position) const;
    // Whether pixel (x, y) is lit; false outside the picture.
    bool pixel(int x, int y) const;
    const std::array<quint8, ByteCount>& bytes() const { return m_bytes; }

    bool operator==(const LcdBitmap& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const LcdBitmap& other) const { return !(*this == other); }

private:
    std::array<quint8, ByteCount> m_bytes {};
};

/*
 * Stores and reads the picture's bytes with range checks: an outside position stores nothing, and
 * an outside position or pixel reads as dark.
 */
#include "link/lcdbitmap.h"

void LcdBitmap::clear() { m_bytes.fill(0); }

bool LcdBitmap::setByte(int position, quint8 value)
{
    if (position < 0 || position >= ByteCount)
        return false;
    m_bytes[static_cast<std::size_t>(position)] = value;
    return true;
}

quint8 LcdBitmap::byte(int position) const
{
    if (position < 0 || position >= ByteCount)
        return 0;
    return m_bytes[static_cast<std::size_t>(position)];
}

bool LcdBitmap::pixel(int x, int y) const
{
    if (x < 0 || x >= Width || y < 0 || y >= Height)
        return false;
    // For example, pixel (10, 2) is bit 2 of byte 2 × 30 + 10 / 8 = 61.
    return (byte(y * BytesPerRow + x / 8) >> (x % 8)) & 1;
}

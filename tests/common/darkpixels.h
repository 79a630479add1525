// Test helper: how many pixels of a picture are darker than mid-grey, to tell a number painted
// over a view from the view alone, and from a solid box.
#pragma once

#include <QImage>

inline int darkPixels(const QImage& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    }
    return dark;
}

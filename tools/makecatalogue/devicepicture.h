// Small drawings of the device types, made with QPainter at build time and stored in the
// catalogue as PNG bytes. Needs no QGuiApplication: only shapes, no text.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class DevicePicture
{
public:
    static constexpr int Size = 96; // pixels, square

    // The drawing styles a catalogue source may name.
    static QStringList styles();
    // The picture of a device: its style, with an aerial for the radio categories ("Radio...")
    // and a blue shield for the intrinsically safe one ("IS").
    static QImage draw(const QString& style, const QString& categoryText);
    static QByteArray png(const QString& style, const QString& categoryText);
};

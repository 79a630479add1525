/*
 * Paints the device pictures for the catalogue onto a transparent 96 by 96 image. styles() lists
 * the accepted style names, and drawStyle() picks one painting by comparing the name with each of
 * them in turn. The helpers in the anonymous namespace draw parts shared by several styles: the
 * round detector housing, the LEDs, the smoke slots, the heat post, the grille and the module box.
 * draw() paints the style and then adds an aerial or a shield on top, depending on the category
 * text; png() encodes the result. Coordinates assume the image centre at (48, 48).
 */
#include "tools/makecatalogue/devicepicture.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
const QColor Outline(70, 70, 70);
const QColor Housing(246, 246, 242);
const QColor AlarmRed(200, 30, 30);
const QColor LedRed(230, 40, 40);
const QColor LedGreen(40, 170, 60);

// Outer disc of radius 42 and inner face of radius 30, both centred on the image; the slots, the
// heat post and the LED are drawn over them afterwards.
void detectorHousing(QPainter& p)
{
    p.setPen(QPen(Outline, 2));
    p.setBrush(Housing);
    p.drawEllipse(QPointF(48, 48), 42, 42);
    p.setBrush(QColor(225, 225, 220));
    p.drawEllipse(QPointF(48, 48), 30, 30);
}

// An LED is a disc of radius 4 with a thin outline, placed by its centre.
void led(QPainter& p, QPointF at, const QColor& colour)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(colour);
    p.drawEllipse(at, 4, 4);
}

// Eight radial strokes, one every 45 degrees (i * pi / 4), from radius 18 to 27, so they stay
// inside the inner face of radius 30.
void smokeSlots(QPainter& p)
{
    p.setPen(QPen(QColor(120, 120, 120), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(48 + 18 * std::cos(a), 48 + 18 * std::sin(a)),
            QPointF(48 + 27 * std::cos(a), 48 + 27 * std::sin(a)));
    }
}

// A dark post of radius 7 with six spokes, one every 60 degrees, from radius 11 to 26.
void heatPost(QPainter& p)
{
    p.setPen(QPen(Outline, 2));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(48, 48), 7, 7);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        p.drawLine(QPointF(48 + 11 * std::cos(a), 48 + 11 * std::sin(a)),
            QPointF(48 + 26 * std::cos(a), 48 + 26 * std::sin(a)));
    }
}

// Concentric rings at radius 6, 12, ... up to 6 * rings; five rings reach 30 on the sounder's disc
// of 42.
void grille(QPainter& p, QPointF centre, int rings)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40, 160), 2));
    for (int i = 1; i <= rings; ++i)
        p.drawEllipse(centre, 6 * i, 6 * i);
}

// The 72 by 60 box spans (12, 18) to (84, 78); five terminal dots, 13 pixels apart from x 22 to
// 74, run along its top at y 28 and its bottom at y 68.
void moduleBox(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(Outline, 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(12, 18, 72, 60), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(QPointF(22 + i * 13, 28), 3, 3);
        p.drawEllipse(QPointF(22 + i * 13, 68), 3, 3);
    }
}

// Each branch sets its own pen and brush before painting. A style with no branch leaves the image
// transparent, so a name added to styles() needs a branch here as well.
void drawStyle(QPainter& p, const QString& style)
{
    if (style == QLatin1String("smoke")) {
        detectorHousing(p);
        smokeSlots(p);
        led(p, QPointF(48, 82), LedRed);
    } else if (style == QLatin1String("heat")) {
        detectorHousing(p);
        heatPost(p);
        led(p, QPointF(48, 82), LedRed);
    } else if (style == QLatin1String("ion")) {
        detectorHousing(p);
        p.setPen(QPen(Outline, 2));
        p.setBrush(QColor(200, 200, 190));
        p.drawEllipse(QPointF(48, 48), 16, 16);
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPointF(48, 48), 5, 5);
        led(p, QPointF(48, 82), LedRed);
    } else if (style == QLatin1String("multi")) {
        // The heat post is drawn after the slots, so it covers the centre between them.
        detectorHousing(p);
        smokeSlots(p);
        heatPost(p);
        led(p, QPointF(48, 82), LedRed);
    } else if (style == QLatin1String("co")) {
        detectorHousing(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 90));
        // A 5 by 5 grid of dots 8 pixels apart, from 32 to 64 on each axis.
        for (int x = -2; x <= 2; ++x) {
            for (int y = -2; y <= 2; ++y)
                p.drawEllipse(QPointF(48 + 8 * x, 48 + 8 * y), 2, 2);
        }
        led(p, QPointF(48, 82), LedRed);
    } else if (style == QLatin1String("flame")) {
        detectorHousing(p);
        QPainterPath flame;
        // Two mirrored curves, from the tip at (48, 26) down to (48, 68) and back, close the flame
        // shape.
        flame.moveTo(48, 26);
        flame.cubicTo(62, 42, 60, 66, 48, 68);
        flame.cubicTo(36, 66, 34, 42, 48, 26);
        p.setPen(QPen(QColor(180, 80, 0), 2));
        p.setBrush(QColor(250, 150, 30));
        p.drawPath(flame);
    } else if (style == QLatin1String("beam")) {
        p.setPen(QPen(Outline, 2));
        p.setBrush(Housing);
        p.drawRoundedRect(QRectF(10, 20, 76, 56), 8, 8);
        p.setBrush(QColor(40, 60, 90));
        p.drawEllipse(QPointF(48, 48), 18, 18);
        p.setBrush(QColor(120, 160, 210));
        p.drawEllipse(QPointF(43, 43), 6, 6);
        led(p, QPointF(78, 28), LedRed);
    } else if (style == QLatin1String("callpoint")) {
        p.setPen(QPen(QColor(120, 10, 10), 2));
        p.setBrush(AlarmRed);
        p.drawRoundedRect(QRectF(8, 8, 80, 80), 6, 6);
        p.setPen(QPen(QColor(200, 200, 200), 2));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(24, 24, 48, 48));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(48, 48), 8, 8);
        led(p, QPointF(48, 16), LedRed);
    } else if (style == QLatin1String("module")) {
        moduleBox(p, Housing);
        led(p, QPointF(76, 48), LedGreen);
        led(p, QPointF(62, 48), LedRed);
    } else if (style == QLatin1String("din")) {
        p.setPen(QPen(Outline, 2));
        p.setBrush(QColor(210, 210, 215));
        p.drawRect(QRectF(26, 6, 44, 84));
        p.setBrush(QColor(150, 150, 155));
        p.drawRect(QRectF(20, 42, 56, 12)); // the rail
        led(p, QPointF(48, 20), LedGreen);
        led(p, QPointF(48, 32), LedRed);
    } else if (style == QLatin1String("relay")) {
        moduleBox(p, Housing);
        p.setPen(QPen(Outline, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(30, 38, 18, 20)); // coil
        p.drawLine(QPointF(56, 58), QPointF(70, 40)); // contact
        p.drawLine(QPointF(52, 58), QPointF(56, 58));
        led(p, QPointF(76, 62), LedGreen);
    } else if (style == QLatin1String("isolator")) {
        moduleBox(p, Housing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 200, 20));
        p.drawRect(QRectF(14, 42, 68, 12));
        led(p, QPointF(48, 48), QColor(250, 140, 0));
    } else if (style == QLatin1String("indicator")) {
        p.setPen(QPen(Outline, 2));
        p.setBrush(Housing);
        p.drawRoundedRect(QRectF(22, 22, 52, 52), 6, 6);
        p.setBrush(LedRed);
        p.drawEllipse(QPointF(48, 48), 12, 12);
    } else if (style == QLatin1String("sounder")) {
        p.setPen(QPen(QColor(120, 10, 10), 2));
        p.setBrush(AlarmRed);
        p.drawEllipse(QPointF(48, 48), 42, 42);
        grille(p, QPointF(48, 48), 5);
    } else if (style == QLatin1String("sounderbeacon")) {
        p.setPen(QPen(QColor(120, 10, 10), 2));
        p.setBrush(AlarmRed);
        p.drawEllipse(QPointF(48, 56), 36, 36);
        grille(p, QPointF(48, 56), 4);
        p.setPen(QPen(QColor(160, 40, 40), 2));
        p.setBrush(QColor(255, 90, 90, 200));
        // Qt angles are in sixteenths of a degree: 0 to 180 * 16 keeps the upper half of the 44 by
        // 44 circle centred at (48, 26), a dome above the body.
        p.drawChord(QRectF(26, 4, 44, 44), 0, 180 * 16);
    } else if (style == QLatin1String("basesounder")) {
        p.setPen(QPen(Outline, 2));
        p.setBrush(Housing);
        p.drawEllipse(QRectF(4, 30, 88, 44));
        grille(p, QPointF(48, 52), 3);
    } else if (style == QLatin1String("beacon")) {
        p.setPen(QPen(Outline, 2));
        p.setBrush(QColor(230, 230, 225));
        p.drawRect(QRectF(14, 70, 68, 16));
        p.setPen(QPen(QColor(160, 40, 40), 2));
        p.setBrush(QColor(255, 70, 70, 220));
        // The upper half of an ellipse centred at (48, 70), so the dome's flat side rests on the
        // top edge of the base at y 70.
        p.drawChord(QRectF(16, 22, 64, 96), 0, 180 * 16);
        p.setPen(QPen(QColor(255, 220, 220), 3));
        p.drawLine(QPointF(36, 40), QPointF(36, 60));
    } else if (style == QLatin1String("channel")) {
        // A further address of a multi-address device: an outline only.
        p.setPen(QPen(Outline, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(12, 18, 72, 60), 6, 6);
        p.setPen(QPen(Outline, 2));
        p.drawLine(QPointF(30, 48), QPointF(66, 48));
        p.drawLine(QPointF(56, 38), QPointF(66, 48));
        p.drawLine(QPointF(56, 58), QPointF(66, 48));
    }
}

// A mast at x 84 from y 4 to 26, with two blue arcs from -45 to 45 degrees opening to the right in
// the top right corner; the larger arc's rectangle starts above the image, so part of that arc is
// cut off.
void aerial(QPainter& p)
{
    p.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(84, 4), QPointF(84, 26));
    p.setPen(QPen(QColor(30, 90, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(76, 0, 16, 16), -45 * 16, 90 * 16);
    p.drawArc(QRectF(70, -6, 28, 28), -45 * 16, 90 * 16);
}

// A small shield in the top left corner, between (12, 4) and (28, 30), closed back to its start.
void shield(QPainter& p)
{
    QPainterPath s;
    s.moveTo(12, 4);
    s.lineTo(28, 4);
    s.lineTo(28, 16);
    s.quadTo(28, 26, 20, 30);
    s.quadTo(12, 26, 12, 16);
    s.closeSubpath();
    p.setPen(QPen(QColor(10, 40, 110), 2));
    p.setBrush(QColor(40, 90, 200));
    p.drawPath(s);
}
} // namespace

QStringList DevicePicture::styles()
{
    return { QStringLiteral("smoke"), QStringLiteral("heat"), QStringLiteral("ion"),
        QStringLiteral("multi"), QStringLiteral("co"), QStringLiteral("flame"),
        QStringLiteral("beam"), QStringLiteral("callpoint"), QStringLiteral("module"),
        QStringLiteral("din"), QStringLiteral("relay"), QStringLiteral("isolator"),
        QStringLiteral("indicator"), QStringLiteral("sounder"), QStringLiteral("sounderbeacon"),
        QStringLiteral("basesounder"), QStringLiteral("beacon"), QStringLiteral("channel") };
}

QImage DevicePicture::draw(const QString& style, const QString& categoryText)
{
    // Premultiplied ARGB filled with transparency, so everything outside the shapes stays
    // see-through in the PNG.
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawStyle(p, style);
    // Any category text that starts with "Radio" gets the aerial; only the exact text "IS" gets
    // the shield. Both are drawn after the style, on top of it.
    if (categoryText.startsWith(QLatin1String("Radio")))
        aerial(p);
    if (categoryText == QLatin1String("IS"))
        shield(p);
    // Painting is ended before the image is returned.
    p.end();
    return image;
}

QByteArray DevicePicture::png(const QString& style, const QString& categoryText)
{
    QByteArray bytes;
    // The buffer writes into bytes, so whatever save() encodes is what png() returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    draw(style, categoryText).save(&buffer, "PNG");
    return bytes;
}

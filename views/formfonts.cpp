/*
 * Turns point sizes into pixel sizes at a fixed 96 dots per inch, for the application's font and
 * for the fonts set on a form's widgets.
 */
#include "views/formfonts.h"

#include <QApplication>
#include <QWidget>
#include <QtMath>

namespace FormFonts {

int pixelsOf(qreal points)
{
    constexpr qreal PixelsPerPoint = 96.0 / 72.0;
    // 9 points give 12 pixels and 7.5 give 10; never below 1.
    return qMax(1, qRound(points * PixelsPerPoint));
}

QFont sized(QFont font, qreal points)
{
    font.setPixelSize(pixelsOf(points));
    return font;
}

void useWindowFont()
{
    QFont font = QApplication::font();
    if (font.pixelSize() == WindowPixels)
        return;
    font.setPixelSize(WindowPixels);
    QApplication::setFont(font);
}

void toPixels(QWidget* form)
{
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : qAsConst(widgets)) {
        // Widgets that only inherit their font follow their parent's, so only fonts set on a
        // widget itself are changed.
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        const QFont own = widget->font();
        // Only a size the font itself gives in points; a pixel-sized font has no positive point
        // size.
        if (own.pointSizeF() > 0 && (own.resolve() & QFont::SizeResolved))
            widget->setFont(sized(own, own.pointSizeF()));
    }
}

} // namespace FormFonts

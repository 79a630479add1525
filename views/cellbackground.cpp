/*
 * Paints shared pieces of list cells with the application style and the option's palette: a
 * selected cell's background, and a check box placed by the style's indicator size.
 */
#include "views/cellbackground.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

namespace CellBackground {

bool fillSelected(QPainter* painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Selected))
        return false;
    // Mid alone marks selection in an inactive view; Highlight covers it when the view is active.
    painter->fillRect(option.rect, option.palette.brush(QPalette::Mid));
    if (option.state & QStyle::State_Active)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    return true;
}

void drawCheckBox(QPainter* painter, const QPoint& left, bool on)
{
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    const QStyle* style = QApplication::style();
    const QSize indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box).size();
    // Lifting by half the indicator's height centres the box on left.y().
    box.rect = QRect(QPoint(left.x(), left.y() - indicator.height() / 2), indicator);
    style->drawControl(QStyle::CE_CheckBox, &box, painter);
}

} // namespace CellBackground

#include "views/comboroom.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ComboRoom {

void fitEntries(QComboBox* box)
{
    const QFontMetrics metrics = box->fontMetrics();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(box->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    // The label is drawn a pixel inside each side of the box's text field.
    const QSize text(widest + 2, metrics.height());
    const int needed
        = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width();
    if (box->minimumWidth() < needed)
        box->setMinimumWidth(needed);
}

} // namespace ComboRoom

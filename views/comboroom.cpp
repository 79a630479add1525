#include "views/comboroom.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

int widestEntry(const QComboBox* box)
{
    const QFontMetrics metrics = box->fontMetrics();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(box->itemText(i)));
    return widest;
}

void atLeast(QComboBox* box, int width)
{
    if (box->minimumWidth() < width)
        box->setMinimumWidth(width);
}

} // namespace

namespace ComboRoom {

void fitEntries(QComboBox* box)
{
    const QFontMetrics metrics = box->fontMetrics();
    const int widest = widestEntry(box);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    // The label is drawn a pixel inside each side of the box's text field.
    const QSize text(widest + 2, metrics.height());
    const int needed
        = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width();
    atLeast(box, needed);
}

void fitEntriesInField(QComboBox* box)
{
    constexpr int Probe = 200; // pixels: any width wider than the box's frame and arrow
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, Probe, qMax(box->height(), box->minimumHeight()));
    const QRect field = box->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The label is drawn a pixel inside each side of the field.
    atLeast(box, widestEntry(box) + 2 + Probe - field.width());
}

} // namespace ComboRoom

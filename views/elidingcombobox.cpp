#include "views/elidingcombobox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ElidingComboBox::ElidingComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // The box's size follows its form, not its entries.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::currentTextChanged, this, &ElidingComboBox::keepToolTip);
}

void ElidingComboBox::setElideMode(Qt::TextElideMode mode)
{
    elide = mode;
    keepToolTip();
    update();
}

int ElidingComboBox::textRoom(const QStyleOptionComboBox& option) const
{
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn a pixel inside each side of the field, after the icon if there is one.
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return qMax(0, room);
}

void ElidingComboBox::keepToolTip()
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = currentText();
    const bool whole = fontMetrics().horizontalAdvance(text) <= textRoom(option);
    setToolTip(whole ? QString() : text);
}

bool ElidingComboBox::event(QEvent* event)
{
    // A current entry set while the box's signals were blocked changes no tool tip on the way.
    if (event->type() == QEvent::ToolTip)
        keepToolTip();
    return QComboBox::event(event);
}

void ElidingComboBox::paintEvent(QPaintEvent*)
{
    keepToolTip(); // in step with what is drawn, however the current entry was set
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!isEditable())
        option.currentText = fontMetrics().elidedText(option.currentText, elide, textRoom(option));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidingComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    keepToolTip();
}

void ElidingComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepToolTip();
}

void ElidingComboBox::showPopup()
{
    // The list no narrower than its widest entry, with the scroll bar beside it when the
    // entries are more than it shows at once.
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}

/*
 * Draws a one-line plain-text label that its width cannot hold whole with a trailing ellipsis, and
 * keeps the tool tip in step: the whole text while the label shows it shortened, no tip otherwise.
 * The tip is rechecked on each paint and each tool-tip request.
 */
#include "views/elidinglabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

ElidingLabel::ElidingLabel(QWidget* parent)
    : QLabel(parent)
{
    // Plain text only, so that measuring text() in pixels matches what is drawn.
    setTextFormat(Qt::PlainText);
}

int ElidingLabel::textRoom() const
{
    // A negative indent counts as none.
    const int shift = indent() > 0 ? indent() : 0;
    return qMax(0, contentsRect().width() - 2 * margin() - shift);
}

bool ElidingLabel::shortened() const
{
    return fontMetrics().horizontalAdvance(text()) > textRoom();
}

void ElidingLabel::keepToolTip()
{
    // Compared before setting, so that a paint that changes nothing does not set the tip again.
    const QString tip = shortened() ? text() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}

bool ElidingLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        keepToolTip();
    return QLabel::event(event);
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    if (!shortened()) {
        keepToolTip();
        QLabel::paintEvent(event);
        return;
    }
    keepToolTip();
    QPainter painter(this);
    drawFrame(&painter);
    const int shift = indent() > 0 ? indent() : 0;
    const QRect box = contentsRect().adjusted(margin() + shift, margin(), -margin(), -margin());
    // Always shortened at the right end, whatever the label's alignment.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, box.width());
    style()->drawItemText(&painter, box,
        QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine, palette(),
        isEnabled(), shown, foregroundRole());
}

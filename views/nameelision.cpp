#include "views/nameelision.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

namespace NameElision {

bool isShortened(const QFontMetrics& fm, const QString& text, int room)
{
    return fm.horizontalAdvance(text) > room;
}

QString shorten(const QFontMetrics& fm, const QString& text, int room)
{
    if (!isShortened(fm, text, room))
        return text;
    const QChar dots(0x2026);
    // The toolkit's middle shortening shares the room evenly between start and end; it stands
    // where its end part keeps at least the characters that number the name.
    const QString even = fm.elidedText(text, Qt::ElideMiddle, room);
    const int evenDots = even.indexOf(dots);
    if (evenDots >= 0 && even.size() - evenDots - 1 >= KeptEnd)
        return even;
    const QString end = text.right(KeptEnd);
    const int left = room - fm.horizontalAdvance(QString(dots) + end);
    if (left < 0)
        return fm.elidedText(text, Qt::ElideLeft, room);
    int start = 0;
    while (start < text.size() - KeptEnd && fm.horizontalAdvance(text.left(start + 1)) <= left)
        ++start;
    return text.left(start) + dots + end;
}

bool answerToolTip(QHelpEvent* event, QAbstractItemView* view, const QRect& cell,
    const QString& text, int room)
{
    if (text.isEmpty() || !isShortened(QFontMetrics(view->font(), view), text, room))
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, view->viewport(), cell);
    return true;
}

} // namespace NameElision

/*
 * Paints a group list cell as one line, shortened in the middle to the room textRoom() gives. Tool
 * tips go through NameElision with that same room, so a tip shows only where the painted text was
 * cut.
 */
#include "views/listgroupsdelegate.h"

#include "views/cellbackground.h"
#include "views/nameelision.h"

#include <QHelpEvent>
#include <QPainter>

namespace {
constexpr int TextLeft = 20; // pixels from the cell's left edge, as the palette's texts stand
constexpr int TextRight = 4; // pixels kept free before the next cell's text
constexpr int TextTop = 3;
} // namespace

ListGroupsDelegate::ListGroupsDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// For a 100-pixel cell this gives 100 - 20 - 4 = 76; any cell narrower than 24 pixels gives 0.
int ListGroupsDelegate::textRoom(int cellWidth)
{
    return qMax(0, cellWidth - TextLeft - TextRight);
}

void ListGroupsDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& cell = option.rect;
    painter->save();
    CellBackground::fillSelected(painter, option);
    const int room = textRoom(cell.width());
    const QRect box(
        cell.left() + TextLeft, cell.top() + TextTop, room, qMax(0, cell.height() - TextTop));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        NameElision::shorten(painter->fontMetrics(), index.data().toString(), room));
    painter->restore();
}

bool ListGroupsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Help events other than tool tips, and invalid indexes, are left to the base delegate.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The room comes from the cell width, as in paint(), so the tip and the shortening agree.
    return NameElision::answerToolTip(
        event, view, option.rect, index.data().toString(), textRoom(option.rect.width()));
}

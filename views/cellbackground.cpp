#include "views/cellbackground.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace CellBackground {

bool fillSelected(QPainter* painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Selected))
        return false;
    painter->fillRect(option.rect, option.palette.brush(QPalette::Mid));
    if (option.state & QStyle::State_Active)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    return true;
}

} // namespace CellBackground

/*
 * Paints the zone list with warnings on by passing every cell to ListAllZonesDelegate's shared
 * painter. It also takes that delegate's row height and its tool tip for shortened text.
 */
#include "views/listdisabledzonesdelegate.h"

#include "views/listallzonesdelegate.h"

ListDisabledZonesDelegate::ListDisabledZonesDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ListDisabledZonesDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // True turns on the warning fill, so an unselected cell keeps that fill instead of the base
    // colour.
    ListAllZonesDelegate::paintZoneCell(painter, option, index, true);
}

QSize ListDisabledZonesDelegate::sizeHint(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return ListAllZonesDelegate::zoneSizeHint(QStyledItemDelegate::sizeHint(option, index));
}

bool ListDisabledZonesDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return ListAllZonesDelegate::zoneToolTip(event, view, option, index)
        || QStyledItemDelegate::helpEvent(event, view, option, index);
}

/*
 * Paints through paintNavigationTab with the warning flag set, so only the Zones tab differs from
 * the plain painter.
 */
#include "panelui/delegate_navigationwarning.h"

#include "panelui/delegate_navigation.h"

Delegate_navigationWarning::Delegate_navigationWarning(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void Delegate_navigationWarning::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintNavigationTab(painter, option, index, true);
}

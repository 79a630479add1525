/*
 * Paints each cell of the transfer list by hand: the selection background first, then a check box
 * in column 0 or the text in column 1; any other column gets only the background.
 */
#include "panelui/delegate_listtransfercommands.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

void Delegate_ListTransferCommands::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Without a model the box is drawn unticked.
    const bool checked = index.model() && index.data(Qt::CheckStateRole).toBool();
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = option.rect;

    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(cell, option.palette.mid());
        if (option.state & QStyle::State_Active)
            painter->fillRect(cell, option.palette.highlight());
    }

    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    // The rectangle sits 2 pixels in and 15 pixels down from the cell's corner, with no width or
    // height of its own.
    box.rect = QRect(cell.left() + CheckLeft, cell.top() + CheckCentreY, 0, 0);
    if (index.column() == 0) {
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
    } else if (index.column() == 1) {
        painter->drawText(
            QRect(cell.left(), cell.top() + TextTop, cell.width(), cell.height()), text);
    }
    painter->restore();
}

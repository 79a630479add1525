// Paints the transfer item list: a check box in column 0, the item's name in column 1. GUI
// thread.
#pragma once

#include <QStyledItemDelegate>

// Paints only; the click on the check box is the styled delegate's own handling.
class Delegate_ListTransferCommands : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int CheckLeft = 2; // pixels from the cell's left edge
    static constexpr int CheckCentreY = 15; // pixels below the cell's top
    static constexpr int TextTop = 9; // pixels below the cell's top

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

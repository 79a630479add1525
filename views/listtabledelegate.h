// The painter of a loop list row, column by column: address, picture and part, name, zone name,
// zone number and group count, over the background the grid painter draws. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

// The name and zone name stand on one line in their columns; one wider than its column gives way
// in the middle (NameElision), its end kept, and shows whole as the cell's tool tip. One
// instance, made by the main window without a parent and set on the loop list.
class ListTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ListTableDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The text a cell of the row's device shows in columns 2 to 5, whole; empty for an empty
    // address and for the other columns.
    static QString deviceText(int row, int column);
};

// The painter of a loop list row, column by column: address, picture and part, name, zone name,
// zone number and group count, over the background the grid painter draws. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

// One instance, made by the main window without a parent and set on the loop list.
class ListTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ListTableDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

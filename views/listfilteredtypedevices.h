// The painter of the group choice dialog's cells: loop and address counted from 1, the device's
// picture and part number, its description, and the input and output check boxes. GUI thread
// only.
#pragma once

#include <QStyledItemDelegate>

class ListFilteredTypeDevices : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListFilteredTypeDevices(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

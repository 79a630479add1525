// The painter of a group pop-up's cell: a check box and the group number beside it. GUI thread
// only.
#pragma once

#include <QStyledItemDelegate>

class customDelegateDeviceGroup : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit customDelegateDeviceGroup(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

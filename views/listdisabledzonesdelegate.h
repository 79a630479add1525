// The painter of the zone list while zone warnings apply: the zones above 18 hatched grey when
// empty and red when devices are in them; selected rows in the selection colour. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class ListDisabledZonesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListDisabledZonesDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};

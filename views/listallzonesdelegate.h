// The painter of the zone list: zone number, name and device count of each row's zone. The
// warning painter (ListDisabledZonesDelegate) shares the painting and adds the warning fill.
// GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class ListAllZonesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListAllZonesDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // A zone cell, its text on one line, shortened in the middle where the cell is too narrow. warnings: the zones above 18 filled as warnings (hatched grey when empty,
    // red with devices), an unselected cell left as that fill leaves it.
    static void paintZoneCell(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index, bool warnings);
    // A tool tip event over a zone cell: the cell's whole text as its tool tip where the cell
    // shows it shortened, none elsewhere. False for any other help event.
    static bool zoneToolTip(QHelpEvent* event, QAbstractItemView* view,
        const QStyleOptionViewItem& option, const QModelIndex& index);
    // The toolkit's size hint, 1.4 times as high.
    static QSize zoneSizeHint(const QSize& base);
};

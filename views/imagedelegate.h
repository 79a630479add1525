// The painter of a loop grid cell: the address number, a label chosen by `iconLabelMode` and the
// device picture, over a background that marks selection and the cell under a catalogue drag.
// GUI thread only.
#pragma once

#include <QPen>
#include <QStyledItemDelegate>

// One instance, made by the main window without a parent and set on the loop grid.
class ImageDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ImageDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The cell background both loop painters share: Light, or Mid then Highlight (active window)
    // when selected; Highlight once more under a drag.
    static void paintBackground(QPainter* painter, const QStyleOptionViewItem& option, bool hover);

private:
    QPen numberPen;
    QPen framePen;
};

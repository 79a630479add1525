// The painter of the device lists: loop and address counted from 1, the device's small picture
// with its part number, its name, its zone counted from 1 and its number of groups, read from the
// live device of the row's "L,A" text. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class listAllDeviceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int pictureWidth = 25;
    static constexpr int partCharWidth = 8; // pixels per character when judging the part's fit
    static constexpr int partShown = 9; // characters kept of a part number that does not fit

    explicit listAllDeviceDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

    // The device's whole name as the Name cell's tool tip where the cell or the view's visible
    // width cuts it.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The part number as the Device column draws it in a cell of the width beside a picture of
    // the width.
    static QString fittedPart(const QString& part, int cellWidth, int pictureWidth);
};

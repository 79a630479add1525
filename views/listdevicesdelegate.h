// The painter of the device palette's rows. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

// Paints a palette heading (user role "bold") as bold text on a band of the button colour and a
// device type as its small picture followed by its text; rows are 1.4 times the default height.
// It draws no focus frame and none of the base delegate's painting. One instance, without
// parent, made by the main window for the palette (the group list has a painter of its own,
// ListGroupsDelegate).
class ListDevicesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListDevicesDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The whole name as the row's tool tip where the view shows only part of it (the palette
    // keeps its names' width and scrolls sideways).
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // What marks a heading in the user role of a palette item.
    static constexpr const char* HeadingTag = "bold";
};

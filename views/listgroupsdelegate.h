// The painter of the group list's cells: group number, name and device count, each on one line
// in its own cell. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

// A name wider than its cell gives way in the middle (NameElision), so that it never runs over
// the device count beside it and the numbers that end names still tell the groups apart; the
// whole name is then the cell's tool tip. A chosen row is filled as the other lists fill theirs.
// One instance, without parent, made by the main window for the group list.
class ListGroupsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListGroupsDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The pixels of a cell of the width that its text may take.
    static int textRoom(int cellWidth);
};

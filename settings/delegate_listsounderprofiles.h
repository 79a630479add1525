// Draws one tile of the sounder-profile list: the sounder-profile icon near the top and the
// caption along the bottom, on the Light colour, or on Mid when selected and Highlight when
// selected in the active window. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class Delegate_ListSounderProfiles : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit Delegate_ListSounderProfiles(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

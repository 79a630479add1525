// Where a styled item delegate takes a click as a tick: the check box of an item as the
// delegate's own style option lays it out, so that a test's click aims where the delegate's click
// handling looks. Header only.
#pragma once

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>

// Delegate: a QStyledItemDelegate (or one derived from it) whose style option the probe reaches.
template <typename Delegate> class CheckIndicatorProbe : public Delegate
{
public:
    using Delegate::Delegate;

    QRect checkRect(const QAbstractItemView* view, const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = view->visualRect(index);
        option.widget = view;
        option.state |= QStyle::State_Enabled;
        this->initStyleOption(&option, index);
        return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    }
};

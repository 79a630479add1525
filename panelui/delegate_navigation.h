// The painters of the navigation bar's tabs: an icon 40 pixels high with its caption under it, on
// a rounded highlight when the tab is selected. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

// Paints one tab. With zonesWarning the Zones tab (column 4) is drawn as a red rounded tab under
// whatever else is drawn on it, so a selected Zones tab still shows the highlight.
void paintNavigationTab(QPainter* painter, const QStyleOptionViewItem& option,
    const QModelIndex& index, bool zonesWarning);

// The plain painter: every tab looks alike.
class Delegate_navigation : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit Delegate_navigation(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

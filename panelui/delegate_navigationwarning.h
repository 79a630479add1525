// The navigation bar's painter while the connected panel shows fewer zone LEDs than the zones
// that hold devices: the Zones tab turns red, every other tab looks as under Delegate_navigation.
// GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class Delegate_navigationWarning : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit Delegate_navigationWarning(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};

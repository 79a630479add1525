// The devices chosen in the device view used last, as the loop and address texts of a
// selected-device transfer order. GUI thread.
#pragma once

#include "views/deviceselection.h"

#include <QItemSelectionModel>
#include <QString>
#include <QVector>

#include <optional>

// Reads the selection with the device views' one reading (views/deviceselection.h), under the
// transfer's rule: only a visible view counts, and of the member lists only column-0 items of the
// rows the list shows. A read and a write take exactly the devices the view highlights: a write
// never erases on the panel what the window did not show as chosen.
class SelectedDevices
{
public:
    using Layout = DeviceSelection::Layout;
    using View = DeviceSelection::View;
    // The texts of an order: "none" followed by ",<n>" per device, loops and addresses in the
    // same order.
    struct Order {
        QString loopText = QStringLiteral("none");
        QString addressText = QStringLiteral("none");
    };

    // The order for selection, read through the first visible view of views that shows it;
    // nothing when there is no selection or no such view. loop is the loop on display (0..3).
    static std::optional<Order> collect(
        const QItemSelectionModel* selection, const QVector<View>& views, int loop);
};

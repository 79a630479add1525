// The devices chosen in the device view used last, as the loop and address texts of a
// selected-device transfer order. GUI thread.
#pragma once

#include "views/deviceselection.h"

#include <QItemSelection>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QVector>

#include <optional>

// Reads the selection with the device views' one reading (views/deviceselection.h), under the
// transfer's rule: only a visible view counts, and of the all-devices lists only column-0 items;
// a read leaves out the rows hidden in the list.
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
    // nothing when there is no selection or no such view. A read leaves out rows hidden in an
    // all-devices list (a write sends them too). loop is the loop on display (0..3).
    static std::optional<Order> collect(const QItemSelectionModel* selection,
        const QVector<View>& views, int loop, bool isDownload);
};

// The engineer's pick in the device view used last: its selection and current device, taken
// before a step that selects the devices it changed (the record of a read from the panel, made
// when the read ends, whatever the engineer picked meanwhile) and put back after it.
class KeptPick
{
public:
    explicit KeptPick(const QVector<DeviceSelection::View>& views);
    // The view selects again what it selected when the pick was taken, its current device
    // current again, and is the view used last; nothing when it no longer shows the same model.
    void restore() const;

private:
    QPointer<const QAbstractItemView> m_view;
    QItemSelection m_selection;
    QPersistentModelIndex m_current;
};

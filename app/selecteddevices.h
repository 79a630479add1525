// The devices chosen in the device view used last, as the loop and address texts of a
// selected-device transfer order. GUI thread.
#pragma once

#include <QString>
#include <QVector>

#include <optional>

class QAbstractItemView;
class QItemSelectionModel;

// Reads a selection the way each device view lays out its devices: the loop grid by cell
// (address row x 10 + column of the loop on display), the loop list by row (address = row), and
// the all-devices lists by the "loop,address" display text of their column-0 cells. Each device
// is taken once, in the order the selection lists it, and only loop 0..3, address 0..239.
class SelectedDevices
{
public:
    enum class Layout {
        LoopGrid,
        LoopList,
        AllDevices,
    };
    struct View {
        QAbstractItemView* view = nullptr;
        Layout layout = Layout::LoopGrid;
    };
    // The texts of an order: "none" followed by ",<n>" per device, loops and addresses in the
    // same order.
    struct Order {
        QString loopText = QStringLiteral("none");
        QString addressText = QStringLiteral("none");
        QVector<int> flatIndexes; // loop x 240 + address, in order
    };

    // The order for selection, read through the first visible view of views that shows it;
    // nothing when there is no selection or no such view. A read leaves out rows hidden in an
    // all-devices list (a write sends them too). loop is the loop on display (0..3).
    static std::optional<Order> collect(const QItemSelectionModel* selection,
        const QVector<View>& views, int loop, bool isDownload);
};

#include "app/selecteddevices.h"

#include "model/dimensions.h"
#include "views/customtabledevicemodel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>

namespace {

bool isHiddenRow(const QAbstractItemView* view, int row)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    return table && table->isRowHidden(row);
}

// The device an index stands for, or (-1, -1).
QPair<int, int> deviceOf(const QModelIndex& index, SelectedDevices::Layout layout, int loop,
    bool skipHidden, const QAbstractItemView* view)
{
    const QPair<int, int> none(-1, -1);
    switch (layout) {
    case SelectedDevices::Layout::LoopGrid:
        return { loop, customTableDeviceModel::addressOf(index.row(), index.column()) };
    case SelectedDevices::Layout::LoopList:
        return { loop, index.row() };
    case SelectedDevices::Layout::AllDevices: {
        if (index.column() != 0 || (skipHidden && isHiddenRow(view, index.row())))
            return none;
        const QStringList parts = index.data(Qt::DisplayRole).toString().split(QLatin1Char(','));
        if (parts.size() < 2)
            return none;
        bool loopOk = false;
        bool addressOk = false;
        const int l = parts.at(0).trimmed().toInt(&loopOk);
        const int a = parts.at(1).trimmed().toInt(&addressOk);
        return loopOk && addressOk ? QPair<int, int>(l, a) : none;
    }
    }
    return none;
}

} // namespace

std::optional<SelectedDevices::Order> SelectedDevices::collect(
    const QItemSelectionModel* selection, const QVector<View>& views, int loop, bool isDownload)
{
    if (!selection || !selection->hasSelection())
        return std::nullopt;
    const View* shown = nullptr;
    for (const View& candidate : views) {
        if (candidate.view && candidate.view->selectionModel() == selection
            && candidate.view->isVisible()) {
            shown = &candidate;
            break;
        }
    }
    if (!shown)
        return std::nullopt;

    Order order;
    QSet<int> taken;
    const QModelIndexList indexes = selection->selectedIndexes();
    for (const QModelIndex& index : indexes) {
        const QPair<int, int> device
            = deviceOf(index, shown->layout, loop, !isDownload, shown->view);
        if (!Dimensions::isLoopAddress(device.first, device.second))
            continue;
        const int flat = Dimensions::flatIndex(device.first, device.second);
        if (taken.contains(flat))
            continue; // the other cells of a list row, or a device listed twice
        taken.insert(flat);
        order.flatIndexes << flat;
        order.loopText += QLatin1Char(',') + QString::number(device.first);
        order.addressText += QLatin1Char(',') + QString::number(device.second);
    }
    return order;
}

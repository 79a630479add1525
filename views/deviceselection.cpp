/*
 * Turns the items of a selection model into device places (loop, address) by the layout of the
 * view that owns it, and picks which of them the property panel shows. places walks the items
 * through visitItems, maps each to a place, drops places off the loops, and keeps one flag per
 * device so repeats are skipped. shownDevice then chooses among that result.
 */
#include "views/deviceselection.h"

#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "views/customtabledevicemodel.h"

#include <QAbstractItemView>
#include <QTableView>

#include <vector>

namespace {

bool isHiddenRow(const QAbstractItemView* view, int row)
{
    // Only a table view can hide rows; any other view, or none, hides nothing.
    const auto* table = qobject_cast<const QTableView*>(view);
    return table && table->isRowHidden(row);
}

} // namespace

const DeviceSelection::View* DeviceSelection::viewOf(
    const QItemSelectionModel* selection, const QVector<View>& views, const Rule& rule)
{
    if (!selection)
        return nullptr;
    for (const View& candidate : views) {
        // A view is matched by its selection model, not by the view pointer.
        if (candidate.view && candidate.view->selectionModel() == selection
            && (!rule.shownViewOnly || candidate.view->isVisible()))
            return &candidate;
    }
    return nullptr;
}

QVector<DeviceSelection::Place> DeviceSelection::places(const QItemSelectionModel* selection,
    const View& view, int loop, const Rule& rule, Place* lastItem)
{
    QVector<Place> taken;
    if (lastItem)
        *lastItem = Place();
    if (!selection)
        return taken;
    // One flag per device across all loops, indexed by flatIndex.
    std::vector<bool> seen(size_t(Dimensions::DeviceCount), false);
    visitItems(selection, [&](int row, int column) {
        Place place;
        switch (view.layout) {
        case Layout::LoopGrid:
            place = { loop, customTableDeviceModel::addressOf(row, column) };
            break;
        case Layout::LoopList:
            place = { loop, row };
            break;
        case Layout::AllDevices:
            // The rule's filters reach only the all-devices lists; grid and list items are always
            // mapped.
            if ((rule.firstColumnOnly && column != 0)
                || (rule.skipHiddenRows && isHiddenRow(view.view, row)))
                return;
            place = { Dimensions::loopOf(row), Dimensions::addressOf(row) };
            break;
        }
        // Recorded before the range check, so lastItem may name a place off the loops.
        if (lastItem)
            *lastItem = place;
        if (!Dimensions::isLoopAddress(place.loop, place.address))
            return;
        const size_t flat = size_t(Dimensions::flatIndex(place.loop, place.address));
        if (seen[flat])
            return; // the other cells of a list row, or a device listed twice
        seen[flat] = true;
        taken << place;
    });
    return taken;
}

DeviceSelection::Place DeviceSelection::shownDevice(
    const QVector<Place>& places, const Place& current)
{
    const auto configured = [](const Place& place) {
        const Device* device = Dimensions::isLoopAddress(place.loop, place.address)
            ? deviceAt(unsigned(place.loop), unsigned(place.address))
            : nullptr;
        return device && !device->isEmpty();
    };
    // current wins only when it is both configured and among the places; otherwise the latest
    // configured place wins, searched from the end.
    if (configured(current) && places.contains(current))
        return current;
    for (auto it = places.crbegin(); it != places.crend(); ++it) {
        if (configured(*it))
            return *it;
    }
    return Place();
}

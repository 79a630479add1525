/*
 * Builds a transfer order: the rule picks the visible view showing the selection, then each place
 * read through it appends its loop and address.
 */
#include "app/selecteddevices.h"

std::optional<SelectedDevices::Order> SelectedDevices::collect(
    const QItemSelectionModel* selection, const QVector<View>& views, int loop)
{
    if (!selection || !selection->hasSelection())
        return std::nullopt;
    DeviceSelection::Rule rule;
    rule.shownViewOnly = true;
    rule.firstColumnOnly = true;
    rule.skipHiddenRows = true;
    const View* shown = DeviceSelection::viewOf(selection, views, rule);
    if (!shown)
        return std::nullopt;

    Order order;
    for (const DeviceSelection::Place& device :
        DeviceSelection::places(selection, *shown, loop, rule)) {
        // Two places on loop 1 at addresses 5 and 7 give "none,1,1" and "none,5,7".
        order.loopText += QLatin1Char(',') + QString::number(device.loop);
        order.addressText += QLatin1Char(',') + QString::number(device.address);
    }
    return order;
}

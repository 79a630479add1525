#include "app/selecteddevices.h"

#include "commands/windowglobals.h"

#include <QAbstractItemView>
#include <QTableView>

std::optional<SelectedDevices::Order> SelectedDevices::collect(
    const QItemSelectionModel* selection, const QVector<View>& views, int loop, bool isDownload)
{
    if (!selection || !selection->hasSelection())
        return std::nullopt;
    // A read leaves out the rows hidden in the list; a write sends them too.
    DeviceSelection::Rule rule;
    rule.shownViewOnly = true;
    rule.firstColumnOnly = true;
    rule.skipHiddenRows = !isDownload;
    const View* shown = DeviceSelection::viewOf(selection, views, rule);
    if (!shown)
        return std::nullopt;

    Order order;
    for (const DeviceSelection::Place& device :
        DeviceSelection::places(selection, *shown, loop, rule)) {
        order.loopText += QLatin1Char(',') + QString::number(device.loop);
        order.addressText += QLatin1Char(',') + QString::number(device.address);
    }
    return order;
}

KeptPick::KeptPick(const QVector<DeviceSelection::View>& views)
{
    const DeviceSelection::View* used
        = DeviceSelection::viewOf(sharedSelectionModel, views, DeviceSelection::Rule());
    if (!used)
        return;
    m_view = used->view;
    m_selection = sharedSelectionModel->selection();
    m_current = sharedSelectionModel->currentIndex();
}

void KeptPick::restore() const
{
    if (!m_view || !m_view->selectionModel())
        return;
    QItemSelectionModel* selection = m_view->selectionModel();
    if (m_current.isValid() && m_current.model() != selection->model())
        return;
    // A member list no longer shows a device the read took out of its zone or group.
    const auto* table = qobject_cast<const QTableView*>(m_view.data());
    const auto shown = [table](int row) { return !table || !table->isRowHidden(row); };
    QItemSelection kept;
    for (const QItemSelectionRange& range : m_selection) {
        const QAbstractItemModel* model = range.model();
        for (int row = range.top(); model && row <= range.bottom(); ++row) {
            if (shown(row)) {
                kept.select(model->index(row, range.left(), range.parent()),
                    model->index(row, range.right(), range.parent()));
            }
        }
    }
    selection->select(kept, QItemSelectionModel::ClearAndSelect);
    if (m_current.isValid() && shown(m_current.row()))
        selection->setCurrentIndex(m_current, QItemSelectionModel::NoUpdate);
    sharedSelectionModel = selection;
}

#include "app/selecteddevices.h"

#include "commands/windowglobals.h"

#include <QAbstractItemView>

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
    if (selection->selection() != m_selection)
        selection->select(m_selection, QItemSelectionModel::ClearAndSelect);
    if (m_current.isValid() && selection->currentIndex() != m_current)
        selection->setCurrentIndex(m_current, QItemSelectionModel::NoUpdate);
    sharedSelectionModel = selection;
}

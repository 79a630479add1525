/*
 * Reports a device view's selection to the property panel. Each change bumps a counter and queues
 * one deferred follow, so the several steps of one change reach the panel together. A key handler
 * instead calls followKey, which makes this view's selection model the shared one and follows at
 * once. follow speaks only for the view holding the shared selection model, and only when its
 * places differ from the last report, which the panel records through announced.
 */
#include "views/selectionfollower.h"

#include "commands/windowglobals.h"
#include "model/dimensions.h"

#include <QAbstractItemView>
#include <QMetaObject>

#include <utility>

namespace {

// The places of the last report to the panel; empty once it was told of no device.
SelectionFollower::Places& lastAnnounced()
{
    // One record for every follower, so a report already made for one view's places is not
    // repeated by another view.
    static SelectionFollower::Places places;
    return places;
}

// Order counts: the same places listed in another order are taken as a new report.
bool samePlaces(const SelectionFollower::Places& a, const SelectionFollower::Places& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].loop != b[i].loop || a[i].address != b[i].address)
            return false;
    }
    return true;
}

} // namespace

SelectionFollower::SelectionFollower(QAbstractItemView* view, std::function<Places()> selected,
    std::function<void(bool nothingSelected)> show)
    : QObject(view)
    , m_view(view)
    , m_selected(std::move(selected))
    , m_show(std::move(show))
{
}

void SelectionFollower::changed()
{
    // Counted even while a follow is already queued, so followKey sees every change a key made.
    ++m_changes;
    // A clear followed by a select queues one follow, not two; the flag drops before follow runs,
    // so later changes queue again.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            follow();
        },
        Qt::QueuedConnection);
}

void SelectionFollower::followKey(int changesBefore)
{
    // A key that left the selection alone does not take the shared selection model from another
    // view.
    if (m_changes == changesBefore || !m_view->selectionModel())
        return;
    sharedSelectionModel = m_view->selectionModel();
    follow();
}

void SelectionFollower::follow()
{
    if (!m_view->selectionModel() || m_view->selectionModel() != sharedSelectionModel)
        return;
    const Places places = m_selected();
    // No call to show when the panel was last told of the same places, including none after none.
    if (samePlaces(places, lastAnnounced()))
        return;
    m_show(places.isEmpty());
}

void SelectionFollower::announced(const Places& places) { lastAnnounced() = places; }

SelectionFollower::Places SelectionFollower::onLoop(int loop, const QVector<int>& addresses)
{
    Places places;
    for (int address : addresses)
        places << DeviceSelection::Place { loop, address };
    return places;
}

SelectionFollower::Places SelectionFollower::ofRows(const QVector<int>& rows)
{
    Places places;
    for (int row : rows)
        places << DeviceSelection::Place { Dimensions::loopOf(row), Dimensions::addressOf(row) };
    return places;
}

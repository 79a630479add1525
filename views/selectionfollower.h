// The device property panel on the selection of the device view used last, whatever changed it:
// a key of any kind, a click, a drag, an undo or redo step, a redraw that reset the view or gave
// it another selection model. Each device view (loop grid and list, zone and group member lists)
// holds one. GUI thread only.
#pragma once

#include "views/deviceselection.h"

#include <QObject>
#include <QVector>

#include <functional>

class QAbstractItemView;

class SelectionFollower : public QObject
{
    Q_OBJECT
public:
    using Places = QVector<DeviceSelection::Place>;

    // selected: the devices the view selects now, as the panel's edits take them. show: tell
    // the panel (the view's selection routine), or, with nothing selected, that it shows no
    // device; it records what it told with announced().
    SelectionFollower(QAbstractItemView* view, std::function<Places()> selected,
        std::function<void(bool nothingSelected)> show);

    // The view's selection changed, or may have without a notice (a reset, a new selection
    // model): followed once control is back in the event loop, so that the steps of one change
    // (clear, then select) reach the panel as one.
    void changed();
    // The number of changes so far; a key handler takes it before the toolkit's handling.
    int changes() const { return m_changes; }
    // A key handled by the view: when it changed the selection since changesBefore, the view
    // becomes the one used last and the panel follows at once, before the next key or a typed
    // edit.
    void followKey(int changesBefore);
    // The panel shows what the view selects unless it already does: only while the view's
    // selection is the shared one.
    void follow();

    // What the panel was last told about, by any view: the places of a report, or none. The
    // device it shows of them is the panel's own to record (shownDeviceLoop and
    // shownDeviceAddress).
    static void announced(const Places& places);
    // The places of addresses of one loop, and of all-devices rows (loop x 240 + address).
    static Places onLoop(int loop, const QVector<int>& addresses);
    static Places ofRows(const QVector<int>& rows);

private:
    QAbstractItemView* m_view;
    std::function<Places()> m_selected;
    std::function<void(bool)> m_show;
    int m_changes = 0;
    bool m_queued = false;
};

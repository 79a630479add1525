// Selection steps the device, zone and group lists share with the undo commands. GUI thread only.
#pragma once

#include <QModelIndex>
#include <QPair>
#include <QVector>

#include <functional>

class QAbstractItemView;
class QRect;
class QTableView;

namespace TableSelection {

// Adds the row (its column-0 index, as a whole row) to the selection; nothing else changes.
void addRow(QAbstractItemView* view, int row);
// The values as runs {first, last} of values each one above the one before, in the order given;
// a value that keep refuses ends the run before it and is left out, and a run also ends where
// sameRun(first, next) is false.
QVector<QPair<int, int>> runs(const QVector<int>& values, const std::function<bool(int)>& keep,
    const std::function<bool(int, int)>& sameRun);
// Adds the rows the view does not hide (or, with hiddenToo, every row given), in the order
// given, as one selection change.
void addRows(QTableView* view, const QVector<int>& rows, bool hiddenToo = false);
// After the view's own selection of the rows between the ends of rect (a click with Shift, a
// key with Shift, a drag), in viewport coordinates: the rows it hides among them are left out, so
// that the selection holds the rows it highlights and no other.
void leaveOutHiddenRows(QTableView* view, const QRect& rect);
// Scrolls to the last, then the first selected index; nothing when nothing is selected.
void scrollToEnds(QAbstractItemView* view);
// Runs handle (the view's own handling of a key, say) and returns the row the current index has
// moved to; -1 when the current row is the one it was, or none is current after it.
int rowMovedBy(QAbstractItemView* view, const std::function<void()>& handle);
// Makes the row (its column-0 index) the current one, the selection left as it is, and returns
// that index; an invalid index, and no change, for a row outside the model.
QModelIndex makeRowCurrent(QAbstractItemView* view, int row);

} // namespace TableSelection

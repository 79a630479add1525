// Selection steps the device, zone and group lists share with the undo commands. GUI thread only.
#pragma once

#include <QItemSelectionModel>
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
// The view's range (a click, a click or a key with Shift, a drag) between the cells at the two
// ends of rect, in viewport coordinates: the rows it shows from one end to the other, those it
// hides among them left out, selected with command as one selection change. A range with Shift
// comes with the selection model's current-range flag, so that the next step with Shift
// replaces it: the range widens and narrows over shown rows as over a list that hides none.
// Nothing changes when an end lies on no cell or on a disabled one, as with the toolkit's range.
void selectShownRows(
    QTableView* view, const QRect& rect, QItemSelectionModel::SelectionFlags command);
// Scrolls to the last, then the first selected index; nothing when nothing is selected.
void scrollToEnds(QAbstractItemView* view);
// Runs handle (the view's own handling of a key, say) and returns the row the current index has
// moved to; -1 when the current row is the one it was, or none is current after it.
int rowMovedBy(QAbstractItemView* view, const std::function<void()>& handle);
// Makes the row (its column-0 index) the current one, the selection left as it is, and returns
// that index; an invalid index, and no change, for a row outside the model.
QModelIndex makeRowCurrent(QAbstractItemView* view, int row);

} // namespace TableSelection

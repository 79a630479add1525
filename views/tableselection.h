// Selection steps the device, zone and group lists share with the undo commands. GUI thread only.
#pragma once

class QAbstractItemView;

namespace TableSelection {

// Adds the row (its column-0 index, as a whole row) to the selection; nothing else changes.
void addRow(QAbstractItemView* view, int row);
// Scrolls to the last, then the first selected index; nothing when nothing is selected.
void scrollToEnds(QAbstractItemView* view);

} // namespace TableSelection

// The background the list painters share for a selected cell. GUI thread only.
#pragma once

class QPainter;
class QStyleOptionViewItem;

namespace CellBackground {

// A selected cell filled from the option's palette with Mid and, when the view is active, with
// Highlight over it; true when the cell was selected (and so filled).
bool fillSelected(QPainter* painter, const QStyleOptionViewItem& option);

} // namespace CellBackground

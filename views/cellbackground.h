// The background the list painters share for a selected cell, and the check box the group
// painters draw in a cell. GUI thread only.
#pragma once

class QPainter;
class QPoint;
class QStyleOptionViewItem;

namespace CellBackground {

// A selected cell filled from the option's palette with Mid and, when the view is active, with
// Highlight over it; true when the cell was selected (and so filled).
bool fillSelected(QPainter* painter, const QStyleOptionViewItem& option);

// An enabled check box drawn by the application style, on or off, its indicator's left edge at
// left.x() and its middle on the line left.y().
void drawCheckBox(QPainter* painter, const QPoint& left, bool on);

} // namespace CellBackground

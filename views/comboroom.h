// Room for a drop-down's texts in its closed box: the box at least as wide as the widest of its
// entries needs, on top of whatever width its form gives it. GUI thread only.
#pragma once

class QComboBox;

namespace ComboRoom {

// box no narrower than its widest entry needs to be read whole when it is the current one.
void fitEntries(QComboBox* box);

// The same, to the pixel: the closed box's text field as wide as the widest entry, with none of
// the room the style's preferred size adds; for boxes that share a narrow place.
void fitEntriesInField(QComboBox* box);

} // namespace ComboRoom

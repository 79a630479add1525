// What the window's tests measure of its texts on the screen: the room a closed drop-down gives
// its current text, and whether the navigation tabs and the connection bar are whole in the
// window.
#pragma once

#include <QString>

class MainSpace;
class QComboBox;

namespace TextRoom {

// The width box's current text needs, and the width its closed box shows of it.
struct Fit {
    int needed = 0;
    int room = 0;
    bool fits() const { return needed <= room; }
};
Fit currentText(const QComboBox* box);

// What of the navigation tabs and the connection bar window cuts or hides: empty when every
// shown tab, the whole connection bar and its port box's current text are in view.
QString navigationAndConnectionCut(MainSpace* window);

} // namespace TextRoom

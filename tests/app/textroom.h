// What the window's tests measure of its texts on the screen: the room a closed drop-down gives
// its current text, and whether the navigation tabs and the connection bar are whole in the
// window.
#pragma once

#include <QColor>
#include <QStringList>

class MainSpace;
class QComboBox;
class QImage;
class QRect;
class QScrollArea;
class QTableView;
class QWidget;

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

// The layouts of window's widgets done, as the event loop does them before the next paint:
// sizes measured after a change of page are the sizes shown.
void settleLayout(QWidget* window);

// What of a device list's Name column is out of sight: empty when at least `characters`
// average characters of its width are in the list's viewport (or the list has no Name column).
QString nameOutOfSight(const QTableView* list, int characters);

// The shown widgets of a scroll area's page that run past the right edge of its viewport (under
// its scroll bar or out of the window), each as "<name> ends at <x> in a viewport <w> px wide".
QStringList beyondViewport(const QScrollArea* area);

// The colour that most pixels of rect in image have.
QColor commonest(const QImage& image, const QRect& rect);

} // namespace TextRoom

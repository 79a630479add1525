// How the lists shorten a name that their cell cannot hold on one line: in the middle, with an
// ellipsis, keeping the name's end. Engineers number the devices, zones and groups of a site at
// the end of their names ("CALL POINT EXIT DOOR 07 WEST", "NORTH STAIRCASE LEVELS 1 TO 5 A"), so
// the last characters are the ones that tell two names apart. GUI thread only.
#pragma once

#include <QString>

class QAbstractItemView;
class QFontMetrics;
class QHelpEvent;
class QRect;

namespace NameElision {

// Characters of a name's end that a shortened name keeps whole where its room allows.
constexpr int KeptEnd = 8;

// text whole when it fits in room pixels of fm's font; otherwise shortened in the middle with an
// ellipsis, its last KeptEnd characters whole and as much of its start as the room leaves. A
// room too narrow for the ellipsis and the kept end shows the end of the text after the
// ellipsis.
QString shorten(const QFontMetrics& fm, const QString& text, int room);

// Whether the text shows shortened in room pixels of fm's font.
bool isShortened(const QFontMetrics& fm, const QString& text, int room);

// A cell's answer to a tool-tip event: text whole as the tool tip where the cell shows it
// shortened in room pixels of the view's font, else no tool tip. The event is taken either way.
bool answerToolTip(QHelpEvent* event, QAbstractItemView* view, const QRect& cell,
    const QString& text, int room);

} // namespace NameElision

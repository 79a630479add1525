// The room the property column takes beside the work pages. A stacked widget asks for the width
// of its widest page, shown or not: the device panel's width would stay with the column while it
// shows a zone's or a group's few rows, and take it from the member lists beside it.
#pragma once

#include <QList>

class QScrollArea;
class QStackedWidget;
class QWidget;

namespace PageRoom {

// While one of pages is the stack's current page, the stack is no narrower than that page's
// own minimum and may be narrower than its other pages; on any other page it asks for the room
// of its widest page again. The pages of one list of together (pages the stack takes turns to
// show beside one work page) share the widest minimum among them, so that the work page beside
// the stack keeps its width when the stack turns from one to another. Followed until the stack
// is destroyed; call once per stack.
void followCurrentPage(QStackedWidget* stack, const QList<QWidget*>& pages,
    const QList<QList<QWidget*>>& together = {});

// The scroll area no narrower than its form needs, with the frame and a vertical scroll bar
// beside it: the form is then never cut on the right, and the page that holds the area asks
// for that width.
void fitForm(QScrollArea* area);

} // namespace PageRoom

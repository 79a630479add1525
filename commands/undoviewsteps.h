// Refresh steps that several editing commands take after undo and redo, on the views of an
// UndoViewContext. Each passes over a view, pop-up or navigation bar that is null.
// GUI thread only.
#pragma once

#include <QPoint>

#include <initializer_list>

class UndoDeviceListTarget;
class UndoGroupPopupTarget;
class UndoItemViewTarget;
class UndoViewContext;
class QWidget;

namespace UndoViewSteps {

void resetViews(std::initializer_list<UndoItemViewTarget*> views);
// The list's selection routine, then the scroll to its selection.
void refreshDeviceList(UndoDeviceListTarget* list);
void focusView(UndoItemViewTarget* view);
// The property field of the edit shows the restored value and takes the focus, except a label
// field (customLineEditl_deviceLabel): it hands the undo and redo keys to the window by ending
// its edit, so with the focus back it would take every second key for itself.
void refreshPropertyWidget(QWidget* widget);

void closePopups(std::initializer_list<UndoGroupPopupTarget*> popups);
// Where a group pop-up whose grids are tablesWidth pixels wide opens under its group button, on
// the screen: centred on the button, 25 pixels below the button's top edge.
QPoint groupPopupUnderButton(const QWidget* button, int tablesWidth);
void closeAllGroupPopups(const UndoViewContext& viewSet); // all five group pop-ups

// The navigation index when the edit is recorded (-1: no navigation bar, or no context).
int currentNavigationIndex(const UndoViewContext* viewSet);
// Back to the page on which the edit was made.
void restoreNavigation(const UndoViewContext& viewSet, int navigationIndex);

} // namespace UndoViewSteps

/*
 * Small steps that the commands combine after undo and redo: resetting item views, reselecting and
 * scrolling device lists, focusing, closing group pop-ups, placing a pop-up under its button, and
 * reading and restoring the navigation page. Every step except groupPopupUnderButton skips a null
 * target, so a command can pass a widget that does not exist yet.
 */
#include "commands/undoviewsteps.h"

#include "commands/undoviewcontext.h"

#include <QWidget>

namespace UndoViewSteps {

void resetViews(std::initializer_list<UndoItemViewTarget*> views)
{
    for (UndoItemViewTarget* view : views) {
        if (view)
            view->resetView();
    }
}

void refreshDeviceList(UndoDeviceListTarget* list)
{
    if (!list)
        return;
    // The selection is rebuilt before scrolling, so the scroll goes to the selection the restored
    // records give.
    list->selectionRoutine();
    list->scrollToSelections();
}

void focusView(UndoItemViewTarget* view)
{
    if (view)
        view->focusView();
}

void refreshPropertyWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->update();
    // A widget whose meta-object inherits customLineEditl_deviceLabel is only repainted and keeps
    // focus where it was.
    if (!widget->inherits("customLineEditl_deviceLabel"))
        widget->setFocus(Qt::OtherFocusReason);
}

void closePopups(std::initializer_list<UndoGroupPopupTarget*> popups)
{
    for (UndoGroupPopupTarget* popup : popups) {
        if (popup)
            popup->closePopup();
    }
}

QPoint groupPopupUnderButton(const QWidget* button, int tablesWidth)
{
    constexpr int belowButtonTop = 25; // pixels
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    // Centres a pop-up tablesWidth wide on the button, 25 pixels below its top: a button at global
    // x 100 and width 80, with tables 300 wide, gives x = 100 + 40 - 150 = -10.
    return { corner.x() + button->width() / 2 - tablesWidth / 2, corner.y() + belowButtonTop };
}

void closeAllGroupPopups(const UndoViewContext& viewSet)
{
    closePopups({ viewSet.inputGroupsPopup(), viewSet.outputGroupsPopup(),
        viewSet.inputGroupsClickedPopup(), viewSet.outputGroupsClickedPopup(),
        viewSet.bothGroupsClickedPopup() });
}

int currentNavigationIndex(const UndoViewContext* viewSet)
{
    // The result is -1 when there is no context or no navigation widget.
    return viewSet && viewSet->wig_navigation() ? viewSet->wig_navigation()->get_index() : -1;
}

void restoreNavigation(const UndoViewContext& viewSet, int navigationIndex)
{
    UndoNavigationTarget* navigation = viewSet.wig_navigation();
    if (navigation && navigation->get_index() != navigationIndex)
        navigation->set_index(navigationIndex);
}

} // namespace UndoViewSteps

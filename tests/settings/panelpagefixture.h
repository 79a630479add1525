// The network page over a freshly built configuration, wired as the main window wires it: its
// edits go into real panel commands on an undo stack, with a navigation stand-in in the undo
// context, and the panel's refresh signal reloads it. One per test function.
#pragma once

#include "commands/undoviewcontext.h"
#include "core/systemtype.h"

#include <QUndoStack>

#include <memory>

#include "profilepagefixture.h"

class Panel;
class Widget_Repeater;

class PanelPageFixture
{
public:
    explicit PanelPageFixture(System_t type);
    ~PanelPageFixture();

    Widget_Repeater* network() const { return networkPage.get(); }

    NavigationStandIn navigation;
    QUndoStack stack;
    int unsavedMarks = 0; // announcements of changes outside undo

private:
    void push(Panel* old_panel, Panel* new_panel, QWidget* prop);

    std::unique_ptr<Widget_Repeater> networkPage;
    std::unique_ptr<UndoViewContext> context;
};

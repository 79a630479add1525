// Every editing command that the main window pushes on its undo stack, and the record of views
// that they refresh. GUI thread only.
//
// Ownership: a command owns the copies it keeps. The before-edit copies handed to it become its
// own when it is made (device, zone and group copies are deleted with the command, profile and
// panel copies that a page handed over released with deleteLater, those the bookkeeping of a read
// from the panel made deleted with the command), and the after-edit copies are taken by the
// command itself. It never frees the live records, nor the arrays through which they were handed over;
// those stay with the emitter. Each command keeps exactly the records its edit touched.
//
// A command that would change nothing is not pushed: the main window asks canRecord before it
// makes a device, zone or group command, and pushes every command through pushIfChanging. A
// command made against its preconditions marks itself obsolete. Never hand one of those, nor a
// command whose edit left every record as it was, to QUndoStack::push: push does not run an
// obsolete command and deletes it, but only after it has deleted every command above the
// current index, so the engineer's redo entries are lost for an edit that did nothing.
#pragma once

#include "commands/command.h"
#include "commands/command_changedevicesgroups.h"
#include "commands/command_deviceaddresses.h"
#include "commands/command_properties.h"
#include "commands/command_zonesandgroups.h"
#include "commands/undoviewcontext.h"
#include "commands/undoviewtargets.h"

#include <QUndoStack>

// Pushes the command of an edit when it changes something (its changesSomething()), and
// otherwise deletes it unpushed, leaving the stack and its redo entries as they were. Takes
// ownership either way; returns whether it was pushed.
template <typename Command> bool pushIfChanging(QUndoStack& stack, Command* c)
{
    if (!c)
        return false;
    if (!c->changesSomething()) {
        delete c;
        return false;
    }
    stack.push(c);
    return true;
}

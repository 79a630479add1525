// An undo view context that names no view, for tests that push device commands without the
// main window: the commands then change the records alone. Header only.
#pragma once

#include "commands/undoviewcontext.h"

inline UndoViewContext* noViews()
{
    static UndoViewContext context(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr);
    return &context;
}

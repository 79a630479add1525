// Every editing command that the main window pushes on its undo stack, and the record of views
// that they refresh. GUI thread only.
//
// Ownership: a command owns the copies it keeps. The before-edit copies handed to it become its
// own when it is made (device, zone and group copies are deleted with the command, profile and
// panel copies released with deleteLater), and the after-edit copies are taken by the command
// itself. It never frees the live records, nor the arrays through which they were handed over;
// those stay with the emitter. Each command keeps exactly the records its edit touched.
//
// A command that would change nothing is not pushed: the main window asks canRecord before it
// makes a device, zone or group command, and a command made against its preconditions anyway
// marks itself obsolete, so that QUndoStack::push drops it without running it.
#pragma once

#include "commands/command.h"
#include "commands/command_changedevicesgroups.h"
#include "commands/command_deviceaddresses.h"
#include "commands/command_properties.h"
#include "commands/command_zonesandgroups.h"
#include "commands/undoviewcontext.h"
#include "commands/undoviewtargets.h"

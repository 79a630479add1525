// What the settings pages tell the window besides their undoable edits.
#include "app/mainspace.h"

// These settings take effect at once and never enter the undo stack, so the stack alone would let
// Close, Exit, New and Open drop them without asking.

void MainSpace::on_configurations_sounderProfilesApollo_panelChangedOutsideUndo()
{
    setUnsavedChanges(true);
}

void MainSpace::on_configuration_panelSettings_panelChangedOutsideUndo()
{
    setUnsavedChanges(true);
}

void MainSpace::on_configuration_repeaterSettings_panelChangedOutsideUndo()
{
    setUnsavedChanges(true);
}

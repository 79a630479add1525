// File/New: the unsaved-changes question, the new configuration and the new-panel wizard.
#include "app/mainspace.h"

void MainSpace::mainMenuNewFilesDialog()
{
}

void MainSpace::mainMenuNewFilesExecute()
{
}

void MainSpace::DoNewPanel()
{
}

void MainSpace::connect_signal(StartupWizardClass* /*wizard*/)
{
}

void MainSpace::wizardfinished()
{
}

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
    // The configuration is about to be replaced.
    dropDeviceRead();
}

void MainSpace::connect_signal(StartupWizardClass* /*wizard*/)
{
}

void MainSpace::wizardfinished()
{
}

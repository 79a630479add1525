// File/New: the unsaved-changes question, the new configuration and the new-panel wizard.
#include "app/mainspace.h"

#include <QMessageBox>

void MainSpace::mainMenuNewFilesDialog()
{
    if (!hasUnsavedChanges()) {
        DoNewPanel();
        return;
    }
    askToSaveChanges(&MainSpace::mainMenuNewFilesExecute);
}

void MainSpace::mainMenuNewFilesExecute()
{
    if (!messageBox)
        return;
    switch (messageBox->standardButton(messageBox->clickedButton())) {
    case QMessageBox::Save:
        mainMenuSaveFiles();
        // Only what has been saved may be replaced: a save still writing, cancelled or failed
        // leaves the configuration as it is.
        if (!m_saveRunning && !hasUnsavedChanges())
            DoNewPanel();
        break;
    case QMessageBox::No:
        DoNewPanel();
        break;
    default: // Cancel: everything stays as it was
        break;
    }
}

void MainSpace::DoNewPanel()
{
    // One wizard at a time: one still open is closed without its answers being applied.
    if (startupWizard) {
        disconnect(startupWizard, nullptr, this, nullptr);
        delete startupWizard.data();
    }
    startupWizard = new StartupWizardClass(nullptr, &newPanelSettings);
    startupWizard->setAttribute(Qt::WA_DeleteOnClose);
    connect_signal(startupWizard);
    startupWizard->show();
}

void MainSpace::connect_signal(StartupWizardClass* wizard)
{
    if (wizard)
        connect(wizard, &QWizard::finished, this, &MainSpace::wizardfinished);
}

void MainSpace::wizardfinished()
{
}

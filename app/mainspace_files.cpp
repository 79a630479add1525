// Project files: open, save, save as, and the progress of the file threads.
#include "app/mainspace.h"

void MainSpace::mainMenuOpenFilesDialog()
{
}

void MainSpace::mainMenuOpenFilesExecute()
{
}

void MainSpace::mainMenuOpenFiles()
{
    // The configuration is about to be replaced.
    dropDeviceRead();
}

void MainSpace::mainMenuSaveFiles()
{
}

void MainSpace::mainMenuSaveasFiles()
{
}

void MainSpace::protocolMenuArgusSelected()
{
}

void MainSpace::protocolMenuApolloSelected()
{
}

void MainSpace::updateProgressBar(int /*prog*/)
{
}

void MainSpace::updateProgressBar(int /*prog*/, QString /*filename*/)
{
}

void MainSpace::clearUndoStack()
{
}

// File/Export: the configuration as a CSV file.
#include "app/mainspace.h"

void MainSpace::mainMenuExport()
{
}

#include "commands/windowglobals.h"

int currentLoop = 0;
QItemSelectionModel* sharedSelectionModel = nullptr;
int iconLabelMode = 0;

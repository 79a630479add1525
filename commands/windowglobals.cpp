#include "commands/windowglobals.h"

int currentLoop = 0;
QPointer<QItemSelectionModel> sharedSelectionModel;
int iconLabelMode = 0;

/*
 * Defines the shared main-window globals; each starts at zero or null.
 */
#include "commands/windowglobals.h"

int currentLoop = 0;
QPointer<QItemSelectionModel> sharedSelectionModel;
int shownDeviceLoop = 0;
int shownDeviceAddress = 0;
int shownDeviceType = 0;
int iconLabelMode = 0;

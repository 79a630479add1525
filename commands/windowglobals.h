// The few main-window globals that views and pages read and write: the loop on display, the
// selection of the device view used last and the text the loop grid shows under each picture.
// They live here, below views/ and settings/, so those folders need not include the main window.
// GUI thread only.
#pragma once

#include <QItemSelectionModel>
#include <QPointer>

// The loop shown on the loop page, 0..3; only the main window's page switch changes it.
extern int currentLoop;

// The selection model of the device view used last (loop grid, loop list, zone or group device
// list); null until a device view has been pressed or moved over, and again once that selection
// model has been deleted (a view rebuilt), so a stale one reads as no selection. Not owned.
extern QPointer<QItemSelectionModel> sharedSelectionModel;

// Index of the window's label choice: 0 part number, 1 device name, 2 zone label.
extern int iconLabelMode;

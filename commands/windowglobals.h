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
// list). The main window starts it as a selection without a model of its own (null before the
// window exists); the device views replace it with their own when pressed or moved over. It reads
// null again once that selection model has been deleted, so a stale one is no selection. Not
// owned.
extern QPointer<QItemSelectionModel> sharedSelectionModel;

// Index of the window's label choice: 0 part number, 1 device name, 2 zone label.
extern int iconLabelMode;

// The few main-window globals that views and pages read and write: the loop on display, the
// selection of the device view used last, the device the property panel shows and the text the
// loop grid shows under each picture.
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

// The device the property panel shows (loop 0..3, address 0..239, the type code its view
// reported), the one home of it: written only when the panel is filled for a device, and kept
// while the panel shows none. The group buttons and pop-ups act on it, and a view that selects
// devices again after an undo or a redo makes it its current device when it is among them.
extern int shownDeviceLoop;
extern int shownDeviceAddress;
extern int shownDeviceType;

// Index of the window's label choice: 0 part number, 1 device name, 2 zone label.
extern int iconLabelMode;

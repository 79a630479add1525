// Test helper: a plain model shaped like a device view's, for a view whose own model is not
// built yet or for a view of the test's own.
#pragma once

class QObject;
class QStandardItemModel;

// rows x columns empty cells; with allDevicesText every cell of row r holds the all-devices
// lists' text "loop,address" (r / 240, r % 240). Owned by owner (may be null).
QStandardItemModel* standInDeviceModel(int rows, int columns, bool allDevicesText, QObject* owner);

// The painter of the device lists.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QStyledItemDelegate>

class listAllDeviceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit listAllDeviceDelegate(QObject* parent = nullptr);
};

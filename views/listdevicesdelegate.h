// The painter of the catalogue palette and the group list.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QStyledItemDelegate>

class ListDevicesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListDevicesDelegate(QObject* parent = nullptr);
};

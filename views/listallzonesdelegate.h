// The painter of the zone list.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QStyledItemDelegate>

class ListAllZonesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListAllZonesDelegate(QObject* parent = nullptr);
};

// The painter of the zone list while zone warnings apply.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QStyledItemDelegate>

class ListDisabledZonesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListDisabledZonesDelegate(QObject* parent = nullptr);
};

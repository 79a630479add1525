// The painter of the loop list rows.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QStyledItemDelegate>

class ListTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListTableDelegate(QObject* parent = nullptr);
};

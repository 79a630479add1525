// The model of the group list.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QAbstractTableModel>

class customListGroupModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit customListGroupModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

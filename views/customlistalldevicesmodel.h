// The model of the device lists; its mode picks the devices: 0 all, 1 those of a zone, 3 the
// inputs and 4 the outputs of a group.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QAbstractTableModel>

class customListAllDevicesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    customListAllDevicesModel(QObject* parent, int mode);

    int mode() const { return m_mode; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    void setSelectedGroup(int grp);
    void setSelectedZone(int zon);

private:
    int m_mode;
};

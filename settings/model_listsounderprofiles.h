// The one-row model of the sounder-profile list: 15 cells "Profile 1" to "Profile 15"; column c
// stands for sounder profile c + 1 (profile 0, "Default", is not offered). GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QAbstractTableModel>

class Model_ListSounderProfiles : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int profileCount = Dimensions::SounderProfileCount - 1;

    explicit Model_ListSounderProfiles(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

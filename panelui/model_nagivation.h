// The fixed model behind the navigation bar: one row of twelve tabs, each a caption that the
// delegates paint under the tab's icon. The column is the tab index that the bar reports (0..3
// loops 1..4, 4 zones, 5 groups, 6 Argus and 7 Apollo sounder profiles, 8 panel, 9 network,
// 10 transfer, 11 mimic). GUI thread only; never changes after construction.
#pragma once

#include "model/dimensions.h"

#include <QAbstractTableModel>

class Model_nagivation : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int tabCount = 12;
    static constexpr int loopTabCount = Dimensions::LoopCount; // columns 0..3
    static constexpr int zonesTab = 4;
    static constexpr int groupsTab = 5;
    static constexpr int argusProfilesTab = 6;
    static constexpr int apolloProfilesTab = 7;
    static constexpr int mimicTab = 11;

    explicit Model_nagivation(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override; // always 1
    int columnCount(const QModelIndex& parent = QModelIndex()) const override; // always 12
    // Display: the tab's caption; text alignment: centred both ways. Row 0 only.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Tabs are selectable and checkable, but the model gives no check state: no mark is drawn.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Caption and icon resource of a tab; empty for a column outside 0..11.
    static QString caption(int column);
    static QString iconResource(int column);
};

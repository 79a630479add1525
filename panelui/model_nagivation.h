// The fixed model behind the navigation bar: one row of twelve tabs, each a caption that the
// delegates paint under the tab's icon. The column is the tab index that the bar reports, as
// UndoNavigationTarget::Tab numbers the tabs (the four loops, zones, groups, the Argus and the
// Apollo sounder profiles, panel, network, transfer, mimic). GUI thread only; never changes
// after construction.
#pragma once

#include "commands/undoviewtargets.h"
#include "model/dimensions.h"

#include <QAbstractTableModel>

class Model_nagivation : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The tabs as UndoNavigationTarget numbers them.
    static constexpr int tabCount = UndoNavigationTarget::TabCount;
    static constexpr int loopTabCount = Dimensions::LoopCount; // columns 0..3
    static constexpr int zonesTab = UndoNavigationTarget::ZonesTab;
    static constexpr int groupsTab = UndoNavigationTarget::GroupsTab;
    static constexpr int argusProfilesTab = UndoNavigationTarget::ArgusProfilesTab;
    static constexpr int apolloProfilesTab = UndoNavigationTarget::ApolloProfilesTab;
    static constexpr int mimicTab = UndoNavigationTarget::MimicTab;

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

#include "views/columnwidths.h"

#include "commands/undoviewtargets.h"
#include "views/customlistalldevicesmodel.h"

#include <QHeaderView>
#include <QTableView>

namespace {

using View = ColumnWidths::View;
using Column = ColumnWidths::Column;
using LoopListColumn = UndoLoopListTarget::Column;
using DeviceListColumn = customListAllDevicesModel::Column;

struct Entry {
    View view;
    std::vector<Column> columns; // { column, width in pixels }
};

// A zone's and a group's members.
const std::vector<Column> MemberListColumns = { { DeviceListColumn::LoopColumn, 41 },
    { DeviceListColumn::AddressColumn, 52 }, { DeviceListColumn::DeviceColumn, 90 },
    { DeviceListColumn::NameColumn, 180 }, { DeviceListColumn::ZoneColumn, 50 } };

// Every list's column widths, one entry per view. Edit a width here and every place that shows
// the view follows, also after File/New.
const Entry Table[] = {
    // Address, type (picture and part number), name, zone name, zone, groups: all in sight at
    // 1280 pixels, the names shortened in the middle where longer; the engineer widens a column
    // by dragging its caption's edge.
    { View::LoopList,
        { { LoopListColumn::AddressColumn, 60 }, { LoopListColumn::PartColumn, 115 },
            { LoopListColumn::NameColumn, 155 }, { LoopListColumn::ZoneNameColumn, 145 },
            { LoopListColumn::ZoneColumn, 50 }, { LoopListColumn::GroupsColumn, 80 } } },
    // Zone number, name (stretched), device count.
    { View::ZoneList, { { 0, 50 }, { 2, 71 } } },
    // The name stretched.
    { View::AllDevices,
        { { DeviceListColumn::LoopColumn, 25 }, { DeviceListColumn::AddressColumn, 30 },
            { DeviceListColumn::DeviceColumn, 100 }, { DeviceListColumn::ZoneColumn, 30 },
            { DeviceListColumn::GroupsColumn, 30 } } },
    // The member lists, the groups column taking what is left. The columns before the name are
    // no wider than their captions and part numbers need, and the name holds 18 of a name's
    // characters besides the ellipsis: the list is as wide as these (keepNameInSight), so names
    // that differ near their end read apart without scrolling sideways.
    { View::ZoneDevices, MemberListColumns },
    // Group number, name (stretched), device count.
    { View::GroupList, { { 0, 50 }, { 2, 65 } } },
    { View::GroupDevices, MemberListColumns },
    { View::GroupChoice, { { 0, 50 }, { 1, 80 }, { 2, 115 }, { 3, 260 }, { 4, 85 }, { 5, 95 } } },
    // The eight columns of a device groups pop-up's grid: tick and a two-digit group number.
    { View::GroupGrid,
        { { 0, 40 }, { 1, 40 }, { 2, 40 }, { 3, 40 }, { 4, 40 }, { 5, 40 }, { 6, 40 },
            { 7, 40 } } },
    // Tick, item text.
    { View::TransferItems, { { 0, 50 }, { 1, 400 } } },
};

} // namespace

const std::vector<Column>& ColumnWidths::of(View view)
{
    for (const Entry& entry : Table) {
        if (entry.view == view)
            return entry.columns;
    }
    static const std::vector<Column> none;
    return none;
}

int ColumnWidths::total(View view)
{
    int sum = 0;
    for (const Column& c : of(view))
        sum += c.width;
    return sum;
}

void ColumnWidths::apply(QTableView* table, View view)
{
    QHeaderView* header = table->horizontalHeader();
    for (const Column& c : of(view)) {
        header->setMinimumSectionSize(qMin(header->minimumSectionSize(), c.width));
        table->setColumnWidth(c.column, c.width);
    }
}

void ColumnWidths::keep(QTableView* table, View view)
{
    apply(table, view);
    // A header without a model has no sections; the widths of a model's new sections would be
    // the header's default.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionCountChanged, table,
        [table, view](int, int sections) {
            if (sections > 0)
                apply(table, view);
        });
}

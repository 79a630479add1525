// The column widths of every list of the window in one table, and their upkeep. A view keeps
// its widths in the sections of its horizontal header; a view that loses its model (File/New
// leaves the loop list without one while the configuration is rebuilt) loses those sections,
// and the next model brings them back at the default size. The widths are therefore applied
// again whenever a model gives the header its sections. GUI thread only.
#pragma once

#include <vector>

class QTableView;

class ColumnWidths
{
public:
    // The lists whose columns have widths of their own; the entries of the table in
    // columnwidths.cpp carry the same names.
    enum class View {
        LoopList, // lst_loop1: the addresses of the loop shown
        ZoneList, // lst_zoneMap
        AllDevices, // tbl_allDevices
        ZoneDevices, // lst_zoneDevices
        GroupList, // lst_groupsAll
        GroupDevices, // lst_groupInputAllDevices and lst_groupOutputAllDevices
        GroupChoice, // the table of the group choice dialog
        GroupGrid, // the input and output grids of the device groups pop-ups
        TransferItems, // lst_panelCommands of the transfer page
    };

    struct Column {
        int column;
        int width; // pixels
    };

    // The widths of the view's columns; a column not listed keeps the size its header gives it
    // (a stretched column, or the header's default).
    static const std::vector<Column>& of(View view);

    // Sets the widths now and again each time the view's header gains sections from a model.
    // Call once per view.
    static void keep(QTableView* table, View view);

    // Sets the widths now, also below the width the style's font would ask for: the header
    // keeps no section narrower than its minimum section size, which is lowered to fit.
    static void apply(QTableView* table, View view);

    // The sum of the widths the table gives the view's columns.
    static int total(View view);
};

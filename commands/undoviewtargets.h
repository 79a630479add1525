// What the editing commands need of the main window's views, buttons, pop-ups and pages after an
// undo or redo. Each view implements the small interface of its kind next to its Qt base class;
// the commands reach them only through these interfaces, held in the one UndoViewContext.
// GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QBitArray>
#include <QPoint>
#include <QVector>

// Operations every item view of the form offers to the commands.
class UndoItemViewTarget
{
public:
    virtual ~UndoItemViewTarget() = default;

    virtual void resetView() = 0; // the item view's reset: selection and current item cleared
    virtual void clearViewSelection() = 0; // selection cleared, current item kept
    virtual void focusView() = 0; // keyboard focus with the "other" focus reason
    virtual bool isViewVisible() const = 0;
};

// The navigation tab bar; -1 as its index: none selected.
class UndoNavigationTarget
{
public:
    // The tabs by index, the one place that numbers them: loops 1..4 first, one tab each.
    enum Tab : int {
        Loop1Tab,
        ZonesTab = Dimensions::LoopCount,
        GroupsTab,
        ArgusProfilesTab,
        ApolloProfilesTab,
        PanelTab,
        NetworkTab,
        TransferTab,
        MimicTab,
        TabCount,
    };

    virtual ~UndoNavigationTarget() = default;

    virtual int get_index() const = 0;
    // Selects the tab as a release on it would, so the main window switches to its page.
    virtual void set_index(int index) = 0;
};

// The loop grid: 10 columns, address / 10 is the row, address % 10 the column.
class UndoLoopGridTarget : public UndoItemViewTarget
{
public:
    virtual void undoRedoCells(int address) = 0; // adds the cell of the address to the selection
    // Adds the cells of all the addresses, in order; a view selects them in one step.
    virtual void selectRestoredCells(const QVector<int>& addresses)
    {
        for (int address : addresses)
            undoRedoCells(address);
    }
    virtual void selectionRoutine() = 0; // shows the selected device and reports the selection
    virtual void scrollToSelections() = 0; // last, then first selected cell made visible
};

// The loop list: one row per address.
class UndoLoopListTarget : public UndoItemViewTarget
{
public:
    // Its columns, as its painter fills them, the one place that numbers them: the address, the
    // picture and part number, the name, the zone's name, the zone's number, the number of groups
    // the device is in, and an empty last column.
    enum Column : int {
        AddressColumn,
        PartColumn,
        NameColumn,
        ZoneNameColumn,
        ZoneColumn,
        GroupsColumn,
        LastColumn,
        ColumnCount,
    };

    virtual void undoRedoCells(int address) = 0; // adds the row of the address to the selection
    virtual void selectRestoredCells(const QVector<int>& addresses)
    {
        for (int address : addresses)
            undoRedoCells(address);
    }
    virtual void selectionRoutine() = 0;
    virtual void scrollToSelections() = 0;
    virtual void scrollToRight() = 0; // the last column of the last, then first selected row shown

    // Geometry used to open a group pop-up at a device's row.
    virtual QPoint screenTopLeft() const = 0; // the view's top-left corner on the screen
    virtual int columnViewportX(int column) const = 0; // left edge of the column in the viewport
    virtual int rowViewportY(int row) const = 0; // top edge of the row in the viewport
};

// A list of devices whose rows are flat device indexes (loop x 240 + address): the all-devices
// table and the device lists of a zone and of a group.
class UndoDeviceListTarget : public UndoItemViewTarget
{
public:
    // Adds the device's row to the selection unless the list's filter hides it.
    virtual void selectDevice(int loop, int address) = 0;
    // The same for several devices given by their rows, in order; a view selects them in one
    // step.
    virtual void selectDeviceRows(const QVector<int>& rows)
    {
        for (int row : rows)
            selectDevice(Dimensions::loopOf(row), Dimensions::addressOf(row));
    }
    // Adds the row (column 0, whole row) to the selection whatever the filter; current unchanged.
    virtual void addRowToSelection(int row) = 0;
    // The same for several rows, in order; a view adds them in one step.
    virtual void addRowsToSelection(const QVector<int>& rows)
    {
        for (int row : rows)
            addRowToSelection(row);
    }
    virtual void selectionRoutine() = 0;
    virtual void scrollToSelections() = 0; // last, then first selected row made visible
};

// The zone list: row = zone 0..35.
class UndoZoneListTarget : public UndoItemViewTarget
{
public:
    virtual void zoneChanged(int zone) = 0; // reset, select the row, announce it as auto-selected
    virtual void selectZone(int zone) = 0; // adds the row to the selection
    virtual void emitMouseClickedRow(int row) = 0; // acts as a click on the row
    virtual void scrollToSelections() = 0;
    virtual void setWarningDelegate(bool warning) = 0; // true: rows drawn as disabled zones
    virtual void setZoneRowHidden(int row, bool hide) = 0;
};

// The group list: row = group 0..63.
class UndoGroupListTarget : public UndoItemViewTarget
{
public:
    virtual int currentGroup() const = 0; // the row last clicked or set, 0..63
    virtual void selectGroup(int row) = 0; // adds the row to the selection
    virtual void emitMouseClickedRow(int row) = 0;
    virtual void emitAutoSelectedRow(int row) = 0;
    // Selects and announces the first group whose input bit differs between inA and inB, else
    // the first whose output bit differs between outA and outB; nothing when none differs.
    virtual void selectChangedGroup(QBitArray inA, QBitArray inB, QBitArray outA, QBitArray outB)
        = 0;
    // As selectChangedGroup, but reports true (and announces the row as auto-selected) when the
    // first set of the differing pair has more members than the second.
    virtual bool showChangedGroup(QBitArray inA, QBitArray inB, QBitArray outA, QBitArray outB) = 0;
    virtual void scrollToSelections() = 0;
};

// One of the five group pop-ups (input, output, input at a device, output at a device, both).
class UndoGroupPopupTarget
{
public:
    virtual ~UndoGroupPopupTarget() = default;

    virtual void closePopup() = 0; // hides the pop-up; nothing on a hidden one
    virtual int tablesWidth() const = 0; // width of the grids its mode shows, in pixels
    virtual int popupWidth() const = 0;
    virtual int popupHeight() const = 0;
    // Moves to (x, y), pulled left and up so a w x h rectangle stays on that screen.
    virtual void keepOnScreen(int x, int y, int w, int h) = 0;
    virtual void showTables() = 0;
    virtual void showWithLabels() = 0;
    virtual void setLoopAddr(int loop, int address) = 0; // the device the grids edit
    // Selects, in the grid of its mode, the first group whose bit differs between the sets.
    virtual void selectChangedGroup(QBitArray current, QBitArray other) = 0;
};

// A sounder-profile page (Argus or Apollo).
class UndoSounderProfilePageTarget
{
public:
    virtual ~UndoSounderProfilePageTarget() = default;

    // Profile 0..15: select it in the page's list and reload the editors; anything else: nothing.
    virtual void undoRedoCells(int profile) = 0;
};

// The property panel beside the views. While a command refreshes the views, a zone chosen in the
// zone list switches the panel to the zone page and hides the device rows, and each loop view's
// report switches it back and shows them again: the panel relaid and repainted for nothing.
// Held, the panel keeps its page; the zone's values are still filled in, and when the hold ends
// the panel shows what it was last asked to show, once.
class UndoInfoPanelTarget
{
public:
    virtual ~UndoInfoPanelTarget() = default;

    virtual void holdInfoPage() = 0; // holds nest; the outermost release shows the outcome
    virtual void releaseInfoPage() = 0;
    // At the end of an undo or a redo, which brought back the page of its edit and highlighted
    // the devices it put back (rows: loop x 240 + address): the panel shows, and its edits
    // change, what the device view shown that highlights some of them highlights. The view used
    // last keeps that part where it is one; otherwise the first one takes it (the loop grid or
    // list, the zone's member list, the group's input or output member list). Where no view
    // shown highlights any of them, the view used last keeps it while it is shown, else the
    // first device view shown takes it. With show, the panel then shows that view's highlight
    // at once, as a fresh click on it shows it, unless that view's report since the step began
    // is what it shows; without, the caller has the panel filled afresh next (a read's step,
    // after which the window redraws from the records).
    virtual void followShownDeviceView(const QVector<int>& rows, bool show) = 0;
};

// Holds the panel for its lifetime; nothing without a panel.
class InfoPageHold
{
public:
    explicit InfoPageHold(UndoInfoPanelTarget* panel)
        : panel(panel)
    {
        if (panel)
            panel->holdInfoPage();
    }
    ~InfoPageHold()
    {
        if (panel)
            panel->releaseInfoPage();
    }
    InfoPageHold(const InfoPageHold&) = delete;
    InfoPageHold& operator=(const InfoPageHold&) = delete;

private:
    UndoInfoPanelTarget* panel;
};

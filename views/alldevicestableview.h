// The all-devices table `tbl_allDevices`: a plain table over all 960 addresses that the main
// window filters and drags devices from. It only lets the undo commands select the devices they
// restored, through UndoDeviceListTarget; it has no menu, removal or picture of its own.
// GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <QTableView>

class AllDevicesTableView : public QTableView, public UndoDeviceListTarget
{
    Q_OBJECT

public:
    explicit AllDevicesTableView(QWidget* parent = nullptr);

    // UndoDeviceListTarget
    void resetView() override { reset(); }
    void clearViewSelection() override { clearSelection(); }
    void focusView() override { setFocus(Qt::OtherFocusReason); }
    bool isViewVisible() const override { return isVisible(); }
    void selectDevice(int loop, int address) override; // a row the filter hides stays unselected
    void selectDeviceRows(const QVector<int>& rows) override;
    void addRowToSelection(int row) override;
    void addRowsToSelection(const QVector<int>& rows) override;
    void selectionRoutine() override { } // the table reports no selection
    void scrollToSelections() override;

protected:
    // A range (Shift with a click or a key) takes the rows the filters show between its ends,
    // none they hide, and the next Shift step narrows it as well as widens it: a drag carries
    // what is highlighted.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
};

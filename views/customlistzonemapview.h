// The zone list `lst_zoneMap`: the 36 zones over CustomListZonesModel. A click makes a zone the
// current one; devices dragged from the all-devices table and dropped on a row move into that
// zone. With zone warnings on, the zones above 18 are painted as warnings. The undo commands
// select the zone they touched through UndoZoneListTarget. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"

#include <QPersistentModelIndex>
#include <QTableView>

class ListAllZonesDelegate;
class ListDisabledZonesDelegate;

class customListZoneMapView : public QTableView, public UndoZoneListTarget
{
    Q_OBJECT

public:
    explicit customListZoneMapView(QWidget* parent = nullptr);
    ~customListZoneMapView() override;

    int currentZone() const { return m_currentZone; } // the row last clicked, 0..35
    QModelIndex clickedIndex() const { return m_clickedIndex; }
    bool warningDelegateShown() const;

    // UndoZoneListTarget
    void resetView() override { reset(); }
    void clearViewSelection() override { clearSelection(); }
    void focusView() override { setFocus(Qt::OtherFocusReason); }
    bool isViewVisible() const override { return isVisible(); }
    void selectZone(int row) override;
    void emitMouseClickedRow(int row) override;
    void scrollToSelections() override;
    void setWarningDelegate(bool on) override;
    void setZoneRowHidden(int row, bool hide) override { setRowHidden(row, hide); }

signals:
    void mouseClickedRow(int num);
    void autoSelectedRow(int num);

public slots:
    // Resets the view, selects the zone's row and announces it as auto-selected.
    void zoneChanged(int zone) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A key that moves the current row chooses that zone as a click on it does.
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void noteClick(const QPoint& pos);
    // A valid index's row becomes the clicked zone, and is announced as clicked; false for an
    // invalid index, which changes nothing.
    bool chooseRow(const QModelIndex& index);
    void hoverDrop(QDragMoveEvent* event);
    void makeCurrentRow(const QModelIndex& index);

    int m_currentZone = 0;
    QPersistentModelIndex m_clickedIndex;
    ListAllZonesDelegate* normalDelegate; // owned
    ListDisabledZonesDelegate* warningDelegate; // owned
};

// The device lists of a zone and of a group (`lst_zoneDevices`, `lst_groupInputAllDevices`,
// `lst_groupOutputAllDevices`): all 960 addresses as rows (customListAllDevicesModel), of which
// the main window or the zone filter shows those that belong. The engineer removes devices from
// the zone or group ("Remove device" or Delete); each change of the selection reports the
// selected devices with their pictures to the device property panel. The undo commands select
// what they restored through UndoDeviceListTarget. GUI thread only.
#pragma once

#include "commands/undoviewtargets.h"
#include "model/dimensions.h"

#include <QString>
#include <QTableView>
#include <QVector>

#include <functional>
#include <vector>

class Device;
class QAction;
class QGraphicsScene;
class QMenu;
class SelectionFollower;

class customListAllDevicesView : public QTableView, public UndoDeviceListTarget
{
    Q_OBJECT

public:
    // View modes: which signal a removal emits.
    static constexpr int NoList = 0;
    static constexpr int ZoneList = 1;
    static constexpr int GroupInputList = 2;
    static constexpr int GroupOutputList = 3;
    static constexpr int zoneCount = Dimensions::ZoneCount;

    explicit customListAllDevicesView(QWidget* parent = nullptr);
    ~customListAllDevicesView() override;

    // The pictures a zone's picture draws of these devices, and the zone behind them, made
    // ready in the pixmap cache (with the devices' large pictures): the next zone shown that
    // holds them draws at once.
    static void prepareZonePictures(const std::vector<const Device*>& devices);

    void setMode(int mode);
    int viewMode() const { return mode; }
    void hideAllRows();
    // Shows the rows for which shown(row) holds and hides the others; rows already in the state
    // asked for are left alone.
    void showRowsWhere(const std::function<bool(int)>& shown);

    // The pictures of the selected devices and of the zone shown; replaced by each run.
    QGraphicsScene* selectionPictures() const { return selectionScene; }
    QGraphicsScene* zonePictures() const { return zoneDevicesScene; }
    int selectedDevices() const { return selectedDeviceCount; }
    QMenu* viewContextMenu() const { return removeMenu; }
    QAction* removeDeviceAction() const { return removeAction; }

    // Takes the selected devices out of the list's zone or group and emits the change.
    void removeSelectedDevices();
    // The selected rows that are shown, each once, in the selection model's order, as
    // DeviceSelection reads an all-devices list: the devices the panel shows and edits.
    QVector<int> visibleSelectedRows() const;

    // Type-ahead lands only on a row the list shows: typed on, the highlight moves to the next
    // shown row whose text starts with what was typed, or stays.
    void keyboardSearch(const QString& search) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void reset() override;

    // UndoDeviceListTarget
    void resetView() override { reset(); }
    void clearViewSelection() override { clearSelection(); }
    void focusView() override { setFocus(Qt::OtherFocusReason); }
    bool isViewVisible() const override { return isVisible(); }
    void selectDevice(int loop, int address) override;
    void selectDeviceRows(const QVector<int>& rows) override;
    void addRowToSelection(int row) override;
    void selectionRoutine() override;
    void scrollToSelections() override;

signals:
    // viewID 3; tot the number of configured devices selected; graph their pictures; loop and
    // addr of the device the panel shows: the current row's where it is selected and configured,
    // else the last configured one, else the last row's (an empty address, shown as no device);
    // type their common type code, 255 when they differ. No shown row selected: "0", an empty
    // picture and loop and addr -1, for a panel that shows no device.
    void updateUI(int viewID, QString tot, QGraphicsScene* graph, int loop, int addr, int type);
    void updateZoneScene(QGraphicsScene* graph);
    // The changes of a removal: count pairs of a heap copy from before and the live device. The
    // receiver takes the copies during the call; a removal that changed nothing hands on none.
    void multipleDeviceZoneRemoved(int index, Device** oldDevices, Device** newDevices);
    void multipleDeviceGroupRemoved(
        int index, Device** oldDevices, Device** newDevices, int groupType);

public slots:
    void removeDevice();
    // Shows the devices of the zone (0..35) and pictures them over the zone picture.
    void filterZoneDevices(int zone);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A range (Shift with a click or a key, a drag) takes the rows the list shows between its
    // ends, none it hides, and the next Shift step narrows it as well as widens it: a read, a
    // write or a removal reaches what is highlighted.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    // Every change of the selection, also one made without a notice (a reset), is followed by
    // the device panel while this list's selection is the shared one.
    void selectionChanged(
        const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void selectAllVisible();
    // The panel told that no device is selected.
    void reportNoDevice();
    // Rows selected again by an undo or a redo: the device the panel showed, when among them,
    // stays the current row, which the keys and the panel go on from.
    void keepShownDeviceCurrent(const QVector<int>& rows);

    QGraphicsScene* selectionScene; // owned
    QGraphicsScene* zoneDevicesScene; // owned; the last one handed on
    int selectedDeviceCount = 0;
    int mode = NoList;
    QMenu* removeMenu;
    QAction* removeAction;
    SelectionFollower* follower = nullptr;
    QString typedAhead; // the text typed so far, while the keys follow each other closely
    qint64 lastTypedAt = -1; // milliseconds of typeAheadClock
};


// The main window's shared objects, each in a global of its own so that every part of the window
// reaches it: made by the window's constructor and its wiring, owned and freed by the window.
// The globals that views and pages read themselves (the loop shown, the shared selection, the
// label choice) are in commands/windowglobals.h. GUI thread only.
#pragma once

#include "model/dimensions.h"

#include <QRegExp>
#include <QString>
#include <QVector>

class CustomListZonesModel;
class DialogUndoRedoView;
class DiaglogDeviceGroups;
class ImageDelegate;
class ListAllZonesDelegate;
class ListDevicesDelegate;
class ListGroupsDelegate;
class ListDisabledZonesDelegate;
class ListTableDelegate;
class MyProxyFilterModel;
class MainSpace;
class QAction;
class QGraphicsOpacityEffect;
class QGraphicsScene;
class QLabel;
class QPropertyAnimation;
class QStandardItem;
class QStandardItemModel;
class QUndoStack;
class QUndoView;
class ThreadManagement;
class UndoViewContext;
class customListDeviceModel;
class customTableDeviceModel;
class QWidget;
class customListAllDevicesModel;
class customListGroupModel;
class delegate_UndoView;
class listAllDeviceDelegate;

// The one main window, from early in its construction until its destruction; null otherwise.
extern MainSpace* mainWindow;
// The open panel connection; null while there is none.
extern ThreadManagement* theThreadManagement;
// The project file in use; empty until one is opened or saved.
extern QString currentFileName;

// Undo: the stack (index 0: nothing unsaved), its history list and pop-up, and the two actions
// that carry the standard undo and redo keys anywhere in the window.
extern QUndoStack* undoStack;
extern QUndoView* undoHistoryView;
extern DialogUndoRedoView* undoHistoryDialog;
extern QAction* stackUndoAction;
extern QAction* stackRedoAction;
extern UndoViewContext* undoViewContext;
// The property-panel widget whose edit is being committed; null when none.
extern QWidget* editedPropertyWidget;

// The device palette's items, and the pictures of the property panel, the loop and the zones.
extern QStandardItemModel* paletteModel;
// The palette's filter on paletteModel; made by the wiring, no parent.
extern MyProxyFilterModel* paletteFilterProxy;
// The palette's device item of each row of the current catalogue, placed in the tree or not; a
// lookup that owns nothing: paletteModel owns the placed items, and the window frees the others
// at each rebuild of the palette and at exit. Empty under Repeater.
extern QVector<QStandardItem*> paletteDeviceItems;
extern QGraphicsScene* infoPanelScene;
extern QGraphicsScene* loopScene;
extern QGraphicsScene* zoneScene;

// The big loop number that page switching fades out, and the status-bar progress fade.
extern QLabel* loopNumberOverlay;
extern QGraphicsOpacityEffect* loopOverlayOpacity;
extern QGraphicsOpacityEffect* progressBarOpacity;
extern QPropertyAnimation* loopOverlayFade;
extern QPropertyAnimation* progressBarFade;

// The grid and list model of each of the four loops, made with each configuration; the pair of
// the loop shown sits on tbl_loop1 and lst_loop1.
extern customTableDeviceModel* loopGridModels[Dimensions::LoopCount];
extern customListDeviceModel* loopListModels[Dimensions::LoopCount];

// Models and painters of the device, zone and group views.
extern CustomListZonesModel* zoneListModel;
extern delegate_UndoView* undoHistoryDelegate;
extern ImageDelegate* imageDelegate;
extern ListTableDelegate* listTableDelegate;
extern ListDevicesDelegate* listDevicesDelegate; // the palette's rows
extern ListGroupsDelegate* listGroupsDelegate; // the group list's cells
extern ListAllZonesDelegate* allZonesDelegate;
extern ListDisabledZonesDelegate* disabledZonesDelegate;
extern customListAllDevicesModel* allDevicesModel; // every device
extern customListAllDevicesModel* zoneDevicesModel; // the devices of the zone chosen
extern customListAllDevicesModel* groupInputDevicesModel; // the group's input devices
extern customListAllDevicesModel* groupOutputDevicesModel; // the group's output devices
extern listAllDeviceDelegate* allDevicesDelegate;
extern customListGroupModel* groupListModel;

// The five group pop-ups of the device property panel.
extern DiaglogDeviceGroups* inputGroupsPopup;
extern DiaglogDeviceGroups* inputGroupsClickedPopup;
extern DiaglogDeviceGroups* outputGroupsPopup;
extern DiaglogDeviceGroups* outputGroupsClickedPopup;
extern DiaglogDeviceGroups* bothGroupsClickedPopup;

// The filters of the all-devices table, read from their four combo boxes: loop -1 all or 0..3,
// type 0 all or a device type code, zone -1 all or 0..35, group -1 all, 0 devices in no group,
// else group number 1..64.
extern int allDevicesLoopFilter;
extern int allDevicesTypeFilter;
extern int allDevicesZoneFilter;
extern int allDevicesGroupFilter;
// Name pattern of the all-devices table: wildcard, any letter case, found anywhere in the name;
// the empty pattern lets every name through.
extern QRegExp allDevicesLabelFilter;

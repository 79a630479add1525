/*
 * Defines the main window's shared globals. Each pointer starts null and each filter starts at its
 * pass-everything value, so code that runs before the window fills them in finds nothing rather
 * than a stray address. Nothing in this file makes or frees an object.
 */
#include "app/mainwindowglobals.h"

MainSpace* mainWindow = nullptr;
ThreadManagement* theThreadManagement = nullptr;
QString currentFileName;

QUndoStack* undoStack = nullptr;
QUndoView* undoHistoryView = nullptr;
DialogUndoRedoView* undoHistoryDialog = nullptr;
QAction* stackUndoAction = nullptr;
QAction* stackRedoAction = nullptr;
UndoViewContext* undoViewContext = nullptr;
QWidget* editedPropertyWidget = nullptr;

QStandardItemModel* paletteModel = nullptr;
MyProxyFilterModel* paletteFilterProxy = nullptr;
QVector<QStandardItem*> paletteDeviceItems;
QGraphicsScene* infoPanelScene = nullptr;
QGraphicsScene* loopScene = nullptr;
QGraphicsScene* zoneScene = nullptr;

QLabel* loopNumberOverlay = nullptr;
QGraphicsOpacityEffect* loopOverlayOpacity = nullptr;
QGraphicsOpacityEffect* progressBarOpacity = nullptr;
QPropertyAnimation* loopOverlayFade = nullptr;
QPropertyAnimation* progressBarFade = nullptr;

// The empty braces set all Dimensions::LoopCount entries to null, so a loop whose models are not
// made yet reads as null.
customTableDeviceModel* loopGridModels[Dimensions::LoopCount] = {};
customListDeviceModel* loopListModels[Dimensions::LoopCount] = {};
CustomListZonesModel* zoneListModel = nullptr;
delegate_UndoView* undoHistoryDelegate = nullptr;
ImageDelegate* imageDelegate = nullptr;
ListTableDelegate* listTableDelegate = nullptr;
ListDevicesDelegate* listDevicesDelegate = nullptr;
ListGroupsDelegate* listGroupsDelegate = nullptr;
ListAllZonesDelegate* allZonesDelegate = nullptr;
ListDisabledZonesDelegate* disabledZonesDelegate = nullptr;
customListAllDevicesModel* allDevicesModel = nullptr;
customListAllDevicesModel* zoneDevicesModel = nullptr;
customListAllDevicesModel* groupInputDevicesModel = nullptr;
customListAllDevicesModel* groupOutputDevicesModel = nullptr;
listAllDeviceDelegate* allDevicesDelegate = nullptr;
customListGroupModel* groupListModel = nullptr;

DiaglogDeviceGroups* inputGroupsPopup = nullptr;
DiaglogDeviceGroups* inputGroupsClickedPopup = nullptr;
DiaglogDeviceGroups* outputGroupsPopup = nullptr;
DiaglogDeviceGroups* outputGroupsClickedPopup = nullptr;
DiaglogDeviceGroups* bothGroupsClickedPopup = nullptr;

// These four starting values are the "all" choice of each filter, so the all-devices table first
// lists every device.
int allDevicesLoopFilter = -1;
int allDevicesTypeFilter = 0;
int allDevicesZoneFilter = -1;
int allDevicesGroupFilter = -1;
// Built with empty text, wildcard syntax and letter case ignored, which is the name filter's
// pass-everything start.
QRegExp allDevicesLabelFilter(QString(), Qt::CaseInsensitive, QRegExp::Wildcard);

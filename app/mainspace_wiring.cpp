// The wiring of the window, once, from the constructor: the undo stack with its history pop-up
// and actions, the views' models and painters, the connections of views, pages and menus, the
// record of views the commands refresh, and the first page. Also the connections of the
// configuration objects, made again for every configuration that is built.
//
// Every connection is made once, with the automatic type and Qt::UniqueConnection: a sender in
// the GUI thread calls its slot inside the emission (the edit signals rely on that, their arrays
// live on the emitter's stack), and a set-up step run twice cannot double an edit.
#include "app/mainspace.h"
#include "app/grouppopupondemand.h"
#include "app/mainwindowglobals.h"
#include "commands/delegate_undoview.h"
#include "commands/dialogundoredoview.h"
#include "commands/undoviewcontext.h"
#include "model/configurationstore.h"
#include "model/device_handler.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/widget_navigation.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "settings/widget_sounderprofile.h"
#include "settings/widget_sounderprofile_apollo.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistalldevicesview.h"
#include "views/customlistgroupsview.h"
#include "views/customlisttableview.h"
#include "views/customlistzonemapview.h"
#include "views/customlistzonesmodel.h"
#include "views/customtableview.h"
#include "views/diaglogdevicegroups.h"
#include "views/formfonts.h"
#include "views/myproxyfiltermodel.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QUndoStack>
#include <QUndoView>

#include "ui_mainspace.h"

namespace {

constexpr int OverlayFontPoints = 200;
constexpr int OverlayFontWeight = 75; // bold
constexpr int OverlayWidth = 200; // pixels
constexpr int OverlayHeight = 300; // pixels
constexpr int OverlayFadeMs = 200;

template <typename Sender, typename Signal, typename Receiver, typename Slot>
void connectOnce(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
}

// The undo-target interface of a widget, or null while the widget is a stand-in without one.
template <typename Target, typename Widget> Target* undoTarget(Widget* widget)
{
    return dynamic_cast<Target*>(widget);
}

} // namespace

void MainSpace::initialiseViewsAndConnections()
{
    // 1. The undo stack, its history list and pop-up, and the actions that carry the standard
    // undo and redo keys anywhere in the window.
    undoStack = new QUndoStack(this);
    undoHistoryView = DialogUndoRedoView::makeHistoryView(undoStack, undoHistoryDelegate);
    undoHistoryDialog = new DialogUndoRedoView(undoHistoryView);
    stackUndoAction = undoStack->createUndoAction(this, QStringLiteral("&Undo"));
    stackUndoAction->setShortcuts(QKeySequence::Undo);
    addAction(stackUndoAction);
    stackRedoAction = undoStack->createRedoAction(this, QStringLiteral("&Redo"));
    stackRedoAction->setShortcuts(QKeySequence::Redo);
    addAction(stackRedoAction);
    // Any step done, undone or redone may move devices into or out of zones 19 to 36.
    connectOnce(undoStack, &QUndoStack::indexChanged, this, &MainSpace::recheckZoneWarnings);

    // 2. The undo and redo keys of the group buttons' pop-ups and the history pop-up; the
    // pop-ups' group edits. The pop-ups shown at a device get theirs when they are made
    // (clickedGroupPopup).
    connectOnce(inputGroupsPopup, &DiaglogDeviceGroups::signal_undoRedoKeys, this,
        &MainSpace::mainWindowUndoRedoShortcut);
    connectOnce(inputGroupsPopup, &DiaglogDeviceGroups::signal_setInputGroupInfo, this,
        &MainSpace::showGroupInputInfo);
    connectOnce(outputGroupsPopup, &DiaglogDeviceGroups::signal_undoRedoKeys, this,
        &MainSpace::mainWindowUndoRedoShortcut);
    connectOnce(outputGroupsPopup, &DiaglogDeviceGroups::signal_setOutputGroupInfo, this,
        &MainSpace::showGroupOutputInfo);
    connectOnce(undoHistoryDialog, &DialogUndoRedoView::signal_undoRedoKeys, this,
        &MainSpace::mainWindowUndoRedoShortcut);

    // 3. Navigation, the loop views' drag, delete and paste, the property panels' edits, the
    // drops on the zone list's model and on the group list.
    // The tab bar switches pages; the zone warning marks the zones tab.
    connectOnce(
        ui->wig_navigation, &Widget_navigation::screenSelected, this, &MainSpace::screen_change);
    connectOnce(this, &MainSpace::signal_changeZoneWarnings, ui->wig_navigation,
        &Widget_navigation::changeDelegateToWarning);
    // A drag, a delete or a paste in the loop grid or list: one address command.
    connectOnce(ui->tbl_loop1, &customTableView::multipleDevicesDragged, this,
        &MainSpace::drag_devicesIntoAddresss);
    connectOnce(ui->lst_loop1, &customListTableView::multipleDevicesDragged, this,
        &MainSpace::drag_devicesIntoAddresss);
    connectOnce(ui->tbl_loop1, &customTableView::multipleDevicesDeleted, this,
        &MainSpace::delete_devicesFromAddresses);
    connectOnce(ui->lst_loop1, &customListTableView::multipleDevicesDeleted, this,
        &MainSpace::delete_devicesFromAddresses);
    connectOnce(ui->tbl_loop1, &customTableView::multipleDevicesPasted, this,
        &MainSpace::paste_devicesToAddresses);
    connectOnce(ui->lst_loop1, &customListTableView::multipleDevicesPasted, this,
        &MainSpace::paste_devicesToAddresses);
    // The property panels' edits: one device, zone or group command each.
    connectOnce(
        this, &MainSpace::set_DevicesProperties, this, &MainSpace::change_devicesProperties);
    connectOnce(this, &MainSpace::set_DevicesZones, this, &MainSpace::change_devicesZones);
    connectOnce(this, &MainSpace::set_DevicesGroups, this, &MainSpace::change_devicesGroups);
    connectOnce(this, &MainSpace::set_ZonesProperties, this, &MainSpace::change_zonesProperties);
    connectOnce(this, &MainSpace::set_GroupsProperties, this, &MainSpace::change_groupsProperties);
    // Devices dropped on a zone row or a group row join that zone or group.
    connectOnce(zoneListModel, &CustomListZonesModel::multipleDevicesDragged, this,
        &MainSpace::drag_devicesIntoZones);
    connectOnce(ui->lst_groupsAll, &customListGroupsView::multipleDevicesDragged, this,
        &MainSpace::drag_devicesIntoGroups);

    // 4. The palette's filter, empty until the palette gives it its source.
    if (!paletteFilterProxy)
        paletteFilterProxy = new MyProxyFilterModel;

    // 5. The device palette is built now.
    connectOnce(this, &MainSpace::updateDevicesInTreeView, this, &MainSpace::updateTreeViewDevices);
    emit updateDevicesInTreeView();

    // 6. The loop and zone pictures, on the property panel's loop page.
    showLoopAndZonePictures();

    // 7. The views' reports to the property panel and the removals from groups; the menu
    // actions; the zone and group lists; the settings pages; stamp mode.
    // A device pressed in any device view fills the property panel; devices removed from a
    // group's input or output list leave that group.
    connectOnce(ui->tbl_loop1, &customTableView::updateUI, this, &MainSpace::UI_updateViews);
    connectOnce(ui->lst_loop1, &customListTableView::updateUI, this, &MainSpace::UI_updateViews);
    connectOnce(
        ui->lst_zoneDevices, &customListAllDevicesView::updateUI, this, &MainSpace::UI_updateViews);
    connectOnce(ui->lst_groupInputAllDevices, &customListAllDevicesView::updateUI, this,
        &MainSpace::UI_updateViews);
    connectOnce(ui->lst_groupInputAllDevices, &customListAllDevicesView::multipleDeviceGroupRemoved,
        this, &MainSpace::remove_devicesFromGroup);
    connectOnce(ui->lst_groupOutputAllDevices, &customListAllDevicesView::updateUI, this,
        &MainSpace::UI_updateViews);
    connectOnce(ui->lst_groupOutputAllDevices,
        &customListAllDevicesView::multipleDeviceGroupRemoved, this,
        &MainSpace::remove_devicesFromGroup);
    // The File, Edit and protocol menus.
    connectOnce(ui->actionNew, &QAction::triggered, this, &MainSpace::mainMenuNewFilesDialog);
    connectOnce(ui->actionOpen, &QAction::triggered, this, &MainSpace::mainMenuOpenFilesDialog);
    connectOnce(ui->actionSave, &QAction::triggered, this, &MainSpace::mainMenuSaveFiles);
    connectOnce(ui->actionSave_as, &QAction::triggered, this, &MainSpace::mainMenuSaveasFiles);
    connectOnce(ui->actionExport, &QAction::triggered, this, &MainSpace::mainMenuExport);
    connectOnce(ui->actionExit, &QAction::triggered, this, &MainSpace::mainMenuExitDialog);
    connectOnce(ui->actionUndo, &QAction::triggered, this, &MainSpace::ViewUndoHistory);
    connectOnce(ui->actionRedo, &QAction::triggered, this, &MainSpace::ViewRedoHistory);
    connectOnce(ui->actionArgus, &QAction::triggered, this, &MainSpace::protocolMenuArgusSelected);
    connectOnce(
        ui->actionApollo, &QAction::triggered, this, &MainSpace::protocolMenuApolloSelected);
    // A zone row clicked shows the zone's panel and filters its devices; a row selected again
    // after an undo or redo filters the devices only. A removal from the zone's devices.
    connectOnce(ui->lst_zoneMap, &customListZoneMapView::mouseClickedRow, this,
        &MainSpace::showZoneInfoViews);
    connectOnce(ui->lst_zoneMap, &customListZoneMapView::mouseClickedRow, zoneDevicesModel,
        &customListAllDevicesModel::setSelectedZone);
    connectOnce(ui->lst_zoneMap, &customListZoneMapView::mouseClickedRow, ui->lst_zoneDevices,
        &customListAllDevicesView::filterZoneDevices);
    connectOnce(ui->lst_zoneMap, &customListZoneMapView::autoSelectedRow, zoneDevicesModel,
        &customListAllDevicesModel::setSelectedZone);
    connectOnce(ui->lst_zoneMap, &customListZoneMapView::autoSelectedRow, ui->lst_zoneDevices,
        &customListAllDevicesView::filterZoneDevices);
    connectOnce(ui->lst_zoneDevices, &customListAllDevicesView::updateZoneScene, this,
        &MainSpace::info_refresh_zoneImage);
    connectOnce(ui->lst_zoneDevices, &customListAllDevicesView::multipleDeviceZoneRemoved, this,
        &MainSpace::remove_devicesFromZone);
    // A group row clicked shows the group's panel and its input and output devices, and marks
    // the group in the all-devices list; a row selected again after an undo or redo updates
    // the device lists only.
    connectOnce(ui->lst_groupsAll, &customListGroupsView::mouseClickedRow, this,
        &MainSpace::showGroupInfoViews);
    connectOnce(ui->lst_groupsAll, &customListGroupsView::mouseClickedRow, this,
        &MainSpace::showFilteredGroupDevices);
    connectOnce(ui->lst_groupsAll, &customListGroupsView::mouseClickedRow, allDevicesModel,
        &customListAllDevicesModel::setSelectedGroup);
    connectOnce(ui->lst_groupsAll, &customListGroupsView::mouseClickedRow, groupInputDevicesModel,
        &customListAllDevicesModel::setSelectedGroup);
    connectOnce(ui->lst_groupsAll, &customListGroupsView::mouseClickedRow, groupOutputDevicesModel,
        &customListAllDevicesModel::setSelectedGroup);
    connectOnce(ui->lst_groupsAll, &customListGroupsView::autoSelectedRow, this,
        &MainSpace::showFilteredGroupDevices);
    connectOnce(ui->lst_groupsAll, &customListGroupsView::autoSelectedRow, allDevicesModel,
        &customListAllDevicesModel::setSelectedGroup);
    // The settings pages' edits: one panel or sounder profile command each.
    connectOnce(ui->configuration_panelSettings, &Widget_Panel::set_PanelChanges, this,
        &MainSpace::change_panelProperties);
    connectOnce(ui->configuration_repeaterSettings, &Widget_Repeater::set_PanelChanges, this,
        &MainSpace::change_panelProperties);
    connectOnce(ui->configurations_sounderProfiles,
        &Widget_SounderProfile::set_SounderProfileChanges, this,
        &MainSpace::change_sounderProfileProperties);
    connectOnce(ui->configurations_sounderProfilesApollo,
        &Widget_SounderProfile_Apollo::set_SounderProfileChanges, this,
        &MainSpace::change_sounderProfileProperties);
    // Stamp mode: the point the pointer is dragged over in the loop grid or list.
    connectOnce(
        ui->tbl_loop1, &customTableView::signal_draggedCoordinate, this, &MainSpace::stampRoutine);
    connectOnce(ui->lst_loop1, &customListTableView::signal_draggedCoordinate, this,
        &MainSpace::stampRoutine);

    // 8. The file actions' icons; the loop grid and list with loop 1's models and their
    // painters; the property column's combo boxes, every device row hidden; its pictures and
    // scroll areas.
    setupLoopViews();
    fillInformationCombos();
    setupPanelPicturesAndScrollAreas();

    // 9. The big loop number that page switching flashes over the loop views; the progress
    // bar's fade.
    setupLoopNumberOverlay();
    connectOnce(loopOverlayFade, &QPropertyAnimation::finished, loopNumberOverlay, &QLabel::close);
    connectOnce(progressBarFade, &QPropertyAnimation::finished, ui->progressBar, &QWidget::hide);

    // 10. The connection bar and the closing of the two group pop-ups opened from the buttons.
    connectOnce(ui->bar_commsConnect, &serialCommsConnect::signal_serialStartConnection, this,
        &MainSpace::CommsThreadStart);
    connectOnce(inputGroupsPopup, &QDialog::rejected, this, &MainSpace::close_popup_inputGroup);
    connectOnce(outputGroupsPopup, &QDialog::rejected, this, &MainSpace::close_popup_outputGroup);

    // 11. The all-devices table, the zone list, the group list and the zone and group device
    // lists.
    setupDeviceListViews();

    // 12. The first page: loop 1.
    ui->selector_Screen->setCurrentIndex(0);
    ui->selector_info->setCurrentWidget(ui->page_loop);
    screen_change(0);

    // 13. The record of the views the commands refresh.
    buildUndoViewContext();

    // 14. The transfer and stamp buttons' pictures; reading and writing the selected devices.
    setupButtonIcons();
    setupDropDownLists();
    connectOnce(ui->btn_upload, &QPushButton::released, this, &MainSpace::slot_readFromPanel);
    connectOnce(ui->btn_download, &QPushButton::released, this, &MainSpace::slot_writeToPanel);

    // 15. The tabs the configuration's system type and loops call for.
    ui->wig_navigation->update_visibleScreens();

    // 16. The group device lists and the group panel show the first group, and the zone panel
    // the first zone: the ones the panels' edits go to until another is chosen.
    showZonesAndGroupsFromRecords();
}

DiaglogDeviceGroups* MainSpace::clickedGroupPopup(int mode)
{
    using Pop = DiaglogDeviceGroups;
    DiaglogDeviceGroups*& popup = mode == Pop::InputGrid ? inputGroupsClickedPopup
        : mode == Pop::OutputGrid                        ? outputGroupsClickedPopup
                                                         : bothGroupsClickedPopup;
    if (popup)
        return popup;
    popup = new DiaglogDeviceGroups(nullptr, Qt::WindowFlags(), this, mode);
    // Refused edits reach a pop-up made while a transfer or the wizard runs as well.
    popup->setEnabled(!editsRefused());
    if (mode == Pop::InputGrid) {
        connectOnce(popup, &Pop::signal_undoRedoKeys, this, &MainSpace::mainWindowUndoRedoShortcut);
        connectOnce(
            popup, &Pop::signal_setInputGroupInfo, this, &MainSpace::showGroupInputClickedInfo);
    } else if (mode == Pop::OutputGrid) {
        connectOnce(popup, &Pop::signal_undoRedoKeys, this, &MainSpace::mainWindowUndoRedoShortcut);
        connectOnce(
            popup, &Pop::signal_setOutputGroupInfo, this, &MainSpace::showGroupOutputClickedInfo);
    } else {
        connectOnce(popup, &Pop::signal_undoRedoKeys, this, &MainSpace::mainWindowUndoRedoShortcut);
        connectOnce(
            popup, &Pop::signal_setInputGroupInfo, this, &MainSpace::showGroupInputBothClickedInfo);
        connectOnce(popup, &Pop::signal_setOutputGroupInfo, this,
            &MainSpace::showGroupOutputBothClickedInfo);
    }
    return popup;
}

void MainSpace::setupLoopNumberOverlay()
{
    QFont font = FormFonts::sized(QFont(), OverlayFontPoints);
    font.setWeight(OverlayFontWeight);
    loopOverlayFade->setDuration(OverlayFadeMs);
    loopOverlayFade->setStartValue(1.0);
    loopOverlayFade->setEndValue(0.0);
    loopOverlayFade->setEasingCurve(QEasingCurve::InBack);
    // Painted inside the window, over the loop views, rather than as a window of its own: a
    // translucent window is a black box on a desktop without a compositor, and the window
    // system gives it the clicks made while the number fades. The pointer and the keys go to
    // the views below it.
    if (!loopNumberOverlay)
        loopNumberOverlay = new QLabel(QStringLiteral("1"), this);
    loopNumberOverlay->hide(); // until a page switch flashes it
    loopNumberOverlay->setFixedHeight(OverlayHeight);
    loopNumberOverlay->setFixedWidth(OverlayWidth);
    loopNumberOverlay->setFont(font);
    loopNumberOverlay->setGraphicsEffect(loopOverlayOpacity);
    loopNumberOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    loopNumberOverlay->setFocusPolicy(Qt::NoFocus);
}

void MainSpace::buildUndoViewContext()
{
    if (undoViewContext)
        return;
    using Pop = DiaglogDeviceGroups;
    DiaglogDeviceGroups* const* made[] = { &inputGroupsClickedPopup, &outputGroupsClickedPopup,
        &bothGroupsClickedPopup };
    for (int mode : { Pop::InputGrid, Pop::OutputGrid, Pop::BothGrids }) {
        DiaglogDeviceGroups* const* popup = made[mode];
        clickedPopupTargets[mode] = std::make_unique<GroupPopupOnDemand>(
            [popup]() -> UndoGroupPopupTarget* { return *popup; },
            [this, mode]() -> UndoGroupPopupTarget* { return clickedGroupPopup(mode); });
    }
    // A view still standing in for its real class offers no undo target: its field stays null
    // and the commands skip it; the real class fills it without a change here.
    undoViewContext
        = new UndoViewContext(this, undoTarget<UndoNavigationTarget>(ui->wig_navigation),
            undoTarget<UndoLoopGridTarget>(ui->tbl_loop1),
            undoTarget<UndoLoopListTarget>(ui->lst_loop1), ui->scrollArea, ui->btn_deviceInputGroup,
            ui->btn_deviceOutputGroup, undoTarget<UndoGroupPopupTarget>(inputGroupsPopup),
            undoTarget<UndoGroupPopupTarget>(outputGroupsPopup),
            clickedPopupTargets[Pop::InputGrid].get(), clickedPopupTargets[Pop::OutputGrid].get(),
            clickedPopupTargets[Pop::BothGrids].get(),
            undoTarget<UndoDeviceListTarget>(ui->tbl_allDevices),
            undoTarget<UndoZoneListTarget>(ui->lst_zoneMap),
            undoTarget<UndoDeviceListTarget>(ui->lst_zoneDevices),
            undoTarget<UndoGroupListTarget>(ui->lst_groupsAll),
            undoTarget<UndoDeviceListTarget>(ui->lst_groupInputAllDevices),
            undoTarget<UndoDeviceListTarget>(ui->lst_groupOutputAllDevices),
            undoTarget<UndoSounderProfilePageTarget>(ui->configurations_sounderProfiles),
            undoTarget<UndoSounderProfilePageTarget>(ui->configurations_sounderProfilesApollo),
            ui->tab_tableList);
    undoViewContext->setInfoPanel(this);
    // Undo and redo of a read from the panel redraw the pages as the read itself does.
    undoViewContext->setReplacementNotice([this] { emit configurationReplaced(); });
    connect(this, &MainSpace::configurationReplaced, this, &MainSpace::showReplacedConfiguration);
    undoViewContext->setPicturePreparation(&customListAllDevicesView::prepareZonePictures);
}

void MainSpace::connectConfigurationObjects()
{
    // The objects createConfiguration has just built, each connected once: the panel's refresh
    // signals, the device handler's reply signal, and profiles 0 and 15, after which a file read
    // or the link has filled the first and the last profile. Signals from the reader's thread or
    // the link's worker arrive queued.
    Panel* panel = thePanel();
    if (panel) {
        connectOnce(panel, &Panel::update_panel_widgets, this, &MainSpace::showPanelInfoViews);
        connectOnce(
            panel, &Panel::update_panel_zone_widgets, this, &MainSpace::showZoneWarningsInViews);
    }
    if (Device_handler* handler = theDeviceHandler())
        connectOnce(handler, &Device_handler::update, this, &MainSpace::upload_deviceProperties);
    for (unsigned profile : { 0u, 15u }) {
        if (SounderProfile* p = sounderProfileAt(profile))
            connectOnce(p, &SounderProfile::update_profile_widgets, this,
                &MainSpace::showSounderProfileInfoViews);
    }
}

// The main window: the form with its pages, menus and information column, the hub that turns the
// signals of the views, pages, configuration and link into commands and refreshes, and the way
// the program ends. One exists, from start-up to the end of the event loop. GUI thread only,
// except the two system-type statics, which any thread may call.
//
// The code is split by concern; each group of slots below names the file that holds it.
#pragma once

#include "commands/undoviewtargets.h"
#include "core/systemtype.h"
#include "link/linktimings.h"
#include "panelui/dialogueportsetting.h"
#include "panelui/startupwizardclass.h"
#include "projectfile/filesavexml.h"
#include "views/deviceselection.h"

#include <QBitArray>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>

class Device;
class DeviceUploadTracker;
class DiaglogDeviceGroups;
class Dialoguepanelsimulator;
class GroupPopupOnDemand;
class Groups;
class Panel;
class QCloseEvent;
class QGraphicsScene;
class QKeyEvent;
class QMessageBox;
class QThread;
class SounderProfile;
class WindowDialogs;
class Zones;

namespace Ui {
class MainSpace;
}

// What the property panel offers for a sounder: no sounder rows, the sounder rows without a tone
// setting, or the sounder rows with the tone and volume rows.
enum sounder_type : int { notSounder = 0, sounderWithoutTone = 1, sounderWithTone = 2 };

class MainSpace : public QMainWindow, public UndoInfoPanelTarget
{
    Q_OBJECT

public:
    static constexpr const char* MainTitle = "Addressable Configuration Panel 1.119";

    // dialogs: where the window's questions, notices and file dialogs go, and how it quits; not
    // owned. Null: the real message boxes and file dialogs, owned by the window.
    explicit MainSpace(WindowDialogs* dialogs = nullptr);
    ~MainSpace() override;

    // The property panel held through a command's refresh of the views (see UndoInfoPanelTarget).
    // With the keyboard focus on the panel it is not held: its rows hide and show as before, so
    // the focus leaves them at the same moment.
    void holdInfoPage() override;
    void releaseInfoPage() override;
    void followShownDeviceView(const QVector<int>& rows, bool show) override;

    // The form record: one member per widget, layout and action of the window.
    Ui::MainSpace* form() const { return ui; }
    WindowDialogs* dialogs() const { return m_dialogs; }
    QMessageBox* sharedMessageBox() const { return messageBox; }
    Dialoguepanelsimulator* mimic() const { return panelSimulator; }
    // The group pop-up shown at a device of the loop list, of mode 0 (input groups), 1 (output
    // groups) or 2 (both): made and wired the first time it is asked for, by the undo steps that
    // show it again or by anything else; the same one after.
    DiaglogDeviceGroups* clickedGroupPopup(int mode);
    QString title() const { return mainTitle; }
    // The bookkeeping of the running read of devices from the panel (mainspace_link.cpp).
    DeviceUploadTracker* deviceRead() const { return m_deviceRead; }
    // The port dialogs opened so far that still exist, oldest first.
    QList<dialoguePortSetting*> portDialogs() const;
    // A new or opened project replaces the configuration a running read of devices writes
    // into: that read ends with no result (mainspace_link.cpp).
    void dropDeviceRead();
    // The time-outs and retry limits of the links made from now on (tests scale them down).
    void setLinkTimings(const LinkTimings& timings) { m_linkTimings = timings; }

    // Something changed that undo does not cover (a logo, the online mask, an Apollo panel-wide
    // tone): unsaved until the next save, open or new panel clears it.
    void setUnsavedChanges(bool unsaved)
    {
        m_unsavedChanges = unsaved;
        ++m_editGeneration;
    }
    void markUnsaved() { setUnsavedChanges(true); }
    // Unsaved: the undo stack is away from its clean start (index 0) or the flag above is set.
    bool hasUnsavedChanges() const;

    // Builds the configuration afresh with its defaults (mainspace_newpanel.cpp): the devices,
    // the device handler, the loop models, zones, groups, type counters, profiles and panel, the
    // window's pending edits, then the connections to the new objects.
    void createConfiguration();

    // The new-panel wizard last opened (null when none is open) and the record of its answers.
    StartupWizardClass* wizard() const { return startupWizard.data(); }
    NewPanelSettings& panelSettings() { return newPanelSettings; }

    // A project reader or writer is running: the pages, undo and redo are disabled and the file
    // commands refused until its thread has ended (mainspace_files.cpp).
    bool isBusy() const { return !m_fileThread.isNull(); }
    // Nothing may edit, fill or replace the configuration: the window is busy, or the new-panel
    // wizard is open and answering for it. The window can still be looked at.
    bool editsRefused() const { return isBusy() || !startupWizard.isNull(); }
    // Makes the files the project writer writes to; tests slow a save down or fail it as a full
    // disk would. Empty: the writer's own QSaveFile.
    void setProjectSaveFileFactory(filesavexml::SaveFileFactory factory);

    // The system type of the configuration (mainspace.cpp); see SystemType.
    static bool setup_System_type(System_t system_to_set);
    static System_t get_System_type();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The palette's font changes (mainspace_palette.cpp).
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void set_fileName(QString fileNamePath);
    void set_DevicesProperties(int index, Device** oldDevices, Device** newDevices);
    void set_DevicesZones(int index, Device** oldDevices, Device** newDevices);
    void set_DevicesGroups(
        int index, Device** oldDevices, Device** newDevices, int groupState, bool buttonOrigin);
    void set_ZonesProperties(int index, Zones** oldZones, Zones** newZones, QWidget* prop);
    void set_GroupsProperties(int index, Groups** oldGroups, Groups** newGroups, QWidget* prop);
    void progressUpdate(int progress, QString filename);
    void signal_changeZoneWarnings(bool warning);
    void signal_panelCommandExecuteSelected(QString loop, QString address, QString zone,
        QString group, int commandType, bool isDownload);
    void signal_start_event_history(int state);
    void updateDevicesInTreeView();
    // The configuration's records were replaced wholesale: by File/New, a project file read, a
    // read from the panel, or the undo or redo of such a read. Sent once for each; the pages
    // redraw from it (showReplacedConfiguration).
    void configurationReplaced();

public slots:
    // Exit, undo keys and the undo-history pop-up (mainspace.cpp).
    void mainMenuExitDialog();
    void mainMenuExitExecute();
    void mainWindowUndoRedoShortcut(QKeyEvent* keys);
    void ViewUndoHistory();
    void ViewRedoHistory();

    // Edits to undo commands (mainspace_commands.cpp). Each takes over the old copies.
    void drag_devicesIntoAddresss(int index, Device** oldDevices, Device** newDevices);
    void delete_devicesFromAddresses(int index, Device** oldDevices, Device** newDevices);
    void paste_devicesToAddresses(int index, Device** oldDevices, Device** newDevices);
    void change_devicesProperties(int index, Device** oldDevices, Device** newDevices);
    void change_devicesZones(int index, Device** oldDevices, Device** newDevices);
    void change_devicesGroups(
        int index, Device** oldDevices, Device** newDevices, int groupState, bool buttonOrigin);
    void change_panelProperties(Panel* old_panel, Panel* new_panel, QWidget* prop);
    void change_sounderProfileProperties(
        SounderProfile* old_profile, SounderProfile* new_profile, QWidget* prop);
    void drag_devicesIntoZones(int index, Device** oldDevices, Device** newDevices);
    void drag_devicesIntoGroups(int index, Device** oldDevices, Device** newDevices);
    void remove_devicesFromZone(int index, Device** oldDevices, Device** newDevices);
    void remove_devicesFromGroup(int index, Device** oldDevices, Device** newDevices, int groupType);
    void change_zonesProperties(int index, Zones** oldZones, Zones** newZones, QWidget* prop);
    void change_groupsProperties(int index, Groups** oldGroups, Groups** newGroups, QWidget* prop);

    // Page switching (mainspace_pages.cpp).
    void screen_change(int index);

    // New configuration and wizard (mainspace_newpanel.cpp).
    void mainMenuNewFilesDialog();
    void mainMenuNewFilesExecute();
    void DoNewPanel();
    void connect_signal(StartupWizardClass* wizard);
    void wizardfinished();

    // Project files and progress (mainspace_files.cpp).
    void mainMenuOpenFilesDialog();
    void mainMenuOpenFilesExecute();
    void mainMenuOpenFiles();
    void mainMenuSaveFiles();
    void mainMenuSaveasFiles();
    void protocolMenuArgusSelected();
    void protocolMenuApolloSelected();
    void updateProgressBar(int prog);
    void updateProgressBar(int prog, QString filename);
    void clearUndoStack();

    // CSV export (mainspace_export.cpp).
    void mainMenuExport();

    // Connection and transfers (mainspace_link.cpp).
    void CommsThreadStart(QString portName, int baudRate, int dataBits, int parity, int stopBits,
        int flowControl);
    void CommsConnectionUpdated(bool state);
    void ReportConnectionRejected();
    void slot_readFromPanel();
    void slot_writeToPanel();
    void upload_deviceProperties(int loop, int addr);
    void portSetting();

    // Device palette and stamp (mainspace_palette.cpp).
    void updateTreeViewDevices();
    void stampRoutine(QPointF point, bool gridview);

    // Device property panel: display, panel and profile refresh (mainspace_display.cpp).
    void setDevInfo(Device* ptr_dev, bool detector, sounder_type sounder, bool input, bool output,
        bool relay);
    void showDevInfoViews(int loop, int addr, int type);
    void hideAllInfoWidgets();
    // The panel's rows to show are gathered while it is filled, then applied at once.
    void showInfo(std::initializer_list<QWidget*> widgets);
    void showRow(QWidget* caption, QWidget* field);
    QList<QWidget*> infoWidgets() const;
    void applyDevInfoRows();
    void showHide_sensitivity_setting(bool show);
    void info_refresh_image(QGraphicsScene* graph);
    void showTotalNoSelectedDevices(QString num);
    void UI_updateViews(int viewID, QString tot, QGraphicsScene* graph, int loop, int addr, int type);
    void showPanelInfoViews();
    void showSounderProfileInfoViews();

    // Device property panel: edits and group pop-ups (mainspace_properties.cpp).
    // For a group set (props 1 to 6), changedGroups names the groups the pop-up's tick or menu
    // changed: each device takes oldArray's value of those groups and keeps its others. True when
    // the edit changed a device and went on the undo stack.
    bool infoMultiplePropertySetter(int index, bool check, int prop, QBitArray oldArray,
        const QBitArray& changedGroups = QBitArray());
    void infoPropertySetter(int loop, int addr, int index, bool check, int prop, QBitArray grp);
    void close_popup_inputGroup();
    void close_popup_outputGroup();
    // A pop-up's proposal (DiaglogDeviceGroups::signal_setInputGroupInfo and its twin).
    void showGroupInputInfo(QBitArray newArray, int count, QBitArray changed);
    void showGroupOutputInfo(QBitArray newArray, int count, QBitArray changed);
    void showGroupInputClickedInfo(QBitArray newArray, int count, QBitArray changed);
    void showGroupOutputClickedInfo(QBitArray newArray, int count, QBitArray changed);
    void showGroupInputBothClickedInfo(QBitArray newArray, int count, QBitArray changed);
    void showGroupOutputBothClickedInfo(QBitArray newArray, int count, QBitArray changed);

    // Zone and group panels, zone warnings, all-devices filter (mainspace_zonesgroups.cpp).
    void showZoneInfoViews(int zone);
    void showGroupInfoViews(int group);
    void info_refresh_zoneImage(QGraphicsScene* graph);
    void info_refresh_groupImage(QGraphicsScene* graph);
    void showFilteredGroupDevices(int group);
    void infoZonePropertySetter(
        QString name = QString(), int index = 0, bool check = false, QWidget* prop = nullptr);
    void infoGroupPropertySetter(
        QString name = QString(), int index = 0, bool check = false, QWidget* prop = nullptr);
    void showZoneWarningsInViews(bool show);
    // The zone warnings as the panel's zone count and the devices' zones stand now: run after
    // every step done, undone or redone (a device read from the panel is one step), file read
    // and File/New.
    void recheckZoneWarnings();
    void applyAllDevicesFilter();

    // Connected by object name when the form is set up: on_<widget>_<signal>.
    // Loop page label choice (mainspace_display.cpp).
    void on_cmb_iconLabel_currentIndexChanged(int index);
    // Device property panel (mainspace_properties.cpp).
    void on_cmb_info_daySensitvity_activated(int index);
    void on_cmb_info_nightSensitvity_activated(int index);
    void on_cmb_info_tone_activated(int index);
    void on_cmb_info_deviceZone_activated(int index);
    void on_cmb_info_operatingMode_activated(int index);
    void on_cmb_info_detectorBase_activated(int index);
    void on_cmb_info_sounderBase_activated(int index);
    void on_cmb_info_volume_activated(int index);
    void on_cmb_info_beacon_activated(int index);
    void on_cmb_info_evac_activated(int index);
    void on_cmb_info_alert_activated(int index);
    void on_cmb_info_classChange_activated(int index);
    void on_cmb_info_fault_activated(int index);
    void on_cmb_info_alarm_activated(int index);
    void on_cmb_info_delays_activated(int index);
    void on_cmb_info_muster_activated(int index);
    void on_cmb_info_stageResponse_activated(int index);
    void on_cmb_info_groupResponse_activated(int index);
    void on_cmb_info_zonalResponse_activated(int index);
    void on_cmb_info_sounderProfile_activated(int index);
    void on_cmb_info_sounderProfile_Enable_activated(int index);
    void on_cmb_info_sounderTonex_currentIndexChanged(int index);
    void on_chb_info_latching_released();
    void on_chb_info_silentMode_released();
    void on_chb_info_isolator_released();
    void on_chb_info_silenceable_released();
    void on_chb_info_out2_fire_released();
    void on_chb_info_out2_zonalFire_released();
    void on_chb_info_out2_groupFire_released();
    void on_chb_info_out3_fire_released();
    void on_chb_info_out3_zonalFire_released();
    void on_chb_info_out3_groupFire_released();
    void on_chb_info_out2_evac_released();
    void on_chb_info_out3_evac_released();
    void on_chb_info_monitor_inputs_released();
    void on_chb_info_silenceable_clicked(bool checked);
    void on_chb_info_commonFire_clicked(bool checked);
    void on_chb_info_zonalFire_clicked(bool checked);
    void on_chb_info_groupFire_clicked(bool checked);
    void on_chb_info_FARE_alarm_clicked(bool checked);
    void on_chb_info_FARE_fault_clicked(bool checked);
    void on_chb_info_musterTone_clicked(bool checked);
    void on_chb_info_scFire_clicked(bool checked);
    void on_chb_info_intrinsSafe_clicked(bool checked);
    void on_chb_info_priorityMode_clicked(bool checked);
    void on_chb_info_detectorRemoval_clicked(bool checked);
    void on_chb_info_sounderDelay_clicked(bool checked);
    void on_chb_info_noNc_clicked(bool checked);
    void on_chb_info_dependency_clicked(bool checked);
    void on_btn_deviceInputGroup_clicked(bool checked);
    void on_btn_deviceOutputGroup_clicked(bool checked);
    void on_txt_info_deviceName_textEdited(const QString& text);
    void on_txt_info_deviceName_editingFinished();
    void on_txt_info_deviceName_returnPressed();
    // Zone and group panels and the all-devices filters (mainspace_zonesgroups.cpp).
    void on_cmb_filter_deviceLoop_currentIndexChanged(int index);
    void on_cmb_filter_deviceType_currentIndexChanged(int index);
    void on_cmb_filter_deviceZone_currentIndexChanged(int index);
    void on_cmb_filter_deviceGroup_currentIndexChanged(int index);
    void on_txt_filterDevicesLabel_textChanged(const QString& text);
    void on_txt_info_zoneName_textEdited(const QString& text);
    void on_txt_info_zoneName_editingFinished();
    void on_txt_info_grpName_textEdited(const QString& text);
    void on_txt_info_grpName_editingFinished();
    void on_txt_info_grpCount_valueChanged(int value);
    void on_txt_info_grpCount_editingFinished();
    void on_txt_info_grpDelay_valueChanged(int value);
    void on_txt_info_grpDelay_editingFinished();
    void on_cmb_info_zoneDependency_currentIndexChanged(int index);
    void on_cmb_info_zoneDependency_activated(int index);
    void on_cmb_info_zonToneProfile_currentIndexChanged(int index);
    void on_cmb_info_zonToneProfile_activated(int index);
    void on_cmb_info_grpMode_currentIndexChanged(int index);
    void on_cmb_info_grpMode_activated(int index);
    void on_cmb_info_grpProfile_currentIndexChanged(int index);
    void on_cmb_info_grpProfile_activated(int index);
    void on_chb_info_zoneOutputsDelayed_clicked(bool checked);
    void on_chb_info_zoneDelayCallpoints_clicked(bool checked);
    void on_chb_info_zoneIS_clicked(bool checked);
    void on_chb_info_grpLatching_clicked(bool checked);
    // Drag from the all-devices table (mainspace_alldevices.cpp).
    void on_tbl_allDevices_pressed(const QModelIndex& index);
    void on_tbl_allDevices_clicked(const QModelIndex& index);
    void on_tbl_allDevices_doubleClicked(const QModelIndex& index);
    // Device palette and stamp (mainspace_palette.cpp).
    void on_txt_filterDevices_textChanged(const QString& text);
    void on_treeView_devices_pressed(const QModelIndex& index);
    void on_btn_stamp_clicked();
    // Settings changed outside undo: the Apollo panel-wide tone pair or volume, the logo or its
    // default choice, the connected-node mask (mainspace_settingspages.cpp).
    void on_configurations_sounderProfilesApollo_panelChangedOutsideUndo();
    void on_configuration_panelSettings_panelChangedOutsideUndo();
    void on_configuration_repeaterSettings_panelChangedOutsideUndo();

private:
    // The tab of the page shown was hidden with the system type (a Repeater has no loop, zone or
    // group pages): the first tab left other than the mimic's is selected and its page shown, so
    // that the highlighted tab is always the page shown (mainspace_pages.cpp).
    void showFirstTabForHiddenPage();
    // The work page and the information page of a navigation tab other than the mimic's, laid
    // out afresh from the configuration (mainspace_pages.cpp).
    void showTabPage(int index);
    // After a configuration replaced the last (File/New, a project file read): nothing of the
    // last is selected, pending or shown, the page shown is laid out for the new one, and the
    // palette's stamp is on its starting row (mainspace_pages.cpp).
    void showConfigurationAfresh();
    // The pages that draw the records only when asked, drawn again after configurationReplaced:
    // the panel options, network, transfer rows and sounder-profile pages, the zones and groups
    // pages, the zone warnings, the loop page's census and cells (mainspace_pages.cpp).
    void showReplacedConfiguration();
    // Once the mimic's window has closed, by its tab or its title-bar button, the tab of the page
    // the window shows is highlighted (mainspace_pages.cpp); once, from the constructor.
    void watchMimicClosing();
    int shownTab = 0; // the navigation tab of the page shown, 0..10 (never the mimic's)
    // The wiring of views, pages and undo (mainspace_wiring.cpp); once, from the constructor.
    void initialiseViewsAndConnections();
    void setupLoopNumberOverlay(); // font, size, window flags and fade of the big loop number
    void buildUndoViewContext(); // once every view exists; each view as its undo target
    // The connections of the objects that createConfiguration builds (the panel, the device
    // handler, profiles 0 and 15), each made once per object; after every new configuration.
    void connectConfigurationObjects();
    // Page switching (mainspace_pages.cpp): the loop's census in the loop page's labels, and the
    // big loop number placed over the loop views and faded out, only over a shown window.
    void showLoopCensus(int loop);
    void flashLoopNumber(int loop);
    // The loop views (mainspace_loopviews.cpp): the eight loop models of a configuration, made
    // after each configuration is built and freed with it; the set-up and connections of
    // tbl_loop1 and lst_loop1; the loop shown and its models on both views.
    void createLoopModels();
    void destroyLoopModels();
    void setupLoopViews();
    void setupListCaptions(); // once: the list's captions held over its columns
    void showLoop(int loop);
    // The all-devices table, the zone list, the group list and the zone and group device lists:
    // models, painters, selection, headers and widths; and the drag of the table's selected
    // devices, which returns once it was dropped or given up (mainspace_alldevices.cpp).
    void setupDeviceListViews();
    void arrangeDeviceFilters(); // once: the filters in two rows, the text box's room
    void runAllDevicesDrag();
    // The property column's combo boxes filled from the name tables and every device row hidden
    // (mainspace_display.cpp); once, from the wiring.
    void fillInformationCombos();
    // The pictures, icons and scroll areas of the window (mainspace_viewsetup.cpp): the loop and
    // zone pictures of the information pages; the file actions' icons, the property panels'
    // picture views and scroll areas; the icons of the transfer and stamp buttons.
    void showLoopAndZonePictures();
    void setupPanelPicturesAndScrollAreas();
    void setupButtonIcons();
    void setupDropDownLists(); // every combo box's current entry readable in its open list
    // The device views whose selection names devices, in the order they are asked which one
    // carries the shared selection: the loop grid and list, the zone and the two group device
    // lists (mainspace_properties.cpp).
    QVector<DeviceSelection::View> deviceViews() const;
    // A device-panel combo activated: applies value as the combo's property (its row of the
    // property table) to the selection; true when that made an undo step
    // (mainspace_properties.cpp).
    bool applyCombo(const QObject* combo, int value);
    void completeToolBar(); // constructor step: navigation and connection bars into the tool bar
    void onDeviceTreeChanged(); // a project file or the link switched the catalogue
    void showUndoHistory(); // the history pop-up just below the tool bar's Undo button
    // The device palette (mainspace_palette.cpp): the catalogue record of a row in the device
    // panel's catalogue rows and picture; the palette's device items that are not in the tree
    // freed, and the lookup emptied; the device panel's tone list, cleared and filled with the
    // tone names of the system type (by each palette build only).
    void showCatalogueRecord(int row);
    void releasePaletteItems();
    void fillToneList(System_t system);
    // The palette's column made as wide as the catalogue's longest name (per catalogue and font).
    void sizePaletteColumn();

    // The panel connection (mainspace_link.cpp): set up once by the constructor, released first
    // by the destructor.
    void setUpPanelConnection();
    void releasePanelConnection();
    // The devices selected in the device view used last, sent to or asked from the panel.
    void sendSelectedDevices(bool isDownload);
    // The link's transfer reports: the progress last shown, the end of a transfer's display in
    // the status bar, and the notices of a cut or refused transfer.
    void noteLinkProgress(int progress);
    void endLinkProgress();
    void reportTransferNotCompleted(bool isDownload, const QVector<int>& itemsLeft);
    // While a write to the panel runs, asks whether to stop it; Stop stops it. True when nothing
    // is being written or the engineer chose Stop.
    bool stopWriteAsked();
    // Disconnect from the connection bar or a port dialog: asks first during a write.
    void endConnectionAsked(const QString& portName);
    void reportTransferRefused(bool isDownload);
    // A notice of the link in the shared message box, shown from the event loop.
    void showLinkNotice(const QString& title, const QString& text);

    // The shared message box, new for each question or notice: the previous one is freed (or,
    // while it still runs, closed and freed once its loop has returned).
    QMessageBox* replaceMessageBox();
    // Runs a box through the window's dialogs; a wizard open under it has the keyboard again
    // once it has closed.
    void runMessageBox(QMessageBox* box);
    // The window's File shortcuts (New, Open, Save, Export, Exit) for a key event.
    bool isFileShortcut(const QKeyEvent* key) const;
    // The unsaved-changes question of Exit, New and Open in the shared box, its three buttons
    // connected to execute; and the button that closed it (NoButton when none did).
    void askToSaveChanges(void (MainSpace::*execute)());
    int questionAnswer() const;

    // A new-panel wizard still open is closed and freed without applying its answers.
    void closeWizardUnapplied();
    // The pages, pop-ups, undo and the file actions enabled as editsRefused() and isBusy() allow
    // (mainspace_files.cpp); after every change of either, and whenever undo's reach changes.
    void updateEditingState();
    // The window title: the main title, and the project's file once it has one.
    void showProjectName();

    // Ends the edit in progress as Return would, one undo step: a name, group count or delay of
    // the property panels typed and not yet ended, a text of the panel page, a node name. Every
    // command that leaves, replaces, saves, exports or transfers the configuration runs it first,
    // so the edit is part of what it asks about, saves or sends, and never goes into a
    // configuration that replaces this one. Nothing while edits are refused.
    void finishEditInProgress();

    // The commands that leave the configuration, and the one order they all go through
    // (mainspace.cpp): refused while a project file is read or written (Exit waits for it); a
    // transfer running asks first; unsaved changes ask "Save your file"; then the command goes
    // on (New closes an open wizard unapplied, Open is refused while one is open).
    enum class Leaving { Exit, NewPanel, OpenFile };
    void leaveConfiguration(Leaving command);
    // Whether leaving may go on while a transfer with the panel runs; asks the engineer when one
    // does. No transfer running: true.
    bool transferLetsLeave(Leaving command);
    // The command itself, once nothing holds it back any more.
    void goOnLeaving(Leaving command);

    // Project files (mainspace_files.cpp). What a question's Save goes on with once the file is
    // written; a cancelled dialog or a failed save drops it.
    enum class AfterSave { Nothing, Quit, NewPanel, OpenFile };
    void initialiseFileCommands(); // the file actions and the progress bar's fade; once
    // Asks for a name when none is known (or always, with askForName), then starts the writer.
    // False when nothing was started: the dialog cancelled or the window busy.
    bool startSave(bool askForName);
    void saveThenGoOn(AfterSave next);
    // The answer to the unsaved-changes question of New or Open: Save saves and then goes on
    // with goOn, No goes on at once, Cancel does nothing.
    void actOnQuestion(AfterSave next, void (MainSpace::*goOn)());
    void runFileThread(QThread* thread); // the window busy until the thread has ended
    void fileThreadEnded();
    void endProgressDisplay(); // bar hidden, loop tabs enabled
    void projectFileDone(const QString& fileName); // written or read: clean, named, titled
    void showFileMessage(const QString& title, const QString& text);
    bool refuseWhileBusy() const; // true (and logged) while a reader or writer runs

    Ui::MainSpace* ui; // owned
    WindowDialogs* m_dialogs; // not owned unless m_ownDialogs
    bool m_ownDialogs = false;
    Dialoguepanelsimulator* panelSimulator = nullptr; // owned; no parent
    // The undo targets of the three pop-ups shown at a device, which make them when needed.
    std::unique_ptr<GroupPopupOnDemand> clickedPopupTargets[3];
    QPointer<StartupWizardClass> startupWizard; // the wizard last opened; null until File/New
    bool m_buildingNewPanel = false; // File/New is building the configuration its wizard answers
    QString mainTitle;
    QMessageBox* messageBox = nullptr; // the one shared box; each question or notice replaces it
    NewPanelSettings newPanelSettings;
    bool m_unsavedChanges = false;
    bool loopViewsSetUp = false; // tbl_loop1 and lst_loop1 exist and have their painters

    // The device name typed and not yet applied (mainspace_properties.cpp).
    bool deviceNamePending = false; // txt_info_deviceName
    // The combo boxes, name fields and spin boxes of the zone and group panels whose value
    // changed since their last applied edit (mainspace_zonesgroups.cpp).
    QSet<const QObject*> pendingEdits;
    QSet<QWidget*> devInfoShown;
    void markPending(const QObject* widget) { pendingEdits.insert(widget); }
    bool takePending(const QObject* widget) { return pendingEdits.remove(widget); }
    // The zone and group the panels show: the rows last clicked in lst_zoneMap and lst_groupsAll,
    // or chosen by an undo step.
    // The page the held panel was last asked to show: the zone page, or the device page with the
    // report of a view; and whether a zone was asked for before that report.
    enum class HeldInfoPage { None, Zone, Device };
    struct HeldDeviceReport {
        QString tot;
        QPointer<QGraphicsScene> graph;
        int loop = -1;
        int addr = -1;
        int type = 0;
    };
    int infoPageHolds = 0;
    bool infoPageHeld = false; // held by the outermost hold
    // The device view whose report the panel shows last, since the outermost hold began (an
    // undo or a redo); null when none reported since.
    QPointer<QObject> lastReporter;
    HeldInfoPage heldInfoPage = HeldInfoPage::None;
    bool heldZoneShown = false; // a zone was asked for during the hold
    bool heldZoneBeforeReport = false;
    HeldDeviceReport heldReport;
    void showHeldInfoPage(); // what the hold kept back, shown now; the hold goes on
    // The device view that carries what the panel shows and edits after an undo or a redo, of
    // the step's rows (see UndoInfoPanelTarget::followShownDeviceView), chosen.
    void chooseShownDeviceView(const QVector<int>& rows);
    // The device panel filled as a fresh click on the highlight fills it: the device view shown
    // that carries the shared selection reports it again (the device shown, its kind as the
    // records hold it now, the picture and the count of the highlighted devices); with
    // UnlessReported, not when that view's report since the current step began is the one the
    // panel shows. Without such a view, the device shown by the kind it has now, its count kept
    // (mainspace_display.cpp).
    enum class Afresh { Always, UnlessReported };
    void showHighlightAfresh(Afresh when = Afresh::Always);

    int shownZone = 0; // the zone whose values the zone panel shows and edits
    int shownGroup = 0; // the group whose values the group panel shows and edits
    // The zone or group panel filled from the record's values, the page on display unchanged.
    void fillZonePanel(int zone);
    void fillGroupPanel(int group);
    // The zones and groups pages drawn afresh from the records as they now stand, after the
    // configuration was replaced or reloaded (a new one, a project file, a read from the panel
    // and its undo and redo) and whenever one of the pages is shown (mainspace_zonesgroups.cpp).
    // The groups page keeps the group it showed (group 1 when that is no group): its row
    // highlighted, its panel, its input and output members and their pictures as the records
    // have them, no member selected. The zones page starts with no zone chosen and no devices
    // listed; the zone panel holds the records' values of the zone it showed. Except, unless
    // selection is Cleared (a page shown), the member list whose selection the device panel
    // shows and edits: it keeps the members it selected that it still lists (the zone list its
    // zone), and the panel shows what it selects now.
    enum class MemberSelection { Kept, Cleared };
    void showZonesAndGroupsFromRecords(MemberSelection selection = MemberSelection::Kept);
    // The stamp's item: the catalogue row of the device item last made current in the palette
    // by the engineer (a press or the keys), or the starting row of a new or opened project; -1
    // for none. Stamp mode places it only while the palette shows it (shownStampItem): a filter
    // or a collapsed heading that hides it leaves nothing to place until it is shown again.
    int stampCatalogueRow = StartingStampRow;
    static constexpr int StartingStampRow = 1; // the catalogue's second row
    // The palette's index of the stamp's item while the palette shows it (its row passes the
    // filter and every heading above it is expanded); invalid otherwise.
    QModelIndex shownStampItem() const;
    // The stamp's item back to the starting row, shown current where the palette shows it.
    void showStartingStampRow();
    // After the palette's shown items changed (filter, heading collapsed or expanded, rebuild):
    // the stamp's item is the current, highlighted item while shown, and no device item is
    // current while it is hidden. A heading the engineer made current (before: the current item
    // before the change) stays current, unless the stamp's item has just come back into view.
    void showStampItemCurrent(const QModelIndex& before);
    // The stamp follows the palette's current device item when the engineer moves it; a heading
    // leaves it as it was.
    void paletteCurrentChanged(const QModelIndex& current);
    void paletteHeadingToggled(); // by the engineer: collapsed or expanded
    bool stampItemShown = false; // shownStampItem() was valid at the last showStampItemCurrent
    bool paletteChanging = false; // the window itself moves the palette's items or current item

    QPointer<QThread> m_fileThread; // the project reader or writer running; null when none
    AfterSave m_afterSave = AfterSave::Nothing; // once m_fileThread has written its file
    bool m_saveSucceeded = false; // m_fileThread reported fileSaved
    // Counts every change of the configuration that counts as unsaved (undo stack moves, changes
    // outside undo, the wizard's answers). A save clears the unsaved mark only when the count is
    // still what it was when the writer took its copy: the file then holds every change.
    quint64 m_editGeneration = 0;
    quint64 m_savedGeneration = 0; // m_editGeneration when the running writer took its copy
    bool m_savedEverything = false; // the save that ended held every change
    bool m_exitWhenIdle = false; // closing waits for m_fileThread, then asks as Exit
    filesavexml::SaveFileFactory m_saveFileFactory;

    DeviceUploadTracker* m_deviceRead = nullptr; // child; the read from the panel under way
    bool m_readRecorded = false; // the read that just ended pushed its undo step
    QList<QPointer<dialoguePortSetting>> m_portDialogs; // owned; no parent
    int m_linkProgress = 0; // the link's last progress report, 0..100
    bool m_rejectionReported = false; // the wrong-panel notice of this connection was given
    bool m_keysBackToWizard = false; // a box over the wizard closed; no key or button since
    LinkTimings m_linkTimings;
};

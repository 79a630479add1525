// The main window's construction, destruction and end: the constructor builds everything in a
// fixed order, the destructor ends an open link before it frees the configuration, and closing
// the window always goes through the unsaved-changes question.
#include "app/mainspace.h"

#include "app/applog.h"
#include "app/grouppopupondemand.h"
#include "app/mainwindowglobals.h"
#include "app/messageboxdialogs.h"
#include "app/wholetoolbar.h"
#include "commands/delegate_undoview.h"
#include "commands/dialogundoredoview.h"
#include "commands/undoviewcontext.h"
#include "commands/windowglobals.h"
#include "core/componentcatalogue.h"
#include "core/devicetreenotifier.h"
#include "link/threadmanagement.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/startupwizardclass.h"
#include "settings/customspinbox.h"
#include "settings/wheelguard.h"
#include "settings/widget_panel.h"
#include "settings/widget_repeater.h"
#include "views/customlistalldevicesmodel.h"
#include "views/customlistgroupmodel.h"
#include "views/customlistzonesmodel.h"
#include "views/diaglogdevicegroups.h"
#include "views/formfonts.h"
#include "views/imagedelegate.h"
#include "views/listalldevicedelegate.h"
#include "views/listallzonesdelegate.h"
#include "views/listdevicesdelegate.h"
#include "views/listgroupsdelegate.h"
#include "views/listdisabledzonesdelegate.h"
#include "views/listtabledelegate.h"
#include "views/myproxyfiltermodel.h"
#include "views/paneltextvalidator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStandardItemModel>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUndoView>
#include <QWindow>

#include "ui_mainspace.h"

namespace {

// The pixmap cache's room, in kilobytes (see the constructor).
constexpr int PictureCacheKb = 48 * 1024;

template <typename T> void deleteAndClear(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

MainSpace::MainSpace(WindowDialogs* dialogs)
    : QMainWindow(nullptr)
    , ui(new Ui::MainSpace)
    , m_dialogs(dialogs)
    , mainTitle(QString::fromLatin1(MainTitle))
{
    if (!m_dialogs) {
        m_dialogs = new MessageBoxDialogs;
        m_ownDialogs = true;
    }
    theThreadManagement = nullptr;
    // The forms are in pixels, and so is their type.
    FormFonts::useWindowFont();
    // The pictures of the devices, each kind at the sizes the views draw it (a catalogue's 71
    // large pictures alone are 11 MB), with the zone's and the style's: at the toolkit's 10 MB
    // they pushed each other out, and a refresh loaded and scaled them again.
    if (QPixmapCache::cacheLimit() < PictureCacheKb)
        QPixmapCache::setCacheLimit(PictureCacheKb);

    // The catalogues first: Apollo is current and the system type 1.
    loadComponentCatalogues();
    mainWindow = this;
    createConfiguration();

    // The shared objects of the views.
    paletteModel = new QStandardItemModel;
    infoPanelScene = new QGraphicsScene;
    loopScene = new QGraphicsScene;
    zoneScene = new QGraphicsScene;
    loopOverlayOpacity = new QGraphicsOpacityEffect;
    progressBarOpacity = new QGraphicsOpacityEffect;
    loopOverlayFade = new QPropertyAnimation(loopOverlayOpacity, "opacity");
    progressBarFade = new QPropertyAnimation(progressBarOpacity, "opacity");
    zoneListModel = new CustomListZonesModel;
    undoHistoryDelegate = new delegate_UndoView;
    imageDelegate = new ImageDelegate;
    listTableDelegate = new ListTableDelegate;
    listDevicesDelegate = new ListDevicesDelegate;
    listGroupsDelegate = new ListGroupsDelegate;
    allZonesDelegate = new ListAllZonesDelegate;
    disabledZonesDelegate = new ListDisabledZonesDelegate;
    // A selection without a model of its own, until a device view is used.
    sharedSelectionModel = new QItemSelectionModel(nullptr, this);
    allDevicesModel = new customListAllDevicesModel(nullptr, customListAllDevicesModel::AllDevices);
    zoneDevicesModel
        = new customListAllDevicesModel(nullptr, customListAllDevicesModel::ZoneDevices);
    groupInputDevicesModel
        = new customListAllDevicesModel(nullptr, customListAllDevicesModel::GroupInputs);
    groupOutputDevicesModel
        = new customListAllDevicesModel(nullptr, customListAllDevicesModel::GroupOutputs);
    allDevicesDelegate = new listAllDeviceDelegate;
    groupListModel = new customListGroupModel;
    // The pop-ups of the group buttons; the ones shown at a device are made when first needed
    // (clickedGroupPopup).
    inputGroupsPopup
        = new DiaglogDeviceGroups(nullptr, Qt::WindowFlags(), this, DiaglogDeviceGroups::InputGrid);
    outputGroupsPopup = new DiaglogDeviceGroups(
        nullptr, Qt::WindowFlags(), this, DiaglogDeviceGroups::OutputGrid);

    currentLoop = 0;
    ui->setupUi(this);
    FormFonts::toPixels(this);
    ui->configuration_panelSettings->setDialogs(m_dialogs);
    // The property column: names as the panel can carry them, and no setting turned by a wheel
    // that scrolls past.
    for (customLineEditl_deviceLabel* name :
        { ui->txt_info_deviceName, ui->txt_info_zoneName, ui->txt_info_grpName })
        PanelTextValidator::install(name);
    WheelGuard::install(ui->selector_info);
    setWindowTitle(mainTitle);
    panelSimulator = new Dialoguepanelsimulator;
    watchMimicClosing();
    initialiseViewsAndConnections();
    initialiseFileCommands();
    completeToolBar();
    setUpPanelConnection();
    ui->statusBar->show();
    ui->statusBar->addWidget(ui->progressBar, 5);
    messageBox = new QMessageBox(this);
    // Enabled once a panel connection is up.
    ui->btn_upload->setEnabled(false);
    ui->btn_download->setEnabled(false);

    connect(DeviceTreeNotifier::instance(), &DeviceTreeNotifier::deviceTreeChanged, this,
        &MainSpace::onDeviceTreeChanged);
    // The File shortcuts reach the window also from a text box that would take their keys
    // (Ctrl+E is "end of line" there on Linux): see eventFilter.
    qApp->installEventFilter(this);
    // After a box over the wizard, the keyboard handed to this window goes on to the wizard: see
    // runMessageBox.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (!m_keysBackToWizard || !now || now != windowHandle())
            return;
        m_keysBackToWizard = false;
        if (StartupWizardClass* wizard = startupWizard.data())
            wizard->activateWindow();
    });
}

MainSpace::~MainSpace()
{
    // The palette's font changes are of no interest once the form record goes.
    ui->treeView_devices->removeEventFilter(this);
    qApp->removeEventFilter(this);
    // A wizard left open chooses nothing any more.
    SystemType::setBeingChosen(false);
    // An open link reads and writes the configuration from its own thread: end it in order
    // before anything it could reach is freed. The port dialogs and a running read go first.
    releasePanelConnection();
    deleteAndClear(theThreadManagement);
    // A project reader or writer still running (the window destroyed without the exit question)
    // reads the configuration too.
    if (QThread* fileThread = m_fileThread.data()) {
        fileThread->wait();
        delete fileThread;
    }
    if (mainWindow == this)
        mainWindow = nullptr;

    // The pop-ups and the history list would otherwise outlive the window's records.
    deleteAndClear(undoHistoryDialog); // and the history list inside it
    undoHistoryView = nullptr;
    deleteAndClear(undoStack); // the commands free the copies they own
    stackUndoAction = nullptr;
    stackRedoAction = nullptr;
    deleteAndClear(undoViewContext);
    deleteAndClear(inputGroupsPopup);
    deleteAndClear(inputGroupsClickedPopup);
    deleteAndClear(outputGroupsPopup);
    deleteAndClear(outputGroupsClickedPopup);
    deleteAndClear(bothGroupsClickedPopup);
    deleteAndClear(panelSimulator);
    delete startupWizard.data();

    // The configuration: devices, handler (scheduled), zones, groups, profiles, panel. The
    // catalogues belong to the core and stay.
    destroyLoopModels();
    destroyConfiguration();

    // The shared objects of the views. An effect deleted first leaves its widget without one.
    deleteAndClear(loopOverlayFade);
    deleteAndClear(progressBarFade);
    deleteAndClear(loopOverlayOpacity);
    deleteAndClear(progressBarOpacity);
    deleteAndClear(loopNumberOverlay);
    releasePaletteItems();
    deleteAndClear(paletteFilterProxy);
    deleteAndClear(paletteModel);
    deleteAndClear(infoPanelScene);
    deleteAndClear(loopScene);
    deleteAndClear(zoneScene);
    deleteAndClear(zoneListModel);
    deleteAndClear(allDevicesModel);
    deleteAndClear(zoneDevicesModel);
    deleteAndClear(groupInputDevicesModel);
    deleteAndClear(groupOutputDevicesModel);
    deleteAndClear(groupListModel);
    deleteAndClear(undoHistoryDelegate);
    deleteAndClear(imageDelegate);
    deleteAndClear(listTableDelegate);
    deleteAndClear(listDevicesDelegate);
    deleteAndClear(listGroupsDelegate);
    deleteAndClear(allZonesDelegate);
    deleteAndClear(disabledZonesDelegate);
    deleteAndClear(allDevicesDelegate);
    sharedSelectionModel = nullptr; // a child of the window

    delete messageBox;
    messageBox = nullptr;
    delete ui;
    ui = nullptr;
    if (m_ownDialogs)
        delete m_dialogs;
    qCDebug(lcApp) << "Free heap memory";
}

bool MainSpace::hasUnsavedChanges() const
{
    return m_unsavedChanges || (undoStack && undoStack->index() != 0);
}

bool MainSpace::setup_System_type(System_t system_to_set)
{
    return SystemType::setup(system_to_set);
}

System_t MainSpace::get_System_type() { return SystemType::get(); }

void MainSpace::onDeviceTreeChanged()
{
    emit updateDevicesInTreeView();
    if (Panel* panel = thePanel())
        emit panel->update_panel_widgets();
}

void MainSpace::completeToolBar()
{
    const auto spacer = [this] {
        auto* widget = new QWidget(this);
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        widget->setVisible(true);
        widget->setMinimumWidth(1);
        widget->setMaximumWidth(1000);
        return widget;
    };
    ui->toolBar->addSeparator();
    ui->toolBar->addWidget(spacer());
    ui->toolBar->addWidget(ui->wig_navigation);
    ui->toolBar->addWidget(spacer());
    ui->toolBar->addSeparator();
    ui->toolBar->addWidget(ui->bar_commsConnect);
    ui->toolBar->setStyleSheet(QStringLiteral("QToolBar{border:0px;}"));
    ui->toolBar->setFixedHeight(72);
    WholeToolBar::keep(ui->toolBar);
}

void MainSpace::runMessageBox(QMessageBox* box)
{
    m_dialogs->execMessageBox(box);
    if (StartupWizardClass* wizard = startupWizard.data()) {
        wizard->raise();
        wizard->activateWindow();
        // A window manager hands the keyboard on by itself once the box has gone, to this
        // window, the box's parent, even after the wizard has taken it: the wizard then takes it
        // back, once, until the engineer presses a key or a button.
        m_keysBackToWizard = true;
    }
}

bool MainSpace::isFileShortcut(const QKeyEvent* key) const
{
    const QKeySequence pressed(key->key() | int(key->modifiers() & ~Qt::KeypadModifier));
    for (const QAction* action :
        { ui->actionNew, ui->actionOpen, ui->actionSave, ui->actionExport, ui->actionExit }) {
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    }
    return false;
}

QMessageBox* MainSpace::replaceMessageBox()
{
    if (messageBox) {
        // A box still running its own loop is closed and freed once that loop has returned.
        if (messageBox->isVisible()) {
            messageBox->hide();
            messageBox->deleteLater();
        } else {
            delete messageBox;
        }
    }
    messageBox = new QMessageBox(this);
    return messageBox;
}

void MainSpace::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: the exit question decides.
    event->ignore();
    mainMenuExitDialog();
}

void MainSpace::mainMenuExitDialog()
{
    leaveConfiguration(Leaving::Exit);
}

void MainSpace::leaveConfiguration(Leaving command)
{
    // 1. A project file being read or written: nothing may replace or free the configuration.
    // An exit is not lost: it goes on once the thread has ended, asking then as now.
    if (isBusy()) {
        if (command == Leaving::Exit)
            m_exitWhenIdle = true;
        qCInfo(lcApp) << "A project file is being read or written: command refused";
        return;
    }
    // What is being typed belongs to the configuration being left: the question covers it.
    finishEditInProgress();
    // A project file would replace the configuration the open wizard is answering for.
    if (command == Leaving::OpenFile && startupWizard) {
        qCInfo(lcApp) << "The new-panel wizard is open: File/Open refused";
        return;
    }
    // 2. A transfer with the panel running.
    if (!transferLetsLeave(command))
        return;
    // 3. Unsaved changes: the question decides, its Save going on once the file is written.
    if (hasUnsavedChanges()) {
        switch (command) {
        case Leaving::Exit:
            askToSaveChanges(&MainSpace::mainMenuExitExecute);
            break;
        case Leaving::NewPanel:
            askToSaveChanges(&MainSpace::mainMenuNewFilesExecute);
            break;
        case Leaving::OpenFile:
            askToSaveChanges(&MainSpace::mainMenuOpenFilesExecute);
            break;
        }
        return;
    }
    // 4. The command itself; New closes a wizard still open without applying it.
    goOnLeaving(command);
}

void MainSpace::finishEditInProgress()
{
    if (editsRefused())
        return;
    // Each slot applies its field only while the field's edit is pending.
    on_txt_info_deviceName_editingFinished();
    on_txt_info_zoneName_editingFinished();
    on_txt_info_grpName_editingFinished();
    for (QSpinBox* box : { ui->txt_info_grpCount, ui->txt_info_grpDelay })
        box->interpretText(); // digits typed become the value, as Return makes them
    on_txt_info_grpCount_editingFinished();
    on_txt_info_grpDelay_editingFinished();
    ui->configuration_panelSettings->finishEditInProgress();
    ui->configuration_repeaterSettings->finishEditInProgress();
}

bool MainSpace::transferLetsLeave(Leaving)
{
    // A write cut short leaves the panel partly written: the engineer decides. A read ends as the
    // configuration it would write into goes (New, Open) or the program ends (Exit), and a read
    // that does not complete changes nothing.
    return stopWriteAsked();
}

void MainSpace::goOnLeaving(Leaving command)
{
    switch (command) {
    case Leaving::Exit:
        m_dialogs->quit();
        break;
    case Leaving::NewPanel:
        DoNewPanel();
        break;
    case Leaving::OpenFile:
        mainMenuOpenFiles();
        break;
    }
}

void MainSpace::askToSaveChanges(void (MainSpace::*execute)())
{
    QMessageBox* box = replaceMessageBox();
    box->setWindowTitle(QStringLiteral("Save your file"));
    box->setText(QStringLiteral("Want to save changes to your file?"));
    box->setStandardButtons(QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Save);
    for (QMessageBox::StandardButton which :
        { QMessageBox::Save, QMessageBox::No, QMessageBox::Cancel })
        connect(box->button(which), &QAbstractButton::clicked, this, execute);
    runMessageBox(box);
}

int MainSpace::questionAnswer() const
{
    if (!messageBox)
        return QMessageBox::NoButton;
    return messageBox->standardButton(messageBox->clickedButton());
}

void MainSpace::mainMenuExitExecute()
{
    switch (questionAnswer()) {
    case QMessageBox::Save:
        // Ends once the file is written; a cancelled dialog or a failed save keeps the program.
        saveThenGoOn(AfterSave::Quit);
        break;
    case QMessageBox::No:
        m_dialogs->quit();
        break;
    default: // Cancel: everything stays as it was
        break;
    }
}

void MainSpace::showUndoHistory()
{
    // Both the Undo and the Redo button open the list just below the Undo button.
    QWidget* button = ui->toolBar->widgetForAction(ui->actionUndo);
    if (!button)
        button = ui->toolBar;
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    undoHistoryDialog->appear(corner.x(), corner.y() + button->height());
}

void MainSpace::ViewUndoHistory()
{
    if (editsRefused())
        return;
    showUndoHistory();
    undoStack->undo();
}

void MainSpace::ViewRedoHistory()
{
    if (editsRefused())
        return;
    showUndoHistory();
    undoStack->redo();
}

void MainSpace::mainWindowUndoRedoShortcut(QKeyEvent* keys)
{
    // Keys handed on by a pop-up reach the stack's actions even while they are disabled.
    if (!keys || editsRefused())
        return;
    if (keys->matches(QKeySequence::Undo))
        stackUndoAction->trigger();
    if (keys->matches(QKeySequence::Redo))
        stackRedoAction->trigger();
}

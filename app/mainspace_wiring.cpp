// The wiring of the window, once, from the constructor: the undo stack with its history pop-up
// and actions, the views' models and painters, and the connections of views, pages and menus.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/delegate_undoview.h"
#include "commands/dialogundoredoview.h"
#include "model/configurationstore.h"
#include "model/device_handler.h"
#include "panelui/serialcommsconnect.h"

#include <QAction>
#include <QPushButton>
#include <QStackedWidget>
#include <QUndoStack>
#include <QUndoView>

#include "ui_mainspace.h"

void MainSpace::initialiseViewsAndConnections()
{
    undoStack = new QUndoStack(this);
    undoHistoryView = DialogUndoRedoView::makeHistoryView(undoStack, undoHistoryDelegate);
    undoHistoryDialog = new DialogUndoRedoView(undoHistoryView);
    // The standard undo and redo keys work anywhere in the window.
    stackUndoAction = undoStack->createUndoAction(this, QStringLiteral("&Undo"));
    stackUndoAction->setShortcuts(QKeySequence::Undo);
    addAction(stackUndoAction);
    stackRedoAction = undoStack->createRedoAction(this, QStringLiteral("&Redo"));
    stackRedoAction->setShortcuts(QKeySequence::Redo);
    addAction(stackRedoAction);

    // Undo and redo keys pressed in the history pop-up.
    connect(undoHistoryDialog, &DialogUndoRedoView::signal_undoRedoKeys, this,
        &MainSpace::mainWindowUndoRedoShortcut);

    connect(ui->actionExit, &QAction::triggered, this, &MainSpace::mainMenuExitDialog);
    connect(ui->actionUndo, &QAction::triggered, this, &MainSpace::ViewUndoHistory);
    connect(ui->actionRedo, &QAction::triggered, this, &MainSpace::ViewRedoHistory);

    setupLoopViews();

    // The panel connection: the bar's start request (A68), the property panel's read and write
    // of the selected devices (A71, A72) and the port dialog's action, which no menu shows.
    connect(ui->bar_commsConnect, &serialCommsConnect::signal_serialStartConnection, this,
        &MainSpace::CommsThreadStart);
    connect(ui->btn_upload, &QPushButton::released, this, &MainSpace::slot_readFromPanel);
    connect(ui->btn_download, &QPushButton::released, this, &MainSpace::slot_writeToPanel);
    connect(ui->actionPort_Setting, &QAction::triggered, this, &MainSpace::portSetting);

    // The first loop's page and its summary.
    ui->selector_Screen->setCurrentIndex(0);
    ui->selector_info->setCurrentIndex(3);
}

void MainSpace::connectConfigurationObjects()
{
    // The one place for the connections to the configuration objects that createConfiguration
    // has just built: the panel's update_panel_widgets() and update_panel_zone_widgets(bool), the
    // device handler's update(int,int), update_profile_widgets() of profiles 0 and 15, each once
    // per object. Runs at start-up (before the form is set up) and after every File/New.
    // B3: the device records a read from the panel has written.
    connect(theDeviceHandler(), &Device_handler::update, this, &MainSpace::upload_deviceProperties);
}

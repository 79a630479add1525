// The wiring of the window, once, from the constructor: the undo stack with its history pop-up
// and actions, the views' models and painters, and the connections of views, pages and menus.
#include "app/mainspace.h"

#include "app/mainwindowglobals.h"
#include "commands/delegate_undoview.h"
#include "commands/dialogundoredoview.h"
#include "ui_mainspace.h"

#include <QAction>
#include <QStackedWidget>
#include <QUndoStack>
#include <QUndoView>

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

    // The first loop's page and its summary.
    ui->selector_Screen->setCurrentIndex(0);
    ui->selector_info->setCurrentIndex(3);
}

// Project files: open, save, save as, and the progress display that the file threads, the panel
// link and the export share. The reader and the writer run on threads of their own; their
// outcome comes from their own signals (fileRead, readFailed, fileSaved, saveFailed), and only
// a file that was read or written empties the undo history and names the project. While one
// runs the window is busy: the pages, undo and redo are disabled and the file commands refused;
// the thread's end makes the window usable again and lets a waiting New, Open or exit go on.
#include "app/mainspace.h"

#include "app/applog.h"
#include "app/windowdialogs.h"
#include "app/mainwindowglobals.h"
#include "commands/dialogundoredoview.h"
#include "commands/windowglobals.h"
#include "core/appfolders.h"
#include "core/systemtype.h"
#include "link/threadmanagement.h"
#include "projectfile/fileopenxml.h"
#include "views/diaglogdevicegroups.h"
#include "ui_mainspace.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QUndoStack>

#include <utility>

namespace {
const QString OpenCaption = QStringLiteral("Open File");
const QString SaveCaption = QStringLiteral("Save File");
const QString ProjectFilter = QStringLiteral("Vesk Files (*.vesk) ");
constexpr int ProgressFadeMs = 2000;
constexpr qreal ProgressOpacity = 0.9;
constexpr auto ProgressWithName = qOverload<int, QString>(&MainSpace::updateProgressBar);

// Connects a reader's or writer's progress to the window and hands it the file through the
// window's set_fileName, once: the next thread gets its own.
template <typename FileThread>
void handOverFile(MainSpace* window, FileThread* thread, const QString& fileName)
{
    QObject::connect(thread, &FileThread::progressUpdate, window, ProgressWithName);
    const QMetaObject::Connection handOver
        = QObject::connect(window, &MainSpace::set_fileName, thread, &FileThread::setfileName);
    emit window->set_fileName(fileName);
    QObject::disconnect(handOver);
}
} // namespace

void MainSpace::initialiseFileCommands()
{
    // The menu actions are wired with the window's other fixed connections.
    // The export reports through the window's own signal.
    connect(this, &MainSpace::progressUpdate, this, ProgressWithName);

    // Every move of the undo stack is a change a running save may not hold; and the stack's
    // own undo and redo actions enable themselves when undo's reach changes, so the refusal of
    // edits is applied again after them.
    connect(undoStack, &QUndoStack::indexChanged, this, [this] { ++m_editGeneration; });
    connect(undoStack, &QUndoStack::canUndoChanged, this, &MainSpace::updateEditingState);
    connect(undoStack, &QUndoStack::canRedoChanged, this, &MainSpace::updateEditingState);

    // The bar shows only while something runs, and fades out after it.
    ui->progressBar->hide();
    progressBarFade->setDuration(ProgressFadeMs);
    progressBarFade->setStartValue(1.0);
    progressBarFade->setEndValue(0.0);
    progressBarFade->setEasingCurve(QEasingCurve::OutCurve);
    ui->progressBar->setGraphicsEffect(progressBarOpacity);
}

void MainSpace::setProjectSaveFileFactory(filesavexml::SaveFileFactory factory)
{
    m_saveFileFactory = std::move(factory);
}

bool MainSpace::refuseWhileBusy() const
{
    if (!isBusy())
        return false;
    qCInfo(lcApp) << "A project file is being read or written: command refused";
    return true;
}

void MainSpace::mainMenuOpenFilesDialog()
{
    leaveConfiguration(Leaving::OpenFile);
}

void MainSpace::mainMenuOpenFilesExecute()
{
    actOnQuestion(AfterSave::OpenFile, &MainSpace::mainMenuOpenFiles);
}

void MainSpace::actOnQuestion(AfterSave next, void (MainSpace::*goOn)())
{
    switch (questionAnswer()) {
    case QMessageBox::Save:
        saveThenGoOn(next);
        break;
    case QMessageBox::No:
        (this->*goOn)();
        break;
    default: // Cancel: everything stays as it was
        break;
    }
}

void MainSpace::mainMenuOpenFiles()
{
    if (refuseWhileBusy())
        return;
    if (startupWizard) {
        qCInfo(lcApp) << "The new-panel wizard is open: File/Open refused";
        return;
    }
    const QString fileName = m_dialogs->openFileName(
        this, OpenCaption, AppFolders::dialogStartFolder(), ProjectFilter);
    // Cancelled: the project keeps its name, so a later Save still goes where it went.
    if (fileName.isEmpty())
        return;

    // The configuration is about to be replaced: a read of devices from the panel into it ends.
    dropDeviceRead();
    auto* reader = new fileopenxml;
    connect(reader, &fileopenxml::fileRead, this, [this](const QString& readName) {
        projectFileDone(readName);
        // The window shows the configuration just read as after New, not the one it replaced.
        showConfigurationAfresh();
    });
    connect(reader, &fileopenxml::readFailed, this, [this](const QString& message) {
        endProgressDisplay();
        showFileMessage(OpenCaption, message);
    });
    handOverFile(this, reader, fileName);
    runFileThread(reader);
}

void MainSpace::mainMenuSaveFiles()
{
    startSave(false);
}

void MainSpace::mainMenuSaveasFiles()
{
    startSave(true);
}

bool MainSpace::startSave(bool askForName)
{
    if (refuseWhileBusy())
        return false;
    // The edit being typed is part of what is saved.
    finishEditInProgress();
    QString fileName = currentFileName;
    if (askForName || fileName.isEmpty())
        fileName = m_dialogs->saveFileName(
            this, SaveCaption, AppFolders::dialogStartFolder(), ProjectFilter);
    if (fileName.isEmpty())
        return false;

    auto* writer = new filesavexml;
    if (m_saveFileFactory)
        writer->setSaveFileFactory(m_saveFileFactory);
    connect(writer, &filesavexml::fileSaved, this, [this](const QString& savedName) {
        m_saveSucceeded = true;
        m_savedEverything = m_editGeneration == m_savedGeneration;
        if (m_savedEverything) {
            projectFileDone(savedName);
            return;
        }
        // Changed after the writer took its copy: the file is the project's now, but what it
        // holds is not all there is. The file holds a state the undo history no longer marks,
        // so no state counts as saved until the next save: Undo back to where the history
        // began reaches one the file may not hold.
        m_unsavedChanges = true;
        currentFileName = savedName;
        showProjectName();
    });
    connect(writer, &filesavexml::saveFailed, this, [this](const QString& message) {
        endProgressDisplay();
        showFileMessage(SaveCaption, message);
    });
    // The writer copies the configuration here, on the GUI thread, before it starts.
    handOverFile(this, writer, fileName);
    m_savedGeneration = m_editGeneration;
    runFileThread(writer);
    return true;
}

void MainSpace::saveThenGoOn(AfterSave next)
{
    // Nothing started (the dialog cancelled): the command that asked does not go on either.
    if (startSave(false))
        m_afterSave = next;
}

void MainSpace::runFileThread(QThread* thread)
{
    m_fileThread = thread;
    m_saveSucceeded = false;
    connect(thread, &QThread::finished, this, &MainSpace::fileThreadEnded);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    // Nothing may change or replace the configuration while the thread reads or writes it.
    updateEditingState();
    thread->start(QThread::InheritPriority);
}

void MainSpace::updateEditingState()
{
    // The open wizard chooses the protocol; once it has ended, the connected panel is checked
    // against the one it applied.
    SystemType::setBeingChosen(!startupWizard.isNull() || m_buildingNewPanel);
    const bool busy = isBusy();
    const bool editable = !editsRefused();
    ui->centralWidget->setEnabled(editable);
    // The pop-ups edit too: the device groups through their grids, the undo history by moving
    // the undo stack; their keys are refused in mainWindowUndoRedoShortcut.
    for (QWidget* popup : { static_cast<QWidget*>(inputGroupsPopup),
             static_cast<QWidget*>(inputGroupsClickedPopup),
             static_cast<QWidget*>(outputGroupsPopup),
             static_cast<QWidget*>(outputGroupsClickedPopup),
             static_cast<QWidget*>(bothGroupsClickedPopup),
             static_cast<QWidget*>(undoHistoryDialog) }) {
        if (popup)
            popup->setEnabled(editable);
    }
    // New stays open while the wizard is: it closes the wizard unapplied.
    for (QAction* action :
        { ui->actionNew, ui->actionSave, ui->actionSave_as, ui->actionExport })
        action->setEnabled(!busy);
    for (QAction* action : { ui->actionOpen, ui->actionUndo, ui->actionRedo })
        action->setEnabled(editable);
    if (stackUndoAction)
        stackUndoAction->setEnabled(editable && undoStack->canUndo());
    if (stackRedoAction)
        stackRedoAction->setEnabled(editable && undoStack->canRedo());
    // Once New or Open has settled the protocol, a connected panel is checked against it.
    if (theThreadManagement && !busy)
        theThreadManagement->tellConfiguration(SystemType::read());
}

void MainSpace::fileThreadEnded()
{
    m_fileThread.clear();
    updateEditingState();

    const AfterSave next = std::exchange(m_afterSave, AfterSave::Nothing);
    const bool saved = std::exchange(m_saveSucceeded, false);
    const bool savedEverything = std::exchange(m_savedEverything, false);
    // The window was closed meanwhile: now the exit goes on, asking if anything is unsaved.
    if (std::exchange(m_exitWhenIdle, false)) {
        mainMenuExitDialog();
        return;
    }
    if (!saved || next == AfterSave::Nothing)
        return;
    const Leaving command = next == AfterSave::Quit ? Leaving::Exit
        : next == AfterSave::NewPanel                ? Leaving::NewPanel
                                                     : Leaving::OpenFile;
    // Something changed while the file was written: the command that asked asks again rather
    // than lose it.
    if (!savedEverything)
        leaveConfiguration(command);
    else
        goOnLeaving(command);
}

void MainSpace::projectFileDone(const QString& fileName)
{
    clearUndoStack();
    m_unsavedChanges = false;
    currentFileName = fileName;
    showProjectName();
}

void MainSpace::showProjectName()
{
    setWindowTitle(currentFileName.isEmpty() ? mainTitle
                                             : mainTitle + QStringLiteral("    ") + currentFileName);
}

void MainSpace::clearUndoStack()
{
    undoStack->clear();
}

void MainSpace::showFileMessage(const QString& title, const QString& text)
{
    QMessageBox* box = replaceMessageBox();
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(title);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    runMessageBox(box);
}

void MainSpace::protocolMenuArgusSelected()
{
    // The protocol comes from the new-panel wizard and the project file, not from this menu.
}

void MainSpace::protocolMenuApolloSelected()
{
}

void MainSpace::updateProgressBar(int prog, QString filename)
{
    // The title names the project's file, which changes only when a file is read or written
    // (projectFileDone): not with an export's or a failing reader's progress.
    Q_UNUSED(filename)
    updateProgressBar(prog);
}

void MainSpace::updateProgressBar(int prog)
{
    // QProgressBar paints itself at once whenever its value moves, and a paint at once also
    // paints every region of the window still waiting: the loop views' repaint asked for below
    // by the report before. A file's 960 reports, handled a batch per pass of the event loop, so
    // painted both loop views in full at each of its 85 steps. With updates off the new value
    // waits, like the loop views, for the window's next paint once the batch is done.
    ui->progressBar->setUpdatesEnabled(false);
    ui->progressBar->setValue(prog);
    ui->progressBar->setUpdatesEnabled(true);
    ui->tbl_loop1->viewport()->update();
    ui->lst_loop1->viewport()->update();
    if (prog >= 1 && prog <= 99) {
        // A fade still running from the last run would hide the bar under the new one.
        progressBarFade->stop();
        progressBarOpacity->setOpacity(ProgressOpacity);
        ui->progressBar->show();
        ui->tab_tableList->setEnabled(false);
    } else if (prog >= 100) {
        progressBarFade->start();
        ui->progressBar->show();
        ui->tab_tableList->setEnabled(true);
        if (ui->tbl_loop1->isVisible())
            ui->tbl_loop1->setFocus();
        if (ui->lst_loop1->isVisible())
            ui->lst_loop1->setFocus();
    }
}

void MainSpace::endProgressDisplay()
{
    progressBarFade->stop();
    ui->progressBar->hide();
    ui->tab_tableList->setEnabled(true);
}

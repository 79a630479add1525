// The panel connection: the link made afresh for each connection and wired to the connection
// bar, the transfer page, the port dialogs, the event-history page and the window; the replies
// it applies; the read of devices turned into one undoable result; the transfers of the devices
// selected in the device views; and what the engineer is told when the link reports trouble.
#include "app/applog.h"
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/selecteddevices.h"
#include "app/windowdialogs.h"
#include "commands/commands.h"
#include "commands/windowglobals.h"
#include "history/widget_eventhistory.h"
#include "link/deviceuploadtracker.h"
#include "link/eventhistorynotifier.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/transferplanner.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/device_handler.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/dialogueportsetting.h"
#include "panelui/model_listtransfercommands.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/widget_transfercommands.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QUndoStack>

#include <utility>

#include "ui_mainspace.h"

void MainSpace::setUpPanelConnection()
{
    ReplyHandler::registerMetaTypes();
    m_deviceRead = new DeviceUploadTracker(
        [this](DeviceUploadTracker::Result& read) {
            // The command owns the copies from here on. Its first redo tells the window that the
            // configuration was replaced and leaves the engineer's selection as it is.
            m_readRecorded = pushIfChanging(*undoStack,
                new command_uploadDeviceProperties(read.count, read.oldDevices, read.liveDevices,
                    undoViewContext, nullptr, std::move(read.others)));
            // Second-input codes without their device's, and the like, are read as they are.
            if (read.count > 0)
                logOverlappingDevices("devices read from the panel");
        },
        this);
    // History replies ask for the next entry through the window's signal.
    connect(EventHistoryNotifier::instance(), &EventHistoryNotifier::startEventHistory, this,
        &MainSpace::signal_start_event_history);
    // The bar's Disconnect, for whichever link is open then: connected once, so that it asks
    // once.
    connect(ui->bar_commsConnect, &serialCommsConnect::signal_serialEndConnection, this,
        &MainSpace::endConnectionAsked);
    // The port dialog's action, which no menu or tool bar shows.
    connect(ui->actionPort_Setting, &QAction::triggered, this, &MainSpace::portSetting);
    // The edit being typed is part of what a transfer writes, and is kept apart from what a read
    // brings in: ended before the link hears of the transfer, which it does through connections
    // made later, with each link.
    connect(ui->wig_panelCommands, &Widget_TransferCommands::signal_panelCommandExecute, this,
        &MainSpace::finishEditInProgress);
    ui->wig_panelCommands->setBoxRunner(
        [this](QMessageBox& box) { runMessageBox(&box); });
}

QList<dialoguePortSetting*> MainSpace::portDialogs() const
{
    QList<dialoguePortSetting*> dialogs;
    for (const QPointer<dialoguePortSetting>& dialog : m_portDialogs) {
        if (dialog)
            dialogs << dialog.data();
    }
    return dialogs;
}

void MainSpace::releasePanelConnection()
{
    for (const QPointer<dialoguePortSetting>& dialog : qAsConst(m_portDialogs))
        delete dialog.data();
    m_portDialogs.clear();
    if (m_deviceRead)
        m_deviceRead->dropRead();
}

void MainSpace::CommsThreadStart(
    QString portName, int baudRate, int dataBits, int parity, int stopBits, int flowControl)
{
    // What an earlier read brought in stays undoable; then the old link ends in order.
    m_deviceRead->abandonRead();
    endLinkProgress();
    delete theThreadManagement;
    theThreadManagement = nullptr;
    m_rejectionReported = false;

    auto* link = new ThreadManagement(
        nullptr, portName, baudRate, dataBits, parity, stopBits, flowControl, m_linkTimings);
    theThreadManagement = link;
    Widget_TransferCommands* page = ui->wig_panelCommands;
    serialCommsConnect* bar = ui->bar_commsConnect;

    connect(link, &ThreadManagement::signal_UpdateSerialConnection, bar,
        &serialCommsConnect::serialPort_updateConnection);
    connect(link, &ThreadManagement::signal_UpdateSerialConnection, this,
        &MainSpace::CommsConnectionUpdated);
    connect(link, &ThreadManagement::signal_UpdateSerialConnection, page,
        &Widget_TransferCommands::slot_updateConnection);
    connect(page, &Widget_TransferCommands::signal_panelCommandExecute, link,
        &ThreadManagement::process_panelCommandExecute);
    connect(this, &MainSpace::signal_panelCommandExecuteSelected, link,
        &ThreadManagement::process_panelCommandExecuteSelected);
    connect(link, &ThreadManagement::update_downloadBar, page,
        &Widget_TransferCommands::update_downloadProgress);
    connect(link, &ThreadManagement::update_uploadBar, page,
        &Widget_TransferCommands::update_uploadProgress);
    connect(link, &ThreadManagement::update_downloadBar, this,
        qOverload<int>(&MainSpace::updateProgressBar));
    connect(link, &ThreadManagement::update_uploadBar, this,
        qOverload<int>(&MainSpace::updateProgressBar));
    connect(link, &ThreadManagement::update_connection_alive, bar,
        &serialCommsConnect::update_connection_status);
    connect(link, &ThreadManagement::update_connection_rejected, this,
        &MainSpace::ReportConnectionRejected);
    connect(ui->wig_eventHistory, &widget_eventHistory::signal_start_event_history, link->worker(),
        &WorkerCommunication::set_toggler);
    connect(this, &MainSpace::signal_start_event_history, link->worker(),
        &WorkerCommunication::set_toggler);

    // The replies are applied here, on the GUI thread, and the device reads are kept track of.
    connect(link, &ThreadManagement::replyReceived, this,
        [](const QByteArray& payload, const ReplyOutcome& outcome) {
            ReplyHandler::applyReply(payload, outcome);
        });
    connect(
        link, &ThreadManagement::signal_readStarted, m_deviceRead, &DeviceUploadTracker::beginRead);
    // A completed read has been applied, names included: everything it changed (the devices
    // that answered, even when some asked for did not, the zones, groups, sounder profiles,
    // panel options, network and names) is one undo step, which tells the window that the
    // configuration was replaced. A read that changed nothing makes no step and tells it here.
    connect(link, &ThreadManagement::signal_readApplied, this, [this] {
        m_readRecorded = false;
        m_deviceRead->endRead();
        if (!std::exchange(m_readRecorded, false))
            emit configurationReplaced();
    });
    connect(link, &ThreadManagement::update_downloadBar, this, &MainSpace::noteLinkProgress);
    connect(link, &ThreadManagement::update_uploadBar, this, &MainSpace::noteLinkProgress);
    connect(link, &ThreadManagement::signal_transferNotCompleted, this,
        &MainSpace::reportTransferNotCompleted);
    connect(
        link, &ThreadManagement::signal_transferRefused, this, &MainSpace::reportTransferRefused);
    // The mimic: the panel's status copies and the LED and LCD notices in, its key codes and
    // relay orders out.
    panelSimulator->connectLink(link);

    // The link state that follows may disable them again.
    ui->btn_download->setEnabled(true);
    ui->btn_upload->setEnabled(true);
}

void MainSpace::CommsConnectionUpdated(bool state)
{
    ui->btn_download->setEnabled(state);
    ui->btn_upload->setEnabled(state);
    for (const QPointer<dialoguePortSetting>& dialog : qAsConst(m_portDialogs)) {
        if (dialog)
            dialog->refresh_isConnected(state);
    }
    if (!state) {
        m_deviceRead->abandonRead();
        endLinkProgress();
    }
}

void MainSpace::noteLinkProgress(int progress) { m_linkProgress = progress; }

void MainSpace::endLinkProgress()
{
    if (m_linkProgress > 0 && m_linkProgress < 100)
        updateProgressBar(100);
    m_linkProgress = 0;
}

void MainSpace::showLinkNotice(const QString& title, const QString& text)
{
    // Shown from the event loop, never inside one of the link's own emissions: the engineer may
    // connect again while the box is open, which deletes that link.
    QTimer::singleShot(0, this, [this, title, text] {
        QMessageBox* box = replaceMessageBox();
        box->setWindowTitle(title);
        box->setText(text);
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        runMessageBox(box);
    });
}

void MainSpace::ReportConnectionRejected()
{
    if (m_rejectionReported)
        return;
    m_rejectionReported = true;
    showLinkNotice(tr("Wrong Panel Type"), tr("The connected panel is of the wrong type."));
}

void MainSpace::reportTransferNotCompleted(bool isDownload, const QVector<int>& itemsLeft)
{
    // The status bar's display ends as a finished transfer's would; the transfer page's bar
    // keeps its last value.
    endLinkProgress();
    QStringList items;
    for (const int item : itemsLeft) {
        items << (item < 0 ? tr("Selected Devices") : Model_ListTransferCommands::rowText(item));
    }
    QString text = isDownload ? tr("The write to the panel did not complete.")
                              : tr("The read from the panel did not complete.");
    if (!items.isEmpty()) {
        text += QLatin1Char(' ')
            + (isDownload ? tr("Not written: %1.") : tr("Not read: %1.")).arg(items.join(", "));
    }
    // A read is applied only once the panel has answered all of it.
    if (!isDownload)
        text += QLatin1Char(' ') + tr("The configuration has not been changed.");
    showLinkNotice(tr("Transfer not completed"), text);
}

bool MainSpace::stopWriteAsked()
{
    ThreadManagement* link = theThreadManagement;
    if (!link || !link->isWriting())
        return true;
    QMessageBox* box = replaceMessageBox();
    box->setWindowTitle(tr("Write To Panel"));
    box->setIcon(QMessageBox::Warning);
    box->setText(tr("A write to the panel is in progress. Stopping now leaves the panel partly "
                    "written."));
    // The box has no Stop of its own: its Abort button carries the word.
    box->setStandardButtons(QMessageBox::Abort | QMessageBox::Cancel);
    box->button(QMessageBox::Abort)->setText(tr("Stop"));
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    runMessageBox(box);
    if (box->clickedButton() != box->button(QMessageBox::Abort))
        return false;
    // The link may have gone, or been replaced, while the question was open.
    if (theThreadManagement == link)
        link->stopTransfers();
    endLinkProgress();
    return true;
}

void MainSpace::endConnectionAsked(const QString& portName)
{
    if (!stopWriteAsked()) {
        // Still connected: the bar's button, toggled by the click, shows the link's state again.
        serialCommsConnect* bar = ui->bar_commsConnect;
        bar->serialPort_updateConnection(bar->isConnected());
        return;
    }
    if (theThreadManagement)
        theThreadManagement->process_endSerialComms(portName);
}

void MainSpace::reportTransferRefused(bool isDownload)
{
    Q_UNUSED(isDownload)
    showLinkNotice(tr("Transfer refused"), tr("Another transfer is still running."));
}

void MainSpace::sendSelectedDevices(bool isDownload)
{
    const std::optional<SelectedDevices::Order> order
        = SelectedDevices::collect(sharedSelectionModel, deviceViews(), currentLoop);
    if (!order)
        return;
    // The copies of a read are made when the link reports the devices it asks for.
    emit signal_panelCommandExecuteSelected(order->loopText, order->addressText, QString(),
        QString(), TransferPlanner::SelectedDeviceCommand, isDownload);
}

void MainSpace::slot_readFromPanel()
{
    finishEditInProgress();
    sendSelectedDevices(false);
}

void MainSpace::slot_writeToPanel()
{
    qCDebug(lcApp) << "write to panel";
    finishEditInProgress();
    sendSelectedDevices(true);
}

void MainSpace::upload_deviceProperties(int loop, int addr)
{
    if (!m_deviceRead)
        return; // the window is still being built
    // The panel shows what was read once the read has been applied (configurationReplaced).
    m_deviceRead->upload_deviceProperties(loop, addr);
}

void MainSpace::dropDeviceRead()
{
    // A read still running would bring the panel's items into the configuration that replaced
    // this one: it ends here and brings in nothing.
    if (theThreadManagement && theThreadManagement->isReading()) {
        theThreadManagement->stopTransfers();
        endLinkProgress();
    }
    if (m_deviceRead)
        m_deviceRead->dropRead();
}

void MainSpace::portSetting()
{
    auto* dialog = new dialoguePortSetting;
    m_portDialogs.append(dialog);
    connect(dialog, &dialoguePortSetting::startConnection, this, &MainSpace::CommsThreadStart);
    connect(dialog, &dialoguePortSetting::endConnection, this, &MainSpace::endConnectionAsked);
    dialog->show();
}

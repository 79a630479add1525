// The link worker's transfers: the message list of an order, made on the GUI thread, is
// stamped with the panel's address and the link's sequence numbers, framed and queued in one go
// behind whatever is queued already. Runs on the link thread.
#include "link/linklog.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "link/replykind.h"
#include "link/workercommunication.h"

namespace {

constexpr int KindDevice = int(ReplyKind::DeviceConfig);
constexpr int DirectionWrite = 1;
constexpr int DirectionRead = 2;

} // namespace

bool WorkerCommunication::isQueued(const QByteArray& frame) const
{
    if (frame.isEmpty())
        return false;
    for (const PendingMessage& message : sendQueue) {
        if (message.frame == frame)
            return true;
    }
    return false;
}

void WorkerCommunication::queuePlan(const TransferPlan& plan)
{
    PanelMessageFactory& factory = PanelMessageFactory::instance();
    const quint8 destination = m_link.status().panelAddress();
    QByteArray frame;
    for (PlannedMessage message : plan.messages) {
        QByteArray& payload = message.payload;
        if (payload.size() < PanelMessageFactory::HeadSize)
            continue; // not a message of the link
        payload[PlannedMessage::DestinationByte] = static_cast<char>(destination);
        payload[PlannedMessage::SequenceByte] = static_cast<char>(factory.takeSequence());
        frame = message.frame();
        enqueueMessage(frame, message.expectedKind);
        if (message.expectedKind == KindDevice && !plan.isDownload)
            m_lastDeviceRequest = frame;
    }
    m_lastTransferEnd = frame; // the end of exchange closes every list
    m_lastTransferDownload = plan.isDownload;
    progressBase = sendQueue.size();
    if (plan.readsDevices())
        emit signal_deviceReadStarted(plan.requestedDevices);
}

void WorkerCommunication::event_panelCommandExecute(const TransferPlan& plan)
{
    if (!isPortOpen() || plan.scope != TransferPlan::Scope::Full || plan.isEmpty())
        return;
    if (transferDirection != 0) {
        qCDebug(lcLink) << "transfer order refused: a transfer is still running";
        emit signal_transferRefused(plan.isDownload);
        return;
    }
    if (plan.readsDevices() && isQueued(m_lastDeviceRequest)) {
        qCDebug(lcLink) << "transfer order refused: a read of devices is still running";
        emit signal_transferRefused(plan.isDownload);
        return;
    }
    qCDebug(lcLink) << "worker communs";
    queuePlan(plan);
    transferDirection = plan.isDownload ? DirectionWrite : DirectionRead;
}

void WorkerCommunication::event_panelCommandExecuteSelected(const TransferPlan& plan)
{
    qCDebug(lcLink).noquote() << "worker thread " << plan.loopText << plan.addressText;
    if (plan.scope != TransferPlan::Scope::Selected || plan.isEmpty() || !isPortOpen())
        return;
    // A read of selected devices is not mixed into a full read: the device answers of the two
    // could not be told apart.
    if (!plan.isDownload && (transferDirection == DirectionRead || isQueued(m_lastDeviceRequest))) {
        qCDebug(lcLink) << "selected read refused: a read is still running";
        emit signal_transferRefused(plan.isDownload);
        return;
    }
    queuePlan(plan);
}

void WorkerCommunication::noteTransferCut()
{
    const bool cut = !m_ended && isQueued(m_lastTransferEnd);
    m_lastTransferEnd.clear();
    m_lastDeviceRequest.clear();
    if (!cut)
        return;
    qCDebug(lcLink) << "transfer not completed: the connection ended with" << sendQueue.size()
                    << "messages queued";
    transferDirection = 0;
    emit signal_transferNotCompleted(m_lastTransferDownload);
}

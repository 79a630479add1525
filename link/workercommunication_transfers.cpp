// The link worker's transfers: the message list of an order, made on the GUI thread, is
// stamped with the panel's address and the link's sequence numbers, framed and queued in one go
// behind whatever is queued already. A transfer is done when the panel has answered its last
// message, the end of exchange; a read keeps the panel's answers until then and hands them over
// in one piece, so a read that does not get that far changes nothing. Runs on the link thread.
#include "link/linklog.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "link/replykind.h"
#include "link/workercommunication.h"

namespace {

constexpr int KindAck = int(ReplyKind::Acknowledge);
constexpr int DirectionWrite = 1;
constexpr int DirectionRead = 2;

bool isDeviceName(const QByteArray& payload, const ReplyOutcome& outcome)
{
    return outcome.kind == ReplyKind::Names && payload.size() > ReplyLayout::DataStart
        && quint8(payload.at(ReplyLayout::DataStart)) == quint8(TextKind::DeviceName);
}

// A name read from the panel sticks only to an address that holds a device. A read of selected
// devices asks for their names before their records, so its device names are handed on right
// after the last device record: a device the read brings to an address that was empty keeps the
// panel's name. A read whose names already follow its records (the full read) is unchanged.
void putNamesAfterRecords(TransferReplies& replies)
{
    const int count = qMin(replies.payloads.size(), replies.outcomes.size());
    int lastRecord = -1;
    for (int i = 0; i < count; ++i) {
        if (replies.outcomes.at(i).kind == ReplyKind::DeviceConfig)
            lastRecord = i;
    }
    QVector<int> order;
    QVector<int> names;
    order.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i < lastRecord && isDeviceName(replies.payloads.at(i), replies.outcomes.at(i)))
            names << i;
        else
            order << i;
        if (i == lastRecord)
            order << names;
    }
    if (names.isEmpty())
        return;
    TransferReplies reordered = replies;
    reordered.payloads.clear();
    reordered.outcomes.clear();
    for (int i : qAsConst(order)) {
        reordered.payloads << replies.payloads.at(i);
        reordered.outcomes << replies.outcomes.at(i);
    }
    replies = reordered;
}

} // namespace

WorkerCommunication::RunningTransfer* WorkerCommunication::runningTransfer(int number)
{
    if (number == 0)
        return nullptr;
    for (RunningTransfer& transfer : m_transfers) {
        if (transfer.number == number)
            return &transfer;
    }
    return nullptr;
}

bool WorkerCommunication::isReadingDevices() const
{
    for (const RunningTransfer& transfer : m_transfers) {
        if (!transfer.isDownload && !transfer.replies.requestedDevices.isEmpty())
            return true;
    }
    return false;
}

void WorkerCommunication::queuePlan(const TransferPlan& plan)
{
    PanelMessageFactory& factory = PanelMessageFactory::instance();
    const quint8 destination = m_link.status().panelAddress();
    RunningTransfer transfer;
    transfer.number = ++m_transferCount;
    transfer.id = plan.id;
    transfer.isDownload = plan.isDownload;
    transfer.system = plan.system;
    transfer.replies.transfer = plan.id;
    transfer.replies.requestedDevices = plan.requestedDevices;
    const int queuedBefore = sendQueue.size();
    for (PlannedMessage message : plan.messages) {
        QByteArray& payload = message.payload;
        if (payload.size() < PanelMessageFactory::HeadSize)
            continue; // not a message of the link
        payload[PlannedMessage::DestinationByte] = static_cast<char>(destination);
        payload[PlannedMessage::SequenceByte] = static_cast<char>(factory.takeSequence());
        enqueueMessage(message.frame(), message.expectedKind);
        PendingMessage& queued = sendQueue.last();
        queued.transfer = transfer.number;
        queued.item = message.item;
        queued.readsData = !plan.isDownload && message.expectedKind != KindAck;
        if (queued.readsData)
            queued.answerIndex = ReplyHandler::recordIndex(payload, ReplyKind(message.expectedKind))
                                     .value_or(QByteArray());
    }
    if (sendQueue.size() == queuedBefore)
        return;
    sendQueue.last().endsTransfer = true; // the end of exchange closes every list
    sendQueue.last().endOfExchange = true;
    m_transfers.append(transfer);
    progressBase = sendQueue.size();
}

bool WorkerCommunication::turnedAwayFor(const TransferPlan& plan)
{
    if (!m_panelSystem || plan.system == *m_panelSystem)
        return false;
    qCDebug(lcLink) << "transfer for system type" << plan.system << "ordered, the panel's is"
                    << *m_panelSystem;
    turnPanelAway();
    return true;
}

void WorkerCommunication::event_panelCommandExecute(const TransferPlan& plan)
{
    if (!isPortOpen() || plan.scope != TransferPlan::Scope::Full || plan.isEmpty())
        return;
    if (turnedAwayFor(plan))
        return;
    if (transferDirection != 0) {
        qCDebug(lcLink) << "transfer order refused: a transfer is still running";
        emit signal_transferRefused(plan.id, plan.isDownload);
        return;
    }
    if (plan.readsDevices() && isReadingDevices()) {
        qCDebug(lcLink) << "transfer order refused: a read of devices is still running";
        emit signal_transferRefused(plan.id, plan.isDownload);
        return;
    }
    qCDebug(lcLink) << "worker communs";
    queuePlan(plan);
    if (!runningTransfer(m_transferCount))
        return;
    m_fullTransfer = m_transferCount;
    transferDirection = plan.isDownload ? DirectionWrite : DirectionRead;
}

void WorkerCommunication::event_panelCommandExecuteSelected(const TransferPlan& plan)
{
    qCDebug(lcLink).noquote() << "worker thread " << plan.loopText << plan.addressText;
    if (plan.scope != TransferPlan::Scope::Selected || plan.isEmpty() || !isPortOpen())
        return;
    if (turnedAwayFor(plan))
        return;
    // A read of selected devices is not mixed into a full read: the device answers of the two
    // could not be told apart.
    if (!plan.isDownload && (transferDirection == DirectionRead || isReadingDevices())) {
        qCDebug(lcLink) << "selected read refused: a read is still running";
        emit signal_transferRefused(plan.id, plan.isDownload);
        return;
    }
    queuePlan(plan);
}

void WorkerCommunication::completeTransfer(int number)
{
    for (int i = 0; i < m_transfers.size(); ++i) {
        if (m_transfers.at(i).number != number)
            continue;
        RunningTransfer transfer = m_transfers.takeAt(i);
        if (!transfer.isDownload) {
            putNamesAfterRecords(transfer.replies);
            emit signal_readCompleted(transfer.replies);
        }
        emit signal_transferFinished(transfer.id, transfer.isDownload);
        return;
    }
}

void WorkerCommunication::event_stopTransfers()
{
    if (!m_transfers.isEmpty()) {
        qCDebug(lcLink) << "transfers stopped with" << sendQueue.size() << "messages queued";
        QList<PendingMessage> kept;
        for (int i = 0; i < sendQueue.size(); ++i) {
            PendingMessage message = sendQueue.at(i);
            const bool inFlight = i == 0 && m_headWritten;
            if (message.transfer != 0 && !inFlight && !message.endOfExchange)
                continue;
            // No longer part of a transfer: an answer to a read's request is dropped.
            message.transfer = 0;
            message.endsTransfer = false;
            kept.append(message);
        }
        sendQueue = kept;
        m_transfers.clear();
        m_fullTransfer = 0;
        transferDirection = 0;
    }
    emit signal_transfersStopped();
}

void WorkerCommunication::event_configurationChanged(int system)
{
    if (!isPortOpen() || !m_panelSystem || System_t(system) == *m_panelSystem)
        return;
    if (!m_transfers.isEmpty()) {
        qCDebug(lcLink) << "configuration of system type" << system
                        << "while a transfer runs: the panel is checked after it";
        return;
    }
    qCDebug(lcLink) << "configuration of system type" << system << "; the panel's is"
                    << *m_panelSystem;
    turnPanelAway();
}

void WorkerCommunication::noteTransferCut()
{
    if (m_ended || m_transfers.isEmpty())
        return;
    qCDebug(lcLink) << "transfer not completed: the connection ended with" << sendQueue.size()
                    << "messages queued";
    for (const RunningTransfer& transfer : qAsConst(m_transfers)) {
        QVector<int> itemsLeft;
        for (const PendingMessage& message : qAsConst(sendQueue)) {
            if (message.transfer == transfer.number && !message.endsTransfer
                && !itemsLeft.contains(message.item))
                itemsLeft.append(message.item);
        }
        emit signal_transferNotCompleted(transfer.id, transfer.isDownload, itemsLeft);
    }
    m_transfers.clear();
    m_fullTransfer = 0;
    transferDirection = 0;
}

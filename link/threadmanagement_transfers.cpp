// Transfer orders of one connection: the message list is made here, on the GUI thread, from the
// configuration as it stands when the order is given, and travels to the worker by queued
// signal; the worker's transfer reports travel back the same way.
#include "link/linklog.h"
#include "link/threadmanagement.h"
#include "link/transferplanner.h"
#include "link/transferselection.h"

// Keeps a record of this connection's transfers in flight and carries orders to the worker and its
// reports back. order gives each plan a new id and records it in m_running with its direction
// before emitting it. The worker's refused, finished and not-completed reports remove the id
// again, and read replies and not-completed reports pass on only while the id is still recorded.
// stopTransfers clears the record and sets m_stopping, which mutes progress until the worker
// confirms the stop. connectTransfers must run before any order, because it registers the types
// the queued signals carry.
void ThreadManagement::connectTransfers()
{
    // Registered under these names so the queued connections below can copy the values across
    // threads; a queued signal with an unregistered argument type is not delivered.
    qRegisterMetaType<TransferPlan>("TransferPlan");
    qRegisterMetaType<TransferReplies>("TransferReplies");
    qRegisterMetaType<QVector<int>>("QVector<int>");
    connect(this, &ThreadManagement::signal_panelCommandExecute, m_worker,
        &WorkerCommunication::event_panelCommandExecute);
    connect(this, &ThreadManagement::signal_panelCommandExecuteSelected, m_worker,
        &WorkerCommunication::event_panelCommandExecuteSelected);
    connect(this, &ThreadManagement::process_stopTransfers, m_worker,
        &WorkerCommunication::event_stopTransfers);
    connect(this, &ThreadManagement::signal_configurationChanged, m_worker,
        &WorkerCommunication::event_configurationChanged);
    connect(m_worker, &WorkerCommunication::signal_transferRefused, this,
        [this](int transfer, bool isDownload) {
            m_running.remove(transfer);
            emit signal_transferRefused(isDownload);
        });
    connect(m_worker, &WorkerCommunication::signal_transferFinished, this,
        [this](int transfer, bool) { m_running.remove(transfer); });
    connect(m_worker, &WorkerCommunication::signal_transferNotCompleted, this,
        [this](int transfer, bool isDownload, const QVector<int>& itemsLeft) {
            if (!m_running.remove(transfer))
                return; // stopped here already
            emit signal_transferNotCompleted(isDownload, itemsLeft);
        });
    connect(m_worker, &WorkerCommunication::signal_readCompleted, this,
        &ThreadManagement::relayReplies);
    connect(m_worker, &WorkerCommunication::signal_transfersStopped, this,
        [this] { m_stopping = false; });
}

bool ThreadManagement::isWriting() const
{
    // m_running maps transfer id to isDownload, and true means a write to the panel, so any
    // recorded write answers true.
    for (const bool isDownload : m_running) {
        if (isDownload)
            return true;
    }
    return false;
}

bool ThreadManagement::isReading() const
{
    for (const bool isDownload : m_running) {
        if (!isDownload)
            return true;
    }
    return false;
}

void ThreadManagement::order(TransferPlan plan, bool selected)
{
    if (plan.isEmpty())
        return; // the worker would take nothing
    // Pre-incremented so each order gets an id one above the last; the worker's reports carry it
    // back and are matched against m_running.
    plan.id = ++m_lastOrder;
    m_running.insert(plan.id, plan.isDownload);
    if (selected)
        emit signal_panelCommandExecuteSelected(plan);
    else
        emit signal_panelCommandExecute(plan);
}

void ThreadManagement::relayReplies(const TransferReplies& replies)
{
    // stopTransfers has already taken a stopped read out of m_running, so its replies, arriving
    // later by queued signal, are logged and dropped instead of applied.
    if (!m_running.contains(replies.transfer)) {
        qCDebug(lcLink) << "replies of a stopped read dropped:" << replies.payloads.size();
        return;
    }
    emit signal_readStarted(replies.requestedDevices);
    // Stops at the shorter of the two lists, so a payload without an outcome, or an outcome
    // without a payload, is not relayed.
    for (int i = 0; i < replies.payloads.size() && i < replies.outcomes.size(); ++i)
        emit replyReceived(replies.payloads.at(i), replies.outcomes.at(i));
    emit signal_readApplied();
}

void ThreadManagement::relayProgress(bool isDownload, int progress)
{
    if (m_stopping)
        return; // of a transfer stopped since
    if (isDownload)
        emit update_downloadBar(progress);
    else
        emit update_uploadBar(progress);
}

void ThreadManagement::stopTransfers()
{
    // With nothing recorded the worker is not told, and m_stopping keeps its value.
    if (m_running.isEmpty())
        return;
    qCDebug(lcLink) << "transfers stopped:" << m_running.size();
    m_running.clear();
    m_stopping = true;
    emit process_stopTransfers();
}

void ThreadManagement::tellConfiguration(const SystemTypeReading& configuration)
{
    // The worker hears once per change of system type, and not while a type is still being chosen.
    if (configuration.beingChosen || configuration.type == m_configuration)
        return;
    m_configuration = configuration.type;
    emit signal_configurationChanged(int(configuration.type));
}

void ThreadManagement::process_panelCommandExecute(bool isDownload)
{
    if (!isThreadRunning())
        return; // the connection has ended: the order would go nowhere
    order(TransferPlanner::planFull(transferSelection(), isDownload), false);
}

void ThreadManagement::process_panelCommandExecuteSelected(const QString& loop,
    const QString& address, const QString& zone, const QString& group, int commandType,
    bool isDownload)
{
    Q_UNUSED(zone)
    Q_UNUSED(group)
    if (!isThreadRunning())
        return;
    // Only the loop and address texts pick the devices. Another command type gives an empty plan,
    // which order drops.
    order(TransferPlanner::planSelected(loop, address, commandType, isDownload), true);
}

// Transfer orders of one connection: the message list is made here, on the GUI thread, from the
// configuration as it stands when the order is given, and travels to the worker by queued
// signal; the worker's transfer reports travel back the same way.
#include "link/linklog.h"
#include "link/threadmanagement.h"
#include "link/transferplanner.h"
#include "link/transferselection.h"

void ThreadManagement::connectTransfers()
{
    qRegisterMetaType<TransferPlan>("TransferPlan");
    qRegisterMetaType<QVector<int>>("QVector<int>");
    connect(this, &ThreadManagement::signal_panelCommandExecute, m_worker,
        &WorkerCommunication::event_panelCommandExecute);
    connect(this, &ThreadManagement::signal_panelCommandExecuteSelected, m_worker,
        &WorkerCommunication::event_panelCommandExecuteSelected);
    connect(m_worker, &WorkerCommunication::signal_transferRefused, this,
        &ThreadManagement::signal_transferRefused);
    connect(m_worker, &WorkerCommunication::signal_transferNotCompleted, this,
        &ThreadManagement::signal_transferNotCompleted);
    connect(m_worker, &WorkerCommunication::signal_deviceReadStarted, this,
        &ThreadManagement::signal_deviceReadStarted);
}

void ThreadManagement::process_panelCommandExecute(bool isDownload)
{
    if (!isThreadRunning())
        return; // the connection has ended: the order would go nowhere
    emit signal_panelCommandExecute(TransferPlanner::planFull(transferSelection(), isDownload));
}

void ThreadManagement::process_panelCommandExecuteSelected(const QString& loop,
    const QString& address, const QString& zone, const QString& group, int commandType,
    bool isDownload)
{
    Q_UNUSED(zone)
    Q_UNUSED(group)
    if (!isThreadRunning())
        return;
    emit signal_panelCommandExecuteSelected(
        TransferPlanner::planSelected(loop, address, commandType, isDownload));
}

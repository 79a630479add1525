/*
 * Builds and tears down the link thread and its worker, and relays signals both ways between the
 * GUI and the worker. The constructor creates the thread and an unparented worker, moves the
 * worker into the thread, and wires the worker's reports to this object's relay slots and signals.
 * It then starts the thread, whose start runs the worker's setup. Teardown goes through endThread,
 * either when the worker reports its port closed or from the destructor, which first has the
 * worker end communication in its own thread.
 */
#include "link/threadmanagement.h"

#include "link/linklog.h"
#include "link/workercommunication.h"

#include <QThread>

ThreadManagement::ThreadManagement(QObject* parent, const QString& portName, int baudRate,
    int dataBits, int parity, int stopBits, int flowControl, const LinkTimings& timings)
    : QObject(parent)
    , m_configuration(SystemType::get())
{
    // No parent: the destructor deletes the thread itself, after the worker is done.
    m_linkThread = new QThread;
    // No parent: the worker moves to the link thread, and a parent would have to move with it.
    m_worker = new WorkerCommunication(
        nullptr, portName, baudRate, dataBits, parity, stopBits, flowControl);
    // Timings are set before the move, while the worker still belongs to this thread; endThread
    // later reads shutdownWaitMs from them.
    m_worker->setTimings(timings);
    m_worker->moveToThread(m_linkThread);

    // Queued into the link thread once it starts, so whatever setup creates belongs to that
    // thread.
    connect(m_linkThread, &QThread::started, m_worker, &WorkerCommunication::setup);
    // Emitted in the link thread itself once its event loop has ended.
    connect(m_linkThread, &QThread::finished, m_worker, &WorkerCommunication::releasePort,
        Qt::DirectConnection);
    connect(m_worker, &WorkerCommunication::signal_serial_opened, this,
        &ThreadManagement::slot_serial_opened);
    connect(m_worker, &WorkerCommunication::signal_serial_closed, this,
        &ThreadManagement::slot_serial_closed);
    connect(m_worker, &WorkerCommunication::update_panel_info, this,
        &ThreadManagement::update_panel_info);
    connect(m_worker, &WorkerCommunication::update_connection_alive, this,
        &ThreadManagement::update_connection_status);
    connect(m_worker, &WorkerCommunication::update_connection_rejected, this,
        &ThreadManagement::ReportConnectionRejected);
    connect(m_worker, &WorkerCommunication::update_panel_lcd, this,
        &ThreadManagement::update_panel_lcd);
    connect(m_worker, &WorkerCommunication::update_downloadBar, this,
        &ThreadManagement::update_downloadProgress);
    connect(m_worker, &WorkerCommunication::update_uploadBar, this,
        &ThreadManagement::update_uploadProgress);
    // Forwarded signal to signal, so these payloads reach the GUI side without passing through a
    // slot here.
    connect(m_worker, &WorkerCommunication::replyReceived, this, &ThreadManagement::replyReceived);
    connect(m_worker, &WorkerCommunication::panelStatusUpdated, this,
        &ThreadManagement::panelStatusUpdated);
    connect(this, &ThreadManagement::process_serialKeys, m_worker,
        &WorkerCommunication::event_send_panelKeys);
    connect(this, &ThreadManagement::process_endSerialCommunication, m_worker,
        &WorkerCommunication::event_endSerialCommunication);
    connectTransfers();

    // Started last, so every connection is in place before setup can emit anything.
    m_linkThread->start(QThread::InheritPriority);
}

ThreadManagement::~ThreadManagement()
{
    // When the thread has already ended, for example after slot_serial_closed, only deletion
    // remains.
    if (m_linkThread->isRunning()) {
        // The port belongs to the link thread: close it there and wait until it is closed.
        QMetaObject::invokeMethod(m_worker, &WorkerCommunication::event_endSerialCommunication,
            Qt::BlockingQueuedConnection);
        endThread();
    }
    // Deleted from the GUI thread only after its thread has finished, so none of its slots can
    // still be running.
    delete m_worker;
    delete m_linkThread;
}

bool ThreadManagement::isThreadRunning() const { return m_linkThread->isRunning(); }

void ThreadManagement::endThread()
{
    m_linkThread->quit();
    // The wait is bounded: with shutdownWaitMs at 2000, an event loop still running after 2 s is
    // terminated.
    if (!m_linkThread->wait(static_cast<unsigned long>(m_worker->timings().shutdownWaitMs))) {
        // The worker is stuck in a call that does not return; the program must not hang on it.
        qCWarning(lcLink) << "the link thread did not end within"
                          << m_worker->timings().shutdownWaitMs << "ms; stopped by force";
        m_linkThread->terminate();
        // The unbounded wait is needed because terminate may return before the thread has actually
        // stopped.
        m_linkThread->wait();
    }
    qCDebug(lcLink) << "thread terminated";
    // Orders still recorded as running are dropped with the connection.
    m_running.clear();
    // The flag makes the GUI hear that the link went down only once, however many times endThread
    // runs.
    if (!m_reportedDown) {
        m_reportedDown = true;
        emit signal_UpdateSerialConnection(false);
    }
}

void ThreadManagement::slot_serial_opened()
{
    qCDebug(lcLink) << "serial port opened";
    emit signal_UpdateSerialConnection(true);
}

// The worker's report of a closed port ends the thread here, in the GUI thread, where the wait in
// endThread can block without stalling the worker.
void ThreadManagement::slot_serial_closed() { endThread(); }

void ThreadManagement::update_panel_info() { emit update_panel_leds(); }

void ThreadManagement::update_panel_lcd() { emit update_panel_LCD(); }

void ThreadManagement::update_connection_status() { emit update_connection_alive(); }

void ThreadManagement::ReportConnectionRejected() { emit update_connection_rejected(); }

// Both progress relays go through relayProgress, which tells download (true) from upload (false).
void ThreadManagement::update_downloadProgress(int progress) { relayProgress(true, progress); }

void ThreadManagement::update_uploadProgress(int progress) { relayProgress(false, progress); }

void ThreadManagement::process_panelKeys(int keys) { emit process_serialKeys(keys); }

void ThreadManagement::process_sendConfigurationData() { emit process_serialConfigurationData(); }

void ThreadManagement::process_send_testConfigData() { emit send_testConfigData(); }

void ThreadManagement::process_send_deviceName() { emit signal_send_deviceName(); }

void ThreadManagement::process_send_request_to_upload_deviceInfo()
{
    emit signal_send_request_to_upload_deviceInfo();
}

void ThreadManagement::process_endSerialComms(const QString& str)
{
    // The reason text is dropped; only the order to end reaches the worker.
    Q_UNUSED(str)
    emit process_endSerialCommunication();
}

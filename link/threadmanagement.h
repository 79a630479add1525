// One connection to the panel: the link thread and the link worker that lives in it. Made and
// used in the GUI thread; every call into the worker is a queued signal, and the worker is
// deleted only after its thread has finished.
#pragma once

#include "core/systemtype.h"
#include "link/linktimings.h"
#include "link/transferplan.h"
#include "link/workercommunication.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

class QThread;

// Starts the link thread with a new WorkerCommunication, relays the GUI's orders to it and its
// reports to the GUI, and ends the thread when the worker reports the port closed. Deleting it
// stops an open connection in order: the worker closes its port in its own thread first.
class ThreadManagement : public QObject
{
    Q_OBJECT

public:
    ThreadManagement(QObject* parent, const QString& portName, int baudRate, int dataBits,
        int parity, int stopBits, int flowControl, const LinkTimings& timings = LinkTimings());
    ~ThreadManagement() override;

    // The worker, for the connections that go to it directly (the history start).
    WorkerCommunication* worker() const { return m_worker; }
    bool isThreadRunning() const;
    // Whether a write (a read) ordered on this connection has neither finished nor ended some
    // other way: refused, cut with the connection, or stopped.
    bool isWriting() const;
    bool isReading() const;

signals:
    void signal_UpdateSerialConnection(bool connected);
    void update_panel_leds();
    void update_panel_LCD();
    void update_connection_alive();
    void update_connection_rejected();
    void update_downloadBar(int progress);
    void update_uploadBar(int progress);
    void replyReceived(const QByteArray& payload, const ReplyOutcome& outcome);
    void panelStatusUpdated(const PanelStatus& status);
    // To the worker.
    void process_serialKeys(int keys);
    void process_endSerialCommunication();
    // Transfer orders to the worker, as message lists made here on the GUI thread.
    void signal_panelCommandExecute(const TransferPlan& plan);
    void signal_panelCommandExecuteSelected(const TransferPlan& plan);
    // Transfer reports from the worker (threadmanagement_transfers.cpp). A completed read comes
    // as signal_readStarted with the devices it asked for (none for a read of other items),
    // then its replies through replyReceived in the order they came, except that device names
    // follow the device records (a name sticks only where a device is), then
    // signal_readApplied, all in one go; the read's undoable result is made at
    // signal_readApplied (DeviceUploadTracker::endRead). A transfer cut with the connection
    // names the items it left undone (TransferItem, -1 for devices chosen in a view).
    void signal_transferRefused(bool isDownload);
    void signal_transferNotCompleted(bool isDownload, const QVector<int>& itemsLeft);
    void signal_readStarted(const QVector<int>& flatIndexes);
    void signal_readApplied();
    void process_stopTransfers();
    // The configuration's system type, to the worker, each time it changes.
    void signal_configurationChanged(int system);
    // Relayed orders of the mimic towards the worker; the worker takes none of them.
    void process_serialConfigurationData();
    void send_testConfigData();
    void signal_send_deviceName();
    void signal_send_request_to_upload_deviceInfo();

public slots:
    void slot_serial_opened();
    void slot_serial_closed();
    void update_panel_info();
    void update_panel_lcd();
    void update_connection_status();
    void ReportConnectionRejected();
    void update_downloadProgress(int progress);
    void update_uploadProgress(int progress);
    void process_panelKeys(int keys);
    // The mimic's relay orders: each only emits its signal above.
    void process_sendConfigurationData();
    void process_send_testConfigData();
    void process_send_deviceName();
    void process_send_request_to_upload_deviceInfo();
    void process_endSerialComms(const QString& str);
    // Transfer orders: the items of transferSelection(), or the devices named by the loop and
    // address texts ("none" then ",<n>" per device); the zone and group texts are not used.
    void process_panelCommandExecute(bool isDownload);
    void process_panelCommandExecuteSelected(const QString& loop, const QString& address,
        const QString& zone, const QString& group, int commandType, bool isDownload);
    // Stops every transfer ordered so far: what they have not sent is dropped, a read brings in
    // nothing, and nothing more of them is reported.
    void stopTransfers();
    // The configuration as it stands (after File/New or Open, say): once its protocol is chosen
    // and differs from the one last told, the link checks the panel against it.
    void tellConfiguration(const SystemTypeReading& configuration);

private:
    void endThread();
    void connectTransfers();
    void order(TransferPlan plan, bool selected);
    void relayReplies(const TransferReplies& replies);
    void relayProgress(bool isDownload, int progress);

    WorkerCommunication* m_worker = nullptr; // owned; lives in m_linkThread
    QThread* m_linkThread = nullptr; // owned
    bool m_reportedDown = false; // the link has been reported down to the GUI
    QMap<int, bool> m_running; // TransferPlan::id of the orders not yet ended -> isDownload
    int m_lastOrder = 0; // TransferPlan::id given last
    bool m_stopping = false; // a stop is on its way to the worker: its reports are stale
    System_t m_configuration; // the system type the worker was last told of
};

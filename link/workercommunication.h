// The link worker: owns the serial port to the panel while a connection is open. Made in the GUI
// thread without a parent, moved to the link thread by ThreadManagement; setup() creates the
// port and the timers there, and every slot runs there. It reaches the GUI only by signals.
#pragma once

#include "core/systemtype.h"
#include "link/linkclock.h"
#include "link/linkport.h"
#include "link/linktimings.h"
#include "link/panelstatus.h"
#include "link/replyhandler.h"
#include "link/transferplan.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PanelLinkState;

// Why the message in flight was sent again (WorkerCommunication::signal_messageResent).
enum class ResendCause {
    Silence, // no reply within the reply wait
    RestOfFrame, // a frame begun, its rest not come within the wait for it
    Damaged, // a damaged frame, or a read's reply not whole
    WriteTimeout, // the port did not report the write done in time
};

// The pause after a message answered following a re-send, while its spare answers may still
// come: how it was bounded and how it ended. Reported by the worker when the pause begins and
// when it ends, so that what the link waited for can be seen whatever the log shows.
struct SparePause {
    enum class End {
        Running, // not ended yet
        Answers, // every write had its whole reply
        Bound, // the bound passed with replies missing
        Closed, // the connection ended first
    };
    int writes = 0; // writes of the message: its first send and its re-sends
    int replies = 0; // whole replies since its first write, up to the end of the pause
    int boundMs = 0; // the longest the pause may last
    int writesApartMs = 0; // from the first write to the last
    int waitedMs = 0; // how long it lasted (0 while running)
    End end = End::Running;
};

// One framed message waiting in the send queue; the head of the queue is the one in flight.
struct PendingMessage {
    QByteArray frame; // STX to ETX, stuffed, with its CRC, written unchanged
    int expectedKind = 0; // reply kind that should answer it
    int retries = 0; // failures counted for this message
    int writes = 0; // times written: the first send and its re-sends
    int transfer = 0; // the running transfer it belongs to (the worker's own number), 0 for none
    bool endsTransfer = false; // its acknowledgement completes that transfer
    bool endOfExchange = false; // the end of exchange of a transfer, also once it is stopped
    // A request of a read: only a reply of expectedKind holding its whole layout answers it;
    // any other reply counts as none and the request is sent again.
    bool readsData = false;
    // A read's request, or a polled LCD page request: the record or page its answer must name
    // (ReplyHandler::recordIndex); a reply for another answers something else.
    QByteArray answerIndex;
    int item = -1; // TransferItem it carries, -1 for none
};
// Sends one message at a time, waits for its reply, re-sends on time-outs and damaged frames,
// and ends the connection past the retry limits. A reply answers the message in flight only when
// its frame began after that message was written; anything else (a second or late answer to an
// earlier message, a frame with nothing in flight) answers nothing and is never applied. While
// nothing else waits it polls the panel (identity, nine LCD pages, status), reads the event history
// on request and sends key presses. A reply's kind and what the link keeps of it (PanelStatus) are
// settled here, on the link thread; the payload then goes to the GUI thread (replyReceived), where
// the reply handlers apply it to the configuration. The GUI reads PanelStatus from the copies this
// worker sends. Every time and wait comes from its clock, and it reaches the panel through its
// port: by default the machine's clock and a serial port.
class WorkerCommunication : public QObject
{
    Q_OBJECT

public:
    WorkerCommunication(QObject* parent, const QString& portName, int baudRate, int dataBits,
        int parity, int stopBits, int flowControl);
    ~WorkerCommunication() override;

    // Before the thread starts: scaled timings (tests).
    void setTimings(const LinkTimings& timings) { m_timings = timings; }
    const LinkTimings& timings() const { return m_timings; }
    // Before setup: the clock the worker reads and waits on, and what makes its port (given the
    // worker as the port's parent). A test hands it a clock it drives and a line of its own.
    using PortMaker = std::function<LinkPort*(QObject* parent)>;
    void setClock(LinkClock& clock) { m_clock = &clock; }
    void setPortMaker(PortMaker maker) { m_portMaker = std::move(maker); }

    // Link-thread operations (also used by the polling and the transfers).
    void enqueueMessage(const QByteArray& frame, int expectedKind);
    void sendNextMessage();
    void writeFrame(const QByteArray& frame);
    void retryMessage(ResendCause cause = ResendCause::Silence);
    void applySerialSettings();
    // Last act of the link thread, run there as it finishes: deletes the port and the timers in
    // the thread they belong to, so that deleting the worker afterwards touches neither.
    void releasePort();

    // Read on the link thread (or after it has finished).
    int queueLength() const { return sendQueue.size(); }
    int pollState() const { return m_pollState; }
    bool isPortOpen() const;

signals:
    void update_panel_info();
    void update_panel_lcd();
    void signal_serial_opened();
    void signal_serial_closed();
    void update_downloadBar(int progress);
    void update_uploadBar(int progress);
    void update_connection_alive();
    void update_connection_rejected();
    // A reply payload (7-byte head and data) for ReplyHandler::applyReply on the GUI thread,
    // with what the link thread decided about it. Not emitted for a rejected panel.
    void replyReceived(const QByteArray& payload, const ReplyOutcome& outcome);
    // A copy of what the panel last reported, after every batch of received bytes and before
    // that batch's update_panel_lcd and update_panel_info, for the mimic on the GUI thread.
    void panelStatusUpdated(const PanelStatus& status);
    // Transfers (workercommunication_transfers.cpp), each named by its TransferPlan::id: an
    // order turned away because another one is still running; a transfer whose last message
    // has been acknowledged; a read's replies, all at once just before that, device names after
    // device records; a transfer whose
    // messages were dropped when the connection ended, with the items it left undone (in order,
    // -1 for devices chosen in a view); the stop of every running transfer.
    void signal_transferRefused(int transfer, bool isDownload);
    void signal_transferFinished(int transfer, bool isDownload);
    void signal_readCompleted(const TransferReplies& replies);
    void signal_transferNotCompleted(int transfer, bool isDownload, const QVector<int>& itemsLeft);
    void signal_transfersStopped();
    // The message in flight is sent again (a ResendCause), within its retry limit.
    void signal_messageResent(int cause);
    // The pause for the spare answers of a message sent again: begun, and ended.
    void signal_sparePauseBegun(const SparePause& pause);
    void signal_sparePauseEnded(const SparePause& pause);

public slots:
    void setup();
    bool event_read();
    void event_write_completed(qint64 bytes);
    void error_timeout_write();
    void error_timeout_response();
    // The pause after a re-sent message's answer has reached its bound (awaitSpares): the
    // spares still missing answer nothing.
    void error_timeout_spares();
    void event_calculateProgress();
    void event_endSerialCommunication();
    void event_poll();
    void set_toggler(int number);
    bool event_request_history(bool first);
    void event_send_panelKeys(int keys);
    // A full transfer, or one of selected devices: the messages were listed on the GUI thread.
    void event_panelCommandExecute(const TransferPlan& plan);
    void event_panelCommandExecuteSelected(const TransferPlan& plan);
    // Drops what the running transfers have not yet sent: a message in flight is still answered
    // and each end of exchange still closes the exchange, but a read brings in nothing.
    void event_stopTransfers();
    // The configuration now has this system type (System_t), its protocol chosen: a panel of
    // another protocol, as the link last took it, is turned away unless a transfer is running
    // (one ordered before the change went to a panel of its own protocol).
    void event_configurationChanged(int system);

private slots:
    void portError(QSerialPort::SerialPortError error);

private:
    // A complete frame as the link thread sees it.
    struct TakenFrame {
        int kind = 0; // ReplyKind, or KindLedFrame for the panel's own LED block
        QByteArray payload; // a reply's payload, empty for an LED block
        ReplyOutcome outcome;
    };
    // Decodes a complete frame and keeps what the link keeps of it (PanelStatus).
    TakenFrame takeFrame();
    // What a reply that came after the head was written does to it.
    enum class Answer {
        Taken, // it answers the head
        Damaged, // the head's answer, but not whole: the head is asked again at once
        // A read's request answered for another kind or record, an LCD page request for another
        // page: still waited for.
        NotItsAnswer,
    };
    // Stores an LCD page that answers its request; lcdComplete receives LcdComplete when that
    // page ends the picture.
    Answer acceptAnswer(const TakenFrame& frame, quint8& lcdComplete);
    // Settles a complete frame; afterWrite: the frame began after the head was last written.
    void takeReply(const TakenFrame& frame, bool afterWrite, quint8& lcdComplete);
    // The end of the connection: sends the end of exchange still queued for a transfer and
    // waits for its answer at most one reply wait, without re-sending it.
    void closeExchange();
    void dropQueueAndEnd();
    // A message written n times may bring up to n answers. After one answered following a
    // re-send, nothing is written until the whole replies since its first write number n, or its
    // last write has waited as long as its first write took to be answered plus a reply wait (a
    // panel that answers every send late has each copy about as late): the spares then answer
    // nothing. A damaged frame is no reply: noise on the line is no answer the panel owes.
    void awaitSpares(int writes);
    void countReplyFrame(); // a whole reply frame (not an LED block), taken or dropped
    void endSparePause(SparePause::End end);
    // The panel is of another loop protocol than the configuration or a transfer ordered for
    // it: told, and the connection ends. Nothing more goes to the panel, not even the end of
    // exchange of a transfer not begun.
    void turnPanelAway();
    // A transfer queued for another protocol than the panel's, as the link last took it.
    bool transferOfAnotherProtocol() const;
    // Turns the panel away when the plan is for another protocol than the panel's.
    bool turnedAwayFor(const TransferPlan& plan);
    qint64 now() const { return m_clock->nsecsNow(); }
    // Goes on after an answered message: the next one at once, or polling once the queue is
    // empty.
    void moveOn();
    // Transfers.
    struct RunningTransfer {
        int number = 0; // PendingMessage::transfer of its messages
        int id = 0; // TransferPlan::id, for the reports
        bool isDownload = true;
        System_t system = System_None; // TransferPlan::system
        bool begun = false; // one of its messages has been written
        TransferReplies replies; // a read's answers, held until its last message is answered
    };
    void queuePlan(const TransferPlan& plan);
    RunningTransfer* runningTransfer(int number);
    bool isReadingDevices() const;
    void completeTransfer(int number); // its last message has been answered
    void noteTransferCut(); // before the queue is dropped at the end of the connection

    // Members in the order of the link's record; used on the link thread only.
    LinkPort* serialPort = nullptr;
    QString portName;
    int baudRate;
    int dataBits;
    int parity;
    int stopBits;
    int flowControl;
    int progressBase = 1; // queue length that stands for 100 % of a transfer
    int lastProgress = 0; // percentage last reported
    QMutex linkMutex; // held while a batch of received bytes is consumed
    LinkTimer* pollTimer = nullptr;
    LinkTimer* writeTimer = nullptr;
    LinkTimer* responseTimer = nullptr;
    LinkTimer* spareTimer = nullptr; // the pause for the spare answers of a re-sent message
    int transferDirection = 0; // 0 none, 1 write to the panel, 2 read from the panel
    QList<PendingMessage> sendQueue;

    PanelLinkState& m_link;
    LinkTimings m_timings;
    LinkClock* m_clock; // the machine's unless a test gave its own
    PortMaker m_portMaker; // a serial port unless a test gave its own
    // The loop protocol of the panel, as the identity answer the link took last said it; none
    // before the first.
    std::optional<System_t> m_panelSystem;
    bool m_ended = false; // the communication has ended; nothing more is queued or reported
    bool m_headWritten = false; // the head of the queue has been written and awaits its reply
    // Writes so far; a received frame carries the count at the time its first byte was read, so
    // that only a frame begun after the head's last write can answer it.
    quint32 m_writeCount = 0;
    quint32 m_frameStartWrite = 0; // m_writeCount when the frame being received began
    // The port's bytes-written notices, tied to the write they belong to: the head's write is
    // confirmed once the notices have counted all bytes up to its end.
    qint64 m_bytesWritten = 0; // handed to the port
    qint64 m_bytesConfirmed = 0; // reported written by the port
    qint64 m_headWriteEnd = 0; // m_bytesWritten after the head's last write
    bool m_headConfirmed = false;
    bool m_waitingForRest = false; // responseTimer waits for the rest of a frame
    qint64 m_replyWaitFrom = 0; // on the clock: the confirmation of the head's write
    // Reply frames begun since the first write of the head (or of the message answered last,
    // while its spares are awaited), and that write's number.
    int m_headFrames = 0;
    quint32 m_headFirstWrite = 0;
    int m_sparesAwaited = 0; // writes of the message answered last after a re-send; 0: none
    // Answers the message answered last may still bring: its writes less the replies that came
    // before the link went on (a pause that reached its bound); 0 for a message written once.
    int m_answersOwed = 0;
    SparePause m_sparePause; // the pause running while m_sparesAwaited > 0
    // On the clock: the first and last writes of the head and the start of the pause for spare
    // answers.
    qint64 m_headFirstWriteAt = 0;
    qint64 m_headLastWriteAt = 0;
    qint64 m_sparePauseFrom = 0;
    // Poll state of this connection: 0 identity, 1 LCD pages, 2 status, 55 start of a history
    // read, 56 next history event, 57 waiting for a history reply.
    quint8 m_pollState = 0;
    quint8 m_lcdRequestCount = 0; // LCD page requests queued in this cycle, 0 to 8
    int m_historyReadIndex = 0; // history event last requested, 0 to 255
    QByteArray m_lastHistoryEntry; // the log entry of the history answer taken last, if any
    // Transfers whose messages are queued, in order; the full one among them reports progress.
    QList<RunningTransfer> m_transfers;
    int m_fullTransfer = 0; // number of the running full transfer, 0 for none
    int m_transferCount = 0; // numbers given so far
};

Q_DECLARE_METATYPE(PanelStatus)
Q_DECLARE_METATYPE(SparePause)

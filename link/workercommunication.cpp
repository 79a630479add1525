#include "link/workercommunication.h"

#include "core/systemtype.h"
#include "link/keys.h"
#include "link/linklog.h"
#include "link/panellink.h"
#include "link/panellinkstate.h"
#include "link/panelmessagefactory.h"
#include "link/reallinkclock.h"
#include "link/seriallinkport.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QThread>

namespace {

// Reply kinds the link acts on, as the queue records them.
constexpr int KindIdentity = int(ReplyKind::Identity);
constexpr int KindAck = int(ReplyKind::Acknowledge);
constexpr int KindLcdPage = int(ReplyKind::LcdPage);
constexpr int KindStatus = int(ReplyKind::Status);
constexpr int KindHistory = int(ReplyKind::HistoryEvent);
constexpr int KindRejected = int(ReplyKind::ProtocolMismatch);
// Not a reply kind: the LED block the panel sends of its own accord.
constexpr int KindLedFrame = -1;

constexpr int LastHistoryIndex = 255;

// Poll states.
constexpr quint8 PollIdentity = 0;
constexpr quint8 PollLcd = 1;
constexpr quint8 PollStatus = 2;
constexpr quint8 PollHistoryStart = 55;
constexpr quint8 PollHistoryNext = 56;
constexpr quint8 PollHistoryWait = 57;

} // namespace

WorkerCommunication::WorkerCommunication(QObject* parent, const QString& portName, int baudRate,
    int dataBits, int parity, int stopBits, int flowControl)
    : QObject(parent)
    , portName(portName)
    , baudRate(baudRate)
    , dataBits(dataBits)
    , parity(parity)
    , stopBits(stopBits)
    , flowControl(flowControl)
    , m_link(PanelLinkState::instance())
    , m_clock(&RealLinkClock::instance())
{
    ReplyHandler::registerMetaTypes();
    qRegisterMetaType<PanelStatus>("PanelStatus");
    qRegisterMetaType<SparePause>("SparePause");
}

WorkerCommunication::~WorkerCommunication()
{
    // Normally released by its thread already (releasePort); a worker that never ran in a
    // thread of its own still holds its port here.
    if (serialPort) {
        serialPort->disconnect(this);
        if (serialPort->isOpen())
            serialPort->close();
        delete serialPort;
        serialPort = nullptr;
    }
    sendQueue.clear();
}

void WorkerCommunication::releasePort()
{
    m_ended = true;
    delete pollTimer;
    delete writeTimer;
    delete responseTimer;
    delete spareTimer;
    pollTimer = writeTimer = responseTimer = spareTimer = nullptr;
    if (serialPort) {
        serialPort->disconnect(this);
        if (serialPort->isOpen())
            serialPort->close();
        delete serialPort;
        serialPort = nullptr;
    }
}

bool WorkerCommunication::isPortOpen() const
{
    return !m_ended && serialPort && serialPort->isOpen();
}

void WorkerCommunication::applySerialSettings()
{
    serialPort->setPortName(portName);
    serialPort->setBaudRate(baudRate, QSerialPort::AllDirections);
    if (dataBits >= 5 && dataBits <= 8)
        serialPort->setDataBits(static_cast<QSerialPort::DataBits>(dataBits));
    switch (stopBits) {
    case 1:
        serialPort->setStopBits(QSerialPort::OneStop);
        break;
    case 2:
        serialPort->setStopBits(QSerialPort::TwoStop);
        break;
    case 3:
        serialPort->setStopBits(QSerialPort::OneAndHalfStop);
        break;
    default:
        break;
    }
    switch (parity) {
    case 0:
        serialPort->setParity(QSerialPort::NoParity);
        break;
    case 2:
        serialPort->setParity(QSerialPort::EvenParity);
        break;
    case 3:
        serialPort->setParity(QSerialPort::OddParity);
        break;
    case 4:
        serialPort->setParity(QSerialPort::SpaceParity);
        break;
    case 5:
        serialPort->setParity(QSerialPort::MarkParity);
        break;
    default:
        break;
    }
    switch (flowControl) {
    case 0:
        serialPort->setFlowControl(QSerialPort::NoFlowControl);
        break;
    case 1:
        serialPort->setFlowControl(QSerialPort::HardwareControl);
        break;
    case 2:
        serialPort->setFlowControl(QSerialPort::SoftwareControl);
        break;
    default:
        break;
    }
}

void WorkerCommunication::setup()
{
    pollTimer = m_clock->makeTimer(this);
    writeTimer = m_clock->makeTimer(this);
    writeTimer->setSingleShot(true);
    responseTimer = m_clock->makeTimer(this);
    responseTimer->setSingleShot(true);
    spareTimer = m_clock->makeTimer(this);
    spareTimer->setSingleShot(true);
    connect(pollTimer, &LinkTimer::timeout, this, &WorkerCommunication::event_poll);
    connect(writeTimer, &LinkTimer::timeout, this, &WorkerCommunication::error_timeout_write);
    connect(responseTimer, &LinkTimer::timeout, this, &WorkerCommunication::error_timeout_response);
    connect(spareTimer, &LinkTimer::timeout, this, &WorkerCommunication::error_timeout_spares);

    sendQueue.clear();
    progressBase = 1;
    lastProgress = 0;
    transferDirection = 0;
    emit update_downloadBar(0);
    emit update_uploadBar(0);

    serialPort = m_portMaker ? m_portMaker(this) : new SerialLinkPort(this);
    applySerialSettings();
    connect(serialPort, &LinkPort::readyRead, this, &WorkerCommunication::event_read);
    connect(serialPort, &LinkPort::bytesWritten, this, &WorkerCommunication::event_write_completed);
    connect(serialPort, &LinkPort::errorOccurred, this, &WorkerCommunication::portError);

    if (serialPort->open(QIODevice::ReadWrite)) {
        qCDebug(lcLink) << "comms connected";
        // The pages of the last connection's picture stay in the status until replaced; reading
        // from page 1 makes the first complete picture of this connection all its own.
        m_link.status().restartLcdPages();
        enqueueMessage(PanelLink::buildMessage(m_link, int(PanelCommand::Identity)), KindIdentity);
        enqueueMessage(PanelLink::wrapFrame(0x00, LinkFrameType::Payload,
                           PanelMessageFactory::instance().buildSetClock(m_clock->localDateTime())),
            KindAck);
        pollTimer->start(m_timings.firstPollMs);
        emit signal_serial_opened();
    } else {
        qCDebug(lcLink) << "error cannot open the comms";
        serialPort->close();
        m_ended = true;
        emit signal_serial_closed();
    }
}

void WorkerCommunication::enqueueMessage(const QByteArray& frame, int expectedKind)
{
    PendingMessage message;
    message.frame = frame;
    message.expectedKind = expectedKind;
    sendQueue.append(message);
}

void WorkerCommunication::sendNextMessage()
{
    if (sendQueue.isEmpty() || !isPortOpen() || m_sparesAwaited > 0)
        return;
    m_headWritten = true;
    const qint64 writeAt = now();
    if (sendQueue.first().writes++ == 0) {
        m_headFirstWrite = m_writeCount + 1; // the number writeFrame gives this write
        m_headFrames = 0;
        m_headFirstWriteAt = writeAt;
    }
    m_headLastWriteAt = writeAt;
    if (RunningTransfer* transfer = runningTransfer(sendQueue.first().transfer))
        transfer->begun = true;
    // A copy: a port that fails during the write ends the link at once, and that clears the
    // queue while the write still reads the frame.
    const QByteArray frame = sendQueue.first().frame;
    writeFrame(frame);
}

void WorkerCommunication::writeFrame(const QByteArray& frame)
{
    if (!isPortOpen())
        return;
    responseTimer->stop();
    pollTimer->stop();
    m_clock->pause(m_timings.writePauseMs);
    ++m_writeCount;
    m_headConfirmed = false;
    m_bytesWritten += frame.size();
    m_headWriteEnd = m_bytesWritten;
    serialPort->write(frame);
    if (m_ended)
        return; // the port failed during the write and the link has ended
    m_clock->pause(m_timings.writePauseMs);
    // Received bytes not yet read landed while the link thread slept around the write, before
    // the frame went out (the port sends it once the thread is free again): they answer nothing
    // of it, and read after the write they could not be told from its answer. The output is
    // kept: it holds the frame, and maybe the bytes of a message written just before.
    serialPort->clear(QSerialPort::Input);
    writeTimer->start(m_timings.writeTimeoutMs);
}

void WorkerCommunication::event_write_completed(qint64 bytes)
{
    if (m_ended)
        return;
    m_bytesConfirmed += bytes;
    // A notice that ends short of the head's last byte belongs to an earlier write: that
    // message may well have been answered already.
    if (!m_headWritten || m_headConfirmed || m_bytesConfirmed < m_headWriteEnd)
        return;
    m_headConfirmed = true;
    m_replyWaitFrom = now();
    writeTimer->stop();
    // Reply bytes that came before the notice have started the wait for the rest of the frame;
    // it goes on.
    if (!responseTimer->isActive()) {
        m_waitingForRest = false;
        responseTimer->start(m_timings.responseTimeoutMs);
    }
}

void WorkerCommunication::error_timeout_write()
{
    writeTimer->stop();
    qCDebug(lcLink) << QDateTime::currentDateTime().toString(Qt::ISODateWithMs)
                    << "Thread Id:" << QThread::currentThreadId()
                    << "write timeout occurred  state :" << sendQueue.size();
    if (sendQueue.isEmpty() || m_ended)
        return;
    if (++sendQueue.first().retries <= m_timings.maxWriteRetries) {
        emit signal_messageResent(int(ResendCause::WriteTimeout));
        sendNextMessage();
    } else {
        dropQueueAndEnd();
    }
}

void WorkerCommunication::error_timeout_response()
{
    responseTimer->stop();
    const ResendCause cause = m_waitingForRest ? ResendCause::RestOfFrame : ResendCause::Silence;
    // Only a message written and still unanswered is sent again: the rest of a frame that
    // answers nothing, waited for while nothing is in flight, leaves the queue as it is.
    if (sendQueue.isEmpty() || !m_headWritten || m_ended)
        return;
    // On a busy machine the link thread may come to this time-out with the answer already in
    // the port, its notice not yet delivered; the re-send would clear it from the port's input.
    // What the port holds is read first, and it may answer the message or start a frame whose
    // rest is then waited for.
    const quint32 writes = m_writeCount;
    const qint64 held = serialPort->bytesAvailable();
    if (held > 0)
        event_read();
    else
        serialPort->waitForReadyRead(0); // reads what the system holds: event_read
    if (m_ended || m_writeCount != writes || responseTimer->isActive())
        return; // answered and gone on, or waiting for the rest of a frame
    if (sendQueue.isEmpty() || !m_headWritten)
        return;
    qCDebug(lcLink) << "no answer within the reply wait:" << (now() - m_replyWaitFrom) / NsPerMs
                    << "ms since the write; sent again";
    retryMessage(cause);
}

void WorkerCommunication::awaitSpares(int writes)
{
    if (writes <= 1 || m_headFrames >= writes) {
        m_answersOwed = 0;
        moveOn();
        return;
    }
    // A panel that answers late answers each write about as late: the copy owed to the last
    // write is due as long after it as the first write took to be answered.
    const qint64 answeredAt = now();
    const qint64 firstAnsweredAfter = answeredAt - m_headFirstWriteAt;
    const qint64 end
        = m_headLastWriteAt + firstAnsweredAfter + qint64(m_timings.spareMarginMs()) * NsPerMs;
    const qint64 pause = qMax<qint64>(0, end - answeredAt);
    qCDebug(lcLink).nospace() << "answered after " << writes << " writes, with " << m_headFrames
                              << " replies: waiting for the spare answers at most "
                              << pause / NsPerMs << " ms (first write answered after "
                              << firstAnsweredAfter / NsPerMs << " ms, last write "
                              << (m_headLastWriteAt - m_headFirstWriteAt) / NsPerMs
                              << " ms after the first)";
    m_sparesAwaited = writes;
    m_sparePauseFrom = answeredAt;
    m_sparePause = SparePause();
    m_sparePause.writes = writes;
    m_sparePause.replies = m_headFrames;
    m_sparePause.boundMs = int(pause / NsPerMs);
    m_sparePause.writesApartMs = int((m_headLastWriteAt - m_headFirstWriteAt) / NsPerMs);
    spareTimer->startNs(pause);
    emit signal_sparePauseBegun(m_sparePause);
}

void WorkerCommunication::countReplyFrame()
{
    if (m_frameStartWrite < m_headFirstWrite)
        return; // begun before the first write of the message it would count for
    ++m_headFrames;
    if (m_sparesAwaited > 0) {
        qCDebug(lcLink) << "spare answer" << m_headFrames << "of" << m_sparesAwaited
                        << "to a message sent again: answers nothing";
    }
}

void WorkerCommunication::error_timeout_spares()
{
    if (m_sparesAwaited == 0 || m_ended)
        return;
    // On a busy machine the link thread may come to the bound with a spare answer already in the
    // port, its notice not yet delivered: it came within the pause, and written on, the next
    // message would take it for its own answer. What the port holds is read first.
    if (serialPort->bytesAvailable() > 0)
        event_read();
    else
        serialPort->waitForReadyRead(0); // reads what the system holds: event_read
    if (m_sparesAwaited == 0 || m_ended)
        return; // the spares came, and the link has gone on
    qCDebug(lcLink).nospace() << "spare answers awaited no longer: " << m_headFrames << " of "
                              << m_sparesAwaited << " after "
                              << (now() - m_sparePauseFrom) / NsPerMs << " ms";
    endSparePause(SparePause::End::Bound);
}

void WorkerCommunication::endSparePause(SparePause::End end)
{
    m_answersOwed = qMax(0, m_sparesAwaited - m_headFrames);
    m_sparesAwaited = 0;
    spareTimer->stop();
    m_sparePause.replies = m_headFrames;
    m_sparePause.waitedMs = int((now() - m_sparePauseFrom) / NsPerMs);
    m_sparePause.end = end;
    emit signal_sparePauseEnded(m_sparePause);
    if (end != SparePause::End::Closed)
        moveOn();
}

void WorkerCommunication::moveOn()
{
    if (sendQueue.isEmpty())
        pollTimer->start(m_timings.pollMs);
    else
        sendNextMessage();
}

void WorkerCommunication::retryMessage(ResendCause cause)
{
    if (sendQueue.isEmpty())
        return;
    if (++sendQueue.first().retries <= m_timings.maxRetries) {
        emit signal_messageResent(int(cause));
        sendNextMessage();
    } else {
        dropQueueAndEnd();
    }
}

void WorkerCommunication::turnPanelAway()
{
    qCDebug(lcLink) << "panel of another loop protocol turned away";
    emit update_connection_rejected();
    // A transfer none of whose messages went out is dropped without a word: the panel's notice
    // says why. One begun is reported cut. Nothing more is written, no end of exchange either.
    for (int i = m_transfers.size() - 1; i >= 0; --i) {
        if (!m_transfers.at(i).begun)
            m_transfers.removeAt(i);
    }
    if (m_transfers.isEmpty()) {
        m_fullTransfer = 0;
        transferDirection = 0;
    }
    dropQueueAndEnd();
}

bool WorkerCommunication::transferOfAnotherProtocol() const
{
    if (!m_panelSystem)
        return false;
    for (const RunningTransfer& transfer : m_transfers) {
        if (transfer.system != *m_panelSystem)
            return true;
    }
    return false;
}

void WorkerCommunication::dropQueueAndEnd()
{
    noteTransferCut();
    sendQueue.clear();
    m_headWritten = false;
    event_endSerialCommunication();
}

WorkerCommunication::TakenFrame WorkerCommunication::takeFrame()
{
    const ReceivedFrame frame = m_link.parseFrame();
    TakenFrame taken;
    switch (frame.kind) {
    case ReceivedFrame::Kind::LedStatus:
        m_link.status().decodeLedBlock(frame.bytes);
        taken.kind = KindLedFrame;
        break;
    case ReceivedFrame::Kind::Payload:
        // The panel address and LED states are kept here, on the link thread. An LCD page is
        // kept only once it has answered the request for that page (acceptAnswer): a page that
        // answers nothing would mix into the picture being read.
        if (replyKind(frame.bytes, SystemType::get()) == ReplyKind::LcdPage) {
            taken.outcome.kind = ReplyKind::LcdPage;
        } else {
            quint8 noPage = 0;
            taken.outcome = ReplyHandler::handleReply(frame.bytes, m_link.status(), noPage);
        }
        taken.kind = static_cast<int>(taken.outcome.kind);
        taken.payload = frame.bytes;
        break;
    case ReceivedFrame::Kind::None:
        break;
    }
    return taken;
}

WorkerCommunication::Answer WorkerCommunication::acceptAnswer(
    const TakenFrame& frame, quint8& lcdComplete)
{
    const PendingMessage& head = sendQueue.first();
    if (!head.readsData) {
        // Any reply acknowledges it, but a reply of the kind asked for that names another page
        // answers another request (a late or second answer): the request still waits for its
        // own. Only the reply it asked for is applied: one of another kind is a stray answer to
        // something else.
        const std::optional<QByteArray> index = frame.kind == head.expectedKind
            ? ReplyHandler::recordIndex(frame.payload, frame.outcome.kind)
            : std::nullopt;
        if (index && !head.answerIndex.isEmpty() && *index != head.answerIndex) {
            qCDebug(lcLink).nospace()
                << "reply of kind " << frame.kind << " for " << index->toHex()
                << " does not answer the request for " << head.answerIndex.toHex() << ": dropped";
            return Answer::NotItsAnswer;
        }
        if (frame.kind == KindHistory && head.expectedKind == KindHistory) {
            // A history request names the entry by its place in the log, the answer by the
            // entry's own offset, so the two cannot be compared. A late copy of the answer
            // before can come only while that request still owes answers: written more than
            // once, it had fewer replies than writes when the link went on. Such a copy holds
            // the entry just taken, and taken here it would lose the entry asked for. Two
            // entries of a log can be alike (neighbours logged at once, a panel whose unused
            // entries read as zeros): with nothing owed, an answer alike the one before is this
            // request's own. While copies are owed, one such answer is dropped for each: a
            // request's own answer dropped so is asked for again, never for ever.
            const std::optional<QByteArray> entry = ReplyHandler::historyEntry(frame.payload);
            if (entry && *entry == m_lastHistoryEntry && m_answersOwed > 0) {
                --m_answersOwed;
                qCDebug(lcLink) << "history entry" << entry->left(2).toHex()
                                << "taken already, its request owing answers: a late copy, "
                                   "dropped";
                return Answer::NotItsAnswer;
            }
            m_lastHistoryEntry = entry.value_or(QByteArray());
        }
        if (frame.kind == head.expectedKind && !frame.payload.isEmpty()) {
            if (frame.outcome.kind == ReplyKind::LcdPage)
                ReplyHandler::applyLcdPage(frame.payload, m_link.status(), lcdComplete);
            emit replyReceived(frame.payload, frame.outcome);
        } else if (!frame.payload.isEmpty()) {
            qCDebug(lcLink) << "reply of kind" << frame.kind << "acknowledges a message asking for"
                            << head.expectedKind << "and is not applied";
        }
        return Answer::Taken;
    }
    RunningTransfer* read = runningTransfer(head.transfer);
    if (!read) {
        qCDebug(lcLink) << "answer to a request of a stopped read dropped:" << frame.kind;
        return Answer::Taken;
    }
    // A reply of another kind, or for another record, answers some other request (a second
    // answer to the one before): the request still waits for its own.
    const std::optional<QByteArray> index
        = ReplyHandler::recordIndex(frame.payload, frame.outcome.kind);
    if (frame.kind != head.expectedKind || (index && *index != head.answerIndex)) {
        qCDebug(lcLink).nospace() << "reply of kind " << frame.kind << " for record "
                                  << (index ? index->toHex() : QByteArray("?"))
                                  << " does not answer a request for " << head.expectedKind
                                  << " of record " << head.answerIndex.toHex() << ": dropped";
        return Answer::NotItsAnswer;
    }
    // What a read brings in must be whole: a short reply would leave the record asked for at
    // its old value.
    if (!ReplyHandler::holdsLayout(frame.payload, frame.outcome.kind)) {
        qCDebug(lcLink).nospace() << "reply of kind " << frame.kind << " with "
                                  << frame.payload.size() << " bytes is not whole: asked again";
        return Answer::Damaged;
    }
    read->replies.payloads.append(frame.payload);
    read->replies.outcomes.append(frame.outcome);
    return Answer::Taken;
}

void WorkerCommunication::takeReply(const TakenFrame& frame, bool afterWrite, quint8& lcdComplete)
{
    const int kind = frame.kind;
    if (kind == KindLedFrame) {
        // The panel sends its LED block of its own accord (once a second, and when a light
        // changes). It answers no request: the message in flight still waits for its reply, a
        // history read included.
        return;
    }
    if (kind == KindRejected) {
        turnPanelAway();
        return;
    }
    if (sendQueue.isEmpty() || !m_headWritten || !afterWrite) {
        // Nothing in flight to answer, or a frame begun before the message in flight was
        // written: the rest of the batch that held the answer before, a second or late answer
        // to an earlier message. Taking it would leave the message in flight unanswered.
        qCDebug(lcLink) << (sendQueue.isEmpty() || !m_headWritten
                ? "ACKS Queue Empty"
                : "reply from before the message in flight was written")
                        << kind << "dropped";
        return;
    }
    const int expected = sendQueue.first().expectedKind;
    if (kind != expected)
        qCDebug(lcLink).nospace() << "ACKS Don't match But I don't care: " << kind << " Expected "
                                  << expected;
    switch (acceptAnswer(frame, lcdComplete)) {
    case Answer::Taken:
        break;
    case Answer::Damaged:
        retryMessage(ResendCause::Damaged); // as if no reply had come
        return;
    case Answer::NotItsAnswer:
        return;
    }
    if (frame.outcome.kind == ReplyKind::Identity
        && frame.payload.size() > ReplyLayout::IdentityProtocolByte) {
        m_panelSystem
            = systemTypeOfProtocol(quint8(frame.payload.at(ReplyLayout::IdentityProtocolByte)));
        // A transfer ordered before the panel said its protocol waits behind this answer.
        if (transferOfAnotherProtocol()) {
            turnPanelAway();
            return;
        }
    }
    if (m_pollState == PollHistoryWait && expected == KindHistory) {
        // The history read goes on with the next event only when a history reply settled the
        // request; any other reply ends the read.
        if (kind == KindHistory) {
            m_pollState = PollHistoryNext;
        } else {
            m_pollState = PollIdentity;
            m_historyReadIndex = 0;
        }
    }
    const PendingMessage answered = sendQueue.first();
    if (answered.endsTransfer)
        completeTransfer(answered.transfer);
    event_calculateProgress();
    sendQueue.removeFirst();
    m_headWritten = false;
    writeTimer->stop(); // the answer shows the write went out, whatever its notice says
    // A message sent again may still bring the answers to its other writes; written at once,
    // the next message would take the first of them for its own.
    awaitSpares(answered.writes);
}

bool WorkerCommunication::event_read()
{
    if (!serialPort) {
        emit update_panel_info();
        return false;
    }
    quint8 lcdComplete = 0;
    QByteArray batch;
    {
        QMutexLocker locker(&linkMutex);
        batch = serialPort->readAll();
        if (!batch.isEmpty() && !m_ended) {
            // The batch was read after this many writes; a write made while it is fed (the next
            // message, a re-send) comes after all of it.
            const quint32 batchWrite = m_writeCount;
            responseTimer->stop();
            for (char c : qAsConst(batch)) {
                if (m_ended)
                    break; // a rejected panel: nothing more of this batch
                if (static_cast<quint8>(c) == LinkByte::Stx)
                    m_frameStartWrite = batchWrite; // every raw STX starts a frame afresh
                const int result = m_link.feedByte(static_cast<quint8>(c));
                const bool afterWrite = m_frameStartWrite == m_writeCount;
                if (result == 1) {
                    emit update_connection_alive();
                    const TakenFrame frame = takeFrame();
                    if (frame.kind != KindLedFrame)
                        countReplyFrame();
                    takeReply(frame, afterWrite, lcdComplete);
                } else if (result == -1) {
                    // A damaged frame: the panel's answer hit by noise, its own LED block, or
                    // noise alone. Nothing says which, so it answers nothing and counts as no
                    // reply to any write; the message in flight is sent again at once.
                    if (!sendQueue.isEmpty() && m_headWritten && afterWrite)
                        retryMessage(ResendCause::Damaged);
                    qCDebug(lcLink) << "Error";
                }
                if (m_sparesAwaited > 0 && m_headFrames >= m_sparesAwaited && !m_ended) {
                    // The rest of the batch comes before that write.
                    endSparePause(SparePause::End::Answers);
                }
            }
            if (!m_ended && m_writeCount == batchWrite) {
                // Nothing was written for this batch: the message in flight still waits, for the
                // rest of a frame begun, or else as long as its reply wait has left. Frames that
                // answered nothing (the panel's LED block) and bytes outside any frame (noise)
                // neither shorten nor lengthen it; nor does a frame begun before the message's
                // last write, which answers nothing of it: its rest gets no wait of its own.
                m_waitingForRest = m_link.isReceiving() && m_frameStartWrite == m_writeCount;
                if (m_waitingForRest) {
                    responseTimer->start(m_timings.restOfFrameMs);
                } else if (m_headWritten && m_headConfirmed) {
                    const qint64 waited = now() - m_replyWaitFrom;
                    responseTimer->startNs(
                        qMax<qint64>(0, qint64(m_timings.responseTimeoutMs) * NsPerMs - waited));
                }
            }
        }
    }
    // The copy goes first, so the LCD and LED notices that follow find this batch's status.
    emit panelStatusUpdated(m_link.status());
    if (lcdComplete == ReplyHandler::LcdComplete)
        emit update_panel_lcd();
    emit update_panel_info();
    return !batch.isEmpty();
}

void WorkerCommunication::event_calculateProgress()
{
    const int n = sendQueue.size();
    if (n == 0)
        return;
    // 100 % only for the answer to the full transfer's last message, the end of exchange: the
    // panel has then taken every message of it.
    const PendingMessage& head = sendQueue.first();
    if (m_fullTransfer != 0 && head.endsTransfer && head.transfer == m_fullTransfer) {
        if (transferDirection == 1)
            emit update_downloadBar(100);
        else if (transferDirection == 2)
            emit update_uploadBar(100);
        transferDirection = 0;
        m_fullTransfer = 0;
        return;
    }
    // Messages queued after the transfer (key presses) can outnumber its base.
    const int p = qBound(0, (progressBase - n + 1) * 100 / qMax(1, progressBase), 99);
    if (p == lastProgress)
        return;
    if (transferDirection == 1)
        emit update_downloadBar(p);
    else if (transferDirection == 2)
        emit update_uploadBar(p);
    lastProgress = p;
}

void WorkerCommunication::closeExchange()
{
    int end = 0;
    while (end < sendQueue.size() && !sendQueue.at(end).endOfExchange)
        ++end;
    if (end == sendQueue.size() || !isPortOpen())
        return;
    PendingMessage message = sendQueue.at(end);
    const bool inFlight = end == 0 && m_headWritten; // written already: waited for only
    noteTransferCut(); // a transfer still running has not completed
    message.transfer = 0;
    message.endsTransfer = false;
    message.retries = m_timings.maxRetries; // one write: any failure ends the link
    sendQueue = { message };
    qCDebug(lcLink) << "ending the exchange before the port closes";
    if (!inFlight) {
        m_headWritten = false;
        // The end of exchange goes out at once, also in the pause for a re-sent message's spare
        // answers: the engineer who disconnects or leaves is kept no longer than its answer
        // takes, at most one reply wait. A late copy that comes first answers the end of
        // exchange, which closes the exchange all the same.
        if (m_sparesAwaited > 0) {
            qCDebug(lcLink) << "ending the exchange: spare answers awaited no longer";
            endSparePause(SparePause::End::Closed);
        }
        sendNextMessage();
    }
    // The link thread waits here: nothing else is left for it to do. The port's waits write
    // what it holds and deliver what comes in to event_read, which takes the answer. The answer
    // is waited for one reply wait: from the completion of the write made here, as for every
    // message; for an end of exchange in flight already, from now.
    const qint64 replyWait = qint64(m_timings.responseTimeoutMs) * NsPerMs;
    qint64 until = now() + replyWait;
    bool awaitingCompletion = !inFlight;
    const auto left = [&] { return int(qMax<qint64>(0, until - now() + NsPerMs - 1) / NsPerMs); };
    while (!m_ended && (!sendQueue.isEmpty() || serialPort->bytesToWrite() > 0) && left() > 0) {
        const bool more = serialPort->bytesToWrite() > 0 ? serialPort->waitForBytesWritten(left())
                                                         : serialPort->waitForReadyRead(left());
        if (awaitingCompletion && m_headConfirmed) {
            awaitingCompletion = false;
            until = m_replyWaitFrom + replyWait;
        }
        if (!more)
            break;
    }
    qCDebug(lcLink) << (sendQueue.isEmpty() ? "end of exchange answered"
                                            : "end of exchange not answered");
}

void WorkerCommunication::event_endSerialCommunication()
{
    if (m_ended)
        return;
    closeExchange();
    if (m_ended)
        return; // the port failed while the exchange was being ended
    noteTransferCut();
    m_ended = true;
    if (pollTimer) {
        pollTimer->stop();
        writeTimer->stop();
        responseTimer->stop();
        spareTimer->stop();
    }
    if (m_sparesAwaited > 0)
        endSparePause(SparePause::End::Closed);
    sendQueue.clear();
    m_headWritten = false;
    if (serialPort)
        serialPort->close();
    qCDebug(lcLink) << "comms closed";
    emit signal_serial_closed();
}

void WorkerCommunication::portError(QSerialPort::SerialPortError error)
{
    // A pulled adapter reports a resource error; a line whose other end has gone reports a
    // failed read. Either way the port is of no further use.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (m_ended)
        return;
    qCDebug(lcLink) << "serial port lost:" << serialPort->errorString();
    dropQueueAndEnd();
}

void WorkerCommunication::event_poll()
{
    if (!isPortOpen() || m_sparesAwaited > 0)
        return;
    if (!sendQueue.isEmpty()) {
        sendNextMessage();
        return;
    }
    switch (m_pollState) {
    case PollIdentity:
        enqueueMessage(PanelLink::buildMessage(m_link, int(PanelCommand::Identity)), KindIdentity);
        m_pollState = PollLcd;
        break;
    case PollLcd: {
        // Only the reply for the page asked for answers it (recordIndex: the page byte).
        const QByteArray page(1, static_cast<char>(m_link.status().lcdPage()));
        enqueueMessage(PanelLink::buildMessage(m_link, int(PanelCommand::LcdPage)), KindLcdPage);
        sendQueue.last().answerIndex = page;
        if (m_lcdRequestCount > 7) {
            m_lcdRequestCount = 0;
            m_pollState = PollStatus;
        } else {
            ++m_lcdRequestCount;
        }
        break;
    }
    case PollStatus:
        enqueueMessage(
            PanelLink::buildMessage(m_link, int(PanelCommand::StatusRequest)), KindStatus);
        m_pollState = PollIdentity;
        break;
    case PollHistoryStart:
        m_pollState = event_request_history(true) ? PollIdentity : PollHistoryNext;
        break;
    case PollHistoryNext:
        m_pollState = event_request_history(false) ? PollIdentity : PollHistoryWait;
        break;
    default:
        break;
    }
}

void WorkerCommunication::set_toggler(int number)
{
    // The worker moves a history read on by itself when a history reply settles a request. A
    // "next event" that arrives from the GUI after the read has ended would start it again.
    if (number == PollHistoryNext && m_pollState != PollHistoryNext
        && m_pollState != PollHistoryWait) {
        qCDebug(lcLink) << "next history event asked for outside a history read: ignored";
        return;
    }
    m_pollState = static_cast<quint8>(number);
}

bool WorkerCommunication::event_request_history(bool first)
{
    if (!isPortOpen())
        return true;
    if (first) {
        m_historyReadIndex = 0;
        m_lastHistoryEntry.clear();
    } else if (m_historyReadIndex >= LastHistoryIndex) {
        m_historyReadIndex = 0;
        return true;
    } else {
        ++m_historyReadIndex;
    }
    enqueueMessage(
        PanelLink::buildMessage(m_link, int(PanelCommand::HistoryRequest), 0, m_historyReadIndex),
        KindHistory);
    progressBase = sendQueue.size();
    return false;
}

void WorkerCommunication::event_send_panelKeys(int keys)
{
    if (!isPortOpen())
        return;
    Keys key;
    key.setKey(keys);
    qCDebug(lcLink) << QDateTime::currentDateTime().toString(Qt::ISODateWithMs) << "key was sent"
                    << "  state :" << sendQueue.size();
    enqueueMessage(PanelLink::buildKeysFrame(m_link, KeyList { key }), KindIdentity);
}

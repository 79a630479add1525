/*
 * Sets up the real worker on the driven clock, with the test line as its port. It records each of
 * the worker's signals, stamped with the clock's time. Orders go straight into the worker's event
 * handlers on the test's thread. Their ids stay in the running list until the transfer finishes,
 * is cut or is refused, or until the port closes. Replies reach the configuration through apply,
 * either into the history database that was set or into the program's own. runUntil and
 * runPastEveryTimer only move the clock. When runUntil gives up, it leaves a text that failure()
 * joins with the line's trace.
 */
#include "tests/link/timedlink.h"

#include "history/historydatabase.h"
#include "link/panelmessagefactory.h"
#include "link/transferplanner.h"

namespace {

// Where the program's sequence numbers stand when a timed link starts: a frame's length depends
// on the bytes stuffed in it, its sequence number among them, so every run goes the same way
// whatever ran before it.
constexpr quint8 FirstSequence = 16;

} // namespace

TimedLink::TimedLink(quint8 protocol, const LinkTimings& timings)
    : line(clock, protocol)
    , m_timings(timings)
{
    ReplyHandler::registerMetaTypes();
    // The factory is one shared instance, so earlier runs leave its counter anywhere. Numbers are
    // taken until it stands at FirstSequence, and none is taken if it already does.
    PanelMessageFactory& messages = PanelMessageFactory::instance();
    while (messages.sequence() != FirstSequence)
        messages.takeSequence();
    // The worker has no Qt parent: the unique_ptr owns it, and the destructor drops it before the
    // line goes.
    m_worker = std::make_unique<WorkerCommunication>(
        nullptr, QStringLiteral("test line"), TestLine::LineBaud, 8, 0, 1, 0);
    m_worker->setTimings(timings);
    m_worker->setClock(clock);
    // Every port the worker opens is made by the line, so its writes and reads run on the clock's
    // time.
    m_worker->setPortMaker([this](QObject* parent) { return line.makePort(parent); });
    // This is the default for completed reads. It pairs payloads with outcomes by index, stops at
    // the shorter list, and applies each pair in order. A test may replace it.
    readCompleted = [this](const TransferReplies& replies) {
        for (int i = 0; i < replies.payloads.size() && i < replies.outcomes.size(); ++i)
            apply(replies.payloads.at(i), replies.outcomes.at(i));
    };

    WorkerCommunication* w = m_worker.get();
    connect(w, &WorkerCommunication::signal_serial_opened, this, [this] { opened = true; });
    connect(w, &WorkerCommunication::signal_serial_closed, this, [this] {
        closedAt = now();
        m_running.clear(); // nothing more of any order is reported
    });
    connect(w, &WorkerCommunication::update_connection_rejected, this, [this] { ++rejections; });
    connect(w, &WorkerCommunication::replyReceived, this,
        [this](const QByteArray& payload, const ReplyOutcome& outcome) {
            if (outcome.kind == ReplyKind::Identity)
                ++identitiesTaken;
            apply(payload, outcome);
        });
    connect(w, &WorkerCommunication::signal_messageResent, this, [this](int cause) {
        resends.append({ cause, now() });
    });
    connect(w, &WorkerCommunication::signal_sparePauseBegun, this, [this](const SparePause& p) {
        Pause pause;
        pause.begun = p;
        pause.from = now();
        pauses.append(pause);
    });
    connect(w, &WorkerCommunication::signal_sparePauseEnded, this, [this](const SparePause& p) {
        // An end fills the most recent pause, so each entry holds one begin and the end that
        // followed it.
        pauses.last().ended = p;
        pauses.last().to = now();
    });
    connect(w, &WorkerCommunication::signal_transferFinished, this, [this](int transfer, bool) {
        finished.append(transfer);
        // Finishing, cutting, refusing and closing each remove ids from m_running, which is all
        // transferRunning looks at.
        m_running.removeAll(transfer);
    });
    connect(w, &WorkerCommunication::signal_transferNotCompleted, this,
        [this](int transfer, bool, const QVector<int>&) {
            notCompleted.append(transfer);
            m_running.removeAll(transfer);
        });
    connect(w, &WorkerCommunication::signal_transferRefused, this, [this](int transfer, bool) {
        refused.append(transfer);
        m_running.removeAll(transfer);
    });
    connect(w, &WorkerCommunication::signal_readCompleted, this,
        [this](const TransferReplies& replies) { readCompleted(replies); });
}

TimedLink::~TimedLink()
{
    // The worker goes first: its port belongs to the line.
    m_worker.reset();
}

void TimedLink::open() { m_worker->setup(); }

void TimedLink::apply(const QByteArray& payload, const ReplyOutcome& outcome)
{
    if (m_history)
        ReplyHandler::applyReply(payload, outcome, *m_history);
    else
        ReplyHandler::applyReply(payload, outcome);
}

void TimedLink::runPastEveryTimer()
{
    const LinkTimings& t = m_timings;
    // Each write of a message may spend the two pauses around it, its write wait, its reply wait,
    // the rest of a frame and the spare margin. For instance, with maxRetries 2, pauses of 10,
    // waits of 100 and 200, a rest of 50 and a margin of 40, one message takes 3 × 410 = 1230 ms,
    // and firstPollMs is added on top.
    const int writes = t.maxRetries + 1;
    const int messageLifeMs = writes
        * (2 * t.writePauseMs + t.writeTimeoutMs + t.responseTimeoutMs + t.restOfFrameMs
            + t.spareMarginMs());
    runFor(t.firstPollMs + messageLifeMs);
}

bool TimedLink::runUntil(const std::function<bool()>& condition, int limitMs, const QString& what)
{
    // The limit is counted from now on the clock and converted to ns. A failure replaces any
    // earlier text.
    if (clock.runUntil(condition, now() + limitMs * Ms))
        return true;
    m_failure = QStringLiteral("%1 did not come within %2 ms of the clock").arg(what).arg(limitMs);
    return false;
}

QString TimedLink::failure(qint64 fromNs) const
{
    return m_failure + QStringLiteral("\n") + line.trace(fromNs);
}

QList<int> TimedLink::commandsSince(int first) const
{
    QList<int> commands;
    const QVector<TestLine::Write>& writes = line.writes();
    // A negative first starts at 0. Only polls are dropped: lost writes and writes without a frame
    // (command -1) are kept.
    for (int i = qMax(0, first); i < writes.size(); ++i) {
        if (!isPoll(writes.at(i).command))
            commands << writes.at(i).command;
    }
    return commands;
}

void TimedLink::order(TransferPlan plan)
{
    // An empty plan gets no id and never counts as running.
    if (plan.isEmpty())
        return;
    // Ids start at 1 and rise by one with each order taken.
    plan.id = ++m_lastOrder;
    m_running.append(plan.id);
    if (plan.scope == TransferPlan::Scope::Selected)
        m_worker->event_panelCommandExecuteSelected(plan);
    else
        m_worker->event_panelCommandExecute(plan);
    // An order the worker took nothing of (its port closed, or the panel turned away).
    if (m_worker->queueLength() == 0 && !m_worker->isPortOpen())
        m_running.removeAll(plan.id);
}

void TimedLink::orderItems(const QList<TransferItem>& items, bool isDownload)
{
    TransferSelection selection;
    // Everything starts unselected, so only the listed items go into the plan.
    selection.setAll(false);
    for (const TransferItem item : items)
        selection.setSelected(item, true);
    order(TransferPlanner::planFull(selection, isDownload));
}

void TimedLink::orderDevices(const QString& loops, const QString& addresses, bool isDownload)
{
    // The loops and addresses go to the planner as text, unchanged.
    order(TransferPlanner::planSelected(
        loops, addresses, TransferPlanner::SelectedDeviceCommand, isDownload));
}

// For tests that run the real link worker against the simulated panel on a pseudo-terminal: the
// link's time-outs and pauses scaled down (with room left for a loaded machine), the wait for
// the panel to have seen some requests, and what a test sees a link do (LinkWatch), whose waits
// end at once when the link has ended. Header only.
#pragma once

#include "link/linktimings.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/workercommunication.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "tools/panelsim/panelsimserver.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>

inline LinkTimings fastLinkTimings()
{
    LinkTimings t;
    t.firstPollMs = 20;
    t.pollMs = 2;
    t.writeTimeoutMs = 500;
    t.responseTimeoutMs = 300;
    t.restOfFrameMs = 200;
    t.writePauseMs = 0;
    return t;
}

// Runs the event loop until the panel has had count requests of command, or timeoutMs passed.
inline bool waitForSimRequests(PanelSimServer& server, int command, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (server.requestCount(command) < count) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The program's own reply waits, for a healthy panel: a scheduler that leaves the panel's thread
// or the link's unrun for a second or two (as a loaded machine does) then costs a re-send at
// most, never the connection, which ends only after five writes of one message unanswered. The
// rest is scaled down as in fastLinkTimings().
inline LinkTimings patientLinkTimings()
{
    LinkTimings t = fastLinkTimings();
    t.responseTimeoutMs = 5000;
    t.restOfFrameMs = 2000;
    return t;
}

// What a test sees one link do, from the link's own signals: when it was reported up and down,
// the identity replies it took as answers (from the first one it knows the panel's address and
// sends orders to it), the messages it sent again and why, a panel it turned away. Made in the
// test's thread right after the link (or right after a worker of the test's own thread was set
// up), before events run. Its waits end at once when the link has ended, since no request can
// reach the panel then, and say what the link did.
class LinkWatch : public QObject
{
public:
    // upAlready: watched from a moment the link was reported up already.
    explicit LinkWatch(ThreadManagement* link, bool upAlready = false)
        : m_link(link)
    {
        if (upAlready)
            m_upAt = 0;
        watch(link, link->worker());
        connect(link, &ThreadManagement::signal_UpdateSerialConnection, this,
            [this](bool up) { (up ? m_upAt : m_downAt) = m_clock.elapsed(); });
    }
    // A worker that runs in the test's thread, watched once its port is open.
    explicit LinkWatch(WorkerCommunication* worker)
        : m_worker(worker)
        , m_isWorker(true)
    {
        m_upAt = 0;
        watch(worker, worker);
        connect(worker, &WorkerCommunication::signal_serial_closed, this,
            [this] { m_downAt = m_clock.elapsed(); });
    }

    // Reported down, its thread ended, or deleted: nothing more goes to the panel.
    bool hasEnded() const
    {
        if (m_downAt >= 0)
            return true;
        if (m_isWorker)
            return !m_worker || !m_worker->isPortOpen();
        return !m_link || !m_link->isThreadRunning();
    }
    int identities() const { return m_identities; }
    int resends() const
    {
        int all = 0;
        for (const int n : m_resends)
            all += n;
        return all;
    }

    // What the link did so far, on one line.
    QString report() const
    {
        static const char* const causes[]
            = { "no reply", "rest of a frame missing", "damaged", "write not confirmed" };
        QStringList resent;
        for (auto it = m_resends.cbegin(); it != m_resends.cend(); ++it) {
            resent << QStringLiteral("%1 %2")
                          .arg(it.value())
                          .arg(it.key() >= 0 && it.key() < 4 ? causes[it.key()] : "other");
        }
        QString text = m_upAt >= 0 ? QStringLiteral("the link was up after %1 ms").arg(m_upAt)
                                   : QStringLiteral("the link was never reported up");
        text += QStringLiteral(", took %1 identity answers, sent a message again %2 times (%3)")
                    .arg(m_identities)
                    .arg(resends())
                    .arg(resent.isEmpty() ? QStringLiteral("none") : resent.join(", "));
        if (m_rejected)
            text += QStringLiteral(", turned the panel away");
        if (m_downAt >= 0)
            text += QStringLiteral(", ended after %1 ms").arg(m_downAt);
        else if (m_isWorker ? !m_worker : !m_link)
            text += QStringLiteral(", was deleted");
        else if (hasEnded())
            text += m_isWorker ? QStringLiteral(", its port is closed")
                               : QStringLiteral(", its thread has ended");
        else
            text += QStringLiteral(", is up after %1 ms").arg(m_clock.elapsed());
        return text;
    }

    // Runs the event loop until condition holds. False when timeoutMs has passed, or at once once
    // the link has ended (and, with a panel given, the panel has taken in every byte the link
    // wrote to it before); failure() then says which, what was awaited and what the link did.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs, const QString& what,
        PanelSimServer* panel = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            // Ended before the condition is looked at: what the link wrote was all taken in.
            const bool ended = hasEnded() && !(panel && panel->hasUnreadInput());
            if (condition())
                return true;
            if (ended) {
                m_failure
                    = QStringLiteral("the link ended while waiting for %1: %2").arg(what, report());
                return false;
            }
            if (timer.elapsed() > timeoutMs) {
                m_failure = QStringLiteral("%1 did not come within %2 ms: %3")
                                .arg(what)
                                .arg(timeoutMs)
                                .arg(report());
                return false;
            }
            QTest::qWait(5);
        }
    }

    // Until the panel has had count requests of command.
    bool waitForRequests(PanelSimServer& server, int command, int count, int timeoutMs)
    {
        const bool came = waitFor(
            [&server, command, count] { return server.requestCount(command) >= count; }, timeoutMs,
            QStringLiteral("request %1 of command %2 at the panel").arg(count).arg(command),
            &server);
        if (!came)
            m_failure
                += QStringLiteral("; the panel had %1 of them").arg(server.requestCount(command));
        return came;
    }

    // Until the link has taken count identity replies in all: from the first on it knows the
    // panel's address, and orders go to the panel.
    bool waitForIdentities(int count, int timeoutMs)
    {
        return waitFor([this, count] { return m_identities >= count; }, timeoutMs,
            QStringLiteral("identity answer %1").arg(count));
    }

    // Until the panel has had polls poll requests (identity, LCD page, status) after its last
    // request of command: the link has taken that request's answer and polls again, so what it
    // sent for the exchanges before is all at the panel; from the second on, it has taken the
    // answer to the poll before too.
    bool waitForPollAfter(PanelSimServer& server, int command, int timeoutMs, int polls = 1)
    {
        return waitFor(
            [&server, command, polls] { return requestedAfter(server, command, isPoll) >= polls; },
            timeoutMs, QStringLiteral("%1 polls after request %2").arg(polls).arg(command),
            &server);
    }

    // Until an identity answer that the link took after the panel's last request of command has
    // reached this thread: whatever the link reported on the exchanges before it has reached
    // this thread first (its reports come in order).
    bool waitForIdentityAfter(PanelSimServer& server, int command, int timeoutMs)
    {
        int counted = -1; // answers counted when the panel had an identity request after it
        return waitFor(
            [&] {
                if (counted < 0 && requestedAfter(server, command, isIdentity) > 0)
                    counted = m_identities;
                return counted >= 0 && m_identities > counted;
            },
            timeoutMs, QStringLiteral("an identity answer after request %1").arg(command), &server);
    }

    // Why the last wait failed.
    QString failure() const { return m_failure; }

private:
    static bool isIdentity(int command) { return command == 1; }
    static bool isPoll(int command) { return command == 1 || command == 9 || command == 26; }

    // The requests that `wanted` picks that the panel has had after its last request of command;
    // 0 when it had none of command.
    static int requestedAfter(PanelSimServer& server, int command, bool (*wanted)(int))
    {
        const QVector<SimRequest> requests = server.requests();
        int seen = 0;
        for (int i = requests.size() - 1; i >= 0; --i) {
            if (requests.at(i).command == command)
                return seen;
            seen += wanted(requests.at(i).command) ? 1 : 0;
        }
        return 0;
    }

    // The signals a link object and its worker share: the replies taken, a panel turned away,
    // the messages sent again.
    template <typename Link> void watch(Link* link, WorkerCommunication* worker)
    {
        m_clock.start();
        connect(link, &Link::replyReceived, this,
            [this](const QByteArray&, const ReplyOutcome& outcome) {
                if (outcome.kind == ReplyKind::Identity)
                    ++m_identities;
            });
        connect(link, &Link::update_connection_rejected, this, [this] { m_rejected = true; });
        connect(worker, &WorkerCommunication::signal_messageResent, this,
            [this](int cause) { ++m_resends[cause]; });
    }

    QPointer<ThreadManagement> m_link;
    QPointer<WorkerCommunication> m_worker; // a worker of the test's own thread, watched alone
    bool m_isWorker = false;
    QElapsedTimer m_clock;
    qint64 m_upAt = -1;
    qint64 m_downAt = -1;
    int m_identities = 0;
    bool m_rejected = false;
    QMap<int, int> m_resends; // ResendCause -> count
    QString m_failure;
};

// What the simulated panel holds, one line per item in the form of configurationBytes()
// (tests/link/configurationsnapshot.h), for every item a write stores there: all but the logo.
inline QStringList panelMemoryBytes(const SimPanelMemory& m)
{
    QStringList lines;
    lines << "company: " + m.company.toHex() << "options: " + m.options.toHex()
          << "dst: " + m.dst.toHex() << "network: " + m.network.toHex();
    for (int node = 0; node < SimPanelMemory::nodeCount; ++node)
        lines << QStringLiteral("node %1: ").arg(node) + m.nodeNames.at(node).toHex();
    for (int i = 0; i < SimPanelMemory::zoneCount; ++i)
        lines << QStringLiteral("zone %1: ").arg(i) + m.zones.at(i).toHex() + ' '
                + m.zoneNames.at(i).toHex();
    for (int i = 0; i < SimPanelMemory::groupCount; ++i)
        lines << QStringLiteral("group %1: ").arg(i) + m.groups.at(i).toHex() + ' '
                + m.groupNames.at(i).toHex();
    for (int i = 0; i < SimPanelMemory::profileCount; ++i)
        lines << QStringLiteral("profile %1: ").arg(i) + m.profiles.at(i).toHex();
    for (int n = 0; n < SimPanelMemory::deviceCount; ++n)
        lines << QStringLiteral("device %1: ").arg(n) + m.devices.at(n).toHex() + ' '
                + m.deviceNames.at(n).toHex();
    return lines;
}

inline QStringList panelMemoryBytes(PanelSimServer& server)
{
    QStringList lines;
    server.withSimulator([&lines](PanelSimulator& sim) { lines = panelMemoryBytes(sim.memory()); });
    return lines;
}

// The panel's memory holding the live configuration: the byte lists it gives, as a write stores
// them. Profile 0 too: a panel has one of its own.
inline void holdInPanel(SimPanelMemory& m)
{
    const Panel* p = thePanel();
    m.options = p->optionBytes();
    m.dst = p->dstBytes();
    m.network = p->networkBytes();
    m.company = p->companyBytes();
    for (int node = 0; node < SimPanelMemory::nodeCount; ++node)
        m.nodeNames[node] = p->nodeNameBytes(node);
    m.logo.clear();
    for (int block = 0; block < 7; ++block)
        m.logo += p->logoBytes(block);
    m.defaultLogo = p->default_logo ? 0xAD : 0x00;
    for (int i = 0; i < SimPanelMemory::zoneCount; ++i) {
        m.zones[i] = zoneAt(unsigned(i))->settingsBytes();
        m.zoneNames[i] = zoneAt(unsigned(i))->nameBytes();
    }
    for (int i = 0; i < SimPanelMemory::groupCount; ++i) {
        m.groups[i] = groupAt(unsigned(i))->settingsBytes();
        m.groupNames[i] = groupAt(unsigned(i))->nameBytes();
    }
    for (int i = 0; i < SimPanelMemory::profileCount; ++i)
        m.profiles[i] = sounderProfileAt(unsigned(i))->settingsBytes();
    for (int n = 0; n < SimPanelMemory::deviceCount; ++n) {
        m.devices[n] = deviceAtIndex(unsigned(n))->recordBytes();
        m.deviceNames[n] = deviceAtIndex(unsigned(n))->nameBytes();
    }
}

// The lines of `lines` that start with one of the prefixes, in their order.
inline QStringList linesStartingWith(const QStringList& lines, const QStringList& prefixes)
{
    QStringList chosen;
    for (const QString& line : lines) {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix)) {
                chosen << line;
                break;
            }
        }
    }
    return chosen;
}

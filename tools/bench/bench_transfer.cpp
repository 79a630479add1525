// Times of a full write of every item to the panel and a full read of every item back, through
// the link worker and its thread, against the simulated panel paced at 33600 baud. The simulated
// panel paces only its own answers, so the PC's frames pass through a relay that carries them at
// the same line rate. Each time is printed next to its floor: every frame byte both ways at
// 33600 baud 8N1 (10 bits a byte), plus the 2 ms pauses before and after each write the link
// makes. The goal is a ratio of at most 1.05.
// Then, at the program's own timings: what one request the panel never gets costs a write of the
// zones over a clean one, in reply waits (goal: at most 3.5: the reply wait before the re-send,
// and the pause for a late copy of the answer to the first send, which lasts as long as the
// writes were apart and one reply wait more); what one answer that arrives damaged costs (the
// re-send at once, and the pause for the copy the damaged frame may have been, about one reply
// wait); and how long Disconnect and Exit take to close the port in the longest pause, after a
// panel that answered a message's three sends late (goal: at most 1,100 ms).
#include "core/systemtype.h"
#include "link/replyhandler.h"
#include "link/threadmanagement.h"
#include "link/transferselection.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "tools/bench/benchtiming.h"
#include "tools/panelsim/panelsimserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Baud = 33600;
constexpr int BitsPerByte = 10; // 8N1: start bit, 8 data bits, stop bit
constexpr double PausePerWriteMs = 4.0; // 2 ms before and 2 ms after each write
constexpr double Goal = 1.05;
constexpr double LostRequestGoal = 3.5; // reply waits
constexpr double CloseGoalMs = 1100;
constexpr char Etx = 0x03; // ends every frame; stuffed everywhere else

using Clock = std::chrono::steady_clock;

bool makeRaw(int fd)
{
    termios tio {};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// A pseudo-terminal between the link and the simulated panel: the link's bytes go on at the line
// rate, the panel's (already paced) go back at once. Counts the bytes and frames each way.
class LineRelay
{
public:
    ~LineRelay() { stop(); }

    // The path the link opens, or empty.
    QString start(const QString& panelPath)
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return {};
        const QString path = QString::fromLocal8Bit(ptsname(m_master));
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
        m_panel = ::open(panelPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (m_slave < 0 || m_panel < 0 || !makeRaw(m_slave) || !makeRaw(m_panel))
            return {};
        m_toPanel = std::thread([this] { carry(m_master, m_panel, true); });
        m_toPc = std::thread([this] { carry(m_panel, m_master, false); });
        return path;
    }

    void stop()
    {
        m_stop = true;
        if (m_toPanel.joinable())
            m_toPanel.join();
        if (m_toPc.joinable())
            m_toPc.join();
        for (int* fd : { &m_panel, &m_slave, &m_master }) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    std::atomic<qint64> bytesToPanel { 0 };
    std::atomic<qint64> bytesToPc { 0 };
    std::atomic<qint64> framesToPanel { 0 };
    std::atomic<qint64> framesToPc { 0 };
    std::atomic<qint64> lastFrameToPcNs { 0 }; // steady clock, when the last frame reached the PC

private:
    void carry(int from, int to, bool paced)
    {
        const auto byteTime = std::chrono::nanoseconds(1'000'000'000LL * BitsPerByte / Baud);
        Clock::time_point lineFree = Clock::now();
        char buffer[4096];
        while (!m_stop) {
            pollfd pfd { from, POLLIN, 0 };
            if (::poll(&pfd, 1, 20) <= 0 || !(pfd.revents & POLLIN))
                continue;
            const ssize_t n = ::read(from, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            qint64 frames = 0;
            for (ssize_t i = 0; i < n; ++i)
                frames += buffer[i] == Etx ? 1 : 0;
            if (paced) {
                lineFree = std::max(Clock::now(), lineFree) + byteTime * n;
                // A wire has no wake-up delay: sleep to just short of the time, then wait it out.
                std::this_thread::sleep_until(lineFree - std::chrono::microseconds(300));
                while (Clock::now() < lineFree) { }
            }
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(to, buffer + done, size_t(n - done));
                if (w <= 0)
                    break;
                done += w;
            }
            if (paced) {
                bytesToPanel += n;
                framesToPanel += frames;
            } else {
                bytesToPc += n;
                framesToPc += frames;
                if (frames > 0)
                    lastFrameToPcNs = Clock::now().time_since_epoch().count();
            }
        }
    }

    std::atomic<bool> m_stop { false };
    int m_master = -1;
    int m_slave = -1; // held open so that the line stays up while the link has it closed
    int m_panel = -1;
    std::thread m_toPanel;
    std::thread m_toPc;
};

struct Measure {
    double ms = 0;
    qint64 bytesToPanel = 0;
    qint64 bytesToPc = 0;
    qint64 frames = 0;
};

// Gives one order and waits for the answer to its end of exchange.
bool runTransfer(
    ThreadManagement& link, PanelSimServer& panel, LineRelay& relay, bool isDownload, Measure& out)
{
    constexpr int EndExchange = 25;
    const int endsBefore = panel.requestCount(EndExchange);
    const qint64 toPanel = relay.bytesToPanel, toPc = relay.bytesToPc;
    const qint64 frames = relay.framesToPanel;
    const Clock::time_point start = Clock::now();
    link.process_panelCommandExecute(isDownload);
    QElapsedTimer guard;
    guard.start();
    while (panel.requestCount(EndExchange) == endsBefore) {
        if (guard.elapsed() > 600'000 || !link.isThreadRunning())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    // The end of exchange has reached the panel; its answer is the next frame back.
    const qint64 framesBack = relay.framesToPc;
    while (relay.framesToPc == framesBack) {
        if (guard.elapsed() > 600'000)
            return false;
        QThread::usleep(100);
    }
    const Clock::time_point end { Clock::duration(relay.lastFrameToPcNs.load()) };
    out.ms = std::chrono::duration<double, std::milli>(end - start).count();
    out.bytesToPanel = relay.bytesToPanel - toPanel;
    out.bytesToPc = relay.bytesToPc - toPc;
    out.frames = relay.framesToPanel - frames;
    // Let the replies still queued for this thread be applied before the next order.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::msleep(2);
    }
    return true;
}

void report(const char* what, const Measure& m)
{
    const double lineMs = double(m.bytesToPanel + m.bytesToPc) * BitsPerByte * 1000.0 / Baud;
    const double floorMs = lineMs + PausePerWriteMs * double(m.frames);
    const double ratio = m.ms / floorMs;
    std::printf("%-10s %9.1f ms   floor %9.1f ms (%lld frames, %lld + %lld bytes)   ratio %5.3f  "
                "(goal <= %.2f: %s)\n",
        what, m.ms, floorMs, m.frames, m.bytesToPanel, m.bytesToPc, ratio, Goal,
        ratio <= Goal ? "met" : "NOT met");
}

// A link at the program's own timings, up once the panel has answered its identity.
std::unique_ptr<ThreadManagement> openLink(const QString& path, PanelSimServer& panel)
{
    const int identities = panel.requestCount(1);
    auto link = std::make_unique<ThreadManagement>(nullptr, path, Baud, 8, 0, 1, 0);
    QObject::connect(link.get(), &ThreadManagement::replyReceived, link.get(),
        [](const QByteArray& payload, const ReplyOutcome& outcome) {
            ReplyHandler::applyReply(payload, outcome);
        });
    if (!runEventsUntil([&] { return panel.requestCount(1) >= identities + 2; }, 10'000))
        return nullptr;
    return link;
}

// A write of the zones whose zone 5 the panel answers 2.5 s late, each of its three sends: the
// link pauses for the two copies owed to the re-sends, as long as the first and last writes were
// apart (two reply waits) and one reply wait more. In that pause the engineer disconnects (exit
// false) or leaves the program; the time until the port is closed.
double closeDuringPause(const QString& path, PanelSimServer& panel, bool exit)
{
    // Declared before the link, which reports the port closed also as it is destroyed.
    bool closed = false;
    std::atomic<bool> pausing { false };
    std::unique_ptr<ThreadManagement> link = openLink(path, panel);
    if (!link)
        return -1;
    constexpr int ZoneSettings = 22;
    panel.withSimulator([](PanelSimulator& sim) {
        sim.timing().lateReplyMs = 2500;
        sim.addFault(SimFault::LateReply, ZoneSettings, 5, 3);
    });
    QObject::connect(link.get(), &ThreadManagement::signal_UpdateSerialConnection, link.get(),
        [&closed](bool open) { closed = !open; });
    QObject::connect(link->worker(), &WorkerCommunication::signal_sparePauseBegun, link->worker(),
        [&pausing](const SparePause&) { pausing = true; }, Qt::DirectConnection);
    link->process_panelCommandExecute(true);
    const bool reached = runEventsUntil([&pausing] { return pausing.load(); }, 30'000);
    panel.withSimulator([](PanelSimulator& sim) {
        sim.clearFaults();
        sim.timing().lateReplyMs = SimTiming().lateReplyMs;
    });
    if (!reached)
        return -1;
    QElapsedTimer timer;
    timer.start();
    if (exit) {
        link.reset();
        return double(timer.nsecsElapsed()) / 1e6;
    }
    link->process_endSerialComms(path);
    if (!runEventsUntil([&closed] { return closed; }, 30'000))
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    ReplyHandler::registerMetaTypes();
    SystemType::setup(System_Apollo);
    createConfiguration();
    // The short mode carries two small items instead of every item.
    const bool quick = shortMode(argc, argv);
    transferSelection().setAll(!quick);
    if (quick) {
        transferSelection().setSelected(TransferItem::CompanyInformation, true);
        transferSelection().setSelected(TransferItem::Zones, true);
    }

    PanelSimServer panel(3);
    const QString panelPath = panel.start();
    if (panelPath.isEmpty()) {
        std::fprintf(stderr, "simulated panel: %s\n", qPrintable(panel.errorString()));
        return 1;
    }
    panel.setPaced(true, Baud);
    LineRelay relay;
    const QString linkPath = relay.start(panelPath);
    if (linkPath.isEmpty()) {
        std::fprintf(stderr, "line relay: no pseudo-terminal\n");
        return 1;
    }

    {
        ThreadManagement link(nullptr, linkPath, Baud, 8, 0, 1, 0);
        QObject::connect(&link, &ThreadManagement::replyReceived, &link,
            [](const QByteArray& payload, const ReplyOutcome& outcome) {
                ReplyHandler::applyReply(payload, outcome);
            });
        // Connected once the identity has been answered (the link then knows the panel).
        QElapsedTimer wait;
        wait.start();
        while (panel.requestCount(1) < 2 && wait.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
        if (panel.requestCount(1) < 2) {
            std::fprintf(stderr, "the link did not come up\n");
            return 1;
        }
        std::printf("%s (Apollo), simulated panel paced at %d baud\n",
            quick ? "short mode: transfer of the company information and the zones"
                  : "full transfer of every item",
            Baud);
        Measure write, read;
        if (!runTransfer(link, panel, relay, true, write)
            || !runTransfer(link, panel, relay, false, read)) {
            std::fprintf(stderr, "a transfer did not finish\n");
            return 1;
        }
        report("write all", write);
        report("read all", read);
    }

    // One lost request, at the program's own timings: a write of the zones with zone 17's first
    // send lost, against the same write on a clean line.
    const LinkTimings timings;
    transferSelection().setAll(false);
    transferSelection().setSelected(TransferItem::Zones, true);
    {
        std::unique_ptr<ThreadManagement> link = openLink(linkPath, panel);
        Measure clean, troubled;
        if (!link || !runTransfer(*link, panel, relay, true, clean)) {
            std::fprintf(stderr, "the clean write of the zones did not finish\n");
            return 1;
        }
        panel.withSimulator([](PanelSimulator& sim) { sim.addFault(SimFault::Lost, 22, 17, 1); });
        if (!runTransfer(*link, panel, relay, true, troubled)) {
            std::fprintf(stderr, "the write of the zones with a lost request did not finish\n");
            return 1;
        }
        const double waits = (troubled.ms - clean.ms) / timings.responseTimeoutMs;
        std::printf("one lost request: zones write %.1f ms, clean %.1f ms: %.2f reply waits of "
                    "%d ms  %s\n",
            troubled.ms, clean.ms, waits, timings.responseTimeoutMs,
            waits <= LostRequestGoal ? "(goal <= 3.5: met)" : "(goal <= 3.5: NOT met)");
        // One answer damaged on the line: zone 17's first answer arrives with a wrong CRC.
        Measure damaged;
        panel.withSimulator([](PanelSimulator& sim) { sim.addFault(SimFault::BadCrc, 22, 17, 1); });
        if (!runTransfer(*link, panel, relay, true, damaged)) {
            std::fprintf(stderr, "the write of the zones with a damaged answer did not finish\n");
            return 1;
        }
        std::printf("one damaged answer: zones write %.1f ms, clean %.1f ms: %.2f reply waits\n",
            damaged.ms, clean.ms, (damaged.ms - clean.ms) / timings.responseTimeoutMs);
    }

    // Disconnect and Exit in the longest pause after a re-sent message's answer.
    for (const bool exit : { false, true }) {
        const double ms = closeDuringPause(linkPath, panel, exit);
        if (ms < 0) {
            std::fprintf(stderr, "the pause after a re-sent message was not reached\n");
            return 1;
        }
        std::printf("%-10s in the pause after three late answers: port closed in %.1f ms  %s\n",
            exit ? "Exit" : "Disconnect", ms,
            ms <= CloseGoalMs ? "(goal <= 1100 ms: met)" : "(goal <= 1100 ms: NOT met)");
    }
    relay.stop();
    panel.stop();
    destroyConfiguration();
    return 0;
}

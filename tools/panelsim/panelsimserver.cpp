/*
 * Serves a PanelSimulator over a pseudo-terminal from its own thread. start opens the terminal
 * pair in raw mode plus a non-blocking wake-up pipe, then launches run. run loops: it drops the
 * line on request, queues LED frames, writes the queued answers now due, then polls the master
 * side and the pipe. Bytes read are fed to the simulator, and schedule queues its answers with
 * their delays and, when paced, one byte time per byte. The simulator, the queue and the request
 * times are shared with callers under m_mutex; setters change flags and call wake so the poll
 * returns.
 */
#include "tools/panelsim/panelsimserver.h"

#include "tools/panelsim/panelsimlog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PanelSimServer::PanelSimServer(quint8 protocol)
    : m_simulator(protocol)
{
}

PanelSimServer::~PanelSimServer() { stop(); }

QString PanelSimServer::start()
{
    // There is one line per server: a second start fails and leaves the running one alone.
    if (isRunning()) {
        m_error = QStringLiteral("the simulated panel already runs on %1").arg(m_portName);
        return QString();
    }
    m_error.clear();
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_error = QStringLiteral("cannot open a pseudo-terminal: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        m_master = m_slave = -1;
        return QString();
    }
    // Raw line: no echo, no signals from 0x03, no CR/LF translation, 8 data bits.
    termios tio {};
    // The raw settings are made on the slave side that clients open; if they cannot be read, the
    // line stays as opened.
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    int pipeFds[2];
    // The pipe lets other threads end run's poll early; if it cannot be made, both terminal ends
    // are closed again.
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        m_error = QStringLiteral("cannot make a wake-up pipe");
        ::close(m_master);
        ::close(m_slave);
        m_master = m_slave = -1;
        return QString();
    }
    m_wakeRead = pipeFds[0];
    m_wakeWrite = pipeFds[1];
    m_portName = QString::fromLocal8Bit(name);
    // The flags are reset before the thread starts, so a start after stop serves a fresh line.
    m_stop = false;
    m_unplugRequested = false;
    m_unplugged = false;
    // The line is free now, so the first answer waits behind nothing.
    m_lineFree = Clock::now();
    m_thread = std::thread([this] { run(); });
    qCDebug(lcPanelSim) << "simulated panel serving on" << m_portName;
    return m_portName;
}

void PanelSimServer::stop()
{
    // Only a started, not yet joined thread is stopped; on a stopped server, as from the
    // destructor, this does nothing.
    if (!m_thread.joinable())
        return;
    m_stop = true;
    wake();
    m_thread.join();
    // The line is closed only after the join, since the thread uses the descriptors until it ends.
    closeLine();
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
    m_wakeRead = m_wakeWrite = -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
}

// A baud of 0 means unpaced: each answer goes out whole as soon as it is due.
void PanelSimServer::setPaced(bool paced, int baud) { m_baud = paced && baud > 0 ? baud : 0; }

void PanelSimServer::setUnsolicitedLedInterval(int ms)
{
    m_ledIntervalMs = std::max(0, ms);
    wake();
}

void PanelSimServer::sendLedStatus()
{
    m_ledRequested = true;
    wake();
}

void PanelSimServer::unplug()
{
    m_unplugRequested = true;
    // With no serving thread the line is closed here; otherwise run closes it under the mutex on
    // its next pass.
    if (!isRunning())
        closeLine();
    wake();
}

// fn runs under the mutex, so it must not call the methods here that lock it.
void PanelSimServer::withSimulator(const std::function<void(PanelSimulator&)>& fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    fn(m_simulator);
}

int PanelSimServer::requestCount(int command)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_simulator.requestCount(command);
}

bool PanelSimServer::hasUnreadInput()
{
    // The serving thread reads and feeds under the mutex: what it has read, it has taken in.
    std::lock_guard<std::mutex> lock(m_mutex);
    int unread = 0;
    // FIONREAD counts the bytes a client has written that run has not yet read; a closed line
    // counts as nothing unread.
    return m_master >= 0 && ::ioctl(m_master, FIONREAD, &unread) == 0 && unread > 0;
}

QVector<SimRequest> PanelSimServer::requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_simulator.requests();
}

QVector<PanelSimServer::RequestTime> PanelSimServer::requestTimes()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The simulator's counters may have been reset since the last read.
    return m_requestTimes.mid(0, m_simulator.requests().size());
}

void PanelSimServer::wake()
{
    if (m_wakeWrite >= 0) {
        // The byte's value is unused. A full pipe already means a wake-up is pending, so a failed
        // write is ignored.
        const char b = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wakeWrite, &b, 1);
    }
}

PanelSimServer::Clock::duration PanelSimServer::byteTime() const
{
    // Example: 9600 baud gives 10,000,000,000 / 9600 = 1,041,666 ns, about 1.04 ms per byte;
    // unpaced gives zero.
    const int baud = m_baud.load();
    if (baud <= 0)
        return Clock::duration::zero();
    // 8N1: start bit, 8 data bits, stop bit.
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(10'000'000'000LL / baud));
}

void PanelSimServer::closeLine()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
    m_unplugged = true;
}

void PanelSimServer::schedule(const QVector<SimOutput>& outputs)
{
    // An answer's delay counts from its request, also while an earlier answer still waits to go
    // out (a slow panel answers a re-send as late as the first send); the line carries one
    // frame at a time, so a piece due before the line is free goes out right after.
    Clock::time_point t = Clock::now();
    const Clock::duration perByte = byteTime();
    for (const SimOutput& output : outputs) {
        // Example at 9600 baud: two 4-byte answers with delays of 5 and 0 ms. The first is due at
        // now + 5 ms and takes about 4.2 ms; the second, due at once, waits for the line and is
        // due when the first has gone out.
        t = std::max(t + std::chrono::milliseconds(std::max(0, output.delayMs)), m_lineFree);
        m_pending.push_back(Pending { t, output.bytes, 0, output.closePort });
        t += perByte * output.bytes.size();
        m_lineFree = t;
    }
}

void PanelSimServer::writeDue(Clock::time_point now)
{
    const Clock::duration perByte = byteTime();
    while (!m_pending.empty() && m_master >= 0) {
        Pending& head = m_pending.front();
        if (head.due > now)
            return;
        int allowed = head.bytes.size() - head.written;
        if (perByte > Clock::duration::zero()) {
            const auto elapsed = now - head.due;
            // The bytes the pace allows by now: one at the due moment and one more per byte time.
            // Example: 2.5 byte times after due gives 2 + 1 = 3 in all, less those already
            // written.
            const qint64 sendable = elapsed / perByte + 1;
            allowed = int(std::min<qint64>(allowed, sendable - head.written));
        }
        if (allowed > 0) {
            const Clock::time_point writing = Clock::now();
            const ssize_t n
                = ::write(m_master, head.bytes.constData() + head.written, size_t(allowed));
            if (n < 0) {
                // A full line or an interrupted write leaves the rest for the next pass.
                if (errno == EAGAIN || errno == EINTR)
                    return;
                qCWarning(lcPanelSim) << "simulated panel cannot write:" << std::strerror(errno);
                closeLine();
                return;
            }
            head.written += int(n);
            // m_lastOutput is when the write that finished a frame started; run pairs it with the
            // requests that follow.
            if (head.written == head.bytes.size())
                m_lastOutput = writing;
        }
        if (head.written < head.bytes.size())
            return;
        const bool close = head.closePort;
        m_pending.pop_front();
        // A frame marked closePort drops the line once it has gone out, and the rest of the queue
        // with it.
        if (close) {
            qCDebug(lcPanelSim) << "simulated panel closes its line";
            closeLine();
            m_pending.clear();
            return;
        }
    }
}

void PanelSimServer::run()
{
    // LED frames start at once when an interval is set.
    Clock::time_point nextLed = Clock::now();
    char buffer[4096];
    while (!m_stop) {
        if (m_unplugRequested.exchange(false)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            closeLine();
            m_pending.clear();
        }

        Clock::time_point now = Clock::now();
        const int ledMs = m_ledIntervalMs.load();
        // The LED timer runs only while a line is open.
        if (ledMs > 0 && now >= nextLed && m_master >= 0) {
            m_ledRequested = true;
            nextLed = now + std::chrono::milliseconds(ledMs);
        }
        if (m_ledRequested.exchange(false) && m_master >= 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The delay is 0, but schedule still places the frame after anything already queued on
            // the line.
            schedule({ SimOutput { 0, m_simulator.ledStatusFrame(), false } });
        }

        {
            std::lock_guard<std::mutex> lock(m_mutex);
            writeDue(now);
        }

        // Sleep until input, a wake-up, the next due output or the next LED frame.
        int timeoutMs = 100;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_pending.empty()) {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                    m_pending.front().due - now);
                timeoutMs = int(std::clamp<qint64>(wait.count(), 0, 100));
                // While a frame is half written or pacing is on, the loop wakes every millisecond
                // so bytes leave at the paced rate.
                if (m_pending.front().written > 0 || byteTime() > Clock::duration::zero())
                    timeoutMs = std::min(timeoutMs, 1);
            }
        }
        if (ledMs > 0) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextLed - now);
            timeoutMs = std::min(timeoutMs, int(std::max<qint64>(0, wait.count())));
        }

        pollfd fds[2];
        int count = 0;
        // The wake-up pipe is always polled, the master only while the line is open.
        fds[count++] = pollfd { m_wakeRead, POLLIN, 0 };
        if (m_master >= 0)
            fds[count++] = pollfd { m_master, POLLIN, 0 };
        const int ready = ::poll(fds, nfds_t(count), timeoutMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcPanelSim) << "simulated panel poll failed:" << std::strerror(errno);
            break;
        }
        if (fds[0].revents & POLLIN) {
            // Drains every pending wake-up byte so the next poll blocks again.
            while (::read(m_wakeRead, buffer, sizeof buffer) > 0) { }
        }
        if (count > 1 && (fds[1].revents & POLLIN)) {
            // Read and taken in under one lock, so that hasUnreadInput() never misses bytes on
            // their way from the line into the panel.
            std::lock_guard<std::mutex> lock(m_mutex);
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                const RequestTime time { Clock::now(), m_lastOutput };
                // Request times beyond the simulator's count, left from before a reset, are
                // dropped before the new requests are counted.
                m_requestTimes.resize(
                    std::min(m_requestTimes.size(), m_simulator.requests().size()));
                schedule(m_simulator.feed(QByteArray(buffer, int(n))));
                // Each request found in this read gets the same pair: when the bytes arrived, and
                // when the last frame before them went out.
                while (m_requestTimes.size() < m_simulator.requests().size())
                    m_requestTimes.append(time);
            }
        }
    }
}

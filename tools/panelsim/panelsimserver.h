// Serves the simulated panel on a pseudo-terminal from a thread of its own. The object itself
// is made and driven from one thread (a test's or the program's main thread); the serving
// thread touches the simulator only under the server's mutex.
#pragma once

#include "tools/panelsim/panelsimulator.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Opens a pseudo-terminal pair, keeps the master side and hands out the path of the slave side
// (e.g. "/dev/pts/7"), which a QSerialPort opens by name. Bytes written there reach the
// PanelSimulator; its answers go back with their delays, optionally paced at the line rate
// (10 bits a byte for 8N1). unplug() and the PortClosed fault close the line as a pulled
// cable would.
class PanelSimServer
{
public:
    using Clock = std::chrono::steady_clock;

    // When a request came in and when the panel's own output before it went out, on Clock.
    // `in` is taken when the read that brought the request's last byte has returned: never
    // before the request was on the line. `lastOutput` is taken just before the last bytes of the
    // panel's latest answer (or LED frame, or noise) were written: never after they were on the
    // line; empty before its first output. However late the serving thread runs, `in` minus
    // `lastOutput` is never shorter than the time between them on the line.
    struct RequestTime {
        Clock::time_point in;
        std::optional<Clock::time_point> lastOutput;
    };

    explicit PanelSimServer(quint8 protocol = 3);
    ~PanelSimServer();
    PanelSimServer(const PanelSimServer&) = delete;
    PanelSimServer& operator=(const PanelSimServer&) = delete;

    // Opens the line and starts serving; returns the slave's path, or an empty text (see
    // errorString()) when no pseudo-terminal could be made or the server already runs.
    QString start();
    // Stops serving and closes the line; waits for the serving thread.
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    QString portName() const { return m_portName; }
    QString errorString() const { return m_error; }

    // Pace the answers at `baud` bits per second, 10 bits a byte (0 or false: as fast as the
    // pseudo-terminal takes them). May be changed while serving.
    void setPaced(bool paced, int baud = 33600);
    // Sends an LED status frame every `ms` milliseconds of its own accord (0: never).
    void setUnsolicitedLedInterval(int ms);
    // Sends one LED status frame now (after whatever is already on its way).
    void sendLedStatus();
    // Closes the line now; the client's port reports an error from then on.
    void unplug();
    bool isUnplugged() const { return m_unplugged.load(); }

    // Runs `fn` on the simulator under the server's mutex (set faults, timing, memory; read
    // counters). Callable before start() and while serving.
    void withSimulator(const std::function<void(PanelSimulator&)>& fn);
    int requestCount(int command);
    QVector<SimRequest> requests();
    // One for each of requests(), in the same order.
    QVector<RequestTime> requestTimes();
    // Bytes written to the line that the panel has not yet read and taken in: requests the
    // panel's counters do not show yet, though the client may have closed its port since.
    bool hasUnreadInput();

private:
    struct Pending {
        Clock::time_point due;
        QByteArray bytes;
        int written = 0;
        bool closePort = false;
    };

    void run();
    void schedule(const QVector<SimOutput>& outputs); // under m_mutex
    void writeDue(Clock::time_point now);
    void closeLine();
    void wake();
    Clock::duration byteTime() const;

    PanelSimulator m_simulator;
    std::mutex m_mutex; // guards m_simulator and m_pending
    std::deque<Pending> m_pending;
    Clock::time_point m_lineFree {}; // when the last scheduled byte has left the line
    QVector<RequestTime> m_requestTimes; // under m_mutex, as m_simulator's requests
    std::optional<Clock::time_point> m_lastOutput; // under m_mutex

    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_unplugRequested { false };
    std::atomic<bool> m_unplugged { false };
    std::atomic<bool> m_ledRequested { false };
    std::atomic<int> m_baud { 0 }; // 0: not paced
    std::atomic<int> m_ledIntervalMs { 0 };
    int m_master = -1;
    int m_slave = -1; // held open so that the line stays up while no client has it open
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    QString m_portName;
    QString m_error;
};

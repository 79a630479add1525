// Timing helpers shared by the benchmarks: the wall time of one run and the median of several,
// and the short mode that the test suite runs.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

// The short mode (argument --short): one run of each timing over small sizes, so that the test
// suite can run every benchmark to its end; a benchmark that no longer finishes fails the suite.
// Its figures mean nothing (a sanitizer build, a busy machine): it prints them but judges none.
inline bool shortMode(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            return true;
    }
    return false;
}

inline double timeMs(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop until done() holds; false once timeoutMs have passed first.
inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs, int slotMs = 1)
{
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, slotMs);
        QThread::usleep(200);
    }
    return true;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

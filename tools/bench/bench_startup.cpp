// Start-up time: from starting the process to its main window first shown, for the program and
// for a bare QMainWindow program, run in turn (offscreen) so that whatever else the machine does
// weighs on both alike. Prints the medians and their ratio; the goal is at most 4.
#include "tools/bench/benchtiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int Runs = 11; // 1 in the short mode
constexpr double Goal = 4.0;
constexpr int TimeoutMs = 60000;

// Milliseconds from the start of the process to its "exposed" line; negative when the program
// failed to start, to report it, or to end properly.
double timeToShownMs(const QString& program)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PANELCONFIG_STARTUP_REPORT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());

    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    double shown = -1;
    QByteArray out;
    while (shown < 0 && timer.elapsed() < TimeoutMs) {
        if (!process.waitForReadyRead(TimeoutMs) && process.state() == QProcess::NotRunning)
            break;
        out += process.readAllStandardOutput();
        if (out.contains("exposed\n"))
            shown = double(timer.nsecsElapsed()) / 1e6;
    }
    if (!process.waitForFinished(TimeoutMs))
        process.kill();
    out += process.readAllStandardOutput();
    if (!out.contains("ended\n") || process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not end properly (exit code %d)\n",
            qPrintable(QFileInfo(program).fileName()), process.exitCode());
        return -1;
    }
    return shown;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (shortMode(argc, argv))
        Runs = 1;
    const QDir benches(QCoreApplication::applicationDirPath());
    const QString program = benches.absoluteFilePath(QStringLiteral("../panelconfig"));
    const QString bare = benches.absoluteFilePath(QStringLiteral("bare_mainwindow"));

    // Warm the file cache for both.
    if (timeToShownMs(program) < 0 || timeToShownMs(bare) < 0)
        return 1;
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < Runs; ++i) {
        const double p = timeToShownMs(program);
        const double b = timeToShownMs(bare);
        if (p < 0 || b < 0)
            return 1;
        programTimes.push_back(p);
        bareTimes.push_back(b);
    }
    const double p = median(programTimes);
    const double b = median(bareTimes);
    const double ratio = p / b;
    std::printf("start-up to main window shown: program %.1f ms, bare QMainWindow %.1f ms, "
                "ratio %.2f (goal <= %.0f)%s\n",
        p, b, ratio, Goal, ratio <= Goal ? "" : "  ABOVE GOAL");
    return 0;
}

// panelsim: the simulated panel on a pseudo-terminal, for trying the link by hand and for tests.

#include "tools/panelsim/panelsimserver.h"
#include "tools/panelsim/simcommandline.h"

#include <QLoggingCategory>
#include <QStringList>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QString error;
    // A parse failure exits with 2 and a hint; --help prints its text and exits with 0 before any
    // server starts.
    const std::optional<SimConfig> config = SimCommandLine::parse(arguments, &error);
    if (!config) {
        std::fprintf(stderr, "panelsim: %s\nTry 'panelsim --help'.\n", qPrintable(error));
        return 2;
    }
    if (config->help) {
        std::fputs(qPrintable(SimCommandLine::helpText()), stdout);
        return 0;
    }
    // Verbose turns on the debug level of the panel category and of the trace category; otherwise
    // a rule switches the panel category's debug off.
    QLoggingCategory::setFilterRules(config->verbose
            ? QStringLiteral("panelconfig.panelsim.debug=true\npanelsim.trace.debug=true")
            : QStringLiteral("panelconfig.panelsim.debug=false"));

    // The serving thread inherits this mask, so the signals reach sigwait() below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    PanelSimServer server(quint8(config->protocol));
    SimCommandLine::apply(*config, server);
    // start gives the name of the pseudo-terminal's slave side, or an empty string with
    // errorString set.
    const QString path = server.start();
    if (path.isEmpty()) {
        std::fprintf(stderr, "panelsim: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // The port name goes alone on stdout and is flushed at once, so a process reading the pipe
    // gets it without waiting for exit.
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);

    int signal = 0;
    // Blocks until SIGINT, SIGTERM or SIGHUP arrives. Because they are blocked, they end this wait
    // instead of ending the process, and stop then joins the serving thread.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}

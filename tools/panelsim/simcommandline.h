// Command line of the `panelsim` program: options into a SimConfig, and a SimConfig onto a
// server. Plain values; any thread.
#pragma once

#include "tools/panelsim/simfault.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PanelSimServer;

// What the options ask for.
struct SimConfig {
    bool help = false;
    bool verbose = false;
    bool paced = false;
    int baud = 33600; // pacing rate, bits per second
    int ledIntervalMs = 0; // unsolicited LED frames every so many ms (0: none)
    int protocol = 3; // loop protocol byte of the identity reply
    int zones = 36;
    int address = 1;
    int boardType = 1;
    int historyEntries = 0;
    SimTiming timing;
    QList<SimFaultRule> faults;
};

class SimCommandLine
{
public:
    // Parses the arguments after the program name. On a mistake returns nothing and puts a
    // one-line reason into `error`.
    static std::optional<SimConfig> parse(const QStringList& arguments, QString* error);
    static QString helpText();
    // Puts the panel settings, timings and faults of `config` onto the server's simulator and
    // its pacing and LED interval onto the server.
    static void apply(const SimConfig& config, PanelSimServer& server);
};

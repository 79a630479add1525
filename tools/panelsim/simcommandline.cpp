/*
 * Turns command-line arguments into a SimConfig and applies it to a PanelSimServer. parse walks
 * the arguments once, accepting --name, --name=value and --name value, and checks numbers against
 * two tables of member pointers, one into SimConfig and one into its SimTiming. helpText lists the
 * same options and fills in the failure mode names. apply then resets the simulator's memory from
 * the config under the server's mutex, replaces its timing and fault rules, and sets pacing and
 * the LED interval on the server.
 */
#include "tools/panelsim/simcommandline.h"

#include "tools/panelsim/panelsimserver.h"

#include <algorithm>
#include <iterator>

namespace {

// Binds an option name to an int member of SimConfig with inclusive bounds, so one loop can parse
// every such option.
struct IntOption {
    const char* name;
    int SimConfig::*field;
    int low;
    int high;
};

// The same for int members of SimTiming, reached through SimConfig::timing.
struct TimingOption {
    const char* name;
    int SimTiming::*field;
    int low;
    int high;
};

// Values outside these inclusive bounds give an error rather than being clamped.
const IntOption intOptions[] = {
    { "baud", &SimConfig::baud, 50, 4000000 },
    { "led-every", &SimConfig::ledIntervalMs, 0, 3600000 },
    { "protocol", &SimConfig::protocol, 0, 255 },
    { "zones", &SimConfig::zones, 0, 255 },
    { "address", &SimConfig::address, 0, 255 },
    { "board", &SimConfig::boardType, 0, 255 },
    { "history", &SimConfig::historyEntries, 0, 256 },
};

// split-pieces starts at 2 and overlong-length at 12, one above the 11 bytes of frame around a
// payload, so an overlong frame keeps at least one payload byte.
const TimingOption timingOptions[] = {
    { "reply-delay-ms", &SimTiming::replyDelayMs, 0, 600000 },
    { "late-ms", &SimTiming::lateReplyMs, 0, 600000 },
    { "short-gap-ms", &SimTiming::shortGapMs, 0, 600000 },
    { "long-gap-ms", &SimTiming::longGapMs, 0, 600000 },
    { "split-pieces", &SimTiming::splitPieces, 2, 1000 },
    { "garbage-bytes", &SimTiming::garbageBytes, 0, 100000 },
    { "short-length", &SimTiming::shortPayloadLength, 0, 10000 },
    { "overlong-length", &SimTiming::overlongFrameLength, 12, 32000 },
    { "unknown-command", &SimTiming::unknownCommand, 0, 255 },
    { "wrong-protocol", &SimTiming::wrongProtocol, 0, 255 },
    { "noise-after-ms", &SimTiming::noiseAfterMs, 0, 600000 },
    { "later-ms", &SimTiming::laterReplyMs, 0, 600000 },
};

// toInt's ok flag rejects empty text, non-digits and overflow; on any failure *value is left
// unchanged.
bool parseInt(const QString& text, int low, int high, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

} // namespace

QString SimCommandLine::helpText()
{
    return QStringLiteral(
        "Usage: panelsim [options]\n"
        "Simulated fire-alarm control panel on a pseudo-terminal. Prints the path of the\n"
        "terminal on one line and serves the panel there until interrupted.\n"
        "\n"
        "Options:\n"
        "  --help                 show this text and exit\n"
        "  --verbose              log every message the panel takes and answers\n"
        "  --pace                 send at the line rate (33600 baud, 8N1) instead of at once\n"
        "  --baud N               line rate for --pace (default 33600)\n"
        "  --protocol N           loop protocol in the identity reply: 1 Argus, 3 Apollo,\n"
        "                         4 Repeater (default 3)\n"
        "  --zones N              zones the panel provides, 36 or 18 (default 36)\n"
        "  --address N            the panel's address on the link (default 1)\n"
        "  --board N              board type (default 1)\n"
        "  --history N            history entries held, 0 to 256 (default 0)\n"
        "  --led-every MS         send an LED status frame every MS milliseconds\n"
        "\n"
        "Failure modes:\n"
        "  --fault NAME[:COMMAND[:SKIP[:COUNT]]]\n"
        "                         arm a failure for the replies to COMMAND (-1 any, 256 key\n"
        "                         frames), after SKIP of them, for COUNT of them (-1 all);\n"
        "                         may be given more than once\n"
        "  --NAME                 the same as --fault NAME (--unknown-command N and\n"
        "                         --wrong-protocol N set a number, see below)\n"
        "  NAME is one of: %1\n"
        "  lost drops the request itself: the panel neither takes nor answers it, and SKIP\n"
        "  counts every request of COMMAND, re-sends included\n"
        "\n"
        "Timings and sizes of the failure modes:\n"
        "  --reply-delay-ms MS    turn-around of every reply (default 0)\n"
        "  --late-ms MS           delay of a late reply (default 1500)\n"
        "  --short-gap-ms MS      gap between the pieces of split-short (default 100)\n"
        "  --long-gap-ms MS       gap between the pieces of split-long (default 700)\n"
        "  --split-pieces N       pieces of a split reply (default 3)\n"
        "  --garbage-bytes N      noise bytes around a reply (default 16)\n"
        "  --short-length N       payload bytes kept by short-payload (default 8)\n"
        "  --overlong-length N    frame bytes of overlong-frame (default 700)\n"
        "  --unknown-command N    command byte of unknown-command (default 99)\n"
        "  --wrong-protocol N     protocol byte of wrong-protocol (default 1)\n"
        "  --noise-after-ms MS    damaged-led and noise-burst: noise this long after the\n"
        "                         request, before its answer (default 7)\n"
        "  --later-ms MS          later-reply: beyond the late-ms of a late reply (default 400)\n")
        .arg(SimFaultNames::all().join(QStringLiteral(", ")));
}

std::optional<SimConfig> SimCommandLine::parse(const QStringList& arguments, QString* error)
{
    SimConfig config;
    // error may be null; the lambda's nullopt converts to the function's optional return type.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };

    for (int i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        // Every argument must be an option, since values are consumed by takeValue as it goes.
        if (!arg.startsWith(QLatin1String("--")))
            return fail(QStringLiteral("unexpected argument: %1").arg(arg));
        arg = arg.mid(2);
        QString value;
        bool hasValue = false;
        // Splits at the first '='; the value may be empty, as in --baud=, which then fails in
        // parseInt.
        const int eq = arg.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
            hasValue = true;
        }
        // Without '=', the next argument becomes the value whatever it looks like and i moves past
        // it, so --baud --pace reads "--pace" as the baud and fails.
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= arguments.size())
                return false;
            value = arguments.at(++i);
            hasValue = true;
            return true;
        };

        if (arg == QLatin1String("help")) {
            config.help = true;
            continue;
        }
        if (arg == QLatin1String("verbose")) {
            config.verbose = true;
            continue;
        }
        if (arg == QLatin1String("pace")) {
            config.paced = true;
            continue;
        }
        if (arg == QLatin1String("fault")) {
            if (!takeValue())
                return fail(QStringLiteral("--fault needs a value"));
            // The value has the form NAME[:COMMAND[:SKIP[:COUNT]]], as the help text shows.
            const std::optional<SimFaultRule> rule = SimFaultNames::parseRule(value);
            if (!rule)
                return fail(QStringLiteral("not a failure mode: %1").arg(value));
            config.faults.append(*rule);
            continue;
        }
        // --unknown-command and --wrong-protocol name a failure mode and, followed by a
        // number, set the byte that failure mode sends.
        const bool setsTiming = std::any_of(std::begin(timingOptions), std::end(timingOptions),
            [&arg](const TimingOption& option) { return arg == QLatin1String(option.name); });
        const bool valueFollows = hasValue
            || (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--")));
        const std::optional<SimFault> fault = SimFaultNames::fromName(arg);
        if (fault && !(setsTiming && valueFollows)) {
            // A failure mode named on its own takes no '=' value; the rule keeps SimFaultRule's
            // defaults for command, skip and count.
            if (hasValue)
                return fail(QStringLiteral("--%1 takes no value").arg(arg));
            SimFaultRule rule;
            rule.fault = *fault;
            config.faults.append(rule);
            continue;
        }

        // Both tables are searched; only a name in neither is unknown, and a bad number fails at
        // once.
        bool known = false;
        for (const IntOption& option : intOptions) {
            if (arg != QLatin1String(option.name))
                continue;
            known = true;
            if (!takeValue() || !parseInt(value, option.low, option.high, &(config.*option.field)))
                return fail(QStringLiteral("--%1 needs a number from %2 to %3")
                                .arg(arg)
                                .arg(option.low)
                                .arg(option.high));
        }
        for (const TimingOption& option : timingOptions) {
            if (arg != QLatin1String(option.name))
                continue;
            known = true;
            if (!takeValue()
                || !parseInt(value, option.low, option.high, &(config.timing.*option.field)))
                return fail(QStringLiteral("--%1 needs a number from %2 to %3")
                                .arg(arg)
                                .arg(option.low)
                                .arg(option.high));
        }
        if (!known)
            return fail(QStringLiteral("unknown option: --%1").arg(arg));
    }
    // A later option overwrites an earlier one, while faults accumulate in the order given.
    return config;
}

void SimCommandLine::apply(const SimConfig& config, PanelSimServer& server)
{
    // Runs under the server's mutex. Memory is reset to the protocol's defaults before the
    // identity fields and history are set, so earlier contents are lost; timing is replaced whole
    // and clearFaults makes this replace the rules instead of adding to them.
    server.withSimulator([&config](PanelSimulator& sim) {
        SimPanelMemory& memory = sim.memory();
        memory.resetToDefaults(quint8(config.protocol));
        memory.identity.zones = quint8(config.zones);
        memory.identity.address = quint8(config.address);
        memory.identity.boardType = quint8(config.boardType);
        memory.fillHistory(config.historyEntries);
        sim.timing() = config.timing;
        sim.clearFaults();
        for (const SimFaultRule& rule : config.faults)
            sim.addFault(rule);
    });
    // Set outside the lambda through the server's own setters, which take effect on a running
    // server; the baud is passed even when pacing is off.
    server.setPaced(config.paced, config.baud);
    server.setUnsolicitedLedInterval(config.ledIntervalMs);
}

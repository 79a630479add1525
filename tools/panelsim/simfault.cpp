/*
 * Maps each SimFault to its option spelling through one fixed table of 18 pairs, searched linearly
 * in both directions, and parses rule text into a SimFaultRule. Name matching is exact and
 * case-sensitive, and all() lists the names in table order.
 */
#include "tools/panelsim/simfault.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<SimFault, const char*>, 18> faultNames { {
    { SimFault::NoReply, "no-reply" },
    { SimFault::LateReply, "late-reply" },
    { SimFault::SplitShortGaps, "split-short" },
    { SimFault::SplitLongGaps, "split-long" },
    { SimFault::BadCrc, "bad-crc" },
    { SimFault::Garbage, "garbage" },
    { SimFault::UnsolicitedLed, "unsolicited-led" },
    { SimFault::UnknownCommand, "unknown-command" },
    { SimFault::ShortPayload, "short-payload" },
    { SimFault::OverlongFrame, "overlong-frame" },
    { SimFault::WrongProtocol, "wrong-protocol" },
    { SimFault::PortClosed, "port-closed" },
    { SimFault::DoubleReply, "double-reply" },
    { SimFault::WrongIndex, "wrong-index" },
    { SimFault::Lost, "lost" },
    { SimFault::DamagedLedBefore, "damaged-led" },
    { SimFault::NoiseBurstBefore, "noise-burst" },
    { SimFault::LaterReply, "later-reply" },
} };

} // namespace

QString SimFaultNames::name(SimFault fault)
{
    for (const auto& entry : faultNames) {
        if (entry.first == fault)
            return QString::fromLatin1(entry.second);
    }
    // A fault without a table entry gives an empty string.
    return QString();
}

std::optional<SimFault> SimFaultNames::fromName(const QString& name)
{
    for (const auto& entry : faultNames) {
        if (name == QLatin1String(entry.second))
            return entry.first;
    }
    return std::nullopt;
}

QStringList SimFaultNames::all()
{
    QStringList names;
    for (const auto& entry : faultNames)
        names << QString::fromLatin1(entry.second);
    return names;
}

std::optional<SimFaultRule> SimFaultNames::parseRule(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // More than four fields, e.g. "bad-crc:1:0:1:9", are rejected.
    if (parts.isEmpty() || parts.size() > 4)
        return std::nullopt;
    const std::optional<SimFault> fault = fromName(parts.at(0).trimmed());
    if (!fault)
        return std::nullopt;
    SimFaultRule rule;
    rule.fault = *fault;
    // The fields after the name fill command, skip and count in that order; omitted ones keep the
    // defaults -1, 0 and -1. For example, "no-reply:26" gives command 26, skip 0 and count -1.
    int* fields[3] = { &rule.command, &rule.skip, &rule.count };
    for (int i = 1; i < parts.size(); ++i) {
        bool ok = false;
        // An empty or non-numeric field, as in "no-reply:" or "no-reply:x", fails toInt and
        // rejects the whole rule.
        const int value = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        *fields[i - 1] = value;
    }
    // Allowed ranges are command -1 to 256, skip 0 or more, and count -1 or at least 1; a count of
    // 0 is refused.
    if (rule.command < -1 || rule.command > 256 || rule.skip < 0 || rule.count < -1
        || rule.count == 0)
        return std::nullopt;
    return rule;
}

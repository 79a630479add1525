// Runs the reply handlers over every command byte with every payload length from 0 to 260, and
// over random payloads, on the live configuration. Shared by the sweep test and the fuzz target:
// the point is that nothing reads or writes out of bounds, whatever arrives. Header only.
#pragma once

#include "core/systemtype.h"
#include "link/panelstatus.h"
#include "link/replyhandler.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace ReplySweep {

constexpr int MaxLength = 260;

// Data bytes of a swept payload: a few fills that reach different branches (all zero: empty
// addresses and page 0; all ones: no such index; a counting pattern: valid indexes and types).
inline QByteArray sweptPayload(int command, int length, int fill)
{
    QByteArray payload(length, '\0');
    for (int i = 0; i < length; ++i) {
        switch (fill) {
        case 0:
            payload[i] = '\0';
            break;
        case 1:
            payload[i] = char(0xFF);
            break;
        default:
            payload[i] = char((i * 7 + command) & 0x3F);
            break;
        }
    }
    if (length > 5)
        payload[5] = char(command);
    return payload;
}

// Both halves of reply handling, in order, as the link and GUI threads would run them.
inline ReplyKind handleOne(const QByteArray& payload, PanelStatus& status)
{
    quint8 lcdComplete = 0;
    const ReplyOutcome outcome = ReplyHandler::handleReply(payload, status, lcdComplete);
    ReplyHandler::applyReply(payload, outcome);
    return outcome.kind;
}

// Every command and length under the given system type; returns how many payloads ran.
inline int sweepAll(System_t system, PanelStatus& status)
{
    SystemType::setup(system);
    int count = 0;
    for (int fill = 0; fill < 3; ++fill) {
        for (int command = 0; command < 256; ++command) {
            for (int length = 0; length <= MaxLength; ++length) {
                handleOne(sweptPayload(command, length, fill), status);
                ++count;
            }
        }
    }
    return count;
}

// Random payloads whose command is one the handlers know (or any byte, one time in eight).
inline void sweepRandom(QRandomGenerator& random, int count, PanelStatus& status)
{
    static const int known[] = { 1, 3, 7, 8, 9, 10, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26,
        33, 34, 35, 36, 37, 38 };
    for (int n = 0; n < count; ++n) {
        QByteArray payload(int(random.bounded(MaxLength + 1)), '\0');
        for (char& c : payload)
            c = char(random.bounded(256));
        if (payload.size() > 5 && random.bounded(8) != 0)
            payload[5] = char(known[random.bounded(int(sizeof(known) / sizeof(known[0])))]);
        handleOne(payload, status);
    }
}

} // namespace ReplySweep

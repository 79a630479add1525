// Failure modes of the simulated panel and their timings. Plain values; any thread.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the simulated panel can do wrong with a reply.
enum class SimFault {
    NoReply, // the request is taken but never answered
    LateReply, // the reply goes out SimTiming::lateReplyMs after the request
    SplitShortGaps, // the reply goes out in pieces with SimTiming::shortGapMs between them
    SplitLongGaps, // the same with SimTiming::longGapMs between the pieces
    BadCrc, // the reply's CRC is wrong
    Garbage, // noise bytes (never STX) before and after the reply frame
    UnsolicitedLed, // an LED status frame goes out right before the reply
    UnknownCommand, // the reply carries SimTiming::unknownCommand as its command byte
    ShortPayload, // the reply payload is cut to SimTiming::shortPayloadLength bytes
    OverlongFrame, // the reply frame is SimTiming::overlongFrameLength bytes from STX to ETX
    WrongProtocol, // an identity reply names SimTiming::wrongProtocol as its loop protocol
    PortClosed, // nothing is answered and the port goes away (a pulled cable)
    DoubleReply, // the reply goes out twice, back to back
    // A read's reply names the next record (zone, group, profile, device, name, logo); an LCD
    // page reply the next page, with the page asked for as its picture.
    WrongIndex,
    // The request is lost on the line: the panel neither takes it (its memory stays as it was,
    // no counter records it) nor answers it. A rule counts every frame of its command, re-sends
    // included.
    Lost,
    // Noise on the line SimTiming::noiseAfterMs after the request was taken, before its answer:
    // the panel's own LED block hit by noise (its CRC wrong), or a burst of noise framed by STX
    // and ETX whose CRC is wrong. The answer follows as usual.
    DamagedLedBefore,
    NoiseBurstBefore,
    // A slow panel's answer later than a late one: the reply goes out SimTiming::lateReplyMs and
    // SimTiming::laterReplyMs after the request (a re-send answered later than its first send).
    LaterReply,
};

// One armed failure: which replies it hits. A rule hits the replies to requests of `command`
// (any request when -1; PanelSimulator::keyCommand for key frames), lets the first `skip` of
// them through and then hits `count` of them (every one when -1). A WrongProtocol rule only
// ever hits identity replies.
struct SimFaultRule {
    SimFault fault = SimFault::NoReply;
    int command = -1;
    int skip = 0;
    int count = -1;
};

// Timings and sizes of the failure modes, and the panel's normal turn-around. Milliseconds.
struct SimTiming {
    int replyDelayMs = 0; // every reply, from the end of the request
    int lateReplyMs = 1500; // LateReply: longer than the PC's 1000 ms response time-out
    int shortGapMs = 100; // SplitShortGaps: shorter than the PC's 500 ms wait for the rest
    int longGapMs = 700; // SplitLongGaps: longer than that wait
    int splitPieces = 3; // pieces of a split reply, 2 or more
    int garbageBytes = 16; // Garbage: noise bytes in all, half before and half after
    int shortPayloadLength = 8; // ShortPayload: bytes of payload kept (7 is the head alone)
    int overlongFrameLength = 700; // OverlongFrame: frame bytes from STX to ETX, unstuffed
    int unknownCommand = 99; // UnknownCommand: reply command byte
    int wrongProtocol = 1; // WrongProtocol: loop protocol byte (1 Argus, 3 Apollo, 4 Repeater)
    int noiseAfterMs = 7; // DamagedLedBefore, NoiseBurstBefore: from the end of the request
    int laterReplyMs = 400; // LaterReply: beyond lateReplyMs
};

// Names of the failure modes as the program's options spell them ("no-reply", "bad-crc", ...).
class SimFaultNames
{
public:
    static QString name(SimFault fault);
    static std::optional<SimFault> fromName(const QString& name);
    static QStringList all();
    // "name[:command[:skip[:count]]]", e.g. "no-reply:26" or "bad-crc:-1:0:1".
    static std::optional<SimFaultRule> parseRule(const QString& text);
};

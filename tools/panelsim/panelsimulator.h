// The protocol core of the simulated panel: bytes from the PC in, timed bytes to the PC out.
// No I/O and no timers of its own; plain object used by one thread at a time (the server
// guards it with a mutex, link tests may drive it directly).
#pragma once

#include "tools/panelsim/simfault.h"
#include "tools/panelsim/simframereceiver.h"
#include "tools/panelsim/simpanelmemory.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVector>

#include <optional>

// One piece of output: send `bytes` `delayMs` after the previous piece (the first piece of an
// answer counts from the end of the request). `closePort` asks the server to close the line
// once the bytes are out.
struct SimOutput {
    int delayMs = 0;
    QByteArray bytes;
    bool closePort = false;
};

// One message the panel took from the PC (a frame with a good CRC and a sound link head).
struct SimRequest {
    quint8 frameType = 0; // 0x0F payload message, 0x02 key message
    int command = -1; // payload command byte; PanelSimulator::keyCommand for a key frame
    quint8 destination = 0; // payload head byte 0
    quint8 sequence = 0; // payload head byte 4
    quint8 flags = 0; // payload head byte 6
    quint8 headByte1 = 0; // link head byte 1 (0x1E for configuration and name blocks)
    QByteArray data; // payload after the 7-byte head; the key codes of a key frame
};

// Holds a whole panel (SimPanelMemory) and answers every message of the link: the identity,
// set clock, LCD page, status, history and key messages, and each configuration and name
// item both ways. What a write stores, the matching read returns. Armed failure modes
// (SimFaultRule) change the answers; counters record what came in.
class PanelSimulator
{
public:
    static constexpr int keyCommand = 256; // counter and fault key of key frames

    explicit PanelSimulator(quint8 protocol = 3);

    // Takes bytes from the PC in any chunking and returns what the panel sends back.
    QVector<SimOutput> feed(const QByteArray& bytes);

    // An LED status frame (frame type 0x01) of the current LED block.
    QByteArray ledStatusFrame() const;

    SimPanelMemory& memory() { return m_memory; }
    const SimPanelMemory& memory() const { return m_memory; }
    SimTiming& timing() { return m_timing; }
    const SimTiming& timing() const { return m_timing; }

    void addFault(const SimFaultRule& rule);
    void addFault(SimFault fault, int command = -1, int skip = 0, int count = -1);
    void clearFaults();
    QList<SimFaultRule> faults() const { return m_faults; }

    // Counters since construction or resetCounters().
    int requestCount(int command) const; // messages taken with this command (keyCommand: keys)
    int totalRequests() const { return m_requests.size(); }
    QVector<SimRequest> requests() const { return m_requests; }
    QList<int> keyCodes() const; // key codes of every key frame, in order
    int crcErrors() const { return m_crcErrors; } // frames from the PC with a wrong CRC
    int badFrames() const { return m_badFrames; } // too short, bad escape, overlong, bad head
    int lostFrames() const { return m_lostFrames; } // frames a Lost rule took off the line
    int replies() const { return m_replies; } // frames sent (LED status frames included)
    void resetCounters();

private:
    void handleFrame(const QByteArray& body, QVector<SimOutput>& out);
    // The reply payload to a request, or nothing when the panel does not answer it.
    std::optional<QByteArray> answer(const SimRequest& request);
    QByteArray reply(quint8 command, const SimRequest& request, const QByteArray& data) const;
    void storeName(const QByteArray& data);
    QByteArray nameReply(const QByteArray& data) const;
    QList<SimFault> takeFaults(int command, bool identityReply);
    // Whether a Lost rule takes this frame of `command` off the line.
    bool takeLost(int command);
    // The faults of the rules that `matches` picks and that fire on this frame.
    template <typename Matches> QList<SimFault> takeRules(Matches matches);
    // WrongIndex: a read reply made to name the record after the one it carries.
    static void nameNextRecord(QByteArray& payload);
    QByteArray garbage(int count);

    SimPanelMemory m_memory;
    SimTiming m_timing;
    SimFrameReceiver m_receiver;
    QList<SimFaultRule> m_faults;
    QVector<SimRequest> m_requests;
    QHash<int, int> m_counts;
    int m_crcErrors = 0;
    int m_badFrames = 0;
    int m_lostFrames = 0;
    int m_replies = 0;
    quint32 m_noise = 0x2545F491u; // state of the garbage generator (deterministic)
};

/*
 * Turns the PC's bytes into the panel's timed answers. feed pushes each byte through the frame
 * receiver, and handleFrame checks the link and payload heads and records the request. It then
 * asks answer for a reply payload, which reads or updates the panel memory. Armed fault rules are
 * drawn for each frame: takeLost can drop it before it is counted, and takeFaults picks changes to
 * the reply's bytes, framing and timing. The resulting SimOutput pieces each carry a delay counted
 * from the previous piece, and garbage keeps its noise state from one call to the next.
 */
#include "tools/panelsim/panelsimulator.h"

#include "tools/panelsim/panelsimlog.h"
#include "tools/panelsim/simframecodec.h"

#include <algorithm>

namespace {

// Reply command bytes of the panel.
enum ReplyCommand : quint8 {
    // A reply's number is not always the request's: options read 17 is answered with 16,
    // daylight-saving read 24 with 8, history 36 with 35 and network read 38 with 37; writes get
    // ReplyAck.
    ReplyIdentity = 1,
    ReplyAck = 3,
    ReplyDst = 8,
    ReplyLcdPage = 9,
    ReplyName = 10,
    ReplyDevice = 14,
    ReplyOptions = 16,
    ReplyProfile = 19,
    ReplyGroup = 21,
    ReplyZone = 23,
    ReplyStatus = 26,
    ReplyLogo = 34,
    ReplyHistory = 35,
    ReplyNetwork = 37,
};

// Bytes of the payload head before a message's data: destination at 0, sequence at 4, command at
// 5, flags at 6; replies carry their command byte at offset 5 too.
constexpr int payloadHeadBytes = 7;
// Size of one LCD page reply after its page byte; pages 1 to 8 are consecutive slices of mem.lcd.
constexpr int lcdPageBytes = 240;

// Out-of-range indexes read as 0, so short requests parse as zeros instead of failing.
quint8 at(const QByteArray& data, int i)
{
    return i >= 0 && i < data.size() ? static_cast<quint8>(data[i]) : 0;
}

// Fits record to exactly size bytes: longer is cut, shorter is filled; e.g. "AB" with size 4 and
// '\0' becomes "AB\0\0".
QByteArray padded(QByteArray record, int size, char fill)
{
    if (record.size() > size)
        record.truncate(size);
    while (record.size() < size)
        record.append(fill);
    return record;
}

} // namespace

PanelSimulator::PanelSimulator(quint8 protocol)
    : m_memory(protocol)
{
}

// A count of 0 is not armed here; a negative count, such as the default -1, never runs out in
// takeRules.
void PanelSimulator::addFault(const SimFaultRule& rule)
{
    if (rule.count == 0)
        return;
    m_faults.append(rule);
}

// A negative skip becomes 0; the count is passed through unchanged.
void PanelSimulator::addFault(SimFault fault, int command, int skip, int count)
{
    SimFaultRule rule;
    rule.fault = fault;
    rule.command = command;
    rule.skip = std::max(0, skip);
    rule.count = count;
    addFault(rule);
}

void PanelSimulator::clearFaults() { m_faults.clear(); }

int PanelSimulator::requestCount(int command) const { return m_counts.value(command, 0); }

// Flattens the data of every recorded key frame, each byte as an unsigned code, in arrival order;
// frames taken by a Lost rule were never recorded and do not appear.
QList<int> PanelSimulator::keyCodes() const
{
    QList<int> codes;
    for (const SimRequest& request : m_requests) {
        if (request.command != keyCommand)
            continue;
        for (char c : request.data)
            codes.append(static_cast<quint8>(c));
    }
    return codes;
}

// Only the request list and counters are cleared; memory, timing, fault rules and the noise state
// stay as they are.
void PanelSimulator::resetCounters()
{
    m_requests.clear();
    m_counts.clear();
    m_crcErrors = 0;
    m_badFrames = 0;
    m_lostFrames = 0;
    m_replies = 0;
}

// The LED block is cut or zero-padded to ledBlockBytes, so the frame's size does not depend on
// what was stored.
QByteArray PanelSimulator::ledStatusFrame() const
{
    return SimFrameCodec::encode(SimFrameCodec::body(
        SimFrameCodec::ledFrame, padded(m_memory.ledBlock, SimPanelMemory::ledBlockBytes, '\0')));
}

// Bytes go to the receiver one at a time, so a frame may span any number of calls and several
// frames may end in one chunk; the outputs of all of them come back in order.
QVector<SimOutput> PanelSimulator::feed(const QByteArray& bytes)
{
    QVector<SimOutput> out;
    for (char c : bytes) {
        switch (m_receiver.push(static_cast<quint8>(c))) {
        case SimRxEvent::None:
            break;
        case SimRxEvent::Frame:
            handleFrame(m_receiver.body(), out);
            break;
        case SimRxEvent::BadCrc:
            ++m_crcErrors;
            qCDebug(lcPanelSim) << "frame with a wrong CRC ignored";
            break;
        case SimRxEvent::TooShort:
        case SimRxEvent::BadEscape:
        case SimRxEvent::Overflow:
            ++m_badFrames;
            qCDebug(lcPanelSim) << "damaged frame ignored";
            break;
        }
    }
    return out;
}

void PanelSimulator::handleFrame(const QByteArray& body, QVector<SimOutput>& out)
{
    // Link head: length low byte, byte 1, 0xF0, frame type, length bits 8-14 in bits 1-7.
    const int payloadLength = at(body, 0) | ((at(body, 4) >> 1) << 8);
    const QByteArray payload = body.mid(5);
    // Any mismatch, such as a cut or padded frame, counts as a bad frame and is neither recorded
    // nor answered.
    if (payload.size() != payloadLength) {
        ++m_badFrames;
        qCDebug(lcPanelSim) << "frame length" << payload.size() << "does not match its head"
                            << payloadLength;
        return;
    }

    SimRequest request;
    request.frameType = at(body, 3);
    request.headByte1 = at(body, 1);
    // A key frame's first 3 payload bytes are skipped; the rest are key codes, counted under
    // keyCommand.
    if (request.frameType == SimFrameCodec::keyFrame) {
        if (payload.size() < 3) {
            ++m_badFrames;
            return;
        }
        request.command = keyCommand;
        request.data = payload.mid(3);
    } else if (request.frameType == SimFrameCodec::payloadFrame) {
        if (payload.size() < payloadHeadBytes) {
            ++m_badFrames;
            qCDebug(lcPanelSim) << "payload message without a payload head ignored";
            return;
        }
        request.destination = at(payload, 0);
        request.sequence = at(payload, 4);
        request.command = at(payload, 5);
        request.flags = at(payload, 6);
        request.data = payload.mid(payloadHeadBytes);
    } else {
        ++m_badFrames;
        qCDebug(lcPanelSim) << "frame type" << request.frameType << "ignored";
        return;
    }

    // Lost rules are drawn before the request is recorded, so a lost frame shows in neither
    // requests() nor requestCount(), yet it still spends those rules' skip and count.
    if (takeLost(request.command)) {
        ++m_lostFrames;
        qCDebug(lcPanelSim) << "command" << request.command << "lost on the line";
        return;
    }
    m_requests.append(request);
    ++m_counts[request.command];
    qCDebug(lcPanelSimTrace).nospace()
        << "took command " << request.command << " (sequence " << int(request.sequence) << ", "
        << request.data.size() << " data bytes)";

    std::optional<QByteArray> replyPayload = answer(request);
    // Without a payload nothing is sent and no reply-side fault rules are drawn or spent.
    if (!replyPayload)
        return;
    QByteArray payloadOut = *replyPayload;
    const quint8 replyCommand = at(payloadOut, 5);

    // Faults are drawn once per answered frame; all rules that fire apply together, and
    // WrongProtocol rules take part only for an identity reply.
    const QList<SimFault> active = takeFaults(request.command, replyCommand == ReplyIdentity);
    auto has = [&active](SimFault f) { return active.contains(f); };

    // LaterReply adds both late timings: with replyDelayMs 0, lateReplyMs 1500 and laterReplyMs
    // 400, LateReply waits 1500 ms and LaterReply 1900 ms.
    const int firstDelay = std::max(0, m_timing.replyDelayMs)
        + (has(SimFault::LateReply) || has(SimFault::LaterReply) ? m_timing.lateReplyMs : 0)
        + (has(SimFault::LaterReply) ? m_timing.laterReplyMs : 0);

    // PortClosed wins over every other fault: one empty piece that closes the line after the reply
    // delay, and no reply is counted.
    if (has(SimFault::PortClosed)) {
        qCDebug(lcPanelSim) << "port closed instead of answering command" << request.command;
        out.append(SimOutput { firstDelay, QByteArray(), true });
        return;
    }
    // The request stays recorded and counted, but nothing is sent.
    if (has(SimFault::NoReply)) {
        qCDebug(lcPanelSim) << "no reply to command" << request.command;
        return;
    }

    // Payload edits stack in this order: command byte, protocol byte at offset 22 (only when the
    // payload reaches it), record index, then truncation, so ShortPayload can cut away the earlier
    // edits.
    if (has(SimFault::UnknownCommand))
        payloadOut[5] = static_cast<char>(m_timing.unknownCommand);
    if (has(SimFault::WrongProtocol) && payloadOut.size() > 22)
        payloadOut[22] = static_cast<char>(m_timing.wrongProtocol);
    if (has(SimFault::WrongIndex))
        nameNextRecord(payloadOut);
    if (has(SimFault::ShortPayload))
        payloadOut.truncate(std::max(0, m_timing.shortPayloadLength));

    QByteArray frame;
    // With overlongFrameLength 700 the payload is 689 bytes: the reply's own bytes first, as many
    // as fit, then 0x55 filler. BadCrc does not act on this frame.
    if (has(SimFault::OverlongFrame)) {
        // STX + link head + payload + CRC + ETX = payload + 11 bytes.
        const int length = std::max(0, m_timing.overlongFrameLength - 11);
        QByteArray filler = payloadOut.left(std::min(length, payloadOut.size()));
        filler.append(QByteArray(length - filler.size(), '\x55'));
        frame = SimFrameCodec::encode(SimFrameCodec::body(SimFrameCodec::payloadFrame, filler));
    } else {
        frame = SimFrameCodec::encode(SimFrameCodec::body(SimFrameCodec::payloadFrame, payloadOut),
            has(SimFault::BadCrc) ? 0x00000001u : 0u);
    }
    // The noise is split around the frame, e.g. 16 bytes as 8 before and 8 after; garbage never
    // emits the STX byte.
    if (has(SimFault::Garbage)) {
        const QByteArray noise = garbage(std::max(0, m_timing.garbageBytes));
        const int half = noise.size() / 2;
        frame = noise.left(half) + frame + noise.mid(half);
    }

    // Delays are relative to the previous piece: with firstDelay 1500 and noiseAfterMs 7, the
    // noise goes out after 7 ms and the answer 1493 ms after that, so the answer keeps its 1500 ms
    // from the request.
    int delay = firstDelay;
    if (has(SimFault::DamagedLedBefore) || has(SimFault::NoiseBurstBefore)) {
        // Noise between the request and its answer, which keeps its time.
        const int noiseAt = std::clamp(m_timing.noiseAfterMs, 0, delay);
        // When both noise faults fire, DamagedLedBefore is the one sent.
        const QByteArray noise = has(SimFault::DamagedLedBefore)
            ? SimFrameCodec::encode(SimFrameCodec::body(SimFrameCodec::ledFrame,
                                        padded(m_memory.ledBlock, SimPanelMemory::ledBlockBytes,
                                            '\0')),
                0x00010000u)
            : SimFrameCodec::encode(
                SimFrameCodec::body(SimFrameCodec::payloadFrame, garbage(12)), 0x00000100u);
        out.append(SimOutput { noiseAt, noise, false });
        ++m_replies;
        delay -= noiseAt;
    }
    // The LED frame takes the remaining delay and the reply follows it at once.
    if (has(SimFault::UnsolicitedLed)) {
        out.append(SimOutput { delay, ledStatusFrame(), false });
        ++m_replies;
        delay = 0;
    }
    const bool splitShort = has(SimFault::SplitShortGaps);
    if (splitShort || has(SimFault::SplitLongGaps)) {
        // At least 2 pieces and never more than the frame's bytes, so no piece is empty. Piece i
        // ends at size*(i+1)/pieces: a 20-byte frame in 3 pieces splits 6, 7, 7. The first piece
        // keeps the remaining delay and each later one waits the gap.
        const int pieces = std::clamp(m_timing.splitPieces, 2, std::max(2, int(frame.size())));
        const int gap = splitShort ? m_timing.shortGapMs : m_timing.longGapMs;
        int start = 0;
        for (int i = 0; i < pieces; ++i) {
            const int end = int(qint64(frame.size()) * (i + 1) / pieces);
            out.append(SimOutput { delay, frame.mid(start, end - start), false });
            start = end;
            delay = gap;
        }
    } else {
        out.append(SimOutput { delay, frame, false });
    }
    // A second copy of the whole frame straight after the last piece, counted as a reply of its
    // own.
    if (has(SimFault::DoubleReply)) {
        out.append(SimOutput { 0, frame, false });
        ++m_replies;
    }
    // The main reply counts once, however many pieces it was split into.
    ++m_replies;
    QStringList faults;
    for (SimFault fault : active)
        faults << SimFaultNames::name(fault);
    qCDebug(lcPanelSimTrace).nospace().noquote()
        << "answered command " << request.command << " with command " << int(at(payloadOut, 5))
        << " (" << payloadOut.size() << " payload bytes"
        << (faults.isEmpty() ? QString() : ", " + faults.join(", ")) << ")";
}

void PanelSimulator::nameNextRecord(QByteArray& payload)
{
    // The record index of each read reply, or an LCD page's number, one on (the record's data
    // stays as it was).
    int first = payloadHeadBytes;
    int bytes = 1;
    // Device replies carry a kind byte, then a 2-byte little-endian index from offset 8; name
    // replies do the same, with only device names (kind 3) using both index bytes.
    switch (at(payload, 5)) {
    case ReplyDevice:
        first = payloadHeadBytes + 1;
        bytes = 2;
        break;
    case ReplyName:
        first = payloadHeadBytes + 1;
        bytes = at(payload, payloadHeadBytes) == 3 ? 2 : 1; // a device name: its number
        break;
    case ReplyProfile:
    case ReplyGroup:
    case ReplyZone:
    case ReplyLogo:
    case ReplyLcdPage:
        break;
    default:
        return; // names no record
    }
    // A payload too short to hold the index is left as it is.
    if (payload.size() < first + bytes)
        return;
    // Little-endian; a one-byte index wraps, so 255 becomes 0, while a two-byte 0x00FF becomes
    // 0x0100.
    int index = at(payload, first) | (bytes == 2 ? at(payload, first + 1) << 8 : 0);
    ++index;
    payload[first] = static_cast<char>(index & 0xFF);
    if (bytes == 2)
        payload[first + 1] = static_cast<char>((index >> 8) & 0xFF);
}

QList<SimFault> PanelSimulator::takeFaults(int command, bool identityReply)
{
    // A rule command of -1 matches every command; Lost rules are left to takeLost.
    return takeRules([&](const SimFaultRule& rule) {
        return (rule.command == -1 || rule.command == command) && rule.fault != SimFault::Lost
            && (rule.fault != SimFault::WrongProtocol || identityReply);
    });
}

bool PanelSimulator::takeLost(int command)
{
    // Every Lost rule of the command counts the frame, as takeFaults counts replies.
    return !takeRules([&](const SimFaultRule& rule) {
        return rule.fault == SimFault::Lost && (rule.command == -1 || rule.command == command);
    }).isEmpty();
}

template <typename Matches> QList<SimFault> PanelSimulator::takeRules(Matches matches)
{
    // Each matching rule counts the frame: it first spends its skip, then fires until its count
    // is spent (a count of 0 fires for ever).
    QList<SimFault> active;
    // Rules are walked in the order they were added; after removeAt the index is not advanced,
    // since the next rule has moved into slot i. Example: skip 1, count 2 lets frame 1 pass, fires
    // on frames 2 and 3, then removes the rule.
    for (int i = 0; i < m_faults.size();) {
        SimFaultRule& rule = m_faults[i];
        if (!matches(rule)) {
            ++i;
            continue;
        }
        if (rule.skip > 0) {
            --rule.skip;
            ++i;
            continue;
        }
        active.append(rule.fault);
        if (rule.count > 0 && --rule.count == 0) {
            m_faults.removeAt(i);
            continue;
        }
        ++i;
    }
    return active;
}

QByteArray PanelSimulator::garbage(int count)
{
    QByteArray noise;
    noise.reserve(count);
    // Values equal to STX are dropped, so count bytes may take more than count steps; the state
    // carries across calls, so each burst differs while a run's sequence repeats.
    while (noise.size() < count) {
        // xorshift32: the same noise on every run.
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 17;
        m_noise ^= m_noise << 5;
        const quint8 b = static_cast<quint8>(m_noise >> 24);
        if (b != SimFrameCodec::stx)
            noise.append(static_cast<char>(b));
    }
    return noise;
}

QByteArray PanelSimulator::reply(
    quint8 command, const SimRequest& request, const QByteArray& data) const
{
    // The reply head is built from the reply command and the request's sequence, so each answer
    // echoes the sequence it answers.
    return SimFrameCodec::replyHead(command, request.sequence) + data;
}

// Data is kind, 2-byte little-endian index, then the name, cut or space-padded to nameRecordBytes.
// Node names use only the low index byte; data under 3 bytes, indexes out of range and unknown
// kinds store nothing.
void PanelSimulator::storeName(const QByteArray& data)
{
    if (data.size() < 3)
        return;
    const int kind = at(data, 0);
    const int index = at(data, 1) | (at(data, 2) << 8);
    const QByteArray record = padded(data.mid(3), SimPanelMemory::nameRecordBytes, ' ');
    switch (kind) {
    case 0:
        m_memory.company = record;
        break;
    case 1:
        if (at(data, 1) < SimPanelMemory::nodeCount)
            m_memory.nodeNames[at(data, 1)] = record;
        break;
    case 2:
        if (index < SimPanelMemory::zoneCount)
            m_memory.zoneNames[index] = record;
        break;
    case 3:
        if (index < SimPanelMemory::deviceCount)
            m_memory.deviceNames[index] = record;
        break;
    case 4:
        if (index < SimPanelMemory::groupCount)
            m_memory.groupNames[index] = record;
        break;
    default:
        break;
    }
}

QByteArray PanelSimulator::nameReply(const QByteArray& data) const
{
    // The 3-byte request head (zero-padded when short) is echoed before the record; unknown kinds
    // and indexes answer with the record nameRecord makes of empty data.
    const QByteArray request = padded(data.left(3), 3, '\0');
    const int kind = at(request, 0);
    const int index = at(request, 1) | (at(request, 2) << 8);
    QByteArray record = SimPanelMemory::nameRecord(QByteArray());
    switch (kind) {
    case 0:
        record = m_memory.company;
        break;
    case 1:
        if (at(request, 1) < SimPanelMemory::nodeCount)
            record = m_memory.nodeNames.at(at(request, 1));
        break;
    case 2:
        if (index < SimPanelMemory::zoneCount)
            record = m_memory.zoneNames.at(index);
        break;
    case 3:
        if (index < SimPanelMemory::deviceCount)
            record = m_memory.deviceNames.at(index);
        break;
    case 4:
        if (index < SimPanelMemory::groupCount)
            record = m_memory.groupNames.at(index);
        break;
    default:
        break;
    }
    return request + record;
}

std::optional<QByteArray> PanelSimulator::answer(const SimRequest& request)
{
    const QByteArray& d = request.data;
    SimPanelMemory& mem = m_memory;

    if (request.command == keyCommand) {
        // A key press is answered like an identity request.
        SimRequest identity = request;
        identity.command = 1;
        identity.data.clear();
        return answer(identity);
    }

    switch (request.command) {
    case 1: { // identity
        QByteArray data;
        data.append(static_cast<char>(mem.identity.boardType));
        data.append(static_cast<char>(mem.identity.address));
        data.append(static_cast<char>(mem.identity.zones));
        // Each uid word goes out little-endian, four bytes per word.
        for (quint32 word : mem.identity.uid) {
            for (int k = 0; k < 4; ++k)
                data.append(static_cast<char>((word >> (8 * k)) & 0xFF));
        }
        data.append(static_cast<char>(mem.identity.protocol));
        return reply(ReplyIdentity, request, data);
    }
    case 5: // set clock
        // Keeps at most the first 8 bytes of the request's data.
        mem.clock = d.left(8);
        return reply(ReplyAck, request, {});
    case 7: // a name written
        storeName(d);
        return reply(ReplyAck, request, {});
    case 8: // daylight-saving rule written
        mem.dst = d;
        return reply(ReplyAck, request, {});
    case 9: { // LCD page
        // Page n starts at (n-1)*240, so page 3 starts at 480; other page numbers get 240 zero
        // bytes, and a short mem.lcd gives a shorter slice.
        const int page = at(d, 0);
        QByteArray data(1, static_cast<char>(page));
        if (page >= 1 && page <= 8)
            data.append(mem.lcd.mid((page - 1) * lcdPageBytes, lcdPageBytes));
        else
            data.append(QByteArray(lcdPageBytes, '\0'));
        return reply(ReplyLcdPage, request, data);
    }
    case 10: // a name read
        return reply(ReplyName, request, nameReply(d));
    case 13: { // device record written
        // The index comes from bytes 1 and 2, little-endian; the whole request data is stored as
        // the record, so a read returns exactly what was written.
        const int n = at(d, 1) | (at(d, 2) << 8);
        if (d.size() >= 3 && n < SimPanelMemory::deviceCount)
            mem.devices[n] = d;
        return reply(ReplyAck, request, {});
    }
    case 14: { // device record read
        // An index beyond deviceCount is answered with the emptyDevice record for that index
        // instead of failing.
        const int n = at(d, 1) | (at(d, 2) << 8);
        const QByteArray record
            = n < SimPanelMemory::deviceCount ? mem.devices.at(n) : SimPanelMemory::emptyDevice(n);
        return reply(ReplyDevice, request, record);
    }
    case 16: // panel options written
        mem.options = d;
        return reply(ReplyAck, request, {});
    case 17: // panel options read
        return reply(ReplyOptions, request, mem.options);
    case 18: // sounder profile written
        if (!d.isEmpty() && at(d, 0) < SimPanelMemory::profileCount)
            mem.profiles[at(d, 0)] = d;
        return reply(ReplyAck, request, {});
    case 19: {
        // Indexes past profileCount echo only the index byte, or nothing when the request had no
        // data; groups and zones below work the same way.
        const int i = at(d, 0);
        return reply(ReplyProfile, request,
            i < SimPanelMemory::profileCount ? mem.profiles.at(i) : d.left(1));
    }
    case 20: // group written
        if (!d.isEmpty() && at(d, 0) < SimPanelMemory::groupCount)
            mem.groups[at(d, 0)] = d;
        return reply(ReplyAck, request, {});
    case 21: {
        const int i = at(d, 0);
        return reply(
            ReplyGroup, request, i < SimPanelMemory::groupCount ? mem.groups.at(i) : d.left(1));
    }
    case 22: // zone written
        if (!d.isEmpty() && at(d, 0) < SimPanelMemory::zoneCount)
            mem.zones[at(d, 0)] = d;
        return reply(ReplyAck, request, {});
    case 23: {
        const int i = at(d, 0);
        return reply(
            ReplyZone, request, i < SimPanelMemory::zoneCount ? mem.zones.at(i) : d.left(1));
    }
    case 24: // daylight-saving rule read
        return reply(ReplyDst, request, mem.dst);
    case 25: // end of exchange
        return reply(ReplyAck, request, {});
    case 26: // status
        return reply(
            ReplyStatus, request, padded(mem.ledBlock, SimPanelMemory::ledBlockBytes, '\0'));
    case 33: { // logo bank written
        // Banks 0 to 5 are 80-byte slices at bank*80 (bank 2 fills bytes 160 to 239), bank 6 the
        // 32 bytes at 480, and bank 186 the default logo number; the data is zero-padded or cut to
        // fit, and other banks change nothing.
        const int bank = at(d, 0);
        if (bank <= 5 && d.size() > 1)
            mem.logo.replace(bank * 80, 80, padded(d.mid(1), 80, '\0'));
        else if (bank == 6 && d.size() > 1)
            mem.logo.replace(480, 32, padded(d.mid(1), 32, '\0'));
        else if (bank == 186 && d.size() > 1)
            mem.defaultLogo = at(d, 1);
        return reply(ReplyAck, request, {});
    }
    case 34: { // logo bank read
        const int bank = at(d, 0);
        QByteArray data(1, static_cast<char>(bank));
        // The read mirrors the write; an unknown bank answers with its bank byte only.
        if (bank <= 5)
            data.append(mem.logo.mid(bank * 80, 80));
        else if (bank == 6)
            data.append(mem.logo.mid(480, 32));
        else if (bank == 186)
            data.append(static_cast<char>(mem.defaultLogo));
        return reply(ReplyLogo, request, data);
    }
    case 36: { // history entry
        // A 2-byte little-endian index; stored entries are zero-padded to historyEntryBytes, and
        // indexes past the stored history answer with that many 0xFF bytes.
        const int index = at(d, 0) | (at(d, 1) << 8);
        const QByteArray entry = index < mem.history.size()
            ? padded(mem.history.at(index), SimPanelMemory::historyEntryBytes, '\0')
            : QByteArray(SimPanelMemory::historyEntryBytes, '\xFF');
        return reply(ReplyHistory, request, entry);
    }
    case 37: // network settings written
        mem.network = d;
        return reply(ReplyAck, request, {});
    case 38:
        return reply(ReplyNetwork, request, mem.network);
    default:
        // Commands the panel has no use for are acknowledged all the same.
        qCDebug(lcPanelSim) << "command" << request.command << "acknowledged without effect";
        return reply(ReplyAck, request, {});
    }
}

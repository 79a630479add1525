/*
 * Simulates the serial line between the link and a simulated panel on a driven clock, with each
 * direction's timing worked out from the bytes it carries. A frame the link writes through
 * TestLinePort is recorded as a Write, held until the link side runs, put on the line behind
 * earlier bytes, and fed to the panel when its last byte arrives. The panel's answer pieces go
 * back the same way in FIFO-sized chunks that raise readyRead on the link side. Stalls,
 * unplugging, periodic LED blocks and a trace let tests shape and inspect the exchange. Every
 * scheduled lambda captures this, so pending events are cancelled on destruction.
 */
#include "tests/link/testline.h"

#include "link/panellinkstate.h"
#include "tools/panelsim/simframecodec.h"
#include "tools/panelsim/simframereceiver.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

using Side = DrivenClock::Side;

// The frames a run of bytes holds, as a receiver reads them on its own.
QString framesIn(const QByteArray& bytes)
{
    // A separate receiver, so describing bytes never disturbs the panel's or the link's own
    // parsing state.
    SimFrameReceiver receiver;
    QStringList frames;
    for (const char c : bytes) {
        switch (receiver.push(quint8(c))) {
        case SimRxEvent::Frame: {
            const QByteArray body = receiver.body();
            // Offsets match write(): the payload starts at body byte 5, so its command byte
            // (payload 5) is body byte 10.
            const quint8 type = body.size() > 3 ? quint8(body.at(3)) : 0;
            if (type == SimFrameCodec::ledFrame)
                frames << QStringLiteral("LED block");
            else if (body.size() > 10)
                frames << QStringLiteral("reply %1").arg(quint8(body.at(10)));
            else
                frames << QStringLiteral("frame");
            break;
        }
        case SimRxEvent::None:
            break;
        // Any event other than a good frame or no event yet counts as damage.
        default:
            frames << QStringLiteral("damaged frame");
            break;
        }
    }
    return frames.join(QStringLiteral(", "));
}

QString ms(qint64 ns) { return QString::number(double(ns) / DrivenClock::Ms, 'f', 3); }

// A fresh panel of the protocol: a copy of one made once, which shares its memory until written
// (a panel's memory of 960 devices takes long to build, and a test makes many lines).
PanelSimulator freshPanel(quint8 protocol)
{
    // Cached per protocol for the whole process; each call returns a copy, so tests never change
    // the cached panel.
    static QHash<quint8, PanelSimulator> made;
    auto found = made.find(protocol);
    if (found == made.end())
        found = made.insert(protocol, PanelSimulator(protocol));
    return found.value();
}

} // namespace

TestLine::TestLine(DrivenClock& clock, quint8 protocol)
    : m_clock(clock)
    , m_panel(freshPanel(protocol))
{
}

TestLine::~TestLine()
{
    // Pending clock events call back into this object, so each one still queued is cancelled here.
    m_clock.cancel(m_ledEvent);
    for (const quint64 id : qAsConst(m_notices))
        m_clock.cancel(id);
    for (const auto& held : qAsConst(m_held))
        m_clock.cancel(held.second);
}

LinkPort* TestLine::makePort(QObject* parent)
{
    auto* port = new TestLinePort(*this, parent);
    m_port = port;
    return port;
}

qint64 TestLine::bytesNs(int count) const
{
    // Multiplies before dividing, so short runs keep their nanoseconds instead of rounding to
    // zero.
    return qint64(count) * BitsPerByte * 1000000000LL / LineBaud;
}

qint64 TestLine::afterStall(qint64 ns) const
{
    // Only the first stall that covers ns is used. Callers reschedule at the returned time and
    // call again, so overlapping stalls still chain.
    for (const auto& stall : m_stalls) {
        if (ns >= stall.first && ns < stall.second)
            return stall.second;
    }
    return ns;
}

qint64 TestLine::write(const QByteArray& frame)
{
    // A pulled line takes nothing, and the port reports -1 as a failed write.
    if (m_unplugged)
        return -1;
    Write write;
    write.at = m_clock.nsecsNow();
    write.frame = frame;
    SimFrameReceiver receiver;
    // If the bytes hold more than one frame, the last complete one sets command, sequence and
    // data. Bytes with no frame leave those at their defaults.
    for (const char c : frame) {
        if (receiver.push(quint8(c)) != SimRxEvent::Frame)
            continue;
        const QByteArray body = receiver.body();
        const QByteArray payload = body.mid(5);
        if (body.size() > 3 && quint8(body.at(3)) == SimFrameCodec::keyFrame) {
            write.command = PanelSimulator::keyCommand;
            // A key frame carries its data three bytes into the payload and has no sequence byte
            // here.
            write.data = payload.mid(3);
        } else if (payload.size() >= 7) {
            write.command = quint8(payload.at(5));
            write.sequence = quint8(payload.at(4));
            write.data = payload.mid(7);
        }
    }
    const int index = m_writes.size();
    m_writes.append(write);
    // A serial port keeps the bytes and writes them to the line from its event loop: once the
    // link's thread is free again, after the pause that follows the write.
    m_heldBytes += frame.size();
    // The held entry pairs the write's index with its clock event, so sendFromWait can send early
    // and cancel that event.
    m_held.append({ index, m_clock.at(write.at, Side::Link, [this, index] { send(index); }) });
    return frame.size();
}

void TestLine::send(int index)
{
    for (int i = 0; i < m_held.size(); ++i) {
        if (m_held.at(i).first == index) {
            // Cancelling also covers a call from sendFromWait, so the scheduled send cannot run a
            // second time.
            m_clock.cancel(m_held.at(i).second);
            m_held.removeAt(i);
            break;
        }
    }
    Write& write = m_writes[index];
    const qint64 bytes = write.frame.size();
    // The held count drops before the closed check, so bytes a closed port discards stop counting
    // as held.
    m_heldBytes -= bytes;
    // A port closed or failed drops what it held.
    if (m_unplugged || !m_port || !m_port->isOpen())
        return;
    write.sent = m_clock.nsecsNow();
    // Writes queue on the line toward the panel. For example, if the line is busy until 5 ms and
    // this write goes at 3 ms, it starts at 5 ms and arrives one byte-time per byte after that.
    write.arrived = qMax(write.sent, m_toPanelFree) + bytesNs(int(bytes));
    m_toPanelFree = write.arrived;
    m_unreported += bytes;
    if (m_reportsWrites) {
        // The port tells so from its event loop, once the link's thread is free.
        const quint64 id = m_clock.at(write.sent, Side::Link, [this, index, bytes] {
            // Notices run in the order they were scheduled, so the first one queued is this one.
            m_notices.removeFirst();
            m_unreported -= bytes;
            m_writes[index].reported = m_clock.nsecsNow();
            if (m_port)
                emit m_port->bytesWritten(bytes);
        });
        m_notices.append(id);
    }
    // The panel runs on the world side and reads the frame only once its last byte has arrived.
    m_clock.at(write.arrived, Side::World, [this, index] { panelTakes(index); });
}

bool TestLine::sendFromWait()
{
    // The notices of bytes already on the line come in the wait; what the port holds goes onto
    // the line there, its notice later.
    const bool notified = deliverWriteNotices();
    const bool sent = !m_held.isEmpty();
    while (!m_held.isEmpty())
        send(m_held.first().first);
    return notified || sent;
}

bool TestLine::deliverWriteNotices()
{
    if (m_notices.isEmpty())
        return false;
    // Cancels every pending notice and sends one bytesWritten with their total, as a wait that
    // picks up several writes at once would.
    const QVector<quint64> due = m_notices;
    for (const quint64 id : due)
        m_clock.cancel(id);
    m_notices.clear();
    const qint64 bytes = m_unreported;
    m_unreported = 0;
    for (Write& write : m_writes) {
        if (write.sent >= 0 && write.reported < 0)
            write.reported = m_clock.nsecsNow();
    }
    if (m_port)
        emit m_port->bytesWritten(bytes);
    return true;
}

void TestLine::panelTakes(int index)
{
    const qint64 now = m_clock.nsecsNow();
    // While the panel is stalled, the frame waits and is read at the stall's end. afterStall is
    // checked again then.
    const qint64 free = afterStall(now);
    if (free != now) {
        m_clock.at(free, Side::World, [this, index] { panelTakes(index); });
        return;
    }
    const int lostBefore = m_panel.lostFrames();
    auto output = std::make_shared<PanelOutput>();
    output->outputs = m_panel.feed(m_writes.at(index).frame);
    // A write counts as lost when the panel's lost-frame counter rose while it read this frame.
    m_writes[index].lost = m_panel.lostFrames() > lostBefore;
    for (int i = 0; i < m_stallsAfter.size(); ++i) {
        const StallAfter& stall = m_stallsAfter.at(i);
        // Fires once, on the (skip + 1)-th request of that command that the panel actually got,
        // and is then removed. At most one pending stall is used per request.
        if (!m_writes.at(index).lost && m_writes.at(index).command == stall.command
            && m_panel.requestCount(stall.command) == stall.skip + 1) {
            stallPanel(now, stall.ms);
            m_stallsAfter.removeAt(i);
            break;
        }
    }
    if (!output->outputs.isEmpty())
        sendOutputs(output, now + qMax(0, output->outputs.first().delayMs) * DrivenClock::Ms);
}

void TestLine::sendOutputs(const std::shared_ptr<PanelOutput>& output, qint64 due)
{
    // Each piece falls due its delay after the piece before it has gone out (the first after the
    // request), and goes as soon as the panel runs and the line is free.
    m_clock.at(due, Side::World, [this, output] {
        const qint64 now = m_clock.nsecsNow();
        const qint64 free = afterStall(now);
        if (free != now) {
            sendOutputs(output, free);
            return;
        }
        const SimOutput& piece = output->outputs.at(output->next++);
        // A piece that closes the port ends the answer; later pieces are never sent.
        if (piece.closePort) {
            unplugNow();
            return;
        }
        putOnLine(piece.bytes, QStringLiteral("panel"));
        if (output->next < output->outputs.size()) {
            const int delay = qMax(0, output->outputs.at(output->next).delayMs);
            // Later pieces wait for the line to the link to clear, then their delay.
            sendOutputs(output, m_toLinkFree + delay * DrivenClock::Ms);
        }
    });
}

void TestLine::putOnLine(const QByteArray& bytes, const QString& what)
{
    if (m_unplugged || bytes.isEmpty())
        return;
    Piece piece;
    // Bytes toward the link queue behind whatever is still on that line.
    piece.start = qMax(m_clock.nsecsNow(), m_toLinkFree);
    piece.end = piece.start + bytesNs(bytes.size());
    piece.bytes = bytes;
    const QString frames = framesIn(bytes);
    piece.what = frames.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, frames);
    m_toLinkFree = piece.end;
    m_pieces.append(piece);
    // Bytes reach the link one FIFO load at a time, each when its last byte has crossed. For
    // example, with 16-byte loads, 40 bytes land as 16, 16 and 8 bytes, at the crossing times of
    // bytes 16, 32 and 40.
    for (int first = 0; first < bytes.size(); first += FifoBytes) {
        const QByteArray chunk = bytes.mid(first, FifoBytes);
        const qint64 landed = piece.start + bytesNs(first + chunk.size());
        m_clock.at(landed, Side::World, [this, chunk] {
            // Chunks already scheduled before an unplug are dropped.
            if (m_unplugged)
                return;
            m_inbox += chunk;
            // The readyRead signal comes from the link side, as a port's event loop would send it,
            // once the link thread runs.
            m_clock.at(m_clock.nsecsNow(), Side::Link, [this] { notifyReadable(); });
        });
    }
}

void TestLine::notifyReadable()
{
    if (m_port && m_port->isOpen() && !m_inbox.isEmpty())
        emit m_port->readyRead();
}

QByteArray TestLine::takeInbox()
{
    QByteArray bytes;
    // Swapping hands over the bytes and leaves the inbox empty in one step.
    bytes.swap(m_inbox);
    return bytes;
}

void TestLine::sendAt(qint64 ns, const QByteArray& bytes, const QString& what)
{
    m_clock.at(ns, Side::World, [this, bytes, what] { putOnLine(bytes, what); });
}

qint64 TestLine::damageShows(const Piece& piece) const
{
    PanelLinkState receiver;
    for (int first = 0; first < piece.bytes.size(); first += FifoBytes) {
        const QByteArray chunk = piece.bytes.mid(first, FifoBytes);
        bool damaged = false;
        for (const char c : chunk)
            damaged = receiver.feedByte(quint8(c)) == -1 || damaged;
        if (damaged)
            return piece.start + bytesNs(first + chunk.size());
    }
    return -1;
}

QByteArray TestLine::answerTo(const Write& write) const
{
    // Works on a copy with faults cleared, so the answer is a sound panel's and the real panel's
    // counts and memory stay unchanged.
    PanelSimulator panel = m_panel;
    panel.clearFaults();
    QByteArray answer;
    for (const SimOutput& output : panel.feed(write.frame))
        answer += output.bytes;
    return answer;
}

void TestLine::landAt(qint64 ns, const QByteArray& bytes, const QString& what)
{
    // Starts the bytes early enough that the last one lands at ns, as long as the line is free by
    // then.
    sendAt(ns - bytesNs(bytes.size()), bytes, what);
}

void TestLine::ledBlockAt(qint64 ns)
{
    m_clock.at(ns, Side::World, [this] {
        const qint64 now = m_clock.nsecsNow();
        const qint64 free = afterStall(now);
        // Postponed past a stall, as the panel does not run while stalled.
        if (free != now)
            ledBlockAt(free);
        else
            putOnLine(m_panel.ledStatusFrame(), QStringLiteral("panel"));
    });
}

void TestLine::ledBlocksEvery(qint64 fromNs, int ms)
{
    // Replaces any running series; ms of zero or less just stops it.
    m_clock.cancel(m_ledEvent);
    m_ledEvent = 0;
    if (ms <= 0)
        return;
    m_ledEvent = m_clock.at(fromNs, Side::World, [this, fromNs, ms] {
        ledBlockAt(m_clock.nsecsNow());
        // The next block is timed from the planned start rather than from now, so a stall does not
        // push the whole series later.
        ledBlocksEvery(fromNs + ms * DrivenClock::Ms, ms);
    });
}

void TestLine::stallPanel(qint64 fromNs, int ms)
{
    m_stalls.append({ fromNs, fromNs + ms * DrivenClock::Ms });
}

void TestLine::stallAfterRequest(int command, int skip, int ms)
{
    m_stallsAfter.append({ command, skip, ms });
}

void TestLine::holdLink(qint64 fromNs, int ms)
{
    // A world-side event at fromNs calls waitWorld up to fromNs + ms.
    m_clock.at(fromNs, Side::World,
        [this, fromNs, ms] { m_clock.waitWorld(fromNs + ms * DrivenClock::Ms); });
}

void TestLine::unplugAt(qint64 ns)
{
    m_clock.at(ns, Side::World, [this] { unplugNow(); });
}

void TestLine::unplugNow()
{
    // Unplugging twice has no effect, so only one error is reported.
    if (m_unplugged)
        return;
    m_unplugged = true;
    m_inbox.clear();
    m_clock.at(m_clock.nsecsNow(), Side::Link, [this] {
        // The error reaches the port from the link side, the way a real port reports it.
        if (m_port)
            emit m_port->errorOccurred(QSerialPort::ResourceError);
    });
}

QVector<TestLine::Write> TestLine::writesOf(int command) const
{
    QVector<Write> chosen;
    for (const Write& write : m_writes) {
        if (write.command == command)
            chosen << write;
    }
    return chosen;
}

QString TestLine::trace(qint64 fromNs) const
{
    struct Line {
        qint64 at;
        QString text;
    };
    QVector<Line> lines;
    for (const Write& write : m_writes) {
        if (write.at < fromNs)
            continue;
        lines.append({ write.at,
            QStringLiteral("%1 ms  link writes command %2 (sequence %3, %4 bytes), on the line %5 "
                           "ms, reported %6 ms, at the panel %7 ms%8")
                .arg(ms(write.at))
                .arg(write.command)
                .arg(write.sequence)
                .arg(write.frame.size())
                .arg(write.sent < 0 ? QStringLiteral("never") : ms(write.sent))
                .arg(write.reported < 0 ? QStringLiteral("never") : ms(write.reported))
                .arg(write.arrived < 0 ? QStringLiteral("never") : ms(write.arrived))
                .arg(write.lost ? QStringLiteral(", lost") : QString()) });
    }
    for (const Piece& piece : m_pieces) {
        // A piece still on the line at fromNs is kept, even if it started earlier.
        if (piece.end < fromNs)
            continue;
        lines.append({ piece.start,
            QStringLiteral("%1 ms  to the link until %2 ms: %3 (%4 bytes)")
                .arg(ms(piece.start), ms(piece.end), piece.what)
                .arg(piece.bytes.size()) });
    }
    // A stable sort keeps writes ahead of panel pieces that start at the same moment.
    std::stable_sort(
        lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.at < b.at; });
    QStringList text;
    for (const Line& line : lines)
        text << line.text;
    return text.join(QLatin1Char('\n'));
}

TestLinePort::TestLinePort(TestLine& line, QObject* parent)
    : LinkPort(parent)
    , m_line(line)
{
}

bool TestLinePort::setBaudRate(qint32 rate, QSerialPort::Directions)
{
    // The settings are only recorded for tests to read; the line's timing never uses them.
    baudRate = rate;
    return true;
}

bool TestLinePort::setDataBits(QSerialPort::DataBits bits)
{
    dataBits = bits;
    return true;
}

bool TestLinePort::setParity(QSerialPort::Parity value)
{
    parity = value;
    return true;
}

bool TestLinePort::setStopBits(QSerialPort::StopBits bits)
{
    stopBits = bits;
    return true;
}

bool TestLinePort::setFlowControl(QSerialPort::FlowControl value)
{
    flowControl = value;
    return true;
}

bool TestLinePort::open(QIODevice::OpenMode)
{
    // Opening fails while the line is pulled, and errorString then says why.
    m_open = !m_line.isUnplugged();
    return m_open;
}

QString TestLinePort::errorString() const
{
    return m_line.isUnplugged() ? QStringLiteral("the line is pulled") : QString();
}

qint64 TestLinePort::write(const QByteArray& bytes) { return m_open ? m_line.write(bytes) : -1; }

bool TestLinePort::clear(QSerialPort::Directions directions)
{
    // Only input is dropped. Output already held or on the line goes out anyway.
    if (directions & QSerialPort::Input)
        m_line.clearInbox();
    return true;
}

bool TestLinePort::waitForReadyRead(int msecs)
{
    if (!m_open || m_line.isUnplugged())
        return false;
    m_line.sendFromWait(); // the port's waits write what it holds
    DrivenClock& clock = m_line.clock();
    // The wait runs world time forward and ends early once bytes are in the inbox. readyRead is
    // then emitted directly, as a real port does when its wait succeeds.
    if (!clock.waitWorld(clock.nsecsNow() + qMax(0, msecs) * DrivenClock::Ms,
            [this] { return m_line.inboxSize() > 0; }))
        return false;
    emit readyRead();
    return true;
}

bool TestLinePort::waitForBytesWritten(int msecs)
{
    if (!m_open)
        return false;
    // True when the wait either put held bytes on the line or delivered pending notices.
    if (m_line.sendFromWait())
        return true;
    if (!m_line.awaitsNotice())
        return false; // nothing written: the wait ends at once
    // A port that never reports its bytes written: the wait runs out.
    DrivenClock& clock = m_line.clock();
    clock.waitWorld(clock.nsecsNow() + qMax(0, msecs) * DrivenClock::Ms);
    return false;
}

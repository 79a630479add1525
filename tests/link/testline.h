// The serial line between the link and the simulated panel's protocol core, in a driven clock's
// time: the link's frames travel to the panel and the panel's answers back at the line's rate
// (10 bits a byte, 33,600 baud by default), each answer as late as the panel makes it (its
// turn-around and faults, tools/panelsim). The port hands a written frame to the line when a
// serial port does: once the link's thread is back in its event loop (after the pause that
// follows the write), or in a wait of the port. Scripted in the same time: noise and stray bytes on
// the line, the panel's LED blocks, a panel that stalls, a link thread held, a line pulled. What
// went each way is kept with its times. Used by the test's thread alone.
#pragma once

#include "link/linkport.h"
#include "tests/link/drivenclock.h"
#include "tools/panelsim/panelsimulator.h"

#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

class TestLinePort;

class TestLine
{
public:
    static constexpr int LineBaud = 33600;
    static constexpr int BitsPerByte = 10; // 8N1: start bit, 8 data bits, stop bit
    // The port hands received bytes over in chunks of at most this many, as they land, and at
    // the end of every piece.
    static constexpr int FifoBytes = 16;

    // One write of the link: a frame, as it went to the panel.
    struct Write {
        qint64 at = 0; // handed to the port
        qint64 sent = -1; // handed by the port to the line; -1 never (the port closed first)
        qint64 reported = -1; // the port's bytesWritten() notice delivered; -1 never
        qint64 arrived = -1; // its last byte at the panel; -1 never sent
        QByteArray frame;
        int command = -1; // payload command; PanelSimulator::keyCommand a key frame; -1 no frame
        int sequence = -1; // payload head byte 4
        QByteArray data; // payload after the 7-byte head
        bool lost = false; // taken off the line: the panel never had it
    };
    // One run of bytes towards the link: an answer, an LED block, noise.
    struct Piece {
        qint64 start = 0; // its first byte on the line
        qint64 end = 0; // its last byte in the port
        QByteArray bytes;
        QString what; // whose, and the frames it holds as a receiver reads them
    };

    explicit TestLine(DrivenClock& clock, quint8 protocol = 3);
    ~TestLine();
    TestLine(const TestLine&) = delete;
    TestLine& operator=(const TestLine&) = delete;

    DrivenClock& clock() { return m_clock; }
    PanelSimulator& panel() { return m_panel; }
    // The port the link opens (WorkerCommunication::setPortMaker).
    LinkPort* makePort(QObject* parent);

    // false: the port never reports its bytes written (the link's write time-out).
    void setReportsWrites(bool reports) { m_reportsWrites = reports; }

    // Scripted at times of the clock (ns):
    // bytes onto the line towards the link, behind what is on it (noise, a stray byte);
    void sendAt(qint64 ns, const QByteArray& bytes, const QString& what = QStringLiteral("noise"));
    // the panel's LED block, once, or every ms from then on;
    void ledBlockAt(qint64 ns);
    void ledBlocksEvery(qint64 fromNs, int ms);
    // the panel left unrun for ms: it takes nothing in and sends nothing out meanwhile; what came
    // in or fell due meanwhile it handles at the end (what was on the line goes on);
    void stallPanel(qint64 fromNs, int ms);
    // ... from the moment it takes its request number `skip` + 1 of the command (re-sends
    // counted, frames lost on the line not).
    void stallAfterRequest(int command, int skip, int ms);
    // the link's thread not run for ms: the line and the panel go on, the link's timers, its
    // port's notices and the frames its port holds wait;
    void holdLink(qint64 fromNs, int ms);
    // the line pulled: the port reports a resource error and carries nothing more.
    void unplugAt(qint64 ns);

    const QVector<Write>& writes() const { return m_writes; }
    const QVector<Piece>& pieces() const { return m_pieces; }
    // The writes of one command, in order.
    QVector<Write> writesOf(int command) const;
    // The writes and pieces from fromNs on, in time order, one line each (times in ms).
    QString trace(qint64 fromNs = 0) const;
    // How long count bytes take on the line.
    qint64 bytesNs(int count) const;
    // When a damaged frame of the piece shows in the link's receiver: the landing of the chunk
    // in which it is rejected (its ETX for a wrong CRC, the byte past the receiver's buffer for
    // an overlong frame); -1 for none.
    qint64 damageShows(const Piece& piece) const;
    // What the panel, free of faults, answers to the frame of a write.
    QByteArray answerTo(const Write& write) const;
    // Puts bytes on the line so that their last byte lands in the port at ns.
    void landAt(
        qint64 ns, const QByteArray& bytes, const QString& what = QStringLiteral("scripted"));

    // For the port.
    qint64 write(const QByteArray& frame);
    qint64 bytesToWrite() const { return m_heldBytes; } // written, not yet handed to the line
    QByteArray takeInbox();
    qint64 inboxSize() const { return m_inbox.size(); }
    void clearInbox() { m_inbox.clear(); }
    // A wait of the port: the notices of bytes handed on before, at once, and what the port
    // holds onto the line (its notice comes from the event loop, later); false when neither was.
    bool sendFromWait();
    bool awaitsNotice() const { return m_unreported > 0; } // handed on, never or not yet reported
    bool isUnplugged() const { return m_unplugged; }

private:
    struct PanelOutput {
        QVector<SimOutput> outputs;
        int next = 0;
    };
    void send(int write); // the port hands the write's frame to the line
    bool deliverWriteNotices(); // the notices still due, at once; false when none was
    void panelTakes(int write);
    void sendOutputs(const std::shared_ptr<PanelOutput>& output, qint64 due);
    // A piece put on the line now (or as soon as the line is free): lands chunk by chunk.
    void putOnLine(const QByteArray& bytes, const QString& what);
    qint64 afterStall(qint64 ns) const; // ns, or the end of a panel stall that covers it
    void notifyReadable();
    void unplugNow();

    DrivenClock& m_clock;
    PanelSimulator m_panel;
    QPointer<TestLinePort> m_port;
    bool m_reportsWrites = true;
    bool m_unplugged = false;
    qint64 m_toPanelFree = 0; // the line to the panel busy until
    qint64 m_toLinkFree = 0; // the line to the link busy until
    QVector<QPair<qint64, qint64>> m_stalls; // from, to
    struct StallAfter {
        int command;
        int skip;
        int ms;
    };
    QVector<StallAfter> m_stallsAfter;
    QByteArray m_inbox; // landed in the port, not yet read
    QVector<QPair<int, quint64>> m_held; // writes the port holds and the clock events sending them
    qint64 m_heldBytes = 0;
    qint64 m_unreported = 0; // bytes handed to the line whose notice is still due
    QVector<quint64> m_notices; // clock events of those notices
    QVector<Write> m_writes;
    QVector<Piece> m_pieces;
    quint64 m_ledEvent = 0;
};

// The link's end of a test line, made by the worker in its setup.
class TestLinePort final : public LinkPort
{
    Q_OBJECT

public:
    TestLinePort(TestLine& line, QObject* parent);

    // The settings the link put on the port.
    QString name;
    qint32 baudRate = 0;
    QSerialPort::DataBits dataBits = QSerialPort::UnknownDataBits;
    QSerialPort::Parity parity = QSerialPort::UnknownParity;
    QSerialPort::StopBits stopBits = QSerialPort::UnknownStopBits;
    QSerialPort::FlowControl flowControl = QSerialPort::UnknownFlowControl;

    void setPortName(const QString& portName) override { name = portName; }
    bool setBaudRate(qint32 rate, QSerialPort::Directions) override;
    bool setDataBits(QSerialPort::DataBits bits) override;
    bool setParity(QSerialPort::Parity value) override;
    bool setStopBits(QSerialPort::StopBits bits) override;
    bool setFlowControl(QSerialPort::FlowControl value) override;

    bool open(QIODevice::OpenMode mode) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString errorString() const override;

    qint64 write(const QByteArray& bytes) override;
    qint64 bytesToWrite() const override { return m_line.bytesToWrite(); }
    QByteArray readAll() override { return m_line.takeInbox(); }
    qint64 bytesAvailable() const override { return m_line.inboxSize(); }
    bool clear(QSerialPort::Directions directions) override;
    bool waitForReadyRead(int msecs) override;
    bool waitForBytesWritten(int msecs) override;

private:
    TestLine& m_line;
    bool m_open = false;
};

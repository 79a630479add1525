// The simulated panel served on a pseudo-terminal, reached through a QSerialPort opened by
// name at 33600 baud 8N1, as the link worker opens it.

#include "tools/panelsim/panelsimserver.h"
#include "tools/panelsim/simframereceiver.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

#include "simtestframes.h"

using namespace SimTestFrames;

class TestPanelSimServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void identityOverSerialPort();
    void reopenedPortIsServedAgain();
    void pacedAtLineRate();
    void splitReplyArrivesInPieces();
    void lateAnswersCountFromTheirRequests();
    void faultsArmedWhileServing();
    void unsolicitedLedFrames();
    void unplugEndsThePort_data();
    void unplugEndsThePort();
    void startTwiceRefused();

private:
    bool openPort(QSerialPort& port);
    // Bodies of the good frames that arrive within timeoutMs, until `count` have come.
    QList<QByteArray> readFrames(QSerialPort& port, int count, int timeoutMs);

    PanelSimServer* m_server = nullptr;
    QString m_path;
};

void TestPanelSimServer::init()
{
    m_server = new PanelSimServer;
    m_path = m_server->start();
    QVERIFY2(!m_path.isEmpty(), qPrintable(m_server->errorString()));
}

void TestPanelSimServer::cleanup()
{
    delete m_server;
    m_server = nullptr;
}

bool TestPanelSimServer::openPort(QSerialPort& port)
{
    port.setPortName(m_path);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    return port.setBaudRate(33600) && port.setDataBits(QSerialPort::Data8)
        && port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::OneStop)
        && port.setFlowControl(QSerialPort::NoFlowControl);
}

QList<QByteArray> TestPanelSimServer::readFrames(QSerialPort& port, int count, int timeoutMs)
{
    SimFrameReceiver receiver;
    QList<QByteArray> frames;
    QElapsedTimer timer;
    timer.start();
    while (frames.size() < count && timer.elapsed() < timeoutMs) {
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(20))
            continue;
        for (char c : port.readAll()) {
            if (receiver.push(quint8(c)) == SimRxEvent::Frame)
                frames.append(receiver.body());
        }
    }
    return frames;
}

void TestPanelSimServer::identityOverSerialPort()
{
    QVERIFY(m_path.startsWith("/dev/"));
    QSerialPort port;
    QVERIFY2(openPort(port), qPrintable(port.errorString()));
    QCOMPARE(port.baudRate(), 33600);
    port.write(hex("02 07 00 F0 0F 00 FF F0 00 00 01 01 00 42 73 09 DF 03"));
    QVERIFY(port.waitForBytesWritten(1000));
    const QList<QByteArray> frames = readFrames(port, 1, 3000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).mid(5, 7).toHex(' '), QByteArray("00 f0 00 00 01 01 06"));
    QCOMPARE(frames.at(0).size(), 5 + 23);
    QCOMPARE(m_server->requestCount(1), 1);
}

void TestPanelSimServer::reopenedPortIsServedAgain()
{
    for (int round = 0; round < 2; ++round) {
        QSerialPort port;
        QVERIFY2(openPort(port), qPrintable(port.errorString()));
        port.write(request(26, {}, quint8(round)));
        QCOMPARE(readFrames(port, 1, 3000).size(), 1);
        port.close();
    }
    QCOMPARE(m_server->requestCount(26), 2);
}

void TestPanelSimServer::pacedAtLineRate()
{
    m_server->setPaced(true, 33600);
    QSerialPort port;
    QVERIFY(openPort(port));
    // An LCD page reply is 259 bytes before stuffing: about 77 ms at 3360 bytes a second.
    QElapsedTimer timer;
    timer.start();
    port.write(request(9, hex("01")));
    const QList<QByteArray> frames = readFrames(port, 1, 3000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).size(), 5 + 248);
    QVERIFY2(timer.elapsed() >= 70, qPrintable(QString::number(timer.elapsed())));
}

void TestPanelSimServer::splitReplyArrivesInPieces()
{
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.timing().longGapMs = 120;
        sim.timing().splitPieces = 3;
        sim.addFault(SimFault::SplitLongGaps, 26, 0, 1);
    });
    QSerialPort port;
    QVERIFY(openPort(port));
    QElapsedTimer timer;
    timer.start();
    port.write(request(26));
    // The first piece alone is no frame.
    QVERIFY(port.waitForReadyRead(2000));
    QVERIFY(!port.peek(100).contains('\x03'));
    const QList<QByteArray> frames = readFrames(port, 1, 3000);
    QCOMPARE(frames.size(), 1);
    QVERIFY2(timer.elapsed() >= 230, qPrintable(QString::number(timer.elapsed())));
}

// A slow panel answers each of two requests late, each counted from its own request: the second
// answer does not wait a whole late time more behind the first.
void TestPanelSimServer::lateAnswersCountFromTheirRequests()
{
    constexpr int LateMs = 2000;
    m_server->setPaced(true, 33600);
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.timing().lateReplyMs = LateMs;
        sim.addFault(SimFault::LateReply, 26, 0, 2);
    });
    QSerialPort port;
    QVERIFY(openPort(port));
    QElapsedTimer timer;
    timer.start();
    port.write(request(26, {}, 1));
    QVERIFY(port.waitForBytesWritten(1000));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(26), 1, 10000);
    port.write(request(26, {}, 2));
    QVERIFY(port.waitForBytesWritten(1000));
    QList<qint64> arrivals;
    SimFrameReceiver receiver;
    while (arrivals.size() < 2 && timer.elapsed() < 4 * LateMs) {
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(20))
            continue;
        for (char c : port.readAll()) {
            if (receiver.push(quint8(c)) == SimRxEvent::Frame)
                arrivals << timer.elapsed();
        }
    }
    QCOMPARE(arrivals.size(), 2);
    QVERIFY2(arrivals.at(0) >= LateMs, qPrintable(QString::number(arrivals.at(0))));
    QVERIFY2(arrivals.at(1) - arrivals.at(0) < LateMs,
        qPrintable(QStringLiteral("%1 ms, then %2 ms").arg(arrivals.at(0)).arg(arrivals.at(1))));
}

void TestPanelSimServer::faultsArmedWhileServing()
{
    QSerialPort port;
    QVERIFY(openPort(port));
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.addFault(SimFault::NoReply, 1, 0, 1);
        // Every armed rule counts the replies it matches, sent or not: skip the unanswered one.
        sim.addFault(SimFault::WrongProtocol, 1, 1, 1);
    });
    port.write(request(1));
    QCOMPARE(readFrames(port, 1, 300).size(), 0);
    port.write(request(1));
    const QList<QByteArray> frames = readFrames(port, 1, 3000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(int(frames.at(0).at(5 + 22)), 1); // protocol byte of the second identity reply
    QCOMPARE(m_server->requestCount(1), 2);
}

void TestPanelSimServer::unsolicitedLedFrames()
{
    QSerialPort port;
    QVERIFY(openPort(port));
    m_server->setUnsolicitedLedInterval(30);
    // A reader run late takes two frames or more in one batch: the third may bring a fourth.
    const QList<QByteArray> frames = readFrames(port, 3, 3000);
    QVERIFY2(frames.size() >= 3, qPrintable(QString::number(frames.size())));
    for (const QByteArray& body : frames)
        QCOMPARE(int(body.at(3)), 0x01);
    m_server->setUnsolicitedLedInterval(0);
    QCOMPARE(m_server->requests().size(), 0);
}

void TestPanelSimServer::unplugEndsThePort_data()
{
    QTest::addColumn<bool>("byFault");
    QTest::newRow("unplug()") << false;
    QTest::newRow("port-closed fault on the status request") << true;
}

void TestPanelSimServer::unplugEndsThePort()
{
    QFETCH(bool, byFault);
    QSerialPort port;
    QVERIFY(openPort(port));
    if (byFault) {
        m_server->withSimulator(
            [](PanelSimulator& sim) { sim.addFault(SimFault::PortClosed, 26); });
        port.write(request(1) + request(26));
        QVERIFY(port.waitForBytesWritten(1000));
    } else {
        m_server->unplug();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_server->isUnplugged(), 3000);
    // The client sees the line go. A pseudo-terminal whose master has gone reports a read
    // error; a pulled USB adapter reports a resource error.
    QTRY_VERIFY_WITH_TIMEOUT(
        port.error() == QSerialPort::ReadError || port.error() == QSerialPort::ResourceError, 3000);
}

void TestPanelSimServer::startTwiceRefused()
{
    QVERIFY(m_server->isRunning());
    QVERIFY(m_server->start().isEmpty());
    QVERIFY(!m_server->errorString().isEmpty());
    m_server->stop();
    QVERIFY(!m_server->isRunning());
    m_server->stop(); // a second stop is harmless
}

QTEST_GUILESS_MAIN(TestPanelSimServer)
#include "tst_panelsimserver.moc"

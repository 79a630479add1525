// The `panelsim` program: its help, its option errors, and a run started by hand that a
// QSerialPort client talks to through the path it prints.

#include "tools/panelsim/simcommandline.h"
#include "tools/panelsim/simfault.h"
#include "tools/panelsim/simframereceiver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSerialPort>
#include <QtTest>

#include "simtestframes.h"

using namespace SimTestFrames;

namespace {

// PANELCONFIG_BUILD_DIR is a string literal joined to the program name at compile time;
// initTestCase checks that the file exists before any test runs it.
QString programPath() { return QStringLiteral(PANELCONFIG_BUILD_DIR "/panelsim"); }

// Collects the bodies of good frames until count have arrived or timeoutMs has passed. One readAll
// can hold several frames, so the result may exceed count. On timeout it may fall short, and
// callers rely on an empty result to prove silence. Each 20 ms wait lets the loop check the clock
// again.
QList<QByteArray> readFrames(QSerialPort& port, int count, int timeoutMs)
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

} // namespace

class TestPanelSimProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void help();
    void badOptions_data();
    void badOptions();
    void optionsThatTakeANumber_data();
    void optionsThatTakeANumber();
    void startedByHand();
    void verboseLogsEveryMessage();
};

void TestPanelSimProgram::initTestCase()
{
    QVERIFY2(QFile::exists(programPath()), qPrintable(programPath()));
}

void TestPanelSimProgram::help()
{
    QProcess process;
    // --help must exit 0 with the usage on stdout, and every name from SimFaultNames::all must
    // appear in it, so a failure mode left out of the help fails here.
    process.start(programPath(), { "--help" });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY(out.startsWith("Usage: panelsim"));
    QVERIFY(out.contains("--pace"));
    for (const QString& name : SimFaultNames::all())
        QVERIFY2(out.contains(name), qPrintable(name));
}

void TestPanelSimProgram::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown option") << QStringList { "--bogus" } << "unknown option: --bogus";
    QTest::newRow("unknown failure mode")
        << QStringList { "--fault", "explode" } << "not a failure mode: explode";
    QTest::newRow("protocol out of range")
        << QStringList { "--protocol", "300" } << "--protocol needs a number from 0 to 255";
    QTest::newRow("missing value") << QStringList { "--late-ms" } << "--late-ms needs a number";
    QTest::newRow("stray argument") << QStringList { "now" } << "unexpected argument: now";
}

// Every bad command line exits with code 2, writes nothing to stdout and states the reason on
// stderr.
void TestPanelSimProgram::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    QProcess process;
    process.start(programPath(), arguments);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains(reason), qPrintable(err));
}

void TestPanelSimProgram::optionsThatTakeANumber_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("unknownCommand");
    QTest::addColumn<int>("wrongProtocol");
    QTest::addColumn<QList<int>>("faults"); // SimFault of each armed rule
    using F = QList<int>;
    const int unknown = int(SimFault::UnknownCommand);
    const int wrong = int(SimFault::WrongProtocol);
    QTest::newRow("numbers after a space")
        << QStringList { "--unknown-command", "42", "--wrong-protocol", "4" } << 42 << 4 << F {};
    QTest::newRow("numbers after =")
        << QStringList { "--unknown-command=7", "--wrong-protocol=0" } << 7 << 0 << F {};
    // A bare mode option arms its fault and leaves the number at its default, 99 for the unknown
    // command and 1 for the wrong protocol. With a number, as in the rows above, it sets the
    // number and arms nothing.
    QTest::newRow("failure modes alone") << QStringList { "--unknown-command", "--wrong-protocol" }
                                         << 99 << 1 << F { unknown, wrong };
    // Here --unknown-command 42 only sets the number; the --fault rule arms that mode and the bare
    // --wrong-protocol arms the other. Armed rules keep command-line order.
    QTest::newRow("a number, then the failure mode") << QStringList { "--unknown-command", "42",
        "--fault", "unknown-command:23:1:1", "--wrong-protocol" }
                                                     << 42 << 1 << F { unknown, wrong };
    // Neither --double-reply nor the wrong-index rule sets a timing number, so both numbers keep
    // their defaults.
    QTest::newRow("the new failure modes")
        << QStringList { "--double-reply", "--fault", "wrong-index:23:10:1" } << 99 << 1
        << F { int(SimFault::DoubleReply), int(SimFault::WrongIndex) };
}

// The options named after a failure mode that also set its number: alone they arm the mode,
// with a number they set it, as the help says.
void TestPanelSimProgram::optionsThatTakeANumber()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, faults);
    QString error;
    // parse is called in-process rather than through the program, so the SimConfig it returns can
    // be inspected.
    const std::optional<SimConfig> config = SimCommandLine::parse(arguments, &error);
    QVERIFY2(config, qPrintable(error));
    QTEST(config->timing.unknownCommand, "unknownCommand");
    QTEST(config->timing.wrongProtocol, "wrongProtocol");
    QList<int> armed;
    for (const SimFaultRule& rule : config->faults)
        armed << int(rule.fault);
    QCOMPARE(armed, faults);
    // Out of range is refused as for any number.
    QVERIFY(!SimCommandLine::parse({ "--unknown-command", "300" }, &error));
    QCOMPARE(error, QString("--unknown-command needs a number from 0 to 255"));
    // A value for a failure mode that sets no number is still refused.
    QVERIFY(!SimCommandLine::parse({ "--no-reply=3" }, &error));
    QCOMPARE(error, QString("--no-reply takes no value"));
}

void TestPanelSimProgram::startedByHand()
{
    QProcess process;
    // The rule fields are name:command:skip:count, so no-reply:26:0:1 leaves only the first status
    // request unanswered.
    process.start(programPath(),
        { "--pace", "--protocol", "1", "--history", "3", "--fault", "no-reply:26:0:1" });
    QVERIFY(process.waitForStarted(10000));
    // The program prints its pseudo-terminal path as the first line of stdout, and the client
    // waits for it before opening the port.
    QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 10000);
    const QString path = QString::fromLocal8Bit(process.readLine()).trimmed();
    QVERIFY2(path.startsWith("/dev/"), qPrintable(path));

    QSerialPort port;
    port.setPortName(path);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    QVERIFY(port.setBaudRate(33600));
    QVERIFY(port.setDataBits(QSerialPort::Data8));
    QVERIFY(port.setParity(QSerialPort::NoParity));
    QVERIFY(port.setStopBits(QSerialPort::OneStop));
    QVERIFY(port.setFlowControl(QSerialPort::NoFlowControl));

    // A raw identity request with its own length, CRC and ETX. Because of --protocol 1, the reply
    // carries 1 at payload byte 22; the 5 + offset indexing skips the link head.
    port.write(hex("02 07 00 F0 0F 00 FF F0 00 00 01 01 00 42 73 09 DF 03"));
    QList<QByteArray> frames = readFrames(port, 1, 5000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(int(frames.at(0).at(5 + 5)), 1); // identity reply
    QCOMPARE(int(frames.at(0).at(5 + 22)), 1); // Argus, as asked

    port.write(request(26)); // armed: no reply to the first status request
    // 300 ms of silence is the evidence that the armed rule swallowed the reply.
    QCOMPARE(readFrames(port, 1, 300).size(), 0);
    // A history request for entry 2, numbered little-endian as 02 00; the panel answers it with
    // command 35.
    port.write(request(36, hex("02 00")));
    frames = readFrames(port, 1, 5000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(int(frames.at(0).at(5 + 5)), 35);
    QCOMPARE(int(frames.at(0).at(5 + 7)), 2); // offset of entry 2

    port.close();
    // terminate sends SIGTERM, and the checks that follow require the program to exit normally
    // with code 0.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

// --verbose: a line for every message taken and for every answer, whatever logging rules the
// tests run under.
void TestPanelSimProgram::verboseLogsEveryMessage()
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing both logging variables stops the test environment from silencing or adding log
    // lines, so --verbose alone decides what reaches stderr.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_LOGGING_CONF"));
    process.setProcessEnvironment(environment);
    process.start(programPath(), { "--verbose" });
    QVERIFY(process.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 10000);
    const QString path = QString::fromLocal8Bit(process.readLine()).trimmed();
    QSerialPort port;
    port.setPortName(path);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    // The distinct sequences 5 and 6 appear in the expected log lines. The byte counts are the
    // 7-byte reply head plus 14 LED bytes (21) and plus an 18-byte history entry (25).
    port.write(request(26, QByteArray(), 5));
    QCOMPARE(readFrames(port, 1, 5000).size(), 1);
    port.write(request(36, hex("02 00"), 6));
    QCOMPARE(readFrames(port, 1, 5000).size(), 1);
    port.close();
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    // stderr is read only after the process has finished, so every line it wrote is there.
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    for (const char* line : { "took command 26 (sequence 5, 0 data bytes)",
             "answered command 26 with command 26 (21 payload bytes)",
             "took command 36 (sequence 6, 2 data bytes)",
             "answered command 36 with command 35 (25 payload bytes)" })
        QVERIFY2(err.contains(QLatin1String(line)), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestPanelSimProgram)
#include "tst_panelsimprogram.moc"

// The connection bar and the port dialog: the port list (system ports, then PANELCONFIG_PORTS),
// the start request's numbers, the connected state the link reports, the panel-answers
// indicator, the dialog's own button state, and a real connection to the simulated panel on a
// pseudo-terminal chosen and opened through the bar.

#include "link/threadmanagement.h"
#include "panelui/dialogueportsetting.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/serialportnames.h"
#include "tests/common/messagecatcher.h"
#include "tools/panelsim/panelsimserver.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Declares Indicator as a Qt meta-type so its values can be held in a QVariant.
Q_DECLARE_METATYPE(serialCommsConnect::Indicator)

namespace {

// Lists a combo box's item texts. An item whose data is not a one-element list holding its own
// text gets an extra "(item data differs)" entry after it, so wrong item data fails the same
// comparison as a wrong text.
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
        if (box->itemData(i).toStringList() != QStringList { box->itemText(i) })
            texts << "(item data differs)";
    }
    return texts;
}

// The six values a start request must carry for port: the name, then 33600, 8, 0, 1, 0 in the
// order baud, data, parity, stop, flow used by the start signals.
QList<QVariant> startRequest(const QString& port) { return { port, 33600, 8, 0, 1, 0 }; }

} // namespace

class TestConnectionBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void portList_data();
    void portList();
    void emptyListAsksWithAnEmptyName();
    void refreshFindsANewPort();
    void connectedState_data();
    void connectedState();
    void indicator();
    void dialogConnectNow_data();
    void dialogConnectNow();
    void dialogsAreIndependent();
    void realConnectionThroughTheBar();
    void screenshots();

private:
    // Finds a named child widget of type T. A missing child stops the whole run with qFatal rather
    // than failing just one test.
    template <typename T> static T* child(QWidget* parent, const char* name)
    {
        T* widget = parent->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }

    // The list the port-name source returns. The source lambda reads it on every call, so a test
    // can change it between building a widget and pressing refresh.
    QStringList m_systemPorts;
};

// Before each test the system ports are served from an empty m_systemPorts and the variable is
// cleared, so no real serial port or earlier test affects the lists.
void TestConnectionBar::init()
{
    m_systemPorts.clear();
    SerialPortNames::setSystemSource([this] { return m_systemPorts; });
    qunsetenv("PANELCONFIG_PORTS");
}

// Replaces the test's source with an empty function object and clears the variable for whatever
// runs next.
void TestConnectionBar::cleanup()
{
    SerialPortNames::setSystemSource({});
    qunsetenv("PANELCONFIG_PORTS");
}

void TestConnectionBar::portList_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("variable"); // "<unset>" leaves it unset
    QTest::addColumn<QStringList>("expected");

    const QStringList two { "ttyS0", "ttyUSB0" };
    QTest::newRow("unset: the system's ports") << two << "<unset>" << two;
    QTest::newRow("empty variable") << two << "" << two;
    // Extra paths follow the system ports in the order given, e.g. {"ttyS0", "ttyUSB0"} plus
    // "/dev/pts/7" gives three entries.
    QTest::newRow("paths follow the system's ports")
        << two << "/dev/pts/7" << (two + QStringList { "/dev/pts/7" });
    // The variable is split on ':'. The leading, doubled and trailing colons give empty pieces,
    // which are dropped, while a space inside a path is kept.
    QTest::newRow("empty paths left out")
        << two << ":/dev/pts/7::/tmp/panel link:"
        << (two + QStringList { "/dev/pts/7", "/tmp/panel link" });
    QTest::newRow("no system port")
        << QStringList() << "/dev/pts/3" << QStringList { "/dev/pts/3" };
    // A lone ':' yields only empty pieces, so with no system ports the list is empty.
    QTest::newRow("nothing at all") << QStringList() << ":" << QStringList();
}

void TestConnectionBar::portList()
{
    QFETCH(QStringList, system);
    QFETCH(QString, variable);
    QFETCH(QStringList, expected);

    m_systemPorts = system;
    if (variable != "<unset>")
        qputenv("PANELCONFIG_PORTS", variable.toLocal8Bit());
    // The same list is checked three ways: straight from SerialPortNames, in the bar's combo box
    // and in the dialog's list.
    QCOMPARE(SerialPortNames::available(), expected);

    serialCommsConnect bar;
    dialoguePortSetting dialog;
    auto* barPorts = child<QComboBox>(&bar, "cmb_ports");
    QCOMPARE(entries(barPorts), expected);
    QCOMPARE(entries(dialog.portList()), expected);
    // A filled list starts on its first entry; an empty combo box has no current index (-1).
    QCOMPARE(barPorts->currentIndex(), expected.isEmpty() ? -1 : 0);
    QCOMPARE(barPorts->sizeAdjustPolicy(), QComboBox::AdjustToContents);
}

// With no ports at all, Connect still sends one start request, carrying an empty port name and the
// usual numbers, and sends no end request.
void TestConnectionBar::emptyListAsksWithAnEmptyName()
{
    serialCommsConnect bar;
    QCOMPARE(child<QComboBox>(&bar, "cmb_ports")->count(), 0);
    QSignalSpy start(&bar, &serialCommsConnect::signal_serialStartConnection);
    QSignalSpy end(&bar, &serialCommsConnect::signal_serialEndConnection);
    QTest::mouseClick(child<QPushButton>(&bar, "btn_connect"), Qt::LeftButton);
    QCOMPARE(start.count(), 1);
    QCOMPARE(start.first(), startRequest(QString()));
    QCOMPARE(end.count(), 0);
    // The bar waits for the link's report: its state is unchanged.
    QVERIFY(!bar.isConnected());
    QCOMPARE(child<QPushButton>(&bar, "btn_connect")->text(), QString("Connect"));
}

void TestConnectionBar::refreshFindsANewPort()
{
    m_systemPorts = QStringList { "ttyS0", "ttyS1" };
    serialCommsConnect bar;
    auto* ports = child<QComboBox>(&bar, "cmb_ports");
    // Choosing the second port before the refresh shows that a refresh goes back to the first
    // entry instead of keeping ttyS1.
    ports->setCurrentIndex(1);
    m_systemPorts << "ttyUSB0";
    QTest::mouseClick(child<QPushButton>(&bar, "btn_refresh"), Qt::LeftButton);
    QCOMPARE(entries(ports), (QStringList { "ttyS0", "ttyS1", "ttyUSB0" }));
    QCOMPARE(ports->currentIndex(), 0);

    dialoguePortSetting dialog;
    dialog.portList()->setCurrentIndex(2);
    // After ttyS0 is removed, refresh_serialPort leaves two entries, and the choice made at index
    // 2 falls back to index 0.
    m_systemPorts.removeFirst();
    dialog.refresh_serialPort();
    QCOMPARE(entries(dialog.portList()), (QStringList { "ttyS1", "ttyUSB0" }));
    QCOMPARE(dialog.portList()->currentIndex(), 0);
}

// Each row feeds a sequence of link reports to the bar, and only the last report decides the
// state, e.g. "closed, opened" ends connected.
void TestConnectionBar::connectedState_data()
{
    QTest::addColumn<QList<bool>>("reports");
    QTest::addColumn<bool>("connected");

    QTest::newRow("opened") << QList<bool> { true } << true;
    QTest::newRow("closed") << QList<bool> { false } << false;
    QTest::newRow("opened, closed") << QList<bool> { true, false } << false;
    QTest::newRow("opened twice") << QList<bool> { true, true } << true;
    QTest::newRow("closed, opened") << QList<bool> { false, true } << true;
}

void TestConnectionBar::connectedState()
{
    QFETCH(QList<bool>, reports);
    QFETCH(bool, connected);

    m_systemPorts = QStringList { "ttyS0", "ttyS4" };
    serialCommsConnect bar;
    auto* ports = child<QComboBox>(&bar, "cmb_ports");
    auto* button = child<QPushButton>(&bar, "btn_connect");
    // Index 1 (ttyS4) is chosen so the port name in the request shows which entry the click used.
    ports->setCurrentIndex(1);
    for (bool report : reports)
        bar.serialPort_updateConnection(report);

    QCOMPARE(bar.isConnected(), connected);
    QCOMPARE(button->text(), QString(connected ? "Disconnect" : "Connect"));
    QCOMPARE(button->isChecked(), connected);
    QCOMPARE(ports->isEnabled(), !connected);
    QCOMPARE(child<QPushButton>(&bar, "btn_refresh")->isEnabled(), !connected);

    // The spies are created after the reports, so they count only what the click below sends.
    QSignalSpy start(&bar, &serialCommsConnect::signal_serialStartConnection);
    QSignalSpy end(&bar, &serialCommsConnect::signal_serialEndConnection);
    QTest::mouseClick(button, Qt::LeftButton);
    // A connected bar asks to end the connection, naming the chosen port. A disconnected bar asks
    // to start one with the full request.
    QCOMPARE(start.count(), connected ? 0 : 1);
    QCOMPARE(end.count(), connected ? 1 : 0);
    if (connected)
        QCOMPARE(end.first().first().toString(), QString("ttyS4"));
    else
        QCOMPARE(start.first(), startRequest("ttyS4"));
    // The click toggles the button's look only; the state waits for the link.
    QCOMPARE(bar.isConnected(), connected);
    QCOMPARE(button->text(), QString(connected ? "Disconnect" : "Connect"));
}

// The answer indicator moves between Empty, Tick and BlankTick only through answers and watchdog
// expiries, never through link reports.
void TestConnectionBar::indicator()
{
    using Indicator = serialCommsConnect::Indicator;
    serialCommsConnect bar;
    QCOMPARE(bar.indicator(), Indicator::Empty);
    // No picture has the start icon's name: the indicator shows nothing.
    QVERIFY(child<QPushButton>(&bar, "icon_connection")->icon().pixmap(25, 25).isNull());
    bar.update_connection_dead(); // an expiry before any answer
    QCOMPARE(bar.indicator(), Indicator::Empty);
    bar.update_connection_status();
    QCOMPARE(bar.indicator(), Indicator::Tick);
    bar.update_connection_status();
    QCOMPARE(bar.indicator(), Indicator::Tick);
    // An expiry after a tick blanks it, a second expiry keeps it blank, and the next answer brings
    // the tick back.
    bar.update_connection_dead();
    QCOMPARE(bar.indicator(), Indicator::BlankTick);
    bar.update_connection_dead();
    QCOMPARE(bar.indicator(), Indicator::BlankTick);
    bar.update_connection_status();
    QCOMPARE(bar.indicator(), Indicator::Tick);
    // A link going down leaves the tick alone.
    bar.serialPort_updateConnection(true);
    bar.serialPort_updateConnection(false);
    QCOMPARE(bar.indicator(), Indicator::Tick);

    // The real watchdog: without an answer the tick turns blank, and only after a second.
    QElapsedTimer clock;
    clock.start();
    bar.update_connection_status();
    QTRY_COMPARE_WITH_TIMEOUT(bar.indicator(), Indicator::BlankTick, 10000);
    // The check bounds the delay only from below, 50 ms short of WatchdogMs; the 10000 ms limit
    // above bounds it from above. The clock starts before the answer, so the elapsed time is never
    // shorter than the real delay.
    QVERIFY2(clock.elapsed() >= serialCommsConnect::WatchdogMs - 50,
        qPrintable(QString::number(clock.elapsed())));
}

void TestConnectionBar::dialogConnectNow_data()
{
    QTest::addColumn<QString>("steps"); // c: a click, t/f: the link reports open/closed
    QTest::addColumn<QString>("requests"); // s: start request, e: end request
    QTest::addColumn<QString>("buttonText");

    // Each click flips the dialog's own state and sends the matching request, e.g. "ccc" sends
    // start, end, start and ends on Disconnect.
    QTest::newRow("one click") << "c"
                               << "s"
                               << "Disconnect";
    QTest::newRow("two clicks") << "cc"
                                << "se"
                                << "Connect";
    QTest::newRow("three clicks") << "ccc"
                                  << "ses"
                                  << "Disconnect";
    // A closed report after a click puts the button back to Connect, so a further click starts
    // again ("cfc" gives "ss").
    QTest::newRow("click, port failed") << "cf"
                                        << "s"
                                        << "Connect";
    QTest::newRow("click, port failed, click") << "cfc"
                                               << "ss"
                                               << "Disconnect";
    QTest::newRow("click, opened, click") << "ctc"
                                          << "se"
                                          << "Connect";
    // An open report with no click makes the dialog connected, so its first click sends an end
    // request.
    QTest::newRow("link opened elsewhere, click") << "tc"
                                                  << "e"
                                                  << "Connect";
}

void TestConnectionBar::dialogConnectNow()
{
    QFETCH(QString, steps);
    QFETCH(QString, requests);
    QFETCH(QString, buttonText);

    m_systemPorts = QStringList { "ttyS2" };
    dialoguePortSetting dialog;
    QString seen;
    // Each handler checks its arguments and appends one letter to seen, so the order of requests
    // is compared as a single string.
    connect(&dialog, &dialoguePortSetting::startConnection, this,
        [&](const QString& port, int baud, int data, int parity, int stop, int flow) {
            QCOMPARE(
                (QList<QVariant> { port, baud, data, parity, stop, flow }), startRequest("ttyS2"));
            seen += 's';
        });
    connect(&dialog, &dialoguePortSetting::endConnection, this, [&](const QString& port) {
        QCOMPARE(port, QString("ttyS2"));
        seen += 'e';
    });
    // 'c' clicks the dialog's connect button; 't' and 'f' call refresh_isConnected with true and
    // false.
    for (const QChar step : steps) {
        if (step == 'c')
            QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);
        else
            dialog.refresh_isConnected(step == 't');
    }
    QCOMPARE(seen, requests);
    QCOMPARE(dialog.connectButton()->text(), buttonText);
    // The dialog's state must match its label: connected exactly when the button reads Disconnect.
    QCOMPARE(dialog.isConnected(), buttonText == "Disconnect");
}

// The bar's connected state does not reach a dialog, and one dialog's click does not reach
// another. Each dialog starts on Connect and keeps its own state.
void TestConnectionBar::dialogsAreIndependent()
{
    m_systemPorts = QStringList { "ttyS0" };
    serialCommsConnect bar;
    bar.serialPort_updateConnection(true);
    dialoguePortSetting first;
    QTest::mouseClick(first.connectButton(), Qt::LeftButton);
    dialoguePortSetting second;
    QCOMPARE(second.connectButton()->text(), QString("Connect"));
    QCOMPARE(first.connectButton()->text(), QString("Disconnect"));
    // The dialog is built with the stays-on-top window flag.
    QVERIFY(first.windowFlags() & Qt::WindowStaysOnTopHint);

    // Cancel hides the dialog; the object stays.
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    // Cancel is found by its text among all of the dialog's push buttons; if several match, the
    // last one is used.
    QPushButton* cancel = nullptr;
    for (QPushButton* button : first.findChildren<QPushButton*>()) {
        if (button->text() == "Cancel")
            cancel = button;
    }
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!first.isVisible());
    QCOMPARE(first.connectButton()->text(), QString("Disconnect"));

    // refresh_serialCommand on a fresh dialog emits sendSerialCommand exactly once.
    QSignalSpy command(&second, &dialoguePortSetting::sendSerialCommand);
    second.refresh_serialCommand();
    QCOMPARE(command.count(), 1);
}

// Drives a real link through the bar against the simulated panel and checks the bar follows the
// link's reports and answers, with no cross-thread warnings.
void TestConnectionBar::realConnectionThroughTheBar()
{
    // The catcher collects Qt messages during the test so cross-thread warnings can be checked at
    // the end.
    MessageCatcher catcher;
    PanelSimServer server;
    const QString path = server.start();
    QVERIFY2(!path.isEmpty(), qPrintable(server.errorString()));
    m_systemPorts = QStringList { "ttyS0" };
    // The pseudo-terminal path reaches the bar through PANELCONFIG_PORTS, so it is listed after
    // ttyS0 and chosen at index 1.
    qputenv("PANELCONFIG_PORTS", path.toLocal8Bit());

    serialCommsConnect bar;
    auto* ports = child<QComboBox>(&bar, "cmb_ports");
    QCOMPARE(entries(ports), (QStringList { "ttyS0", path }));
    ports->setCurrentIndex(1);

    // What the main window does with the bar's request.
    std::unique_ptr<ThreadManagement> link;
    connect(&bar, &serialCommsConnect::signal_serialStartConnection, this,
        [&](const QString& port, int baud, int data, int parity, int stop, int flow) {
            // Each start request first drops any earlier link and then builds a new one on the
            // requested port. The link's open/closed reports and answers go to the bar, and the
            // bar's end request goes to the link.
            link.reset();
            link
                = std::make_unique<ThreadManagement>(nullptr, port, baud, data, parity, stop, flow);
            connect(link.get(), &ThreadManagement::signal_UpdateSerialConnection, &bar,
                &serialCommsConnect::serialPort_updateConnection);
            connect(link.get(), &ThreadManagement::update_connection_alive, &bar,
                &serialCommsConnect::update_connection_status);
            connect(&bar, &serialCommsConnect::signal_serialEndConnection, link.get(),
                &ThreadManagement::process_endSerialComms);
        });
    auto* button = child<QPushButton>(&bar, "btn_connect");
    QTest::mouseClick(button, Qt::LeftButton);
    // The bar turns connected only when the link reports the port open, so this waits up to 10 s
    // for the thread.
    QTRY_VERIFY_WITH_TIMEOUT(bar.isConnected(), 10000);
    QCOMPARE(button->text(), QString("Disconnect"));
    QVERIFY(!ports->isEnabled());
    QVERIFY(!child<QPushButton>(&bar, "btn_refresh")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(bar.indicator(), serialCommsConnect::Indicator::Tick, 10000);
    QVERIFY(server.requestCount(1) > 0); // the panel was asked who it is

    // The second click sends the end request to the link, whose closed report resets the button,
    // the check state and the port list.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!bar.isConnected(), 10000);
    QCOMPARE(button->text(), QString("Connect"));
    QVERIFY(!button->isChecked());
    QVERIFY(ports->isEnabled());
    // No answer comes any more: the tick turns blank.
    QTRY_COMPARE_WITH_TIMEOUT(bar.indicator(), serialCommsConnect::Indicator::BlankTick, 10000);
    // The link is destroyed and the server stopped before the warnings are read, so messages from
    // the shutdown are included.
    link.reset();
    server.stop();
    const QStringList warnings = catcher.crossThreadWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

// Saves pictures of the bar and the dialog, each listing two ports, next to the test program; the
// checks only require that the windows appear and the files are written.
void TestConnectionBar::screenshots()
{
    m_systemPorts = QStringList { "ttyS0", "ttyUSB0" };
    serialCommsConnect bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The images go into the directory of the running test program.
    const QString dir = QCoreApplication::applicationDirPath();
    QVERIFY(bar.grab().save(dir + "/connectionbar.png"));
    dialoguePortSetting dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(dir + "/portdialog.png"));
}

QTEST_MAIN(TestConnectionBar)
#include "tst_connectionbar.moc"

/*
 * Drives a real main window's panel link against a simulated panel, for tests. start serves the
 * simulator, offers its port through an environment variable and shows a window.
 * connectThroughTheBar picks that port on the connection bar, presses Connect and creates a
 * LinkWatch on the new link. The wait methods then go through watched, which keeps a failure
 * reason from that watch. finish tears down the driver, the window and the server in that order
 * and clears the variable, while the remaining methods press the window's own buttons and read its
 * transfer page and the titles of the boxes it showed.
 */
#include "tests/app/linkwindowdriver.h"

#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "link/panelmessagefactory.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/widget_transfercommands.h"
#include "tests/app/windowfixture.h"
#include "tests/link/simlinktest.h"
#include "tools/panelsim/panelsimserver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "ui_mainspace.h"

LinkWindowDriver::LinkWindowDriver(
    WindowFixture& fixture, PanelSimServer& server, const QString& portName)
    : m_fixture(fixture)
    , m_server(server)
    , m_portName(portName)
{
}

LinkWindowDriver::~LinkWindowDriver() = default;

QString LinkWindowDriver::offerPanelLine(PanelSimServer& server, QString* why)
{
    const QString port = server.start();
    if (port.isEmpty()) {
        if (why)
            *why = server.errorString();
        return port;
    }
    // The variable is set only when the server started; finish unsets it.
    qputenv("PANELCONFIG_PORTS", port.toLocal8Bit());
    return port;
}

std::unique_ptr<LinkWindowDriver> LinkWindowDriver::start(std::unique_ptr<PanelSimServer>& server,
    std::unique_ptr<WindowFixture>& fixture, const LinkTimings& timings, QString* why)
{
    server = std::make_unique<PanelSimServer>();
    server->withSimulator([](PanelSimulator& sim) { sim.memory().identity.address = 7; });
    const QString path = offerPanelLine(*server, why);
    if (path.isEmpty())
        return nullptr;
    // The window is built only after the variable is set, so that its connection bar offers the
    // port.
    fixture = std::make_unique<WindowFixture>();
    MainSpace* window = fixture->window();
    window->setLinkTimings(timings);
    window->resize(1400, 900);
    window->show();
    // When the window is not exposed, null is returned but server and fixture stay filled, for
    // finish to tear down.
    if (!QTest::qWaitForWindowExposed(window)) {
        if (why)
            *why = QStringLiteral("the window was not shown");
        return nullptr;
    }
    return std::make_unique<LinkWindowDriver>(*fixture, *server, path);
}

void LinkWindowDriver::holdDevicesUnderPanelNames(PanelSimServer& server)
{
    server.withSimulator([](PanelSimulator& sim) {
        for (int row = 0; row < Dimensions::DeviceCount; ++row) {
            // The name records carry the device's place: the live device names them.
            Device* live = deviceAtIndex(unsigned(row));
            // The live name is saved and put back afterwards, so only the simulator's copy carries
            // the panel name; an empty device keeps its own name in both.
            const QString name = live->getName();
            if (!live->isEmpty())
                live->setName(QStringLiteral("On panel %1").arg(row));
            sim.memory().devices[row] = live->recordBytes();
            sim.memory().deviceNames[row] = live->nameBytes();
            live->setName(name);
        }
    });
}

QString LinkWindowDriver::finish(std::unique_ptr<LinkWindowDriver>& driver,
    std::unique_ptr<WindowFixture>& fixture, std::unique_ptr<PanelSimServer>& server)
{
    // The warnings are read before the fixture is destroyed, since they are held in it.
    const QString warnings
        = fixture ? fixture->messages.crossThreadWarnings().join(QLatin1Char('\n')) : QString();
    driver.reset();
    fixture.reset();
    server.reset();
    qunsetenv("PANELCONFIG_PORTS");
    return warnings;
}

bool LinkWindowDriver::connectThroughTheBar(int timeoutMs)
{
    serialCommsConnect* bar = m_fixture.window()->form()->bar_commsConnect;
    auto* ports = bar->findChild<QComboBox*>("cmb_ports");
    const int index = ports->findText(m_portName);
    if (index < 0) {
        m_failure = QStringLiteral("the bar does not offer %1").arg(m_portName);
        return false;
    }
    ports->setCurrentIndex(index);
    // The SetClock count before Connect lets the wait below look for exactly one more clock
    // setting, made by this link.
    const int clocks = m_server.requestCount(int(PanelCommand::SetClock));
    pressConnectButton();
    // The watch of an earlier link is dropped before the new link is looked for.
    m_watch.reset();
    // A null theThreadManagement after the press counts as no link made.
    if (!theThreadManagement) {
        m_failure = QStringLiteral("Connect made no link");
        return false;
    }
    // The identity answer as the link took it (nothing of the link runs here before this), and
    // the clock it sets once the identity is answered.
    m_watch = std::make_unique<LinkWatch>(theThreadManagement);
    // The three waits run in order and stop at the first that fails: the bar connected, one
    // identity answer, then one SetClock request beyond the count taken before.
    const bool up = m_watch->waitFor(
                        [bar] { return bar->isConnected(); }, timeoutMs, QStringLiteral("the bar"))
        && m_watch->waitForIdentities(1, timeoutMs)
        && m_watch->waitForRequests(m_server, int(PanelCommand::SetClock), clocks + 1, timeoutMs);
    // A success clears any earlier failure.
    m_failure = up ? QString() : m_watch->failure();
    return up;
}

bool LinkWindowDriver::waitFor(
    const std::function<bool()>& condition, int timeoutMs, const QString& what)
{
    return watched([&] { return m_watch->waitFor(condition, timeoutMs, what, &m_server); });
}

bool LinkWindowDriver::waitForRequests(int command, int count, int timeoutMs)
{
    return watched([&] { return m_watch->waitForRequests(m_server, command, count, timeoutMs); });
}

bool LinkWindowDriver::waitForPollAfter(int command, int timeoutMs)
{
    return watched([&] { return m_watch->waitForPollAfter(m_server, command, timeoutMs); });
}

bool LinkWindowDriver::waitForIdentityAfter(int command, int timeoutMs)
{
    return watched([&] { return m_watch->waitForIdentityAfter(m_server, command, timeoutMs); });
}

bool LinkWindowDriver::handleWhatTheLinkPosted(int timeoutMs)
{
    // Posted events run in order: a mark posted now runs after every report the ended link
    // posted, and a second one after what those reports posted in turn.
    for (int round = 0; round < 2; ++round) {
        bool handled = false;
        QMetaObject::invokeMethod(
            qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
        // The wait spins the event loop until the queued lambda has set handled or the timeout
        // passes; a timeout in either round returns false.
        if (!QTest::qWaitFor([&handled] { return handled; }, timeoutMs))
            return false;
    }
    return true;
}

bool LinkWindowDriver::watched(const std::function<bool()>& wait)
{
    // Every wait needs a watch from connectThroughTheBar; without one it fails at once with a
    // reason instead of using a null watch.
    if (!m_watch) {
        m_failure = QStringLiteral("no link was connected through the bar");
        return false;
    }
    const bool came = wait();
    m_failure = came ? QString() : m_watch->failure();
    return came;
}

void LinkWindowDriver::pressConnectButton()
{
    QTest::mouseClick(
        m_fixture.window()->form()->bar_commsConnect->findChild<QPushButton*>("btn_connect"),
        Qt::LeftButton);
}

void LinkWindowDriver::confirmTransfer(bool write)
{
    // The Yes answer is queued before the click because the confirmation box opens during it.
    m_fixture.dialogs.answers.enqueue(QMessageBox::Yes);
    auto* button = m_fixture.window()->form()->wig_panelCommands->findChild<QPushButton*>(
        write ? "btn_write" : "btn_read");
    QTest::mouseClick(button, Qt::LeftButton);
}

QLabel* LinkWindowDriver::doneLabel(bool write) const
{
    return m_fixture.window()->form()->wig_panelCommands->findChild<QLabel*>(
        write ? "lbl_writeComplete" : "lbl_readComplete");
}

QProgressBar* LinkWindowDriver::progressBar(bool write) const
{
    return m_fixture.window()->form()->wig_panelCommands->findChild<QProgressBar*>(
        write ? "pBar_download" : "pBar_upload");
}

bool LinkWindowDriver::isDone(bool write) const
{
    // Both must hold: a full bar with the label still hidden is not done.
    return progressBar(write)->value() == 100 && !doneLabel(write)->isHidden();
}

QStringList LinkWindowDriver::notices() const
{
    QStringList titles;
    // Only the titles are kept, in the order the boxes were asked.
    for (const ScriptedDialogs::Asked& asked : m_fixture.dialogs.asked)
        titles << asked.title;
    return titles;
}

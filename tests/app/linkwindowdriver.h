// The panel link of a real main window as an engineer drives it: the connection bar, the
// transfer page's orders and its results, and the boxes the window showed, against a simulated
// panel on a pseudo-terminal that the bar offers as a port.
#pragma once

#include "link/linktimings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class LinkWatch;
class MainSpace;
class PanelSimServer;
class QLabel;
class QProgressBar;
class WindowFixture;

class LinkWindowDriver
{
public:
    LinkWindowDriver(WindowFixture& fixture, PanelSimServer& server, const QString& portName);
    ~LinkWindowDriver();

    // Starts serving the panel and makes its line the one that the connection bars made from
    // now on offer. The line's name; empty, with the reason in why, when none could be made.
    static QString offerPanelLine(PanelSimServer& server, QString* why);
    // The start of a window test of the link: a simulated panel (at link address 7) served and
    // offered, and a main window with the link timings given, shown at 1400 x 900. Fills server
    // and fixture and returns the driver of the two; null, with the reason in why, when no line
    // could be made or the window was not shown.
    static std::unique_ptr<LinkWindowDriver> start(std::unique_ptr<PanelSimServer>& server,
        std::unique_ptr<WindowFixture>& fixture, const LinkTimings& timings, QString* why);
    // The panel holding the live devices, each configured one under a name of the panel's own:
    // "On panel <row>" (row = loop x 240 + address).
    static void holdDevicesUnderPanelNames(PanelSimServer& server);
    // Its end: the driver, the window and the panel gone, in that order. The cross-thread
    // warnings the window caught, each a line; none is wanted.
    static QString finish(std::unique_ptr<LinkWindowDriver>& driver,
        std::unique_ptr<WindowFixture>& fixture, std::unique_ptr<PanelSimServer>& server);

    // Chooses the panel's port on the bar and presses Connect; true once the bar shows the
    // link up and the link has taken the panel's identity answer (orders come after that); false
    // at once when the link ends first, with what the link did in failure().
    bool connectThroughTheBar(int timeoutMs);
    // Until condition holds (of the panel, or of the window the link changes); false once
    // timeoutMs has passed, or at once when the link connected last has ended and the panel has
    // taken in all it wrote, with what was awaited and what the link did in failure().
    bool waitFor(const std::function<bool()>& condition, int timeoutMs, const QString& what);
    // Until the panel has had count requests of command; as waitFor.
    bool waitForRequests(int command, int count, int timeoutMs);
    // Until the panel has had a poll request after its last request of command: the link has
    // taken that request's answer and polls again. As waitFor.
    bool waitForPollAfter(int command, int timeoutMs);
    // Until an identity answer the link took after the panel's last request of command has
    // reached the window: all the link reported on the exchanges before it has reached the
    // window first. As waitFor.
    bool waitForIdentityAfter(int command, int timeoutMs);
    // Once the link's thread has ended: runs the window's events until it has handled all the
    // link posted to it, and the notices those showed from its event loop. False when that did
    // not happen within timeoutMs.
    static bool handleWhatTheLinkPosted(int timeoutMs);
    // Why the last connection or wait failed, and what the link did.
    QString failure() const { return m_failure; }
    // The bar's Connect / Disconnect button.
    void pressConnectButton();
    // Orders a full transfer on the transfer page; its box is answered Yes.
    void confirmTransfer(bool write);
    QLabel* doneLabel(bool write) const;
    QProgressBar* progressBar(bool write) const;
    // The page shows "Done": the bar full and the label shown.
    bool isDone(bool write) const;
    // The titles of the boxes the window has shown, in order.
    QStringList notices() const;

private:
    // A wait of the watch of the link connected last, its failure kept.
    bool watched(const std::function<bool()>& wait);

    WindowFixture& m_fixture;
    PanelSimServer& m_server;
    QString m_portName;
    std::unique_ptr<LinkWatch> m_watch; // of the link connected last
    QString m_failure;
};

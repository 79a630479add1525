// The panel link of a real main window as an engineer drives it: the connection bar, the
// transfer page's orders and its results, and the boxes the window showed, against a simulated
// panel on a pseudo-terminal that the bar offers as a port.
#pragma once

#include <QString>
#include <QStringList>

class MainSpace;
class PanelSimServer;
class QLabel;
class QProgressBar;
class WindowFixture;

class LinkWindowDriver
{
public:
    LinkWindowDriver(WindowFixture& fixture, PanelSimServer& server, const QString& portName);

    // Starts serving the panel and makes its line the one that the connection bars made from
    // now on offer. The line's name; empty, with the reason in why, when none could be made.
    static QString offerPanelLine(PanelSimServer& server, QString* why);

    // Chooses the panel's port on the bar and presses Connect; true once the bar shows the
    // link up and the link has taken the panel's identity answer (orders come after that); false
    // at once when the link ends first.
    bool connectThroughTheBar(int timeoutMs);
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
    WindowFixture& m_fixture;
    PanelSimServer& m_server;
    QString m_portName;
};

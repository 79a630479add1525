// For tests that run the real link worker against the simulated panel on a pseudo-terminal: the
// link's time-outs and pauses scaled down (with room left for a loaded machine), and the wait for
// the panel to have seen some requests. Header only.
#pragma once

#include "link/linktimings.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/sounderprofile.h"
#include "model/zones.h"
#include "tools/panelsim/panelsimserver.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

inline LinkTimings fastLinkTimings()
{
    LinkTimings t;
    t.firstPollMs = 20;
    t.pollMs = 2;
    t.writeTimeoutMs = 500;
    t.responseTimeoutMs = 300;
    t.restOfFrameMs = 200;
    t.writePauseMs = 0;
    return t;
}

// Runs the event loop until the panel has had count requests of command, or timeoutMs passed.
inline bool waitForSimRequests(PanelSimServer& server, int command, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (server.requestCount(command) < count) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// What the simulated panel holds, one line per item in the form of configurationBytes()
// (tests/link/configurationsnapshot.h), for every item a write stores there: all but the logo.
inline QStringList panelMemoryBytes(PanelSimServer& server)
{
    QStringList lines;
    server.withSimulator([&lines](PanelSimulator& sim) {
        const SimPanelMemory& m = sim.memory();
        lines << "company: " + m.company.toHex() << "options: " + m.options.toHex()
              << "dst: " + m.dst.toHex() << "network: " + m.network.toHex();
        for (int node = 0; node < SimPanelMemory::nodeCount; ++node)
            lines << QStringLiteral("node %1: ").arg(node) + m.nodeNames.at(node).toHex();
        for (int i = 0; i < SimPanelMemory::zoneCount; ++i)
            lines << QStringLiteral("zone %1: ").arg(i) + m.zones.at(i).toHex() + ' '
                    + m.zoneNames.at(i).toHex();
        for (int i = 0; i < SimPanelMemory::groupCount; ++i)
            lines << QStringLiteral("group %1: ").arg(i) + m.groups.at(i).toHex() + ' '
                    + m.groupNames.at(i).toHex();
        for (int i = 0; i < SimPanelMemory::profileCount; ++i)
            lines << QStringLiteral("profile %1: ").arg(i) + m.profiles.at(i).toHex();
        for (int n = 0; n < SimPanelMemory::deviceCount; ++n)
            lines << QStringLiteral("device %1: ").arg(n) + m.devices.at(n).toHex() + ' '
                    + m.deviceNames.at(n).toHex();
    });
    return lines;
}

// The panel's memory holding the live configuration: the byte lists it gives, as a write stores
// them. Profile 0 too: a panel has one of its own.
inline void holdInPanel(SimPanelMemory& m)
{
    const Panel* p = thePanel();
    m.options = p->optionBytes();
    m.dst = p->dstBytes();
    m.network = p->networkBytes();
    m.company = p->companyBytes();
    for (int node = 0; node < SimPanelMemory::nodeCount; ++node)
        m.nodeNames[node] = p->nodeNameBytes(node);
    m.logo.clear();
    for (int block = 0; block < 7; ++block)
        m.logo += p->logoBytes(block);
    m.defaultLogo = p->default_logo ? 0xAD : 0x00;
    for (int i = 0; i < SimPanelMemory::zoneCount; ++i) {
        m.zones[i] = zoneAt(unsigned(i))->settingsBytes();
        m.zoneNames[i] = zoneAt(unsigned(i))->nameBytes();
    }
    for (int i = 0; i < SimPanelMemory::groupCount; ++i) {
        m.groups[i] = groupAt(unsigned(i))->settingsBytes();
        m.groupNames[i] = groupAt(unsigned(i))->nameBytes();
    }
    for (int i = 0; i < SimPanelMemory::profileCount; ++i)
        m.profiles[i] = sounderProfileAt(unsigned(i))->settingsBytes();
    for (int n = 0; n < SimPanelMemory::deviceCount; ++n) {
        m.devices[n] = deviceAtIndex(unsigned(n))->recordBytes();
        m.deviceNames[n] = deviceAtIndex(unsigned(n))->nameBytes();
    }
}

// The lines of `lines` that start with one of the prefixes, in their order.
inline QStringList linesStartingWith(const QStringList& lines, const QStringList& prefixes)
{
    QStringList chosen;
    for (const QString& line : lines) {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix)) {
                chosen << line;
                break;
            }
        }
    }
    return chosen;
}

// For tests that run the real link worker against the simulated panel on a pseudo-terminal: the
// link's time-outs and pauses scaled down (with room left for a loaded machine), and the wait for
// the panel to have seen some requests. Header only.
#pragma once

#include "link/linktimings.h"
#include "tools/panelsim/panelsimserver.h"

#include <QElapsedTimer>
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

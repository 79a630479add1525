// Test helper: link timings scaled down for the simulated panel on a pseudo-terminal, so a link
// test polls quickly and gives up on a silent panel within a second.
#pragma once

#include "link/linktimings.h"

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

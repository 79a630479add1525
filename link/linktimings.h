// Time-outs, pauses and retry limits of the panel link, in one place so that tests can scale
// them down. A plain value handed to the link worker before its thread starts.
#pragma once

struct LinkTimings {
    int firstPollMs = 500; // poll period from the opening of the port to the first emptied queue
    int pollMs = 50; // poll period once an acknowledgement has emptied the queue
    int writeTimeoutMs = 1000; // from writing a frame to the port's bytes-written report
    int responseTimeoutMs = 1000; // from the bytes-written report to the first reply bytes
    int restOfFrameMs = 500; // after a batch of bytes that did not complete a frame
    int writePauseMs = 2; // pause before and after each write
    int maxWriteRetries = 2; // re-sends after write time-outs (3 writes in all)
    int maxRetries = 4; // re-sends after missing or damaged replies (5 writes in all)
    int shutdownWaitMs = 5000; // from asking the link thread to end to stopping it by force

    // After a message answered following a re-send, its last write waits for a late copy of the
    // answer as long as its first write took to be answered, and this much more: one reply wait
    // (1000 ms at the program's timings). A busy panel's answers vary by that much from one send
    // to the next; a copy later still is taken for the next message's answer.
    int spareMarginMs() const { return responseTimeoutMs; }
};

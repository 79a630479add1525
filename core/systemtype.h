// The system type of the configuration (loop protocol) and the switch of the current device
// catalogue that goes with it. Safe to read and set from any thread: the project-file reader and
// the link worker call these from their own threads.
#pragma once

// 0 Argus, 1 Apollo, 2 Repeater (no loops of its own), 255 none. Any other value can be stored
// but selects nothing; protocol-specific rules tell Apollo (1) apart from every other value.
enum System_t : int {
    System_Argus = 0,
    System_Apollo = 1,
    System_Repeater = 2,
    System_None = 255,
};

// The system type and whether the new-panel wizard is still choosing it, as they stood together
// at one instant.
struct SystemTypeReading {
    System_t type = System_Apollo;
    bool beingChosen = false;
};

class SystemType
{
public:
    // The current system type; Apollo at start. Never fails.
    static System_t get();
    // Stores t. For Argus and Apollo also makes that protocol's catalogue current and returns
    // whether the current catalogue changed; for Repeater and none returns whether the type
    // changed (the catalogue stays); for any other value returns false.
    static bool setup(System_t t);
    // Back to the start state: Apollo, with the Apollo catalogue current, not being chosen.
    static void reset();
    // While the new-panel wizard is open the configuration's protocol is still being chosen:
    // the current type is only a stand-in, and a connected panel is not checked against it.
    static void setBeingChosen(bool chosen);
    static bool beingChosen();
    // Both at once, for a thread that checks a panel against the configuration: read one after
    // the other, the wizard's stand-in could be paired with the end of the wizard, the stand-in
    // then taken for the protocol the wizard applied.
    static SystemTypeReading read();
};

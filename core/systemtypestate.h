// Shared state of the system type and the current catalogue (internal to core).
#pragma once

#include <QMutex>

#include <atomic>

class ComponentCatalogue;

struct SystemTypeState {
    static std::atomic<int> type;
    static std::atomic<const ComponentCatalogue*> current; // never null; the Apollo one at start
    static std::atomic<bool> beingChosen; // the new-panel wizard is open
    static QMutex mutex; // serialises setters; readers use the atomics
};

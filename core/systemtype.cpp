/*
 * Reads and sets the shared system type and current catalogue held in SystemTypeState. The setters
 * take its mutex, plain getters load the atomics, and read() takes the mutex so the type and the
 * being-chosen mark come from one moment.
 */
#include "core/systemtype.h"

#include "core/componentcatalogue.h"
#include "core/systemtypestate.h"

#include <QMutexLocker>

System_t SystemType::get()
{
    return static_cast<System_t>(SystemTypeState::type.load(std::memory_order_acquire));
}

bool SystemType::setup(System_t t)
{
    QMutexLocker lock(&SystemTypeState::mutex);
    const int old = SystemTypeState::type.load(std::memory_order_relaxed);
    bool changed = false;
    switch (t) {
    case System_Argus:
    case System_Apollo: {
        const ComponentCatalogue* wanted
            = t == System_Argus ? argusComponentCatalogue() : apolloComponentCatalogue();
        // Compares catalogues, not types. With type Repeater and Apollo current,
        // setup(System_Apollo) changes the type from 2 to 1 yet returns false.
        changed = SystemTypeState::current.load(std::memory_order_relaxed) != wanted;
        SystemTypeState::current.store(wanted, std::memory_order_release);
        break;
    }
    case System_Repeater:
    case System_None:
        // Only the type is compared here; the current catalogue stays whatever it was.
        changed = old != t;
        break;
    default:
        break;
    }
    // Stored for every value, unknown ones too; those keep the catalogue and report false.
    SystemTypeState::type.store(t, std::memory_order_release);
    return changed;
}

void SystemType::setBeingChosen(bool chosen)
{
    QMutexLocker lock(&SystemTypeState::mutex);
    SystemTypeState::beingChosen.store(chosen, std::memory_order_release);
}

bool SystemType::beingChosen()
{
    return SystemTypeState::beingChosen.load(std::memory_order_acquire);
}

SystemTypeReading SystemType::read()
{
    // The setters change the type and the being-chosen mark under the mutex.
    QMutexLocker lock(&SystemTypeState::mutex);
    return { static_cast<System_t>(SystemTypeState::type.load(std::memory_order_acquire)),
        SystemTypeState::beingChosen.load(std::memory_order_acquire) };
}

void SystemType::reset()
{
    QMutexLocker lock(&SystemTypeState::mutex);
    SystemTypeState::beingChosen.store(false, std::memory_order_release);
    // Apollo becomes current again without any change being reported to the caller.
    SystemTypeState::current.store(apolloComponentCatalogue(), std::memory_order_release);
    SystemTypeState::type.store(System_Apollo, std::memory_order_release);
}

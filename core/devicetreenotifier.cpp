#include "core/devicetreenotifier.h"

#include <QCoreApplication>

DeviceTreeNotifier* DeviceTreeNotifier::instance()
{
    static DeviceTreeNotifier* s_instance = [] {
        auto* n = new DeviceTreeNotifier;
        // Whatever thread asks first, the notifier belongs to the GUI thread, so that a signal
        // raised from a worker reaches the window queued.
        if (QCoreApplication::instance())
            n->moveToThread(QCoreApplication::instance()->thread());
        return n;
    }();
    return s_instance;
}

void notifyDeviceTreeChanged()
{
    emit DeviceTreeNotifier::instance()->deviceTreeChanged();
}

// Tells the main window that the current device catalogue changed, so that it rebuilds its
// palette and the panel pages. The layers below the window call notifyDeviceTreeChanged(); the
// window (when it exists) connects to the notifier's signal. The notifier lives on the GUI thread,
// so a call from the project-file reader or the link thread reaches the window queued.
#pragma once

#include <QObject>

class DeviceTreeNotifier : public QObject
{
    Q_OBJECT
public:
    static DeviceTreeNotifier* instance(); // created on first use, on the GUI thread

signals:
    void deviceTreeChanged();

private:
    DeviceTreeNotifier() = default;
};

void notifyDeviceTreeChanged();

// The object through which a device changed behind the main window's back (a reply from the
// panel, applied on the link thread) is announced. Lives on the GUI thread; update_device is
// called directly on whatever thread changed the device, so the window's connection to update
// runs queued on the GUI thread.
#pragma once

#include <QObject>

class Device_handler : public QObject
{
    Q_OBJECT
public:
    explicit Device_handler(QObject* parent = nullptr);

signals:
    void update(int loop, int addr);

public slots:
    void update_device(int loop, int addr);
};

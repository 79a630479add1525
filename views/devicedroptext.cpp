#include "views/devicedroptext.h"

#include <QStringList>

namespace {
constexpr int LastLoop = 3;
constexpr int LastAddress = 239;
} // namespace

bool DeviceDropText::read(const QString& text, QVector<DroppedDevice>& devices)
{
    devices.clear();
    const QStringList parts = text.split(QLatin1Char(','));
    const int n = parts.size();
    if (n <= 2)
        return true;
    QVector<DroppedDevice> read;
    for (int i = 0; i < n - 1; i += 3) {
        DroppedDevice device;
        device.loop = parts.at(i).toInt();
        device.address = parts.at(i + 1).toInt();
        device.type = parts.value(i + 2);
        if (device.loop < 0 || device.loop > LastLoop || device.address < 0
            || device.address > LastAddress || read.size() >= maxDevices)
            return false;
        read << device;
    }
    devices = read;
    return true;
}

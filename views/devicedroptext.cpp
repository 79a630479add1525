/*
 * Splits the drag text on commas and groups the parts into loop, address and type triples, which
 * read accepts only as a whole.
 */
#include "views/devicedroptext.h"

#include "model/dimensions.h"

#include <QStringList>

#include <algorithm>

QVector<DroppedDevice> DeviceDropText::triples(const QString& text)
{
    QVector<DroppedDevice> devices;
    const QStringList parts = text.split(QLatin1Char(','));
    const int n = parts.size();
    if (n <= 2)
        return devices;
    // Example: "1,5,A," splits into four parts with an empty last one, so only i = 0 runs.
    // "1,5,A,2,6" gives a second triple with an empty type.
    for (int i = 0; i < n - 1; i += 3) {
        DroppedDevice device;
        device.loop = parts.at(i).toInt();
        device.address = parts.at(i + 1).toInt();
        device.type = parts.value(i + 2);
        devices << device;
    }
    return devices;
}

bool DeviceDropText::inLoops(const DroppedDevice& device)
{
    return Dimensions::isLoopAddress(device.loop, device.address);
}

bool DeviceDropText::read(const QString& text, QVector<DroppedDevice>& devices)
{
    devices.clear();
    QVector<DroppedDevice> read = triples(text);
    if (read.size() > maxDevices || !std::all_of(read.cbegin(), read.cend(), inLoops))
        return false;
    devices = read;
    return true;
}

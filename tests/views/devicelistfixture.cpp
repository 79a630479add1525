/*
 * Puts catalogue devices on any loop by switching the shown loop around the single-loop placement.
 * It records each change signal as text and deletes the old copies that the signal hands over.
 */
#include "tests/views/devicelistfixture.h"

#include "commands/windowglobals.h"
#include "model/configurationstore.h"
#include "model/device.h"

Device* ListFixture::placeAt(int loop, int address, int catalogueId, int zone)
{
    // place() always uses currentLoop, so it is switched to the wanted loop and then restored.
    const int shown = currentLoop;
    currentLoop = loop;
    Device* device = LoopFixture::place(address, catalogueId);
    currentLoop = shown;
    if (zone >= 0) {
        device->releaseZoneIfPresent();
        device->setZone(zone);
    }
    return device;
}

void ChangeReceiver::take(int count, Device** oldDevices, Device** newDevices)
{
    takeGroup(count, oldDevices, newDevices, -1);
}

void ChangeReceiver::takeGroup(int count, Device** oldDevices, Device** newDevices, int groupType)
{
    ReceivedChange change;
    change.count = count;
    change.groupType = groupType;
    for (int i = 0; i < count; ++i) {
        change.devices << QStringLiteral("%1:%2")
                              .arg(newDevices[i]->getLoop())
                              .arg(newDevices[i]->getAddress());
        // Each old copy is deleted here, as the receiver of the signal.
        delete oldDevices[i];
    }
    changes << change;
}

/*
 * Decides whether a recorded membership edit changed any device's stored zone, input groups or
 * output groups.
 */
#include "views/devicemembership.h"

#include "model/device.h"
#include "views/loopedit.h"

bool changesMembership(LoopChangeRecord& change)
{
    // Old and new copies pair by index; the first difference ends the scan.
    for (int i = 0; i < change.count(); ++i) {
        const Device* before = change.oldDevices()[i];
        const Device* after = change.newDevices()[i];
        if (before->getStoredZone() != after->getStoredZone()
            || before->getInputGroups() != after->getInputGroups()
            || before->getOutputGroups() != after->getOutputGroups())
            return true;
    }
    return false;
}

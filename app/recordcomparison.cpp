/*
 * Compares two device, zone or group records through their getters and answers true only when
 * every field named here is equal. A field that is not named plays no part in the result.
 */
#include "app/recordcomparison.h"

#include "model/device.h"
#include "model/groups.h"
#include "model/zones.h"

bool sameDevice(const Device& a, const Device& b)
{
    // Emptiness is compared like any other field and does not stop the later comparisons. Two
    // empty devices that differ in any other getter therefore count as different. Two devices
    // equal except volume 3 against 4 give false.
    return a.isEmpty() == b.isEmpty() && a.getType() == b.getType() && a.getSub() == b.getSub()
        && a.getVar() == b.getVar() && a.getSer() == b.getSer() && a.getPart() == b.getPart()
        && a.getDescription() == b.getDescription() && a.getCategory() == b.getCategory()
        && a.getAppCode() == b.getAppCode() && a.getStoredZone() == b.getStoredZone()
        && a.getInputGroups() == b.getInputGroups() && a.getOutputGroups() == b.getOutputGroups()
        && a.getName() == b.getName() && a.getDay() == b.getDay() && a.getNight() == b.getNight()
        && a.getMode() == b.getMode() && a.getBase() == b.getBase()
        && a.getSounderBase() == b.getSounderBase() && a.getVolume() == b.getVolume()
        && a.getBeacon() == b.getBeacon() && a.getTone() == b.getTone()
        && a.getEvac() == b.getEvac() && a.getAlert() == b.getAlert()
        && a.getClass() == b.getClass() && a.getFault() == b.getFault()
        && a.getAlarm() == b.getAlarm() && a.getDelays() == b.getDelays()
        && a.getMuster() == b.getMuster() && a.getStage() == b.getStage()
        && a.getGroup() == b.getGroup() && a.getZonal() == b.getZonal()
        && a.getProfile() == b.getProfile() && a.getEnable() == b.getEnable()
        && a.getDepend() == b.getDepend() && a.getOthers() == b.getOthers()
        && a.getExtraAddressCount() == b.getExtraAddressCount()
        && a.getLinkedCatalogueId() == b.getLinkedCatalogueId();
}

bool sameZone(const Zones& a, const Zones& b)
{
    // Six fields decide a zone: name, dependency, outputs delay, delay, tone profile and the last
    // getter. A change to any other zone field alone leaves the answer true.
    return a.getName() == b.getName() && a.getDependency() == b.getDependency()
        && a.getOutputsDel() == b.getOutputsDel() && a.getDelCp() == b.getDelCp()
        && a.getToneProf() == b.getToneProf() && a.getIs() == b.getIs();
}

bool sameGroup(const Groups& a, const Groups& b)
{
    // The count is compared as a value like the other five fields, so two groups that differ only
    // in count are different.
    return a.getName() == b.getName() && a.getMode() == b.getMode()
        && a.getProfile() == b.getProfile() && a.getCount() == b.getCount()
        && a.getDelay() == b.getDelay() && a.getFlags() == b.getFlags();
}

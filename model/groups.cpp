/*
 * Implements a group record. Construction and reset both end in loadDefaults, setters drop
 * out-of-range values, and the two population counters move one step at a time between 0 and
 * MaxDevices. nameBytes and settingsBytes give the two byte forms in which the group goes to the
 * panel.
 */
#include "model/groups.h"

#include "model/bounds.h"
#include "model/dimensions.h"
#include "model/namerecord.h"

Groups::Groups(int index)
    : num(index)
{
    // The counters start at 0 from their initializers, because loadDefaults sets only the name and
    // the settings.
    loadDefaults();
}

// One-based: group 0 is "GROUP 1" and group 63 is "GROUP 64".
QString Groups::defaultName(int num) { return QStringLiteral("GROUP %1").arg(num + 1); }

void Groups::loadDefaults()
{
    name = defaultName(num);
    mode = 1;
    profile = 0;
    count = 1;
    delay = 0;
    flags = 1;
}

void Groups::reset()
{
    inpDevPop = 0;
    outpDevPop = 0;
    loadDefaults();
}

void Groups::copyFrom(const Groups& other)
{
    name = other.name;
    mode = other.mode;
    profile = other.profile;
    count = other.count;
    delay = other.delay;
    flags = other.flags;
}

bool Groups::sameSettings(const Groups& other) const
{
    return name == other.name && mode == other.mode && profile == other.profile
        && count == other.count && delay == other.delay && flags == other.flags;
}

void Groups::setNum(int value)
{
    if (inRange(value, 0, Count - 1))
        num = value;
}

// The default name follows the current num, so setNum must come first when both change.
void Groups::setName(const QString& value) { name = value.isEmpty() ? defaultName(num) : value; }

void Groups::setInpDevPop(int value)
{
    if (inRange(value, 0, MaxDevices))
        inpDevPop = value;
}

void Groups::setOutpDevPop(int value)
{
    if (inRange(value, 0, MaxDevices))
        outpDevPop = value;
}

void Groups::setMode(int value)
{
    if (inRange(value, 0, 4))
        mode = value;
}

void Groups::setProfile(int value)
{
    if (inRange(value, 0, Dimensions::SounderProfileCount - 1))
        profile = value;
}

void Groups::setCount(int value)
{
    if (inRange(value, 1, 15))
        count = value;
}

void Groups::setDelay(int value)
{
    if (inRange(value, 0, 240))
        delay = value;
}

void Groups::setFlags(int value) { flags = value; }

void Groups::incrementInpDevPop()
{
    if (inpDevPop < MaxDevices)
        ++inpDevPop;
}

void Groups::incrementOutpDevPop()
{
    if (outpDevPop < MaxDevices)
        ++outpDevPop;
}

void Groups::decrementInpDevPop()
{
    if (inpDevPop > 0)
        --inpDevPop;
}

void Groups::decrementOutpDevPop()
{
    if (outpDevPop > 0)
        --outpDevPop;
}

QByteArray Groups::nameBytes() const { return nameRecord(name); }

// Six bytes, one per field in this order. Every range the setters accept fits a byte (delay up to
// 240). flags takes any value and keeps only its low eight bits here.
QByteArray Groups::settingsBytes() const
{
    QByteArray bytes;
    bytes.append(char(num));
    bytes.append(char(mode));
    bytes.append(char(profile));
    bytes.append(char(count));
    bytes.append(char(delay));
    bytes.append(char(flags));
    return bytes;
}

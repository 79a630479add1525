/*
 * Keeps one zone's fields, range-checking the numeric ones in their setters, and turns them into
 * the name and settings records sent to the panel. copyFrom copies every field, the number and
 * device count included, while sameSettings compares everything but those two, so a zone whose
 * only change is its device count counts as unchanged.
 */
#include "model/zones.h"

#include "core/systemtype.h"
#include "model/bounds.h"
#include "model/namerecord.h"

Zones::Zones(int index)
    : num(index)
    , name(defaultName(index))
{
}

QString Zones::defaultName(int num)
{
    // The number plus one, three digits, zero-padded: index 0 gives "DEVICE ZONE 001", index 35
    // "DEVICE ZONE 036".
    return QStringLiteral("DEVICE ZONE %1").arg(num + 1, 3, 10, QLatin1Char('0'));
}

void Zones::copyFrom(const Zones& other)
{
    num = other.num;
    name = other.name;
    devProp = other.devProp;
    dependency = other.dependency;
    outputs_del = other.outputs_del;
    del_cp = other.del_cp;
    tone_prof = other.tone_prof;
    IS = other.IS;
}

bool Zones::sameSettings(const Zones& other) const
{
    return name == other.name && dependency == other.dependency && outputs_del == other.outputs_del
        && del_cp == other.del_cp && tone_prof == other.tone_prof && IS == other.IS;
}

void Zones::setNum(int value)
{
    if (inRange(value, 0, Count - 1))
        num = value;
}

// Uses num as it is now, so a name cleared before setNum gets the old number's default.
void Zones::setName(const QString& value) { name = value.isEmpty() ? defaultName(num) : value; }

void Zones::setDevProp(int value)
{
    if (inRange(value, 0, MaxDevices))
        devProp = value;
}

void Zones::setDependency(int value)
{
    if (inRange(value, 0, 3))
        dependency = value;
}

void Zones::setOutputsDel(bool value) { outputs_del = value; }

void Zones::setDelCp(bool value) { del_cp = value; }

void Zones::setToneProf(int value) { tone_prof = value; }

void Zones::setIs(bool value) { IS = value; }

void Zones::incrementDevices()
{
    if (devProp < MaxDevices)
        ++devProp;
}

void Zones::decrementDevices()
{
    if (devProp > 0)
        --devProp;
}

QByteArray Zones::nameBytes() const { return nameRecord(name); }

QByteArray Zones::settingsBytes() const
{
    QByteArray bytes;
    bytes.append(char(num));
    bytes.append(char(tone_prof));
    bytes.append(char(dependency));
    // Only the Apollo panel knows the IS option.
    if (SystemType::get() == System_Apollo)
        bytes.append(char(IS ? 1 : 0));
    return bytes;
}

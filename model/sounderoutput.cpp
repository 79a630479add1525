/*
 * Holds one event's sound setting and keeps each field in range as it is set. The volume range
 * comes from the system type current at the call, so the same value may be kept under Apollo and
 * dropped under the others.
 */
#include "model/sounderoutput.h"

#include "core/systemtype.h"
#include "model/bounds.h"

SounderOutput::SounderOutput(int tone)
    : output(1)
    , tone(tone)
    , volume(3)
{
}

void SounderOutput::setOutput(bool value) { output = value; }

bool SounderOutput::getOutput() const { return output; }

void SounderOutput::setTone(int value) { tone = (value >= 1 && value <= 31) ? value : 0; }

int SounderOutput::getTone() const { return tone; }

Bounds SounderOutput::volumeBounds(int systemType)
{
    return { 0, systemType == System_Apollo ? 7 : 3 };
}

void SounderOutput::setVolume(int value)
{
    if (volumeBounds(SystemType::get()).holds(value))
        volume = value;
}

int SounderOutput::getVolume() const { return volume; }

bool SounderOutput::operator==(const SounderOutput& other) const
{
    return output == other.output && tone == other.tone && volume == other.volume;
}

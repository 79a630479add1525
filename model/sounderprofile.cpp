/*
 * Holds a profile's ten outputs in one fixed array whose slot order, given by OutputSlot, is the
 * order of output(k), of the named accessors and of the bytes settingsBytes writes. setDefaults
 * reads the system type when it runs, so defaults made before the type changes keep the old tones.
 * copyFrom and sameOutputs deal in the outputs only; the index and the signal are untouched.
 */
#include "model/sounderprofile.h"

#include "core/systemtype.h"

namespace {
// Slot numbers of the outputs array: Evac is 0 and Fault 9, matching output(k).
enum OutputSlot { Evac, Alert, Cc, Dly, Muster, Stg1, Group, Znl, Alarm, Fault };
}

SounderProfile::SounderProfile(int index)
    : QObject(nullptr)
    , index(index)
{
    setDefaults();
}

SounderProfile::~SounderProfile() = default;

void SounderProfile::setDefaults()
{
    // The first tone of each pair is the one Apollo uses; the other protocols swap them.
    const bool apollo = SystemType::get() == System_Apollo;
    const int a = apollo ? 2 : 1;
    const int b = apollo ? 1 : 2;
    // Every sounding default has volume 3; muster and fault alone start silent, at volume 0.
    outputs[Evac] = SounderOutput(a);
    outputs[Alert] = SounderOutput(b);
    outputs[Cc] = SounderOutput(a);
    outputs[Dly] = SounderOutput(b);
    outputs[Muster] = SounderOutput();
    outputs[Stg1] = SounderOutput(b);
    outputs[Group] = SounderOutput(a);
    outputs[Znl] = SounderOutput(a);
    outputs[Alarm] = SounderOutput(a);
    outputs[Fault] = SounderOutput();
}

void SounderProfile::copyFrom(const SounderProfile& other) { outputs = other.outputs; }

void SounderProfile::copyFrom(const SounderProfile* other)
{
    if (other)
        copyFrom(*other);
}

bool SounderProfile::sameOutputs(const SounderProfile& other) const
{
    return outputs == other.outputs;
}

int SounderProfile::getIndex() const { return index; }

SounderOutput* SounderProfile::evacOutput() { return &outputs[Evac]; }

SounderOutput* SounderProfile::alertOutput() { return &outputs[Alert]; }

SounderOutput* SounderProfile::ccOutput() { return &outputs[Cc]; }

SounderOutput* SounderProfile::dlyOutput() { return &outputs[Dly]; }

SounderOutput* SounderProfile::musterOutput() { return &outputs[Muster]; }

SounderOutput* SounderProfile::stg1Output() { return &outputs[Stg1]; }

SounderOutput* SounderProfile::groupOutput() { return &outputs[Group]; }

SounderOutput* SounderProfile::znlOutput() { return &outputs[Znl]; }

SounderOutput* SounderProfile::alarmOutput() { return &outputs[Alarm]; }

SounderOutput* SounderProfile::faultOutput() { return &outputs[Fault]; }

SounderOutput* SounderProfile::output(int k)
{
    return (k >= 0 && k < outputCount) ? &outputs[k] : nullptr;
}

const SounderOutput* SounderProfile::output(int k) const
{
    return (k >= 0 && k < outputCount) ? &outputs[k] : nullptr;
}

QByteArray SounderProfile::settingsBytes() const
{
    const bool apollo = SystemType::get() == System_Apollo;
    QByteArray bytes;
    bytes.reserve(byteListSize);
    // Only the low byte of the index is sent, so a copy's index of -1 goes out as 0xFF.
    bytes.append(char(index & 0xFF));
    for (const SounderOutput& out : outputs) {
        bytes.append(char(out.getOutput() ? 1 : 0));
        bytes.append(char(out.getTone() & 0xFF));
        // Apollo sends 1 in place of each volume whatever is stored: a volume of 5 goes out as 1
        // there, while under Argus a volume of 2 goes out as 2.
        bytes.append(char(apollo ? 1 : (out.getVolume() & 0xFF)));
    }
    return bytes;
}

void SounderProfile::emitUpdateProfileWidgets() { emit update_profile_widgets(); }

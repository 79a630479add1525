// A sounder profile: for each of ten kinds of event, whether the sounders that use the profile
// sound, with which tone and at which volume. The 16 live profiles are created on the GUI thread;
// the project-file reader and the link worker also fill them from their threads, without a lock.
#pragma once

#include "model/sounderoutput.h"

#include <QByteArray>
#include <QObject>

#include <array>

class SounderProfile : public QObject
{
    Q_OBJECT
public:
    static constexpr int outputCount = 10;
    static constexpr int byteListSize = 1 + 3 * outputCount;

    // index: 0..15 for the live profiles, -1 for the copies the pages keep.
    explicit SounderProfile(int index);
    ~SounderProfile() override;

    // Outputs by the system type current now: Apollo and the others differ in their tones.
    void setDefaults();
    // Copies the ten outputs unchanged; the index stays. Emits nothing.
    void copyFrom(const SounderProfile& other);
    void copyFrom(const SounderProfile* other); // null changes nothing
    bool sameOutputs(const SounderProfile& other) const; // the ten outputs copyFrom copies

    int getIndex() const;

    SounderOutput* evacOutput();
    SounderOutput* alertOutput();
    SounderOutput* ccOutput();
    SounderOutput* dlyOutput();
    SounderOutput* musterOutput();
    SounderOutput* stg1Output();
    SounderOutput* groupOutput();
    SounderOutput* znlOutput();
    SounderOutput* alarmOutput();
    SounderOutput* faultOutput();
    // Output k in the order evac, alert, CC, dly, muster, stg1, group, znl, alarm, fault;
    // null outside 0..9.
    SounderOutput* output(int k);
    const SounderOutput* output(int k) const;

    // 31 bytes: the index, then flag, tone and volume of each output (volume 1 on Apollo).
    QByteArray settingsBytes() const;

    void emitUpdateProfileWidgets();

signals:
    void update_profile_widgets();

private:
    int index;
    // evac, alert, CC, dly, muster, stg1, group, znl, alarm, fault
    std::array<SounderOutput, outputCount> outputs;
};

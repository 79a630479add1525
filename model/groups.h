// One input/output group of the configuration: its settings, its name and the numbers of devices
// that have it among their input and output groups. The 64 live groups belong to the
// configuration store (model/configurationstore.h); editing commands keep heap copies. No lock.
#pragma once

#include "model/dimensions.h"

#include <QByteArray>
#include <QString>

// A group record. inpDevPop and outpDevPop are counters that the device records move as their
// group bits change; copyFrom leaves them (and num) alone, so restoring an old copy of a group
// never disturbs them.
class Groups
{
public:
    static constexpr int Count = Dimensions::GroupCount;
    static constexpr int MaxDevices = 1000; // both counters saturate here

    explicit Groups(int index);

    void reset(); // counters 0, name and settings back to the defaults; num kept
    void copyFrom(const Groups& other); // name, mode, profile, count, delay, flags
    bool sameSettings(const Groups& other) const; // the fields copyFrom copies

    // Setters ignore a value out of range (unsigned test: negatives too).
    void setNum(int value); // 0..63
    void setName(const QString& value); // empty: "GROUP n" of the current num
    void setInpDevPop(int value); // 0..1000
    void setOutpDevPop(int value); // 0..1000
    void setMode(int value); // 0..4
    void setProfile(int value); // sounder profile 0..15
    void setCount(int value); // 1..15
    void setDelay(int value); // 0..240
    void setFlags(int value); // any value; 1 latching, 0 not

    int getNum() const { return num; }
    QString getName() const { return name; }
    int getInpDevPop() const { return inpDevPop; }
    int getOutpDevPop() const { return outpDevPop; }
    int getGroupDevPop() const { return inpDevPop + outpDevPop; }
    int getMode() const { return mode; }
    int getProfile() const { return profile; }
    int getCount() const { return count; }
    int getDelay() const { return delay; }
    int getFlags() const { return flags; }

    void incrementInpDevPop(); // stops at 1000
    void incrementOutpDevPop();
    void decrementInpDevPop(); // stops at 0
    void decrementOutpDevPop();

    QByteArray nameBytes() const; // 32-byte name record
    QByteArray settingsBytes() const; // num, mode, profile, count, delay, flags

    static QString defaultName(int num);

private:
    void loadDefaults();

    QString name;
    int num = 0;
    int inpDevPop = 0;
    int outpDevPop = 0;
    int mode = 1;
    int profile = 0;
    int count = 1;
    int delay = 0;
    int flags = 1;
};

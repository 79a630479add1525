// One zone of the configuration: its settings, its name and the number of devices in it. The 36
// live zones belong to the configuration store (model/configurationstore.h); editing commands keep
// heap copies. No lock: the GUI thread, the project-file threads and the link worker use the live
// records directly.
#pragma once

#include "model/dimensions.h"

#include <QByteArray>
#include <QString>

// A zone record. devProp is a counter that the device records move as devices enter and leave
// the zone; copyFrom copies it like every other field.
class Zones
{
public:
    static constexpr int Count = Dimensions::ZoneCount;
    static constexpr int MaxDevices = 999; // devProp saturates here

    explicit Zones(int index);

    void copyFrom(const Zones& other);
    // Whether other holds the same settings: every field but the number and the device count.
    bool sameSettings(const Zones& other) const;

    // Setters ignore a value out of range (unsigned test: negatives too).
    void setNum(int value); // 0..35
    void setName(const QString& value); // empty: "DEVICE ZONE nnn" of the current num
    void setDevProp(int value); // 0..999
    void setDependency(int value); // 0..3
    void setOutputsDel(bool value);
    void setDelCp(bool value);
    void setToneProf(int value); // any value
    void setIs(bool value);

    int getNum() const { return num; }
    QString getName() const { return name; }
    int getDevProp() const { return devProp; }
    int getDependency() const { return dependency; }
    bool getOutputsDel() const { return outputs_del; }
    bool getDelCp() const { return del_cp; }
    int getToneProf() const { return tone_prof; }
    bool getIs() const { return IS; }

    void incrementDevices(); // stops at 999
    void decrementDevices(); // stops at 0

    QByteArray nameBytes() const; // 32-byte name record
    // num, tone_prof, dependency, and IS only under the Apollo system type: 4 or 3 bytes.
    QByteArray settingsBytes() const;

    static QString defaultName(int num);

private:
    int num = 0;
    QString name;
    int devProp = 0;
    int dependency = 0;
    bool outputs_del = false;
    bool del_cp = false;
    int tone_prof = 0;
    bool IS = false;
};

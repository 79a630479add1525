// Test and bench fixture: a fully populated configuration (every address fitted and named, every
// zone, group, profile and panel option moved off its default, a network and a logo), and a
// by-value copy of a configuration that can be compared field by field with the live one later.
// GUI thread. Needs no test framework, so the project-file bench uses it too.
#pragma once

#include "core/systemtype.h"
#include "model/sounderoutput.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class Device;
class Panel;
class Zones;

class FullConfiguration
{
public:
    // Empty catalogues (so that no catalogue record replaces part and description), the system
    // type set, a fresh configuration built and every record filled with values that differ from
    // address to address. seed varies the values.
    static void populate(System_t type, unsigned seed = 1);
    // A name with characters that XML 1.0 cannot carry.
    static QString awkwardName();
};

// What a configuration holds, by value, as the getters report it.
class ConfigurationCopy
{
public:
    ConfigurationCopy();
    ~ConfigurationCopy();
    ConfigurationCopy(const ConfigurationCopy&) = delete;
    ConfigurationCopy& operator=(const ConfigurationCopy&) = delete;

    static std::unique_ptr<ConfigurationCopy> takeLive();

    // One line per field that differs from the live configuration ("device 2/17 tone: 3 != 4").
    // Fields the project file does not keep are not compared: a device's extra addresses, linked
    // record and picture.
    QStringList differencesFromLive() const;
    // The same, but that an address without a device keeps in a file only its codes and its
    // label: the settings a deleted device left in its record are not compared there.
    QStringList differencesKeptByAFile() const;

    System_t systemType = System_Apollo;
    std::vector<std::unique_ptr<Device>> devices; // 960
    std::vector<std::unique_ptr<Zones>> zones; // 36
    struct GroupCopy {
        int num, inp, outp, mode, profile, count, delay, flags;
        QString name;
    };
    std::vector<GroupCopy> groups; // 64
    std::vector<std::array<SounderOutput, 10>> profiles; // 16
    std::unique_ptr<Panel> panel; // options by copyFrom; texts, logo and logo flag below
    QString systemName, company, address;
    QImage logo;
    int defaultLogo = 1;
    QDateTime dayStart, nightStart;
};

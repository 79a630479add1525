// The attributes of the project file's elements, in the order the writer writes them, with the
// kind of value each holds, and the value record (ElementValues) that carries one element between
// the model and the XML: the writer fills it from the live records on the GUI thread, the reader
// fills it from the file on its own thread. Plain data: any thread.
#pragma once

#include <QString>

#include <array>
#include <bitset>

class Panel;

enum class ValueKind {
    Integer, // signed 32-bit decimal
    Unsigned, // unsigned 32-bit decimal
    Digits, // ASCII decimal digits alone, no sign or blank: a code whose written form is its value
    Flag, // 0 or 1 written; any integer read, not 0 is on
    Text,
    Time, // signed 64-bit seconds since the epoch
    Bits64, // bit set of 64 as one unsigned decimal number
    Bits30, // bit set of 30 as one unsigned decimal number
};

struct AttributeDef {
    const char* name;
    ValueKind kind;
};

// One element's attribute values, indexed like its attribute table. Numbers of every kind sit in
// `number` (a bit set as its 64-bit pattern); texts in `text`. `present` tells which attributes
// the element has: the writer sets the ones it writes, the reader the ones it found.
template <int N> struct ElementValues {
    static constexpr int Count = N;
    std::bitset<N> present;
    std::array<qint64, N> number {};
    std::array<QString, N> text;
    qint64 line = 0; // where the element starts in the file (reader only)

    bool has(int i) const { return present.test(std::size_t(i)); }
    void setNumber(int i, qint64 v)
    {
        present.set(std::size_t(i));
        number[std::size_t(i)] = v;
    }
    void setText(int i, const QString& v)
    {
        present.set(std::size_t(i));
        text[std::size_t(i)] = v;
    }
    qint64 num(int i) const { return number[std::size_t(i)]; }
    const QString& str(int i) const { return text[std::size_t(i)]; }
};

// SYSTEM_, the root.
namespace SystemAttribute {
enum : int { Name, Company, Address, Protocol, Count };
}
extern const std::array<AttributeDef, SystemAttribute::Count> systemAttributes;
using SystemValues = ElementValues<SystemAttribute::Count>;

// DEVICE_n. Four runs: A (loop .. ser) always, B (cat .. desc) for a fitted device, C (name) when
// the label is not empty, D (day .. enable) for a fitted device.
namespace DeviceAttribute {
enum : int {
    Loop,
    Dev,
    Part,
    Type,
    Sub,
    Var,
    Ser,
    Cat,
    AppCode,
    Zone,
    GrpIn,
    GrpOut,
    Desc,
    Name,
    Day,
    Night,
    Mode,
    Base,
    SndrBase,
    Volume,
    Beacon,
    Tone,
    Evac,
    Alert,
    Class,
    Fault,
    Alarm,
    Delays,
    Muster,
    Stage,
    Group,
    Zonal,
    Others,
    Depend,
    Profile,
    Enable,
    Count,
    RunAEnd = Cat, // one past the last attribute of run A
    RunBEnd = Name,
    RunCEnd = Day,
};
}
extern const std::array<AttributeDef, DeviceAttribute::Count> deviceAttributes;
using DeviceValues = ElementValues<DeviceAttribute::Count>;

// ZONE_n.
namespace ZoneAttribute {
enum : int { Num, Name, DevProp, Dependency, OutputsDel, DelCp, ToneProf, Is, Count };
}
extern const std::array<AttributeDef, ZoneAttribute::Count> zoneAttributes;
using ZoneValues = ElementValues<ZoneAttribute::Count>;

// GROUP_n.
namespace GroupAttribute {
enum : int {
    Num,
    Name,
    InpDevPop,
    OutpDevPop,
    GroupDevPop,
    Mode,
    Profile,
    Count_, // the group's `count` setting
    Delay,
    Flags,
    Count,
};
}
extern const std::array<AttributeDef, GroupAttribute::Count> groupAttributes;
using GroupValues = ElementValues<GroupAttribute::Count>;

// SNDRPROFILE_n: `num`, then output flag, tone and volume of the ten outputs in profile order;
// output k's three attributes are at 1 + 3k, 2 + 3k and 3 + 3k.
namespace ProfileAttribute {
enum : int { Num, FirstOutput, Count = 31 };
}
extern const std::array<AttributeDef, ProfileAttribute::Count> profileAttributes;
using ProfileValues = ElementValues<ProfileAttribute::Count>;

// PANEL_: 73 attributes, each read from and written to the Panel through the accessors named
// for it. The network address and online mask are cut to 8 and 16 bits when set.
namespace PanelAttribute {
enum : int { Count = 73 };
}
struct PanelAttributeDef {
    AttributeDef def;
    qint64 (*getNumber)(const Panel&); // null for a text attribute
    void (*setNumber)(Panel&, qint64);
    QString (*getText)(const Panel&); // null for a number attribute
    void (*setText)(Panel&, const QString&);
};
extern const std::array<PanelAttributeDef, PanelAttribute::Count> panelAttributes;
using PanelValues = ElementValues<PanelAttribute::Count>;

// An attribute table as the function from index to definition that the reader and the writer
// walk over an element; panelDef is that function for the panel's table.
template <std::size_t N> auto defsOf(const std::array<AttributeDef, N>& table)
{
    return [&table](int i) -> const AttributeDef& { return table[std::size_t(i)]; };
}
inline const AttributeDef& panelDef(int i) { return panelAttributes[std::size_t(i)].def; }

// CUSTOM_LOGO_.
namespace LogoAttribute {
enum : int { CustomImage, DefaultLogo, Count };
}
extern const std::array<AttributeDef, LogoAttribute::Count> logoAttributes;

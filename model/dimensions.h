// The dimensions of a configuration: how many loops, addresses per loop, zones, groups, sounder
// profiles and network nodes the system has, the small Apollo loop and the small panel's zones,
// and the flat device index over the loops that every list of all devices uses as its row
// number. Every count of these things in the program comes from here. Header only; any thread.
#pragma once

namespace Dimensions {

constexpr int LoopCount = 4; // loops 0..3, shown as 1..4
constexpr int AddressesPerLoop = 240; // addresses 0..239 on every loop
constexpr int DeviceCount = LoopCount * AddressesPerLoop; // flat indexes 0..959
constexpr int LastLoop = LoopCount - 1;
constexpr int LastAddress = AddressesPerLoop - 1;

constexpr int ZoneCount = 36; // zones 0..35, shown as 1..36
constexpr int GroupCount = 64; // groups 0..63, one bit each in a device's input and output sets
constexpr int SounderProfileCount = 16; // profile 0 is the default, 1..15 the engineer's own
constexpr int NetworkNodeCount = 16; // panels 1..8 are nodes 0..7, repeaters 1..8 nodes 8..15

// Whether loop and address name one of the places on the loops.
constexpr bool isLoopAddress(int loop, int address)
{
    return loop >= 0 && loop <= LastLoop && address >= 0 && address <= LastAddress;
}

// The flat device index of a place on the loops: loop * 240 + address, and back.
constexpr int flatIndex(int loop, int address) { return loop * AddressesPerLoop + address; }
constexpr int loopOf(int flatIndex) { return flatIndex / AddressesPerLoop; }
constexpr int addressOf(int flatIndex) { return flatIndex % AddressesPerLoop; }

// An Apollo loop without its loop core offers addresses 0..125 only.
constexpr int SmallLoopAddressCount = 126;

// A panel's type is the number of zones it offers: a full panel (the default) all 36, a small
// panel zones 0..17 (shown as 1..18); zones 18..35 are then the extra zones it lacks.
constexpr int FullPanelType = ZoneCount;
constexpr int SmallPanelType = 18;
constexpr int FirstExtraZone = SmallPanelType;

constexpr bool isSmallPanel(int panelType) { return panelType == SmallPanelType; }
// Whether zone (0..35) is one that a small panel lacks.
constexpr bool isExtraZone(int zone) { return zone >= FirstExtraZone && zone < ZoneCount; }

} // namespace Dimensions

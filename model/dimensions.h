// The dimensions of a configuration: how many loops, addresses per loop, zones, groups, sounder
// profiles and network nodes the system has, and the flat device index over the loops that every
// list of all devices uses as its row number. Every count of these things in the program comes
// from here. Header only; any thread.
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

// The flat device index of a place on the loops: loop * 240 + address.
constexpr int flatIndex(int loop, int address) { return loop * AddressesPerLoop + address; }

} // namespace Dimensions

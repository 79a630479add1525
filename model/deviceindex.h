// The arithmetic of the flat device index (loop * 240 + address), which is also the row number
// of every list that shows all devices. Stateless; any thread may use it.
#pragma once

#include "model/dimensions.h"

class DeviceIndex
{
public:
    static constexpr int AddressesPerLoop = Dimensions::AddressesPerLoop;
    static constexpr int LoopCount = Dimensions::LoopCount;
    static constexpr int DeviceCount = Dimensions::DeviceCount;

    static const DeviceIndex& instance();

    int loopOf(int index) const { return index / AddressesPerLoop; }
    int addressOf(int index) const { return index % AddressesPerLoop; }
    int addressesPerLoop() const { return AddressesPerLoop; }
    int deviceCount() const { return DeviceCount; }
    int indexOf(int loop, int address) const { return Dimensions::flatIndex(loop, address); }

private:
    DeviceIndex() = default;
};

// The flat device index (loop * 240 + address, the row of every all-devices list) as one
// stateless object: nothing but a face over the sums that model/dimensions.h holds, which the
// program's own code calls directly. Its single instance is never freed; any thread may use it.
#pragma once

#include "model/dimensions.h"

class DeviceIndex
{
public:
    static constexpr int AddressesPerLoop = Dimensions::AddressesPerLoop;
    static constexpr int LoopCount = Dimensions::LoopCount;
    static constexpr int DeviceCount = Dimensions::DeviceCount;

    static const DeviceIndex& instance();

    int loopOf(int index) const { return Dimensions::loopOf(index); }
    int addressOf(int index) const { return Dimensions::addressOf(index); }
    int addressesPerLoop() const { return AddressesPerLoop; }
    int deviceCount() const { return DeviceCount; }
    int indexOf(int loop, int address) const { return Dimensions::flatIndex(loop, address); }

private:
    DeviceIndex() = default;
};

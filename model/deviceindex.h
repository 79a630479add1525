// The arithmetic of the flat device index (loop * 240 + address), which is also the row number
// of every list that shows all devices. Stateless; any thread may use it.
#pragma once

class DeviceIndex
{
public:
    static constexpr int AddressesPerLoop = 240;
    static constexpr int LoopCount = 4;
    static constexpr int DeviceCount = AddressesPerLoop * LoopCount;

    static const DeviceIndex& instance();

    int loopOf(int index) const { return index / AddressesPerLoop; }
    int addressOf(int index) const { return index % AddressesPerLoop; }
    int addressesPerLoop() const { return AddressesPerLoop; }
    int deviceCount() const { return DeviceCount; }
    int indexOf(int loop, int address) const { return loop * AddressesPerLoop + address; }

private:
    DeviceIndex() = default;
};

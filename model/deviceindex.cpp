/*
 * Supplies the single DeviceIndex, a function-local static built on the first call to instance().
 */
#include "model/deviceindex.h"

const DeviceIndex& DeviceIndex::instance()
{
    static const DeviceIndex index;
    return index;
}

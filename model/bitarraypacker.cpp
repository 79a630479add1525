/*
 * Gives one shared, unchanging packer and turns a bit set into bytes, filling each byte's bits
 * from its lowest bit upward.
 */
#include "model/bitarraypacker.h"

const BitArrayPacker& BitArrayPacker::instance()
{
    static const BitArrayPacker packer;
    return packer;
}

QByteArray BitArrayPacker::pack(const QBitArray& bits) const
{
    QByteArray bytes(bits.size() / 8 + 1, 0);
    for (int i = 0; i < bits.size(); ++i) {
        if (bits.testBit(i))
            bytes[i / 8] = char(uchar(bytes.at(i / 8)) | (1u << (i % 8)));
    }
    return bytes;
}

#include "model/namerecord.h"

QByteArray nameRecord(const QString& text)
{
    QByteArray record(NameRecordSize, char(0x20));
    const int n = text.size();
    for (int i = 0; i < NameRecordSize; ++i) {
        if (i < n) {
            const ushort unit = text.at(i).unicode();
            record[i] = char(unit <= 255 ? unit : 0);
        } else if (i == n) {
            record[i] = 0;
        }
    }
    return record;
}

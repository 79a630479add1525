/*
 * Filters text down to what the panel can show, then packs it into the fixed name record sent to
 * the panel.
 */
#include "model/namerecord.h"

bool isLineBreakOrTab(QChar c)
{
    switch (c.unicode()) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x85: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

bool isPrintableLatin1(QChar c)
{
    const ushort u = c.unicode();
    // Besides everything above 0xFF, this excludes the controls below 0x20 and DEL together with
    // 0x80..0x9F.
    return (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF);
}

QString panelText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isLineBreakOrTab(c))
            out += QLatin1Char(' ');
        else if (isPrintableLatin1(c))
            out += c;
    }
    return out;
}

QByteArray nameRecord(const QString& text)
{
    const QString shown = panelText(text);
    QByteArray record(NameRecordSize, char(0x20));
    const int n = shown.size();
    for (int i = 0; i < NameRecordSize; ++i) {
        if (i < n)
            record[i] = char(shown.at(i).unicode());
        else if (i == n)
            record[i] = 0;
    }
    return record;
}

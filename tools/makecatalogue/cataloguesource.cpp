/*
 * Reads a '|'-separated catalogue source into rows, checking each line as it goes and then the
 * rows as a whole. parse() splits the text into lines, skips blank and '#' lines, and hands every
 * other line to parseLine(). parseLine() converts the twelve fields through number() and appends a
 * row only when every field passed. Errors pile up in m_errors instead of stopping at the first
 * one, so a single run reports every bad line. checkAll() looks for duplicate ids and codes and
 * runs only when no line failed. Both m_rows and m_errors are cleared at the start of each parse.
 */
#include "tools/makecatalogue/cataloguesource.h"

#include "tools/makecatalogue/devicepicture.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace {
// Twelve fields per line, in this order: id, part, description, picture, three code fields,
// category text, category, extra addresses, linked id, family.
constexpr int FieldCount = 12;
// Rows of this category skip the code uniqueness check in checkAll() and must have variant 0
// instead.
constexpr int FurtherAddressCategory = 6;
constexpr int MaxExtraAddresses = 7; // the model looks back at most seven addresses
constexpr int MaxApolloType = 254;
// With these limits the packed Apollo code reaches at most 254 * 32 + 31 = 8159.
constexpr int MaxApolloSub = 31; // the sub-type lives in the low 5 bits of the packed code
constexpr int IconNoStep = 10;

bool isDeviceCategory(int category)
{
    // Accepts 1-6 and 11-15; within number()'s 1..15 range, only 7 to 10 fail here.
    return (category >= 1 && category <= 6) || (category >= 11 && category <= 15);
}
} // namespace

CatalogueSource::CatalogueSource(CatalogueProtocol protocol)
    : m_protocol(protocol)
{
}

bool CatalogueSource::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_errors << QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    // The file's bytes are decoded as UTF-8; parse() trims each line, which also drops the '\r' of
    // a CRLF line end.
    return parse(QString::fromUtf8(file.readAll()));
}

bool CatalogueSource::parse(const QString& text)
{
    m_rows.clear();
    m_errors.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // lineNo is i + 1 over every line, comments and blanks included, so messages match the file's
    // own line numbers.
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        parseLine(line, i + 1);
    }
    // The row-wide checks run only when every line parsed, so duplicates are never reported
    // against a partly read source.
    if (m_errors.isEmpty())
        checkAll();
    return m_errors.isEmpty();
}

bool CatalogueSource::number(
    const QString& field, int lineNo, const char* what, int low, int high, int* out)
{
    bool ok = false;
    // toInt fails on empty or non-numeric text, so an empty field is rejected just like one out of
    // range; *out is left untouched on failure.
    const int value = field.toInt(&ok);
    if (!ok || value < low || value > high) {
        m_errors << QStringLiteral("line %1: %2 \"%3\" is not a number in %4..%5")
                        .arg(lineNo)
                        .arg(QLatin1String(what), field)
                        .arg(low)
                        .arg(high);
        return false;
    }
    *out = value;
    return true;
}

bool CatalogueSource::parseLine(const QString& line, int lineNo)
{
    // Fields are trimmed after the split, so spaces around '|' do not matter; a '|' inside a
    // description adds a field and fails the count.
    QStringList f = line.split(QLatin1Char('|'));
    for (QString& s : f)
        s = s.trimmed();
    if (f.size() != FieldCount) {
        m_errors << QStringLiteral("line %1: %2 fields, expected %3")
                        .arg(lineNo)
                        .arg(f.size())
                        .arg(FieldCount);
        return false;
    }
    CatalogueSourceRow r;
    r.line = lineNo;
    // ok gathers the results of all fields, while each failing field still adds its own message,
    // so one line can report several faults.
    bool ok = number(f.at(0), lineNo, "id", 1, 0xFFFF, &r.id);
    r.part = f.at(1);
    r.description = f.at(2);
    r.picture = f.at(3);
    if (r.part.isEmpty()) {
        m_errors << QStringLiteral("line %1: empty part number").arg(lineNo);
        ok = false;
    }
    if (!DevicePicture::styles().contains(r.picture)) {
        m_errors << QStringLiteral("line %1: unknown picture \"%2\"").arg(lineNo).arg(r.picture);
        ok = false;
    }
    if (m_protocol == CatalogueProtocol::Apollo) {
        // Written as type/sub-type, stored packed as type * 32 + sub-type.
        const QStringList code = f.at(4).split(QLatin1Char('/'));
        int type = 0;
        int sub = 0;
        if (code.size() != 2) {
            m_errors << QStringLiteral("line %1: Apollo code \"%2\" is not type/sub-type")
                            .arg(lineNo)
                            .arg(f.at(4));
            ok = false;
        } else {
            ok &= number(code.at(0), lineNo, "type", 0, MaxApolloType, &type);
            ok &= number(code.at(1), lineNo, "sub-type", 0, MaxApolloSub, &sub);
        }
        // For example, "5/3" gives 5 * 32 + 3 = 163; when the code text fails, ok is already false
        // and the row is not kept.
        r.typeCode = type * 32 + sub;
        ok &= number(f.at(5), lineNo, "ser", 0, 3, &r.subOrSer);
        ok &= number(f.at(6), lineNo, "variant", 0, 31, &r.variant);
    } else {
        ok &= number(f.at(4), lineNo, "type", 0, 254, &r.typeCode);
        ok &= number(f.at(5), lineNo, "sub-type", 0, 63, &r.subOrSer);
        ok &= number(f.at(6), lineNo, "variant", 0, 15, &r.variant);
    }
    r.categoryText = f.at(7);
    ok &= number(f.at(8), lineNo, "category", 1, 15, &r.category);
    // The kind check runs only when every field so far passed, so an out-of-range category gives
    // one message, not two.
    if (ok && !isDeviceCategory(r.category)) {
        m_errors << QStringLiteral("line %1: category %2 is not 1-6 or 11-15")
                        .arg(lineNo)
                        .arg(r.category);
        ok = false;
    }
    ok &= number(f.at(9), lineNo, "extra addresses", 0, MaxExtraAddresses, &r.extraAddresses);
    ok &= number(f.at(10), lineNo, "linked id", 0, 0xFFFF, &r.linkedId);
    ok &= number(f.at(11), lineNo, "family", 0, 3, &r.family);
    if (!ok)
        return false;
    // Numbered from the rows already kept: the third kept row gets (2 + 1) * 10 = 30, and IconNo
    // stays unique as the table demands.
    r.iconNo = (m_rows.size() + 1) * IconNoStep;
    m_rows.push_back(r);
    return true;
}

void CatalogueSource::checkAll()
{
    if (m_rows.isEmpty())
        m_errors << QStringLiteral("no rows");
    if (m_rows.size() > MaxRows)
        m_errors << QStringLiteral("%1 rows, at most %2").arg(m_rows.size()).arg(MaxRows);

    // A linked id that no row carries is allowed: the chain ends there.
    QHash<int, int> lineOfId;
    for (const CatalogueSourceRow& r : qAsConst(m_rows)) {
        // A repeat is reported against the line last stored for that id, since insert replaces it:
        // a third use names the second.
        if (lineOfId.contains(r.id))
            m_errors << QStringLiteral("line %1: id %2 already used on line %3")
                            .arg(r.line)
                            .arg(r.id)
                            .arg(lineOfId.value(r.id));
        lineOfId.insert(r.id, r.line);
    }

    // A device's own codes must find its own row first, or the model would give a device read
    // from a file or from the panel another row's part and picture.
    QSet<QString> codes;
    for (const CatalogueSourceRow& r : qAsConst(m_rows)) {
        if (r.category == FurtherAddressCategory) {
            if (r.variant != 0)
                m_errors
                    << QStringLiteral("line %1: a further address must have variant 0").arg(r.line);
            continue;
        }
        // For example, type 1, sub-type 2 and variant 3 give "1/2/3"; the same triple on two
        // device rows is an error.
        const QString key
            = QStringLiteral("%1/%2/%3").arg(r.typeCode).arg(r.subOrSer).arg(r.variant);
        if (codes.contains(key))
            m_errors << QStringLiteral("line %1: codes %2 already used by another device")
                            .arg(r.line)
                            .arg(key);
        codes.insert(key);
    }
}

// The text source of one device catalogue: one device type per line, fields separated by '|',
// read into rows for the catalogue database. Used by the makecatalogue build tool only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

enum class CatalogueProtocol { Argus, Apollo };

// One line of the source. The database columns follow in the same order, then IconNo.
struct CatalogueSourceRow {
    int id = 0; // catalogue id, unique, > 0
    QString part;
    QString description;
    QString picture; // drawing style of the device picture (DevicePicture)
    int typeCode = 0; // Argus: type; Apollo: type * 32 + sub-type
    int subOrSer = 0; // Argus: sub-type; Apollo: series code `ser`
    int variant = 0; // 0: a further address, not offered in the palette
    QString categoryText; // palette heading key ("Detector", "CallPoint", ...)
    int category = 0; // 1-5 and 11-15 device kinds, 6 a further address
    int extraAddresses = 0; // further consecutive addresses the device occupies, 0-7
    int linkedId = 0; // id of the entry placed on the following address, 0 none
    int family = 0; // Apollo product family
    int iconNo = 0; // palette order: ten times the row's position in the source
    int line = 0; // line number in the source, for messages
};

class CatalogueSource
{
public:
    static constexpr int MaxRows = 200; // the palette keeps one item per catalogue row

    explicit CatalogueSource(CatalogueProtocol protocol);

    // Reads and checks the whole source. On failure errors() says where and why.
    bool read(const QString& path);
    bool parse(const QString& text);

    const QVector<CatalogueSourceRow>& rows() const { return m_rows; }
    QStringList errors() const { return m_errors; }

private:
    bool parseLine(const QString& line, int lineNo);
    bool number(const QString& field, int lineNo, const char* what, int low, int high, int* out);
    void checkAll();

    CatalogueProtocol m_protocol;
    QVector<CatalogueSourceRow> m_rows;
    QStringList m_errors;
};

// Writes the rows of a catalogue source into a new SQLite device catalogue, table `components`.
// Used by the makecatalogue build tool only.
#pragma once

#include "tools/makecatalogue/cataloguesource.h"

#include <QString>

class CatalogueWriter
{
public:
    // Writes a complete database beside path first and then puts it in place, so that a failed
    // run never leaves a half-written catalogue under the final name.
    static bool write(const QString& path, CatalogueProtocol protocol,
        const QVector<CatalogueSourceRow>& rows, QString* error);
    // The CREATE TABLE statement; the column order is what the program reads by position.
    static QString createStatement(CatalogueProtocol protocol);
};

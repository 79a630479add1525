/*
 * Builds a SQLite catalogue in a side file and moves it onto the final path only after every row
 * is in. write() opens a named QSQLITE connection on the path plus ".partial". fill() creates the
 * components table and inserts the rows, sorted by id, inside one transaction. The connection is
 * dropped before the file is renamed, and any failing step removes the side file and leaves its
 * message in *error.
 */
#include "tools/makecatalogue/cataloguewriter.h"

#include "tools/makecatalogue/devicepicture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {
const char* const ConnectionName = "MAKECATALOGUE";

// Copies the driver's message into *error on failure; used for each prepared insert.
bool exec(QSqlQuery& q, QString* error)
{
    if (q.exec())
        return true;
    *error = q.lastError().text();
    return false;
}

bool fill(QSqlDatabase& db, CatalogueProtocol protocol, const QVector<CatalogueSourceRow>& rows,
    QString* error)
{
    QSqlQuery q(db);
    // The table is created outside the transaction; write() clears any old side file first, so
    // CREATE TABLE never finds an existing table.
    if (!q.exec(CatalogueWriter::createStatement(protocol))) {
        *error = q.lastError().text();
        return false;
    }
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    // Stored by id; IconNo, not the storage order, gives the palette order.
    QVector<CatalogueSourceRow> byId = rows;
    // The sort runs on a copy, so the caller's rows stay in source order.
    std::sort(byId.begin(), byId.end(),
        [](const CatalogueSourceRow& a, const CatalogueSourceRow& b) { return a.id < b.id; });
    // Thirteen positional placeholders, bound below in createStatement's column order; the Apollo
    // and Argus tables differ only in the names of columns five and six.
    q.prepare(
        QStringLiteral("INSERT INTO components VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const CatalogueSourceRow& r : qAsConst(byId)) {
        q.addBindValue(r.id);
        q.addBindValue(r.part);
        q.addBindValue(r.description);
        // The picture is drawn here, once per row, as PNG bytes; the category text decides whether
        // it gets an aerial or a shield.
        q.addBindValue(DevicePicture::png(r.picture, r.categoryText));
        q.addBindValue(r.typeCode);
        q.addBindValue(r.subOrSer);
        q.addBindValue(r.variant);
        q.addBindValue(r.categoryText);
        q.addBindValue(r.category);
        q.addBindValue(r.extraAddresses);
        q.addBindValue(r.linkedId);
        q.addBindValue(r.family);
        q.addBindValue(r.iconNo);
        if (!exec(q, error)) {
            // A failed insert undoes the rows this transaction already inserted; the side file
            // with its empty table is then removed by write().
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}
} // namespace

QString CatalogueWriter::createStatement(CatalogueProtocol protocol)
{
    const bool apollo = protocol == CatalogueProtocol::Apollo;
    QString s = QStringLiteral(
        "CREATE TABLE components (\n"
        "    ID INTEGER PRIMARY KEY,          -- catalogue id that devices and drag texts keep\n"
        "    Part TEXT NOT NULL,              -- part number\n"
        "    Description TEXT NOT NULL,\n"
        "    Picture BLOB,                    -- PNG picture of the device\n");
    if (apollo) {
        s += QStringLiteral("    TypeSub INTEGER NOT NULL,        -- type * 32 + sub-type\n"
                            "    Ser INTEGER NOT NULL,            -- series code\n");
    } else {
        s += QStringLiteral("    Type INTEGER NOT NULL,           -- device type code\n"
                            "    SubType INTEGER NOT NULL,        -- sub-type code\n");
    }
    s += QStringLiteral(
        "    Variant INTEGER NOT NULL,        -- variant code; 0: not offered in the palette\n"
        "    CategoryText TEXT NOT NULL,      -- palette heading key\n"
        "    Category INTEGER NOT NULL,       -- 1-5, 11-15 device kinds; 6 a further address\n"
        "    ExtraAddresses INTEGER NOT NULL, -- further consecutive addresses occupied\n"
        "    LinkedId INTEGER NOT NULL,       -- id of the entry on the following address; 0 none\n"
        "    Family INTEGER NOT NULL,         -- product family (Apollo palette groups)\n"
        "    IconNo INTEGER NOT NULL UNIQUE   -- palette order\n"
        ")");
    return s;
}

bool CatalogueWriter::write(const QString& path, CatalogueProtocol protocol,
    const QVector<CatalogueSourceRow>& rows, QString* error)
{
    const QString partial = path + QStringLiteral(".partial");
    // A side file left from an earlier run is cleared first, so the database always starts empty.
    QFile::remove(partial);
    bool ok = false;
    {
        // The handle lives only in this block, so it is gone before removeDatabase, which Qt
        // expects to be called with no QSqlDatabase of that connection still in use.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
        db.setDatabaseName(partial);
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            ok = fill(db, protocol, rows, error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
    if (!ok) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so an existing catalogue is removed first; between these
    // two steps the final name holds no file.
    if (QFile::exists(path) && !QFile::remove(path)) {
        *error = QStringLiteral("cannot replace %1").arg(path);
        QFile::remove(partial);
        return false;
    }
    if (!QFile::rename(partial, path)) {
        *error = QStringLiteral("cannot move %1 to %2").arg(partial, path);
        QFile::remove(partial);
        return false;
    }
    return true;
}

// The two device catalogues, read once at start-up from "ArgusComponents.db" and
// "ApolloComponents.db" beside the program into immutable rows. Any thread may read them; only
// the GUI thread loads them (before anything else runs) and switches the current one. The
// pictures decoded from the rows are made once and shared, under a lock of their own.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// Column positions of the table `components`, in the order of "SELECT * from components".
namespace CatalogueColumn {
enum : int {
    Id = 0, // catalogue id, the key a Device keeps and drag texts carry
    Part = 1, // part text
    Description = 2,
    Picture = 3, // bytes of an image file
    TypeCode = 4, // Argus: type; Apollo: type * 32 + sub-type
    SubType = 5, // Argus: sub-type; Apollo: the `ser` code
    Variant = 6,
    CategoryText = 7, // palette heading ("Detector", "CallPoint", ...)
    Category = 8, // 1-5 and 11-15 device kinds, 6 a further address of the device before it
    ExtraAddresses = 9, // further consecutive addresses the device occupies
    LinkedId = 10, // id of the device placed on the following address
    Family = 11, // Apollo only: product family 0-2
    IconNo = 12, // sort key
};
}

class ComponentCatalogue
{
public:
    // The palette keeps one item per row for at most this many rows; load() reads no more.
    static constexpr int MaxRows = 200;

    ComponentCatalogue() = default;
    explicit ComponentCatalogue(QVector<QVector<QVariant>> rows);

    // Reads "SELECT * from components ORDER by IconNo" from the SQLite file at path, read-only,
    // under the given connection name. A missing or unreadable file, a missing driver or a
    // failed query gives an empty catalogue and a debug line; it never creates the file. Rows
    // after the first MaxRows (in IconNo order) are left out, with a debug line.
    static ComponentCatalogue load(const QString& path, const QString& connectionName);

    int rowCount() const { return m_rows.size(); }
    int columnCount() const;
    // The value at (row, column); an invalid QVariant outside the table.
    QVariant value(int row, int column) const;
    int intValue(int row, int column) const; // 0 outside the table or for a non-number
    QString text(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    // The first row whose id (column 0) equals id, or -1.
    int rowOfId(int id) const;

    // A picture made once from the picture bytes of a row and shared from then on (QImage shares
    // its data): every device of that row, and every undo copy of one, holds a reference, not a
    // decoded copy of its own. kind tells apart the pictures made from one row; make turns the
    // bytes into the picture the first time. A null picture outside the table. Any thread.
    QImage sharedPicture(
        int row, int kind, const std::function<QImage(const QByteArray&)>& make) const;

private:
    struct PictureCache {
        QMutex mutex;
        QHash<qint64, QImage> pictures; // by row and kind
    };

    QVector<QVector<QVariant>> m_rows;
    // Every cell read as a number once: the device look-ups scan the catalogue's number columns
    // for each device an edit touches. Copies of a catalogue share it.
    QVector<QVector<int>> m_ints;
    // Shared by the copies of a catalogue, which hold the same rows.
    std::shared_ptr<PictureCache> m_pictures = std::make_shared<PictureCache>();
};

// Reads both catalogues from the program's folder and makes Apollo current with system type 1.
// Called once by the main window before the configuration is built (tests may call it again).
void loadComponentCatalogues();

// The catalogues; never null (empty until loadComponentCatalogues has run).
const ComponentCatalogue* argusComponentCatalogue();
const ComponentCatalogue* apolloComponentCatalogue();
// The catalogue of the current system type: Argus at 0, Apollo at 1, unchanged at 2 and 255.
const ComponentCatalogue* currentComponentCatalogue();

// Test seam: install catalogues built in memory (both replaced; Apollo made current, type 1).
void installComponentCatalogues(ComponentCatalogue argus, ComponentCatalogue apollo);

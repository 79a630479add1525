// The device catalogues that the build makes beside the program: their table, their order and
// the device types, categories and multi-address chains that the model and the views rely on.
#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"

#include <QImage>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QtTest>

using namespace CatalogueColumn;

namespace {
constexpr int FurtherAddress = 6;

const ComponentCatalogue& catalogue(const QString& protocol)
{
    return protocol == QLatin1String("argus") ? *argusComponentCatalogue()
                                              : *apolloComponentCatalogue();
}

// The codes a device takes from a row, as the model decodes them.
int typeOf(const ComponentCatalogue& c, const QString& protocol, int row)
{
    const int code = c.intValue(row, TypeCode);
    return protocol == QLatin1String("argus") ? code : (code >> 5) & 0xFF;
}

int subOf(const ComponentCatalogue& c, const QString& protocol, int row)
{
    const int code = c.intValue(row, TypeCode);
    return protocol == QLatin1String("argus") ? c.intValue(row, SubType) : code & 31;
}

bool offered(const ComponentCatalogue& c, int row)
{
    return c.intValue(row, Variant) >= 1 && c.intValue(row, Category) != FurtherAddress;
}

// The ids placed on the addresses after a device of `row`, the way a drop follows the linked
// chain: each linked entry fills as many addresses as its own extra count, within the span.
QList<int> placedChain(const ComponentCatalogue& c, int row)
{
    QList<int> placed;
    const int span = c.intValue(row, ExtraAddresses);
    int entry = row;
    while (placed.size() < span && c.intValue(entry, LinkedId) > 0) {
        entry = c.rowOfId(c.intValue(entry, LinkedId));
        if (entry < 0)
            break;
        for (int k = 0; k < c.intValue(entry, ExtraAddresses) && placed.size() < span; ++k)
            placed << c.intValue(entry, Id);
    }
    return placed;
}
} // namespace

class TestGeneratedCatalogues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR));
        loadComponentCatalogues();
        QVERIFY(argusComponentCatalogue()->rowCount() > 0);
        QVERIFY(apolloComponentCatalogue()->rowCount() > 0);
    }

    void cleanupTestCase() { AppFolders::setProgramFolder(QString()); }

    void table_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("columns");
        const QStringList tail { "Variant", "CategoryText", "Category", "ExtraAddresses",
            "LinkedId", "Family", "IconNo" };
        QTest::newRow("argus")
            << "argus"
            << "ArgusComponents.db"
            << (QStringList { "ID", "Part", "Description", "Picture", "Type", "SubType" } + tail);
        QTest::newRow("apollo")
            << "apollo"
            << "ApolloComponents.db"
            << (QStringList { "ID", "Part", "Description", "Picture", "TypeSub", "Ser" } + tail);
    }

    void table()
    {
        QFETCH(QString, protocol);
        QFETCH(QString, file);
        QFETCH(QStringList, columns);
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), file);
            db.setDatabaseName(QStringLiteral(PANELCONFIG_BUILD_DIR "/") + file);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            const QSqlRecord record = db.record(QStringLiteral("components"));
            for (int i = 0; i < record.count(); ++i)
                names << record.fieldName(i);
            db.close();
        }
        QSqlDatabase::removeDatabase(file);
        QCOMPARE(names, columns);

        const ComponentCatalogue& c = catalogue(protocol);
        QCOMPARE(c.columnCount(), columns.size());
        QVERIFY(c.rowCount() <= ComponentCatalogue::MaxRows);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::newRow("argus") << "argus";
        QTest::newRow("apollo") << "apollo";
    }

    // Rows come in IconNo order (the file stores them by id, so the order is the query's), ids
    // are unique, every picture decodes, and the first two rows are ordinary palette devices
    // (stamp mode starts on row 1).
    void rows()
    {
        QFETCH(QString, protocol);
        const ComponentCatalogue& c = catalogue(protocol);
        QSet<int> ids;
        bool idsOutOfOrder = false;
        for (int r = 0; r < c.rowCount(); ++r) {
            const int id = c.intValue(r, Id);
            QVERIFY2(id > 0 && !ids.contains(id), qPrintable(QString::number(id)));
            ids << id;
            if (r > 0) {
                QVERIFY(c.intValue(r, IconNo) > c.intValue(r - 1, IconNo));
                idsOutOfOrder |= id < c.intValue(r - 1, Id);
            }
            QVERIFY(!c.text(r, Part).isEmpty());
            const QImage picture = QImage::fromData(c.bytes(r, Picture));
            QVERIFY2(!picture.isNull(), qPrintable(c.text(r, Part)));
            QCOMPARE(picture.width(), picture.height());
        }
        QVERIFY(idsOutOfOrder);
        QVERIFY(offered(c, 0));
        QVERIFY(offered(c, 1));
    }

    // A device's own codes find its own row first in the model's first look-up pass, so a
    // device read back from a file or the panel gets its own part, picture and span.
    void codesFindTheirOwnRow_data() { rows_data(); }

    void codesFindTheirOwnRow()
    {
        QFETCH(QString, protocol);
        const ComponentCatalogue& c = catalogue(protocol);
        for (int r = 0; r < c.rowCount(); ++r) {
            const bool further = c.intValue(r, Category) == FurtherAddress;
            for (int s = 0; s < r; ++s) {
                const bool same = c.intValue(s, TypeCode) == c.intValue(r, TypeCode)
                    && c.intValue(s, SubType) == c.intValue(r, SubType)
                    && c.intValue(s, Variant) == c.intValue(r, Variant)
                    && (c.intValue(s, Category) == FurtherAddress) == further;
                QVERIFY2(!same || further,
                    qPrintable(
                        QStringLiteral("%1 hidden by %2").arg(c.text(r, Part), c.text(s, Part))));
            }
        }
    }

    void apolloPackedCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sub");
        QTest::newRow("197") << 197 << 6 << 5;
        QTest::newRow("37") << 37 << 1 << 5;
        QTest::newRow("5123") << 5123 << 160 << 3;
    }

    void apolloPackedCodes()
    {
        QFETCH(int, code);
        QFETCH(int, type);
        QFETCH(int, sub);
        const ComponentCatalogue& c = *apolloComponentCatalogue();
        int found = 0;
        for (int r = 0; r < c.rowCount(); ++r) {
            if (c.intValue(r, TypeCode) != code)
                continue;
            ++found;
            QCOMPARE(typeOf(c, QStringLiteral("apollo"), r), type);
            QCOMPARE(subOf(c, QStringLiteral("apollo"), r), sub);
            QVERIFY(c.intValue(r, SubType) >= 2); // a series that keeps its sub-type
        }
        QVERIFY(found > 0);
    }

    // Packed code 5123 (type 160, sub-type 3) on several rows that ser and variant tell apart.
    void apolloRowsOfOneCodeDifferBySerAndVariant()
    {
        const ComponentCatalogue& c = *apolloComponentCatalogue();
        QSet<int> sers;
        QSet<int> variants;
        for (int r = 0; r < c.rowCount(); ++r) {
            if (c.intValue(r, TypeCode) == 5123) {
                sers << c.intValue(r, SubType);
                variants << c.intValue(r, Variant);
            }
        }
        QVERIFY(sers.size() >= 2);
        QVERIFY(variants.size() >= 2);
    }

    // Every type code that the device record, the property panel and the palette tell apart is
    // offered in the palette (sub -1 and variant -1: any).
    void offers_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("variant");
        const QList<int> argus { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20,
            23, 26, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 48, 51, 60, 99, 100,
            101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
            118 };
        for (int t : argus)
            QTest::addRow("argus type %d", t) << "argus" << t << -1 << -1;
        for (int t : { 12, 14, 15, 40 }) {
            QTest::addRow("argus sounder %d, sub-type 31", t) << "argus" << t << 31 << -1;
            QTest::addRow("argus sounder %d, sub-type 0", t) << "argus" << t << 0 << -1;
        }
        QTest::newRow("argus type 1, pass 1") << "argus" << 1 << 0 << 1;
        QTest::newRow("argus type 1, other variant") << "argus" << 1 << 0 << 2;
        QTest::newRow("argus type 1, other sub-type") << "argus" << 1 << 1 << 1;

        const QList<int> apollo { 1, 6, 24, 25, 32, 40, 48, 49, 50, 52, 53, 64, 65, 67, 68, 69, 72,
            80, 88, 96, 100, 105, 112, 128, 136, 137, 138, 160, 168, 176, 184, 192, 200, 232, 240,
            248 };
        for (int t : apollo)
            QTest::addRow("apollo type %d", t) << "apollo" << t << -1 << -1;
        const QList<QPair<int, int>> sensitivity { { 160, 3 }, { 160, 4 }, { 160, 5 }, { 192, 1 },
            { 192, 4 }, { 96, 1 }, { 184, 1 }, { 184, 3 }, { 160, 1 }, { 96, 2 } };
        for (const auto& tv : sensitivity)
            QTest::addRow("apollo type %d variant %d", tv.first, tv.second)
                << "apollo" << tv.first << -1 << tv.second;
        QTest::newRow("apollo type 160 sub-type 5") << "apollo" << 160 << 5 << -1;
    }

    void offers()
    {
        QFETCH(QString, protocol);
        QFETCH(int, type);
        QFETCH(int, sub);
        QFETCH(int, variant);
        const ComponentCatalogue& c = catalogue(protocol);
        bool found = false;
        for (int r = 0; r < c.rowCount() && !found; ++r) {
            found = offered(c, r) && typeOf(c, protocol, r) == type
                && (sub < 0 || subOf(c, protocol, r) == sub)
                && (variant < 0 || c.intValue(r, Variant) == variant);
        }
        QVERIFY(found);
    }

    // The palette files rows by category text and, for Apollo, family; every heading and every
    // row that the palette leaves out on purpose has rows (family -1: any).
    void categories_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("family");
        const QList<std::tuple<QString, int>> common { { "Detector", 1 }, { "CallPoint", 2 },
            { "Module", 3 }, { "Class A", 3 }, { "Sounder", 4 }, { "Visual", 5 },
            { "RadioDetector", 11 }, { "RadioCallPoint", 12 }, { "RadioModule", 13 },
            { "RadioSounder", 14 }, { "RadioVisual", 15 }, { "IS", 1 } };
        for (const QString protocol : { "argus", "apollo" }) {
            for (const auto& [text, category] : common) {
                QTest::addRow("%s %s", qPrintable(protocol), qPrintable(text))
                    << protocol << text << category << -1;
            }
        }
        for (int f : { 0, 1, 2, 3 })
            QTest::addRow("apollo Detector family %d", f) << "apollo"
                                                          << "Detector" << 1 << f;
        for (int f : { 0, 1, 2 }) {
            QTest::addRow("apollo Module family %d", f) << "apollo"
                                                        << "Module" << 3 << f;
            QTest::addRow("apollo Sounder family %d", f) << "apollo"
                                                         << "Sounder" << 4 << f;
        }
        QTest::newRow("apollo Module family 3") << "apollo"
                                                << "Module" << 3 << 3;
        // A category text the palette knows only in another case: the row is not placed.
        QTest::newRow("argus module in lower case") << "argus"
                                                    << "module" << 3 << -1;
        QTest::newRow("apollo module in lower case") << "apollo"
                                                     << "module" << 3 << -1;
    }

    void categories()
    {
        QFETCH(QString, protocol);
        QFETCH(QString, text);
        QFETCH(int, category);
        QFETCH(int, family);
        const ComponentCatalogue& c = catalogue(protocol);
        bool found = false;
        for (int r = 0; r < c.rowCount() && !found; ++r) {
            found = c.intValue(r, Variant) >= 1 && c.text(r, CategoryText) == text
                && c.intValue(r, Category) == category
                && (family < 0 || c.intValue(r, Family) == family);
        }
        QVERIFY(found);
    }

    // Every multi-address device and what a drop places after it. Each further address is a
    // category-6 entry with the device's own codes (so the model's look-up at a covered address
    // finds it) and variant 0 (so the palette does not offer it).
    void chains_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<int>>("placed");
        QTest::newRow("argus dual input") << "argus" << 302 << QList<int> { 901 };
        QTest::newRow("argus three circuits") << "argus" << 307 << QList<int> { 902, 903 };
        QTest::newRow("argus four relays") << "argus" << 320 << QList<int> { 905, 906, 907 };
        QTest::newRow("argus eight inputs, self-linked entry cut at the span")
            << "argus" << 309 << QList<int> { 904, 904, 904, 904, 904, 904, 904 };
        QTest::newRow("argus link to an id no row carries") << "argus" << 329 << QList<int> {};
        QTest::newRow("apollo four channels") << "apollo" << 308 << QList<int> { 911, 912, 913 };
        QTest::newRow("apollo dual DIN rail") << "apollo" << 322 << QList<int> { 914 };
        QTest::newRow("apollo three DIN rail inputs") << "apollo" << 323 << QList<int> { 915, 916 };
    }

    void chains()
    {
        QFETCH(QString, protocol);
        QFETCH(int, id);
        QFETCH(QList<int>, placed);
        const ComponentCatalogue& c = catalogue(protocol);
        const int head = c.rowOfId(id);
        QVERIFY(head >= 0);
        QVERIFY(offered(c, head));
        QCOMPARE(placedChain(c, head), placed);
        for (int followerId : placed) {
            const int f = c.rowOfId(followerId);
            QCOMPARE(c.intValue(f, Category), FurtherAddress);
            QCOMPARE(c.intValue(f, Variant), 0);
            QCOMPARE(c.intValue(f, TypeCode), c.intValue(head, TypeCode));
            QCOMPARE(c.intValue(f, SubType), c.intValue(head, SubType));
        }
    }

    // The table above names every device that occupies more than one address.
    void everyMultiAddressDeviceIsAChainAbove_data() { rows_data(); }

    void everyMultiAddressDeviceIsAChainAbove()
    {
        QFETCH(QString, protocol);
        const QSet<int> listed = protocol == QLatin1String("argus")
            ? QSet<int> { 302, 307, 309, 320, 329 }
            : QSet<int> { 308, 322, 323 };
        const ComponentCatalogue& c = catalogue(protocol);
        QSet<int> heads;
        for (int r = 0; r < c.rowCount(); ++r) {
            if (c.intValue(r, Category) != FurtherAddress && c.intValue(r, ExtraAddresses) > 0)
                heads << c.intValue(r, Id);
        }
        QCOMPARE(heads, listed);
    }
};

QTEST_GUILESS_MAIN(TestGeneratedCatalogues)
#include "tst_generatedcatalogues.moc"

// Reading a device catalogue: row and column access, id look-up, the IconNo order, the row limit,
// and catalogues that are missing or damaged (0 rows, the file left as it was).
#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "tests/common/messagecatcher.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The name of the test's own writer connection, kept apart from the TEST_LOAD name that the loads
// under test use; each use ends with removeDatabase, so the next addDatabase under this name
// starts fresh.
const char* const TestConnection = "TEST_CATALOGUE_WRITER";

// Writes a table `components` of the twelve catalogue columns plus IconNo. Row i gets id
// 100 + i and IconNo iconNos[i], inserted in the order given.
bool writeCatalogue(const QString& path, const QList<int>& iconNos)
{
    bool ok = false;
    {
        // The inner braces end db's life before removeDatabase below; Qt warns about removing a
        // connection that a QSqlDatabase still holds.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(TestConnection));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            // ok turns true only when the table is created, and the insert loop stops at the first
            // failed insert, so the return value covers the whole write.
            ok = q.exec(QStringLiteral(
                "CREATE TABLE components (ID INTEGER, Part TEXT, Description TEXT, Picture BLOB, "
                "Type INTEGER, SubType INTEGER, Variant INTEGER, CategoryText TEXT, "
                "Category INTEGER, ExtraAddresses INTEGER, LinkedId INTEGER, Family INTEGER, "
                "IconNo INTEGER)"));
            // One transaction for all inserts keeps the row-limit test's many rows to a single
            // commit.
            db.transaction();
            q.prepare(QStringLiteral("INSERT INTO components VALUES (?, ?, 'desc', ?, 1, 0, 1, "
                                     "'Detector', 1, 0, 0, 0, ?)"));
            for (int i = 0; ok && i < iconNos.size(); ++i) {
                q.addBindValue(100 + i);
                q.addBindValue(QStringLiteral("P-%1").arg(i));
                // The picture bytes that rowsComeInIconNoOrder compares back byte for byte.
                q.addBindValue(QByteArray("\x89PNG", 4));
                q.addBindValue(iconNos.at(i));
                ok = q.exec();
            }
            db.commit();
            db.close();
        }
    }
    // Runs after db has gone out of scope with the inner block.
    QSqlDatabase::removeDatabase(QLatin1String(TestConnection));
    return ok;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so unreadableCatalogue can compare before
    // and after even when there never was a file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestComponentCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Undoes the program folder and system type that missingCataloguesLeaveNoFileAndStartUpGoesOn
    // sets, so later tests do not inherit them.
    void cleanup()
    {
        AppFolders::setProgramFolder(QString());
        SystemType::reset();
    }

    void rowOfId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("row");
        QTest::newRow("first row") << 5 << 0;
        // Id 7 sits on rows 1 and 2, and the look-up answers the lower row.
        QTest::newRow("repeated id gives its first row") << 7 << 1;
        QTest::newRow("last row") << 9 << 4;
        QTest::newRow("id no row carries") << 4 << -1;
        // Row 3 holds the text "x" in the id column; id 0 must not match it, although converting
        // that text to an int would give 0.
        QTest::newRow("0 does not match a text id") << 0 << -1;
        QTest::newRow("negative id") << -1 << -1;
    }

    void rowOfId()
    {
        QFETCH(int, id);
        QFETCH(int, row);
        // Rows of a single value each, the id column.
        const ComponentCatalogue c({ { 5 }, { 7 }, { 7 }, { QStringLiteral("x") }, { 9 } });
        QCOMPARE(c.rowOfId(id), row);
    }

    void valuesOutsideTheTable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("row -1") << -1 << 0;
        // The table has one row, so row 1 is one past its end.
        QTest::newRow("row count") << 1 << 0;
        QTest::newRow("column -1") << 0 << -1;
        // Column 13 lies past the twelve catalogue columns plus IconNo (0 to 12).
        QTest::newRow("column past the row") << 0 << 13;
    }

    void valuesOutsideTheTable()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        const ComponentCatalogue c({ { 12, QStringLiteral("P-1") } });
        QVERIFY(!c.value(row, column).isValid());
        QCOMPARE(c.intValue(row, column), 0);
        QVERIFY(c.text(row, column).isEmpty());
        QVERIFY(c.bytes(row, column).isEmpty());
        // After the out-of-range reads, an in-range read still gives the stored text.
        QCOMPARE(c.text(0, CatalogueColumn::Part), QStringLiteral("P-1"));
    }

    void rowsComeInIconNoOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ArgusComponents.db"));
        // Ids 100 to 103 get IconNo 30, 10, 40, 20; sorted by IconNo they become 101, 103, 100,
        // 102, so id 100 lands on row 2.
        QVERIFY(writeCatalogue(path, { 30, 10, 40, 20 }));
        const ComponentCatalogue c = ComponentCatalogue::load(path, QStringLiteral("TEST_LOAD"));
        QCOMPARE(c.rowCount(), 4);
        QCOMPARE(c.columnCount(), 13);
        QList<int> ids;
        for (int r = 0; r < c.rowCount(); ++r)
            ids << c.intValue(r, CatalogueColumn::Id);
        QCOMPARE(ids, (QList<int> { 101, 103, 100, 102 }));
        QCOMPARE(c.text(0, CatalogueColumn::Part), QStringLiteral("P-1"));
        QCOMPARE(c.bytes(0, CatalogueColumn::Picture), QByteArray("\x89PNG", 4));
        QCOMPARE(c.rowOfId(100), 2);
    }

    void atMostTheRowLimitIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.db"));
        QList<int> iconNos;
        // i runs from MaxRows down to 0, giving MaxRows + 1 rows with falling IconNo; sorted by
        // IconNo, the kept rows are 0 to MaxRows - 1 and the dropped one is IconNo MaxRows, the
        // row written first.
        for (int i = ComponentCatalogue::MaxRows; i >= 0; --i) // one row too many, last first
            iconNos << i;
        QVERIFY(writeCatalogue(path, iconNos));
        MessageCatcher messages;
        const ComponentCatalogue c = ComponentCatalogue::load(path, QStringLiteral("TEST_LOAD"));
        QCOMPARE(c.rowCount(), ComponentCatalogue::MaxRows);
        QCOMPARE(c.intValue(0, CatalogueColumn::IconNo), 0);
        QCOMPARE(
            c.intValue(c.rowCount() - 1, CatalogueColumn::IconNo), ComponentCatalogue::MaxRows - 1);
        // The load reports the cut with a message containing "more than".
        QVERIFY(messages.contains(QStringLiteral("more than")));
    }

    // A catalogue that cannot be read gives no rows and a debug line, and the file beside the
    // program stays exactly as it was (a missing one is not created).
    void unreadableCatalogue_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<bool>("emptyDatabase"); // a database without the table `components`
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty file") << QByteArray("") << false;
        QTest::newRow("not a database")
            << QByteArray("SQLite format 2\nnot a catalogue\n") << false;
        // Null content with emptyDatabase set: a valid SQLite file whose only table is `other`.
        QTest::newRow("no components table") << QByteArray() << true;
    }

    void unreadableCatalogue()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, emptyDatabase);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ApolloComponents.db"));
        if (emptyDatabase) {
            QSqlDatabase db = QSqlDatabase::addDatabase(
                QStringLiteral("QSQLITE"), QLatin1String(TestConnection));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE other (x INTEGER)")));
            db.close();
            // Drops the last handle on the connection before removeDatabase.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QLatin1String(TestConnection));
        } else if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Existence and bytes are taken before the load, so the checks after it show that the load
        // neither created nor changed the file.
        const bool existed = QFile::exists(path);
        const QByteArray before = fileBytes(path);

        MessageCatcher messages;
        const ComponentCatalogue c = ComponentCatalogue::load(path, QStringLiteral("TEST_LOAD"));
        QCOMPARE(c.rowCount(), 0);
        QCOMPARE(c.rowOfId(0), -1);
        QVERIFY(!messages.messages().isEmpty());
        QCOMPARE(QFile::exists(path), existed);
        QCOMPARE(fileBytes(path), before);
        // The load removes its own connection on failure as well.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("TEST_LOAD")));
    }

    void missingCataloguesLeaveNoFileAndStartUpGoesOn()
    {
        QTemporaryDir dir;
        // An empty temporary folder, so neither catalogue file is there.
        AppFolders::setProgramFolder(dir.path());
        SystemType::setup(System_Argus);
        MessageCatcher messages;
        loadComponentCatalogues();

        QCOMPARE(argusComponentCatalogue()->rowCount(), 0);
        QCOMPARE(apolloComponentCatalogue()->rowCount(), 0);
        // Argus was set up before loading, yet the expected result is the Apollo catalogue and
        // type.
        QCOMPARE(currentComponentCatalogue(), apolloComponentCatalogue());
        QCOMPARE(SystemType::get(), System_Apollo);
        // Opening a missing catalogue must not create a file in the folder.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        // The debug output has to name the QSQLITE driver's availability and each path it looked
        // for.
        QVERIFY(messages.contains(QStringLiteral("QSQLITE driver available")));
        QVERIFY(messages.contains(dir.path() + QStringLiteral("/ArgusComponents.db")));
        QVERIFY(messages.contains(dir.path() + QStringLiteral("/ApolloComponents.db")));
    }
};

QTEST_GUILESS_MAIN(TestComponentCatalogue)
#include "tst_componentcatalogue.moc"

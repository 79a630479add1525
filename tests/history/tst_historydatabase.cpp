// The event-history database on a file in a temporary program folder.
#include "core/appfolders.h"
#include "history/history_event.h"
#include "history/historydatabase.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "tests/common/messagecatcher.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Builds a PanelIdentity from a name and the first three uid words only. Every other member keeps
// its default.
PanelIdentity identity(const QString& name, quint32 a, quint32 b, quint32 c)
{
    PanelIdentity p;
    p.name = name;
    p.uid[0] = a;
    p.uid[1] = b;
    p.uid[2] = c;
    return p;
}

// Gives an event with fixed place fields and a valid time. The year is 10, counted from 2016 as
// packedTimeAllOnes shows. Type, number, parameter and day vary per test, and the tests below show
// that number and day each tell stored rows apart.
history_event makeEvent(quint8 type, quint16 number, quint8 parameter = 0, int day = 5)
{
    history_event e;
    e.type = type;
    e.zone = 2;
    e.node = 30;
    e.card = 84;
    e.device = 4;
    e.input = 22;
    e.parameter = parameter;
    e.number = number;
    e.year = 10;
    e.month = 3;
    e.day = unsigned(day);
    e.hour = 14;
    return e;
}

// Runs sql on the connection HistoryDatabase registers under ConnectionName and collects column 0
// of every row. A statement that fails, such as one naming a table that does not exist, gives an
// empty list.
QVariantList column(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(HistoryDatabase::ConnectionName)));
    QVariantList values;
    if (!q.exec(sql))
        return values;
    while (q.next())
        values << q.value(0);
    return values;
}

int count(const QString& table)
{
    const QVariantList v = column(QStringLiteral("SELECT count(*) FROM ") + table);
    // A failed statement gives -1 rather than 0, so a missing table is told apart from an empty
    // one. The table argument may carry a WHERE clause.
    return v.isEmpty() ? -1 : v.first().toInt();
}

} // namespace

// Each test gets a fresh temporary program folder and a fresh HistoryDatabase, so History.db is
// absent unless the test itself makes it.
class tst_HistoryDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createsTablesAndTypeNames();
    void existingFileUsedUnchanged();
    void storesEventsPerPanel();
    void duplicateEventKeptOnce();
    void fullWidthValues_data();
    void fullWidthValues();
    void invalidTimeStillStored_data();
    void invalidTimeStillStored();
    void storesUnderLivePanel();
    void unopenableFileOnlyLogged();
    void unusableBeforeOpen();

private:
    // Held by pointer so init() and cleanup() can make and drop both for each test, in an order of
    // their own.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HistoryDatabase> m_db;
};

void tst_HistoryDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    AppFolders::setProgramFolder(m_dir->path());
    // Constructed after the program folder is set. existingFileUsedUnchanged makes History.db
    // between this and open(), so the file is first looked at in open().
    m_db = std::make_unique<HistoryDatabase>();
}

void tst_HistoryDatabase::cleanup()
{
    // The database is dropped first, then the program folder is cleared, and only then is the
    // directory holding its file deleted.
    m_db.reset();
    AppFolders::setProgramFolder(QString());
    m_dir.reset();
}

// On a new file, open() makes empty PANELS and EVENTS tables. It fills EVENT_TYPES with 77 rows
// whose event_id runs 0 to 76 in id order, the same names history_event::typeName gives for 0 and
// 76.
void tst_HistoryDatabase::createsTablesAndTypeNames()
{
    QVERIFY(m_db->open());
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("History.db"))));
    QCOMPARE(count(QStringLiteral("PANELS")), 0);
    QCOMPARE(count(QStringLiteral("EVENTS")), 0);
    const QVariantList ids = column(QStringLiteral("SELECT event_id FROM EVENT_TYPES ORDER BY id"));
    QCOMPARE(ids.size(), 77);
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(ids[i].toInt(), i);
    const QVariantList names
        = column(QStringLiteral("SELECT event_desc FROM EVENT_TYPES ORDER BY id"));
    QCOMPARE(names.first().toString(), QStringLiteral("NONE"));
    QCOMPARE(names.last().toString(), QStringLiteral("NETWORKED_PANEL_NOT_CONFIGURED"));
    QCOMPARE(
        count(QStringLiteral("EVENT_TYPES WHERE event_desc_2 IS NULL AND event_desc_3 IS NULL")),
        77);
}

// A file that already exists is taken as it stands. Holding only PANELS, it still opens, and
// neither EVENT_TYPES nor EVENTS is added.
void tst_HistoryDatabase::existingFileUsedUnchanged()
{
    {
        QSqlDatabase raw
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(m_dir->filePath(QStringLiteral("History.db")));
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(q.exec(QStringLiteral("create table PANELS (id integer primary key, name TEXT)")));
        raw.close();
    }
    // The inner block ends the query and the connection's handle first, since removeDatabase warns
    // about a connection still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));

    QVERIFY(m_db->open());
    QCOMPARE(count(QStringLiteral("EVENT_TYPES")), -1); // no such table: nothing created
    QCOMPARE(count(QStringLiteral("EVENTS")), -1);
}

// A panel row is made with the first event stored for an identity and is found again by its uid
// words. South differs from North only in the third word and gets a row of its own.
void tst_HistoryDatabase::storesEventsPerPanel()
{
    QVERIFY(m_db->open());
    const PanelIdentity north = identity(QStringLiteral("North"), 1, 2, 3);
    const PanelIdentity south = identity(QStringLiteral("South"), 1, 2, 4);
    QCOMPARE(m_db->panelId(north), -1);

    QVERIFY(m_db->insertEvent(makeEvent(1, 10), north));
    const int northId = m_db->panelId(north);
    QVERIFY(northId > 0);
    QVERIFY(m_db->insertEvent(makeEvent(2, 11), north));
    QCOMPARE(m_db->panelId(north), northId); // the row is reused
    QVERIFY(m_db->insertEvent(makeEvent(3, 12), south));
    QCOMPARE(count(QStringLiteral("PANELS")), 2);
    QCOMPARE(count(QStringLiteral("PANELS WHERE UUID4 IS NULL")), 2);
    QCOMPARE(column(QStringLiteral("SELECT name FROM PANELS ORDER BY id")),
        QVariantList({ QStringLiteral("North"), QStringLiteral("South") }));

    // Column 2 is the stored event value, which eventValueFrom turns back into the 64-bit value,
    // and column 3 is the panel's name.
    QSqlQuery q = m_db->eventsQuery(northId);
    QList<quint64> values;
    while (q.next()) {
        QCOMPARE(q.value(3).toString(), QStringLiteral("North"));
        values << HistoryDatabase::eventValueFrom(q.value(2));
    }
    QCOMPARE(values.size(), 2);
    QVERIFY(values.contains(makeEvent(1, 10).eventValue()));
    QVERIFY(values.contains(makeEvent(2, 11).eventValue()));

    // A further statement on the shared object leaves the caller's result alone.
    QSqlQuery kept = m_db->eventsQuery(m_db->panelId(south));
    // kept was made before this insert on the same database. Its row still reads out after it, so
    // each eventsQuery result stands on its own.
    QVERIFY(m_db->insertEvent(makeEvent(4, 13), north));
    QVERIFY(kept.next());
    QCOMPARE(kept.value(3).toString(), QStringLiteral("South"));
    QVERIFY(!kept.next());

    // An identity never stored gives panelId -1, and eventsQuery(-1) yields no rows.
    QSqlQuery unknown = m_db->eventsQuery(m_db->panelId(identity(QString(), 9, 9, 9)));
    QVERIFY(!unknown.next());
}

void tst_HistoryDatabase::duplicateEventKeptOnce()
{
    QVERIFY(m_db->open());
    const PanelIdentity panel = identity(QStringLiteral("P"), 7, 8, 9);
    QVERIFY(m_db->insertEvent(makeEvent(1, 10), panel));
    // Same value and same time: the row is replaced. A different number or day makes a new row,
    // giving 3 rows from 4 inserts.
    QVERIFY(m_db->insertEvent(makeEvent(1, 10), panel)); // replaced, not added
    QCOMPARE(count(QStringLiteral("EVENTS")), 1);
    QVERIFY(m_db->insertEvent(makeEvent(1, 11), panel)); // another number
    QVERIFY(m_db->insertEvent(makeEvent(1, 10, 0, 6), panel)); // another day
    QCOMPARE(count(QStringLiteral("EVENTS")), 3);
}

// Values at the top of each width. A parameter of 0x80 or 0xFF sets bit 63 of the event value, as
// parameter is its highest byte, and 0x80000000 and 0xFFFFFFFF do not fit a signed 32-bit int.
void tst_HistoryDatabase::fullWidthValues_data()
{
    QTest::addColumn<quint8>("parameter");
    QTest::addColumn<quint32>("uid");
    QTest::newRow("small") << quint8(0x01) << quint32(5);
    QTest::newRow("top bit") << quint8(0x80) << quint32(0x80000000u);
    QTest::newRow("all ones") << quint8(0xFF) << quint32(0xFFFFFFFFu);
}

void tst_HistoryDatabase::fullWidthValues()
{
    QFETCH(quint8, parameter);
    QFETCH(quint32, uid);
    QVERIFY(m_db->open());
    const PanelIdentity panel = identity(QStringLiteral("Wide"), uid, uid, uid);
    history_event e = makeEvent(75, 0xFFFF, parameter);
    e.device = 0xFFFF;
    e.zone = 0xFF;
    QVERIFY(m_db->insertEvent(e, panel));
    // One row after two inserts shows the wide value and the wide uid words are matched again
    // exactly as they were stored.
    QVERIFY(m_db->insertEvent(e, panel)); // still one row: the value compares equal
    QCOMPARE(count(QStringLiteral("EVENTS")), 1);
    const int id = m_db->panelId(panel);
    QVERIFY(id > 0);
    QSqlQuery q = m_db->eventsQuery(id);
    QVERIFY(q.next());
    QCOMPARE(HistoryDatabase::eventValueFrom(q.value(2)), e.eventValue());
    // The device is also kept in a column of its own, reading back as 65535.
    QCOMPARE(column(QStringLiteral("SELECT evt_device FROM EVENTS")).first().toInt(), 0xFFFF);
}

void tst_HistoryDatabase::invalidTimeStillStored_data()
{
    QTest::addColumn<QList<int>>("time"); // year after 2016, month, day, hour, minute, second
    QTest::newRow("date out of range") << QList<int> { 10, 15, 31, 14, 0, 0 };
    // A packed time of all ones, as a blank log entry carries it.
    QTest::newRow("every field out of range") << QList<int> { 63, 15, 31, 31, 63, 63 };
}

// Out-of-range times are stored as they are, not refused.
void tst_HistoryDatabase::invalidTimeStillStored()
{
    QFETCH(QList<int>, time);
    QVERIFY(m_db->open());
    history_event e = makeEvent(1, 1);
    e.year = unsigned(time[0]);
    e.month = unsigned(time[1]);
    e.day = unsigned(time[2]);
    e.hour = unsigned(time[3]);
    e.minute = unsigned(time[4]);
    e.second = unsigned(time[5]);
    // Checks that the row really holds a time QDateTime rejects, so the test is not passing on a
    // valid one.
    QVERIFY(!e.eventTime().isValid());
    const PanelIdentity panel = identity(QStringLiteral("P"), 1, 1, 1);
    QVERIFY(m_db->insertEvent(e, panel));
    QCOMPARE(count(QStringLiteral("EVENTS")), 1);
    // The same entry read again replaces its row, as any other event does.
    QVERIFY(m_db->insertEvent(e, panel));
    QCOMPARE(count(QStringLiteral("EVENTS")), 1);
    // This differs from e only in its time fields, so time keeps telling events apart even when it
    // is invalid.
    QVERIFY(m_db->insertEvent(makeEvent(1, 1), panel)); // a valid time is another event
    QCOMPARE(count(QStringLiteral("EVENTS")), 2);
}

// The overloads without an identity use thePanel(). With no configuration they store nothing and
// give -1; otherwise they use the panel's three uid words and its system name.
void tst_HistoryDatabase::storesUnderLivePanel()
{
    QVERIFY(m_db->open());
    QVERIFY(!m_db->insertEvent(makeEvent(1, 1))); // no configuration yet: nothing stored
    QCOMPARE(m_db->panelId(), -1);

    createConfiguration();
    thePanel()->setSystemName(QStringLiteral("Hall"));
    thePanel()->setUid(0, 0xDEADBEEF);
    thePanel()->setUid(1, 2);
    thePanel()->setUid(2, 3);
    QVERIFY(m_db->insertEvent(makeEvent(1, 1)));
    const int id = m_db->panelId();
    // The lookup's empty name still finds the row, so the name takes no part in matching.
    QCOMPARE(id, m_db->panelId(identity(QString(), 0xDEADBEEF, 2, 3)));
    QSqlQuery q = m_db->eventsQuery(id);
    QVERIFY(q.next());
    QCOMPARE(q.value(3).toString(), QStringLiteral("Hall"));
    destroyConfiguration();
    // Objects left for deferred deletion by destroyConfiguration are deleted here, before the next
    // test builds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_HistoryDatabase::unopenableFileOnlyLogged()
{
    // The parent of this folder is never created, so History.db cannot be made in it.
    AppFolders::setProgramFolder(m_dir->filePath(QStringLiteral("missing/folder")));
    MessageCatcher messages;
    // A failed open() only logs. Every later call then does nothing: false, -1 or an empty query,
    // and no file appears.
    QVERIFY(!m_db->open());
    QVERIFY(messages.contains(QStringLiteral("History database not opened")));
    QVERIFY(!m_db->isOpen());
    const PanelIdentity panel = identity(QStringLiteral("P"), 1, 2, 3);
    QVERIFY(!m_db->insertEvent(makeEvent(1, 1), panel));
    QCOMPARE(m_db->panelId(panel), -1);
    QVERIFY(!m_db->eventsQuery(1).next());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("missing/folder/History.db"))));
}

// Before open() the calls behave just as after a failed open.
void tst_HistoryDatabase::unusableBeforeOpen()
{
    const PanelIdentity panel = identity(QStringLiteral("P"), 1, 2, 3);
    QCOMPARE(m_db->panelId(panel), -1);
    QVERIFY(!m_db->insertEvent(makeEvent(1, 1), panel));
    QVERIFY(!m_db->eventsQuery(1).next());
}

QTEST_GUILESS_MAIN(tst_HistoryDatabase)
#include "tst_historydatabase.moc"

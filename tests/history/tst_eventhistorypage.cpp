// The event-history page and its model over a history database in a temporary program folder,
// filled through the database's own insert: headers, rows of the current panel only, time and
// event texts, the reload button, the extract button, and a screenshot of the page.
#include "core/appfolders.h"
#include "history/event_history_model.h"
#include "history/history_event.h"
#include "history/historydatabase.h"
#include "history/widget_eventhistory.h"
#include "model/configurationstore.h"
#include "model/panel.h"

#include <QColor>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The defaults give 5 Mar 2023 14:07:59, the date that listsOnlyCurrentPanelAndReloads uses
// through a default-constructed value.
struct EventTime {
    int year = 2023, month = 3, day = 5, hour = 14, minute = 7, second = 59;
};

// Narrows each field to the width of its event member. Month, day and time are copied unchecked,
// so the rows with month 13 or day 0 reach the model as they are.
history_event makeEvent(int type, int zone, int node, int card, int device, int input,
    int parameter, const EventTime& t, int number)
{
    history_event e;
    e.type = quint8(type);
    e.zone = quint8(zone);
    e.node = quint8(node);
    e.card = quint8(card);
    e.device = quint16(device);
    e.input = quint8(input);
    e.parameter = quint8(parameter);
    // The year is stored as an offset from 2016: 2016 becomes 0 and 2079 becomes 63, the two ends
    // the data rows use.
    e.year = unsigned(t.year - 2016);
    e.month = unsigned(t.month);
    e.day = unsigned(t.day);
    e.hour = unsigned(t.hour);
    e.minute = unsigned(t.minute);
    e.second = unsigned(t.second);
    e.number = quint16(number);
    return e;
}

// Makes the live panel the one with these identity words (the configuration is built once).
void identifyLivePanel(const QString& name, quint32 uid0, quint32 uid1, quint32 uid2)
{
    // The configuration is created only on the first call. Later calls re-identify the same live
    // panel object.
    if (!isConfigurationBuilt())
        createConfiguration();
    // The name and the three uid words form the identity that an insert without an explicit
    // identity records, and that the page filters on.
    thePanel()->setSystemName(name);
    thePanel()->setUid(0, uid0);
    thePanel()->setUid(1, uid1);
    thePanel()->setUid(2, uid2);
}

// An invalid variant gives an empty string, which is how the rows with a bad date expect the time
// cell to read.
QString cell(const QAbstractItemModel* model, int row, int column, int role = Qt::DisplayRole)
{
    return model->data(model->index(row, column), role).toString();
}

QStringList columnTexts(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << cell(model, row, column);
    // Sorted, so comparisons do not depend on the order in which the model returns rows.
    texts.sort();
    return texts;
}

} // namespace

// Needed so history_event can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(history_event)

class tst_EventHistoryPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void emptyDatabaseWithoutPanel();
    void eventColumns_data();
    void eventColumns();
    void listsOnlyCurrentPanelAndReloads();
    void extractAsksTheLink();
    void screenshot();

private:
    // Holds History.db for the whole run; the folder is removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void tst_EventHistoryPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The one history database of this process lives in the temporary folder.
    AppFolders::setProgramFolder(m_dir.path());
}

// Runs after every test, so it tears down whatever configuration the tests built.
void tst_EventHistoryPage::cleanupTestCase()
{
    if (isConfigurationBuilt())
        destroyConfiguration();
    // Deletes objects queued with deleteLater now, since no event loop runs after the last test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Unsets the program folder before m_dir removes the directory it points at.
    AppFolders::setProgramFolder(QString());
}

// The start of the program is seen only once per process: the first page opens the one database.
// Every other test finds it open, whichever runs first.
void tst_EventHistoryPage::init()
{
    // This test needs neither the database file nor a configuration, so it is skipped once any
    // test has created either. It returns without opening the database itself.
    if (QTest::currentTestFunction() == QLatin1String("emptyDatabaseWithoutPanel")) {
        if (isConfigurationBuilt() || QFile::exists(m_dir.filePath(QStringLiteral("History.db"))))
            QSKIP("the start with no database and no configuration is gone once another test has "
                  "run: this test runs first or alone");
        return;
    }
    HistoryDatabase* db = HistoryDatabase::instance();
    // If the database is already open it is not opened again. A failure here fails the test before
    // its body runs.
    QVERIFY(db->isOpen() || db->open());
}

void tst_EventHistoryPage::emptyDatabaseWithoutPanel()
{
    QVERIFY(!isConfigurationBuilt());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("History.db"))));

    // Constructing the page is what creates and opens History.db; the next check depends on that.
    widget_eventHistory page;
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("History.db"))));
    QCOMPARE(page.model()->rowCount(), 0);
    QCOMPARE(page.model()->columnCount(), 4);
    const QStringList headers = { "ID", "Time", "Evt", "Pnl" };
    for (int column = 0; column < 4; ++column)
        QCOMPARE(page.model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
    // Column 0 holds the row id and stays hidden.
    QVERIFY(page.tableView()->isColumnHidden(0));
    QVERIFY(!page.tableView()->isColumnHidden(1));
    QVERIFY(page.tableView()->horizontalHeader()->stretchLastSection());
    QCOMPARE(page.tableView()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(page.tableView()->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(page.tableView()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(page.extractButton()->text(), QStringLiteral("Extract From Panel"));
    QCOMPARE(page.readButton()->text(), QStringLiteral("Read From Db"));
}

void tst_EventHistoryPage::eventColumns_data()
{
    QTest::addColumn<history_event>("event");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");

    const EventTime march { 2023, 3, 5, 14, 7, 59 };
    QTest::newRow("loop alarm") << makeEvent(1, 2, 30, 84, 4, 22, 0, march, 1) << "5 Mar 2023,14:07"
                                << "PANEL 1: ALARM LOOP 1-5 ZONE 3    ";
    // A parameter of 0x90 gives the same text as parameter 0, so this value does not change the
    // event text.
    QTest::newRow("top byte set") << makeEvent(1, 2, 30, 84, 4, 22, 0x90, march, 2)
                                  << "5 Mar 2023,14:07"
                                  << "PANEL 1: ALARM LOOP 1-5 ZONE 3    ";
    // The time drops seconds and has no leading zero on day or hour, for example 0:05.
    QTest::newRow("repeater, first year, midnight") << makeEvent(15, history_event::NoZone, 45, 4,
        history_event::NoDevice, 0, 0, EventTime { 2016, 1, 1, 0, 5, 0 }, 3)
                                                    << "1 Jan 2016,0:05"
                                                    << "REPEATER 8: NETWORK   PATH BROKEN FAULT";
    QTest::newRow("gas area") << makeEvent(
        58, history_event::NoZone, 30, 47, 1, 6, 2, EventTime { 2079, 12, 31, 23, 59, 59 }, 4)
                              << "31 Dec 2079,23:59"
                              << "PANEL 1: MANUAL MODE MAN REL GAS AREA TWO   ";
    // An impossible date leaves the time cell empty, while the event text is still produced.
    QTest::newRow("month 13") << makeEvent(
        1, 2, 30, 84, 4, 22, 0, EventTime { 2023, 13, 5, 14, 7, 59 }, 5)
                              << ""
                              << "PANEL 1: ALARM LOOP 1-5 ZONE 3    ";
    QTest::newRow("day 0") << makeEvent(1, 2, 30, 84, 4, 22, 0, EventTime { 2023, 3, 0, 14, 7, 59 },
        6) << ""
                           << "PANEL 1: ALARM LOOP 1-5 ZONE 3    ";
}

// The database is shared by all rows and tests, so each row switches to a fresh panel in order to
// list only its own event.
void tst_EventHistoryPage::eventColumns()
{
    QFETCH(history_event, event);
    QFETCH(QString, time);
    QFETCH(QString, text);

    // A panel of its own per row, so the page lists exactly this event.
    static quint32 panelCounter = 0x1000;
    // The counter is static and pre-incremented, so the first row gets uid 0x1001 and the name
    // "Site 4097", since arg formats in decimal.
    const QString name = QStringLiteral("Site %1").arg(++panelCounter);
    identifyLivePanel(name, panelCounter, 0xCAFE, 0xFFFFFFFFu);
    // With no identity given, the event is recorded under the live panel identified just above.
    QVERIFY(HistoryDatabase::instance()->insertEvent(event));

    widget_eventHistory page;
    const event_history_model* model = page.model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(model, 0, 1), time);
    QCOMPARE(cell(model, 0, 2), text);
    QCOMPARE(cell(model, 0, 3), name);
    // Only the time column sets a foreground colour.
    QCOMPARE(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QVERIFY(!model->data(model->index(0, 2), Qt::ForegroundRole).isValid());
    QVERIFY(model->data(model->index(0, 0)).toInt() > 0); // the row id, unchanged
}

// Checks that rows are filtered by panel identity, and that a reload picks up events inserted
// after the page was built.
void tst_EventHistoryPage::listsOnlyCurrentPanelAndReloads()
{
    const EventTime t;
    HistoryDatabase* db = HistoryDatabase::instance();
    PanelIdentity other;
    other.name = QStringLiteral("Other");
    other.uid[0] = 7;
    // Stored under an explicit identity before the live panel exists as "Main", so it must not
    // appear on Main's page.
    QVERIFY(db->insertEvent(makeEvent(8, history_event::NoZone, 31, 29, 0, 0, 0, t, 1), other));

    identifyLivePanel(QStringLiteral("Main"), 1, 2, 3);
    QVERIFY(db->insertEvent(makeEvent(1, 2, 30, 84, 4, 22, 0, t, 1)));

    widget_eventHistory page;
    event_history_model* model = page.model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(model, 0, 3), QStringLiteral("Main"));

    // A history read stores more events; the page shows them only after "Read From Db".
    QVERIFY(db->insertEvent(makeEvent(6, history_event::NoZone, 30, 30, 0, 2, 0, t, 2)));
    // A second insert of an identical event. After the reload there are 2 rows, not 3: the alarm
    // plus one OPEN SNDR row.
    QVERIFY(db->insertEvent(makeEvent(6, history_event::NoZone, 30, 30, 0, 2, 0, t, 2))); // again
    // Inserting does not refresh the model; only the read button does.
    QCOMPARE(model->rowCount(), 1);
    QTest::mouseClick(page.readButton(), Qt::LeftButton);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(columnTexts(model, 2),
        QStringList({ "PANEL 1: ALARM LOOP 1-5 ZONE 3    ", "PANEL 1: OPEN SNDR    " }));
    QCOMPARE(columnTexts(model, 3), QStringList({ "Main", "Main" }));

    // The reload keeps the page's headers and its hidden row id.
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Evt"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Pnl"));
    QVERIFY(page.tableView()->isColumnHidden(0));

    // Another panel identified: its events only.
    identifyLivePanel(QStringLiteral("Other"), 7, 0, 0);
    QTest::mouseClick(page.readButton(), Qt::LeftButton);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(model, 0, 2), QStringLiteral("PANEL 2: SYSTEM FAULT  PSU    "));
}

// The extract button only emits the start signal and relabels itself. Reading the database again
// is left to the read button.
void tst_EventHistoryPage::extractAsksTheLink()
{
    widget_eventHistory page;
    QSignalSpy start(&page, &widget_eventHistory::signal_start_event_history);
    const int rows = page.model()->rowCount();

    QTest::mouseClick(page.extractButton(), Qt::LeftButton);
    QCOMPARE(start.count(), 1);
    // The signal's first argument is always 55 in this test.
    QCOMPARE(start.first().first().toInt(), 55);
    QCOMPARE(page.extractButton()->text(), QStringLiteral("reading"));
    QCOMPARE(page.model()->rowCount(), rows); // the list is not reloaded by a read

    // A second click while the label reads "reading" still emits the signal again.
    QTest::mouseClick(page.extractButton(), Qt::LeftButton);
    QCOMPARE(start.count(), 2);
    QCOMPARE(page.extractButton()->text(), QStringLiteral("reading"));
}

void tst_EventHistoryPage::screenshot()
{
    // A fresh identity, so the page lists exactly the four events inserted below.
    identifyLivePanel(QStringLiteral("Screenshot site"), 0xABCD, 1, 1);
    HistoryDatabase* db = HistoryDatabase::instance();
    const history_event events[] = {
        makeEvent(1, 2, 30, 84, 4, 22, 0, EventTime { 2023, 3, 5, 14, 7, 59 }, 1),
        makeEvent(6, history_event::NoZone, 30, 30, 0, 2, 0, EventTime { 2023, 3, 5, 14, 9, 2 }, 2),
        makeEvent(62, 4, 38, 30, 4, 1, 0, EventTime { 2023, 3, 6, 8, 30, 0 }, 3),
        makeEvent(58, history_event::NoZone, 30, 47, 1, 6, 2, EventTime { 2023, 3, 7, 9, 0, 0 }, 4),
    };
    for (const history_event& e : events)
        QVERIFY(db->insertEvent(e));

    widget_eventHistory page;
    QCOMPARE(page.model()->rowCount(), 4);
    page.show();
    // Waits until the window is shown, so that grab captures painted content.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QString path = QCoreApplication::applicationDirPath() + "/eventhistorypage.png";
    QVERIFY(page.grab().save(path));
    qInfo().noquote() << "Event-history page screenshot:" << path;
}

// Uses a full application, since the page is a widget and gets shown and grabbed.
QTEST_MAIN(tst_EventHistoryPage)
#include "tst_eventhistorypage.moc"

/*
 * Keeps the program's single SQLite connection to the history file in the program folder, and
 * stores and lists decoded panel events through it. open() must run first. It adds the connection,
 * creates the three tables and the event-type rows when the file has none, and records the calling
 * thread; panelId, insertEvent and eventsQuery then check through ready() that the query exists
 * and runs on that thread. Each event is filed under a PANELS row found by the panel's three UUID
 * values, and that row is added on first use. One shared QSqlQuery runs every statement except the
 * events listing, which gets its own query.
 */
#include "history/historydatabase.h"

#include "core/appfolders.h"
#include "history/history_event.h"
#include "history/historylog.h"
#include "model/configurationstore.h"
#include "model/panel.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

namespace {

// Succeeds only when a PANELS table exists, which open() takes to mean the file already holds its
// tables.
const char* const ProbeStatement = "SELECT * from PANELS";

const char* const CreatePanels = "create table PANELS "
                                 "(id integer primary key, name TEXT, UUID integer, "
                                 "UUID2 integer, UUID3 integer, UUID4 integer)";

// The UNIQUE key makes INSERT OR REPLACE overwrite the row of an entry read again with the same
// time, value, panel and number, instead of adding a duplicate.
const char* const CreateEvents = "create table EVENTS "
                                 "(id integer primary key, panel_id integer, event_time integer, "
                                 "event_value integer, evt_type integer, evt_zone integer, "
                                 "evt_panel integer, evt_card integer, evt_device integer, "
                                 "evt_input integer, evt_param integer, event_number integer, "
                                 "event_queue integer, event_pool integer, event_offset integer, "
                                 "UNIQUE ( event_time, event_value, panel_id, event_number))";

const char* const CreateEventTypes = "create table EVENT_TYPES "
                                     "(id integer primary key, event_id integer, "
                                     "event_desc TEXT, event_desc_2 TEXT, event_desc_3 TEXT)";

// Matches on the first three UUID columns. UUID4 is neither written nor read by the statements
// here.
const char* const PanelIdStatement = "SELECT Id FROM PANELS WHERE UUID = :UUID_value "
                                     "AND UUID2 = :UUID2_value "
                                     "AND UUID3 = :UUID3_value";

const char* const AddPanelStatement
    = "INSERT OR REPLACE INTO PANELS(name, UUID, UUID2, UUID3) "
      "VALUES (:panel_name, :UUID_value, :UUID2_value, :UUID3_value)";

const char* const FillTypesStatement
    = "INSERT OR REPLACE INTO EVENT_TYPES(event_id, event_desc, event_desc_2, event_desc_3) "
      "VALUES (:event_id, :event_desc, :event_desc_2, :event_desc_3)";

const char* const AddEventStatement
    = "INSERT OR REPLACE INTO EVENTS(panel_id, event_time, "
      "event_value, evt_type, evt_zone, evt_panel, evt_card, evt_device, evt_input, evt_param, "
      "event_number, event_queue, event_pool, event_offset) "
      "VALUES (:panel_id_value, :event_time_value, "
      ":event_value_value, :evt_type_value, :evt_zone_value, :evt_panel_value, :evt_card_value, "
      ":evt_device_value, :evt_input_value, :evt_param_value, :event_number_value, "
      ":event_queue_value, :event_pool_value, :event_offset_value)";

// Column order 0 id, 1 event_time, 2 event_value, 3 panel name is what the table model's columns
// expect.
const char* const EventsStatement = "SELECT EVENTS.id, EVENTS.event_time, EVENTS.event_value, "
                                    "PANELS.name "
                                    "FROM EVENTS, PANELS WHERE EVENTS.panel_id = :P_id "
                                    "AND PANELS.id = EVENTS.panel_id";

// Binds the three placeholders shared by PanelIdStatement and AddPanelStatement. The statement
// must be prepared before this call.
void bindIdentity(QSqlQuery& query, const PanelIdentity& panel)
{
    query.bindValue(QStringLiteral(":UUID_value"), panel.uid[0]);
    query.bindValue(QStringLiteral(":UUID2_value"), panel.uid[1]);
    query.bindValue(QStringLiteral(":UUID3_value"), panel.uid[2]);
}

} // namespace

HistoryDatabase* HistoryDatabase::instance()
{
    // Lives until the program ends; never destroyed, so the connection outlives every user.
    static HistoryDatabase* const db = new HistoryDatabase;
    return db;
}

HistoryDatabase::~HistoryDatabase()
{
    // Whether a connection was added, captured before m_db is reset below.
    const bool added = m_db.isValid();
    // The query and the database handle are released before removeDatabase, because Qt expects no
    // query or handle on a connection when it is removed.
    m_query.reset();
    if (m_db.isOpen())
        m_db.close();
    m_db = QSqlDatabase();
    if (added)
        QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
}

bool HistoryDatabase::open()
{
    // A second call keeps the first connection and only reports whether it is open. It does not
    // retry a failed open.
    if (m_db.isValid()) {
        qCDebug(lcHistory) << "History database already opened";
        return m_db.isOpen();
    }
    const bool driver = QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
    qCDebug(lcHistory) << (driver ? "QSQLITE driver available" : "QSQLITE driver missing");

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName));
    const QString path = AppFolders::programFolder() + QLatin1Char('/') + QLatin1String(FileName);
    m_db.setDatabaseName(path);
    qCDebug(lcHistory).noquote() << path;
    const bool opened = m_db.open();
    if (!opened)
        qCDebug(lcHistory) << "History database not opened:" << m_db.lastError().text();

    // The shared query and owning thread are set even when opening fails. Later calls then pass
    // ready() and fail at their statements instead.
    m_query = std::make_unique<QSqlQuery>(m_db);
    m_thread = QThread::currentThread();
    if (!opened)
        return false;

    if (m_query->exec(QLatin1String(ProbeStatement)))
        return true; // the file holds its tables already
    return createTables();
}

bool HistoryDatabase::isOpen() const { return m_db.isValid() && m_db.isOpen(); }

bool HistoryDatabase::createTables()
{
    // Each create statement runs even if an earlier one failed; the three results are combined
    // only at the end.
    m_query->clear();
    const bool panels = m_query->exec(QLatin1String(CreatePanels));
    m_query->clear();
    const bool events = m_query->exec(QLatin1String(CreateEvents));
    m_query->clear();
    const bool types = m_query->exec(QLatin1String(CreateEventTypes));
    if (!panels || !events || !types)
        qCDebug(lcHistory) << "History tables created:" << panels << events << types;
    // Type rows are filled only when EVENT_TYPES was created here.
    if (types)
        fillEventTypes();
    return panels && events && types;
}

void HistoryDatabase::fillEventTypes()
{
    m_query->clear();
    // Prepared once and re-bound for each code. The 77 inserts run inside one transaction and are
    // committed together.
    m_query->prepare(QLatin1String(FillTypesStatement));
    m_db.transaction();
    for (int code = 0; code < history_event::NamedTypeCount; ++code) {
        const QString name = history_event::typeName(code);
        qCDebug(lcHistory).noquote() << name;
        m_query->bindValue(QStringLiteral(":event_desc"), name);
        m_query->bindValue(QStringLiteral(":event_id"), code);
        m_query->exec();
    }
    m_db.commit();
}

// Refuses use before open() and use from any thread other than the one that opened. The operation
// text only labels the log line.
bool HistoryDatabase::ready(const char* operation) const
{
    if (!m_query) {
        qCDebug(lcHistory) << operation << "before the history database was opened";
        return false;
    }
    if (QThread::currentThread() != m_thread) {
        qCDebug(lcHistory) << operation << "from a thread that does not own the history database";
        return false;
    }
    return true;
}

int HistoryDatabase::panelId()
{
    // Returns -1 when there is no live panel.
    const std::optional<PanelIdentity> panel = livePanelIdentity();
    return panel ? panelId(*panel) : -1;
}

int HistoryDatabase::panelId(const PanelIdentity& panel)
{
    if (!ready("Panel id"))
        return -1;
    m_query->clear();
    m_query->prepare(QLatin1String(PanelIdStatement));
    bindIdentity(*m_query, panel);
    // Returns -1 when the statement fails or no PANELS row matches; otherwise the first matching
    // row is used.
    if (!m_query->exec() || !m_query->next())
        return -1;
    const int id = m_query->value(0).toInt();
    qCDebug(lcHistory) << "PANEL ID:" << id;
    return id;
}

int HistoryDatabase::addPanel(const PanelIdentity& panel)
{
    m_query->clear();
    m_query->prepare(QLatin1String(AddPanelStatement));
    m_query->bindValue(QStringLiteral(":panel_name"), panel.name);
    bindIdentity(*m_query, panel);
    const bool ok = m_query->exec();
    qCDebug(lcHistory) << ok;
    if (!ok)
        return -1;
    bool isInt = false;
    // lastInsertId is the rowid SQLite assigned. Anything that is not a positive integer counts as
    // failure and gives -1.
    const int id = m_query->lastInsertId().toInt(&isInt);
    return isInt && id > 0 ? id : -1;
}

bool HistoryDatabase::insertEvent(const history_event& event)
{
    const std::optional<PanelIdentity> panel = livePanelIdentity();
    if (!panel) {
        qCDebug(lcHistory) << "History event not stored: no panel";
        return false;
    }
    return insertEvent(event, *panel);
}

bool HistoryDatabase::insertEvent(const history_event& event, const PanelIdentity& panel)
{
    if (!ready("Insert event"))
        return false;
    int id = panelId(panel);
    // A missing panel row (-1, or id 0) is added first, and the event is then stored under the new
    // id.
    if (id == -1 || id == 0) {
        id = addPanel(panel);
        if (id == -1)
            return false; // tried again with the next event
    }

    m_query->clear();
    m_query->prepare(QLatin1String(AddEventStatement));
    m_query->bindValue(QStringLiteral(":panel_id_value"), id);
    // Time and value pass through storedEventTime and storedEventValue, so eventValueFrom later
    // restores the same 64-bit value.
    m_query->bindValue(QStringLiteral(":event_time_value"), storedEventTime(event.eventTime()));
    m_query->bindValue(QStringLiteral(":event_value_value"), storedEventValue(event.eventValue()));
    m_query->bindValue(QStringLiteral(":evt_type_value"), int(event.type));
    m_query->bindValue(QStringLiteral(":evt_zone_value"), int(event.zone));
    m_query->bindValue(QStringLiteral(":evt_panel_value"), int(event.node));
    m_query->bindValue(QStringLiteral(":evt_card_value"), int(event.card));
    m_query->bindValue(QStringLiteral(":evt_device_value"), int(event.device));
    m_query->bindValue(QStringLiteral(":evt_input_value"), int(event.input));
    m_query->bindValue(QStringLiteral(":evt_param_value"), int(event.parameter));
    m_query->bindValue(QStringLiteral(":event_number_value"), int(event.number));
    m_query->bindValue(QStringLiteral(":event_queue_value"), int(event.queue));
    m_query->bindValue(QStringLiteral(":event_pool_value"), int(event.pool));
    m_query->bindValue(QStringLiteral(":event_offset_value"), int(event.offset));
    // Because of the UNIQUE key, storing the same entry again replaces its earlier row.
    const bool ok = m_query->exec();
    qCDebug(lcHistory) << ok;
    return ok;
}

QSqlQuery HistoryDatabase::eventsQuery(int panelId)
{
    if (!ready("Events query"))
        return QSqlQuery();
    // Frees the shared query's previous result before the listing runs.
    m_query->clear();
    // A statement object of its own, so that the caller's result is not disturbed by the
    // statements the shared object runs later.
    QSqlQuery query(m_db);
    query.prepare(QLatin1String(EventsStatement));
    query.bindValue(QStringLiteral(":P_id"), panelId);
    // A failed exec still returns the query, which is then inactive and yields no rows.
    const bool ok = query.exec();
    qCDebug(lcHistory) << ok;
    return query;
}

// Keeps all 64 bits by reinterpreting them as signed. A value whose parameter byte is 0x80 or more
// is stored as a negative number, for example 0x8000000000000001 as -9223372036854775807.
QVariant HistoryDatabase::storedEventValue(quint64 value) { return QVariant(qint64(value)); }

QVariant HistoryDatabase::storedEventTime(const QDateTime& time)
{
    // A time whose date and clock fields are all out of range is a null date-time, which the
    // driver would bind as NULL; NULL never equals NULL, so the same entry read again would add
    // a row instead of replacing it. It is kept as the empty text that SQLite already holds for
    // any other invalid time.
    if (time.isNull())
        return QVariant(QString(QLatin1String("")));
    return QVariant(time);
}

quint64 HistoryDatabase::eventValueFrom(const QVariant& stored)
{
    // Inverse of storedEventValue: the signed 64-bit number is reinterpreted bit for bit as
    // unsigned.
    return quint64(stored.toLongLong());
}

std::optional<PanelIdentity> HistoryDatabase::livePanelIdentity()
{
    // No live panel gives no identity, so insertEvent stores nothing and panelId returns -1.
    const Panel* panel = thePanel();
    if (!panel)
        return std::nullopt;
    PanelIdentity identity;
    identity.name = panel->getSystemName();
    // Only uid values 0 to 2 are read, one for each UUID column the statements use.
    for (int i = 0; i < 3; ++i)
        identity.uid[i] = panel->getUid(i);
    return identity;
}

// The local event-history database: "History.db" in the program's folder, holding the history
// events read from panels, keyed by the panel's three identity words. One connection, opened and
// used on the GUI thread only (history replies reach it queued from the link thread).
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QThread;
class history_event;

// The identity of one panel as its row in PANELS holds it.
struct PanelIdentity {
    QString name; // the panel's system name when the row is added
    quint32 uid[3] = { 0, 0, 0 }; // identity words 0 to 2 that the panel reports
};

// Owns the connection "HISTORY_CONNECTION" and its one statement object. Failures never reach
// the engineer: every failure shows only in the debug output, and the operations return as
// usual (their results say whether they worked, for the callers that care).
class HistoryDatabase
{
public:
    static constexpr const char* ConnectionName = "HISTORY_CONNECTION";
    static constexpr const char* FileName = "History.db";

    // The program's one database, created on first use (not yet opened).
    static HistoryDatabase* instance();

    HistoryDatabase() = default;
    ~HistoryDatabase(); // closes and removes the connection
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // Adds and opens the connection on the file in the program's folder and creates the tables
    // when the file lacks them. False when the file could not be opened.
    bool open();
    bool isOpen() const;

    // PANELS id of the panel whose identity words the live panel holds, -1 when there is none.
    int panelId();
    int panelId(const PanelIdentity& panel);

    // Stores one event under the live panel, adding the panel's row first when needed.
    bool insertEvent(const history_event& event);
    bool insertEvent(const history_event& event, const PanelIdentity& panel);

    // The executed query listing the events of a panel: event row id, event time, event value,
    // panel name. The caller's copy stays valid while the database runs further statements.
    QSqlQuery eventsQuery(int panelId);

    // Event values are kept as the signed 64-bit integer with the same bits, so that values
    // with the top bit set survive SQLite's integer column; these convert both ways.
    static QVariant storedEventValue(quint64 value);
    static quint64 eventValueFrom(const QVariant& stored);
    // The event time as it is bound: never NULL, so that the uniqueness of an event holds
    // whatever its time fields hold.
    static QVariant storedEventTime(const QDateTime& time);

    // The identity the live panel holds; none before the configuration is built.
    static std::optional<PanelIdentity> livePanelIdentity();

private:
    bool createTables();
    void fillEventTypes();
    int addPanel(const PanelIdentity& panel);
    bool ready(const char* operation) const;

    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_query; // the shared statement object, made by open()
    QThread* m_thread = nullptr; // the thread that opened the connection, the only one to use it
};

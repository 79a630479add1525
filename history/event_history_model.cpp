/*
 * Shows history rows from an SQL query, with the time column as blue date text and the event
 * column as an upper-case description. Other columns, and every role but these, pass through from
 * the query unchanged.
 */
#include "history/event_history_model.h"

#include "history/history_event.h"
#include "history/historydatabase.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

event_history_model::event_history_model(QObject* parent)
    : QSqlQueryModel(parent)
{
}

QVariant event_history_model::data(const QModelIndex& item, int role) const
{
    const QVariant value = QSqlQueryModel::data(item, role);
    // Invalid values, such as null cells or indexes outside the query, are returned unformatted.
    if (role == Qt::DisplayRole && value.isValid()) {
        switch (item.column()) {
        case TimeColumn:
            return timeText(value);
        case EventColumn:
            return eventText(value);
        default:
            return value;
        }
    }
    // The colour is given whatever the cell holds, so the time column is blue even when empty.
    if (role == Qt::ForegroundRole && item.column() == TimeColumn)
        return QColor(Qt::blue);
    return value;
}

void event_history_model::setHeaderTexts()
{
    static const char* const headers[] = { "ID", "Time", "Evt", "Pnl" };
    // Columns 0 to 3 receive the four header texts, translated in the QObject context.
    for (int column = 0; column < 4; ++column) {
        setHeaderData(column, Qt::Horizontal, QObject::tr(headers[column]));
    }
}

QString event_history_model::timeText(const QVariant& stored)
{
    // English month names whatever the PC's language, like every other text of the program.
    return QLocale::c().toString(stored.toDateTime(), QLatin1String(TimeFormat));
}

QString event_history_model::eventText(const QVariant& stored)
{
    // The stored cell is turned into an event value by HistoryDatabase, then described and
    // upper-cased.
    return history_event::description(HistoryDatabase::eventValueFrom(stored)).toUpper();
}

// The table model of the event-history page: the events of one panel as the history database
// lists them, with the stored time and event value turned into readable columns. GUI thread only,
// like the database connection whose query it holds.
#pragma once

#include <QSqlQueryModel>

// Columns follow the events query: 0 event row id, 1 event time, 2 event value, 3 panel name.
// The time shows as "d MMM yyyy,h:mm" in blue, the event value as its event text in capitals.
class event_history_model : public QSqlQueryModel
{
    Q_OBJECT

public:
    enum Column : int { IdColumn = 0, TimeColumn = 1, EventColumn = 2, PanelColumn = 3 };
    static constexpr const char* TimeFormat = "d MMM yyyy,h:mm";

    explicit event_history_model(QObject* parent = nullptr);

    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;

    // Puts the header texts "ID", "Time", "Evt" and "Pnl" on columns 0 to 3.
    void setHeaderTexts();

    // The text an event time shows as; empty for a value that is no valid date and time.
    static QString timeText(const QVariant& stored);
    // The text of a stored event value, in capitals.
    static QString eventText(const QVariant& stored);
};

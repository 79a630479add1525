// The event-history page: starts a read of the panel's event log and lists, from the local
// history database, the events stored for the panel that the configuration identifies.
// GUI thread only; constructing the page opens the history database on that thread.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class event_history_model;

// One table of events and two buttons: "Extract From Panel" asks the link for the panel's log,
// "Read From Db" lists what the database holds for the current panel. The list is refreshed only
// by that button, never by a finished read.
class widget_eventHistory : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StartHistoryRead = 55; // order to the link worker: read the event log

    explicit widget_eventHistory(QWidget* parent = nullptr);
    ~widget_eventHistory() override;

    event_history_model* model() const { return m_model; }
    QTableView* tableView() const { return history_table_view; }
    QPushButton* extractButton() const { return pb_ReadAll_History; }
    QPushButton* readButton() const { return pb_load_all; }

    // Handlers of the buttons' released signals.
    void onExtractFromPanel();
    void onReadFromDb();

signals:
    void signal_start_event_history(int value);

private:
    void buildForm();
    void loadEvents(); // the events of the panel the configuration currently identifies

    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    QTableView* history_table_view = nullptr;
    QPushButton* pb_ReadAll_History = nullptr;
    QPushButton* pb_load_all = nullptr;
    event_history_model* m_model = nullptr; // no parent: owned by the page
};

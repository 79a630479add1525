// Asks for the next history event while the engineer reads the panel's log. The history reply
// handler calls emitStartEventHistory() on the GUI thread after each history reply; the main
// window connects the notifier's signal to the link worker's poll state, which then requests the
// next entry.
#pragma once

#include <QObject>

class EventHistoryNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr int NextEvent = 56; // the poll state that requests the next history entry

    static EventHistoryNotifier* instance(); // created on first use, on the GUI thread

signals:
    void startEventHistory(int state);

private:
    EventHistoryNotifier() = default;
};

void emitStartEventHistory(int state);

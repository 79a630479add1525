#include "link/eventhistorynotifier.h"

EventHistoryNotifier* EventHistoryNotifier::instance()
{
    // Lives until the program ends, so that late replies never reach a destroyed object.
    static EventHistoryNotifier* const notifier = new EventHistoryNotifier;
    return notifier;
}

void emitStartEventHistory(int state)
{
    emit EventHistoryNotifier::instance()->startEventHistory(state);
}

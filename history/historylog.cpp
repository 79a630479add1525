/*
 * Defines the logging category that the history code writes its debug output under.
 */
#include "history/historylog.h"

Q_LOGGING_CATEGORY(lcHistory, "panelconfig.history")

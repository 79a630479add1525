/*
 * Defines lcApp, the logging category of the app code, named panelconfig.app.
 */
#include "app/applog.h"

Q_LOGGING_CATEGORY(lcApp, "panelconfig.app")

/*
 * Defines the logging category lcViews, named panelconfig.views, for the views.
 */
#include "views/viewslog.h"

Q_LOGGING_CATEGORY(lcViews, "panelconfig.views")

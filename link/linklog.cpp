/*
 * Defines the logging category for the link's debug output, panelconfig.link.
 */
#include "link/linklog.h"

Q_LOGGING_CATEGORY(lcLink, "panelconfig.link")

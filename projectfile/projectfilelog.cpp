/*
 * Defines the logging category that the project-file code logs under.
 */
#include "projectfile/projectfilelog.h"

Q_LOGGING_CATEGORY(lcProjectfile, "panelconfig.projectfile")

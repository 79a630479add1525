/*
 * Defines the logging category panelconfig.commands for the command code's debug messages.
 */
#include "commands/commandslog.h"

Q_LOGGING_CATEGORY(lcCommands, "panelconfig.commands")

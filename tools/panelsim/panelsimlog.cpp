#include "tools/panelsim/panelsimlog.h"

Q_LOGGING_CATEGORY(lcPanelSim, "panelconfig.panelsim")
// Off unless asked for (panelsim --verbose, or a logging rule), also where the program's own
// categories are on: a transfer is thousands of lines.
Q_LOGGING_CATEGORY(lcPanelSimTrace, "panelsim.trace", QtInfoMsg)

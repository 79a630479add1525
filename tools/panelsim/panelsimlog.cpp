#include "tools/panelsim/panelsimlog.h"

// Debug lines (every message taken and answered) only when asked for: panelsim --verbose, or a
// logging rule.
Q_LOGGING_CATEGORY(lcPanelSim, "panelconfig.panelsim", QtInfoMsg)

#include "tools/panelsim/panelsimlog.h"

Q_LOGGING_CATEGORY(lcPanelSim, "panelconfig.panelsim")

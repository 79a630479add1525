// Logging category of the simulated panel (tools/panelsim).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPanelSim)

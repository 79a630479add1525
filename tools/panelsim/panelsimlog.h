// Logging category of the simulated panel (tools/panelsim).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPanelSim)
// Every message the simulated panel takes and every answer it sends.
Q_DECLARE_LOGGING_CATEGORY(lcPanelSimTrace)

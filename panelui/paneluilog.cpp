/*
 * Defines the lcPanelui logging category, named panelconfig.panelui.
 */
#include "panelui/paneluilog.h"

Q_LOGGING_CATEGORY(lcPanelui, "panelconfig.panelui")

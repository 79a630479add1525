/*
 * Defines the lcModel logging category, named "panelconfig.model", for the model's debug messages.
 */
#include "model/modellog.h"

Q_LOGGING_CATEGORY(lcModel, "panelconfig.model")

#include "panelui/startupwizardclass.h"

StartupWizardClass::StartupWizardClass(QWidget* parent, NewPanelSettings* settings)
    : QWizard(parent)
    , m_settings(settings)
{
}

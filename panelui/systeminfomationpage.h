// Wizard page: the system name, company and address texts of the new panel. GUI thread only.
#pragma once

#include <QWizardPage>

struct NewPanelSettings;

class SystemInfomationPage : public QWizardPage
{
    Q_OBJECT
public:
    SystemInfomationPage(QWidget* parent, NewPanelSettings* settings);

    int nextId() const override;
};

// Wizard page: whether the extra zone display (36 zone LEDs instead of 18) is fitted.
// GUI thread only.
#pragma once

#include <QWizardPage>

struct NewPanelSettings;

class DetailsPage : public QWizardPage
{
    Q_OBJECT
public:
    DetailsPage(QWidget* parent, NewPanelSettings* settings);

    int nextId() const override;
};

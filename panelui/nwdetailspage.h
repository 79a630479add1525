// Wizard page: whether the panel is part of a network, and its network address 1..16 (1..8 the
// panels, 9..16 the repeaters). GUI thread only.
#pragma once

#include <QWizardPage>

struct NewPanelSettings;

class NWDetailsPage : public QWizardPage
{
    Q_OBJECT
public:
    NWDetailsPage(QWidget* parent, NewPanelSettings* settings);

    int nextId() const override;
};

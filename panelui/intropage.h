// First page of the new-panel wizard: the protocol and the number of loops. GUI thread only.
#pragma once

#include <QWizardPage>

struct NewPanelSettings;
class QGroupBox;

class IntroPage : public QWizardPage
{
    Q_OBJECT
public:
    IntroPage(QWidget* parent, NewPanelSettings* settings);

    int nextId() const override;

private:
    // Registers the box's buttons, in their order, under the given field names.
    void registerButtonFields(QGroupBox* box, const QStringList& fields);
};

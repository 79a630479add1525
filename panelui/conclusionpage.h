// Last page of the new-panel wizard: on each entry it writes every answer into the lent
// NewPanelSettings record (the panel name excepted) and shows the summary. GUI thread only.
#pragma once

#include <QWizardPage>

struct NewPanelSettings;
class QLabel;

class ConclusionPage : public QWizardPage
{
    Q_OBJECT
public:
    ConclusionPage(QWidget* parent, NewPanelSettings* settings);

    void setVisible(bool visible) override;
    void initializePage() override;
    int nextId() const override;

    // The summary text of a record, lines separated by CR LF.
    static QString summary(const NewPanelSettings& settings);
    QString summaryText() const;

private:
    NewPanelSettings* settings; // the main window's record; may be null (nothing is kept then)
    QLabel* label;
};

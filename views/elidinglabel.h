// A one-line label for values longer than its field (a tone's name beside its box): a text it
// cannot hold whole is shown shortened with an ellipsis, the whole text as its tool tip. GUI
// thread only.
#pragma once

#include <QLabel>

class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // Whether the label shows its text shortened at its present width.
    bool shortened() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int textRoom() const; // pixels the label's contents leave its text
    void keepToolTip(); // the whole text as tool tip while the label shows it shortened
};

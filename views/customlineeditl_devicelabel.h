// The one-line name field of the property column (device, zone and group names) and of the
// settings forms. It hands the undo and redo keys, Return and Enter to its window, so they end the
// edit instead of acting on the field's own text. GUI thread only.
#pragma once

#include <QLineEdit>

class customLineEditl_deviceLabel : public QLineEdit
{
    Q_OBJECT
public:
    explicit customLineEditl_deviceLabel(QWidget* parent = nullptr);

    // The text the owner keeps at each edit and commits when the edit finishes.
    void setStoredText(const QString& text) { stored = text; }
    QString storedText() const { return stored; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString stored;
};

// The name field of devices, zones and groups; it keeps the text being edited until the edit is
// finished.
// A stand-in that offers the main window its constructor, signals and slots; the real widget
// replaces it in this file.
#pragma once

#include <QString>
#include <QLineEdit>

class customLineEditl_deviceLabel : public QLineEdit
{
    Q_OBJECT

public:
    explicit customLineEditl_deviceLabel(QWidget* parent = nullptr);

    void setStoredText(const QString& text) { m_storedText = text; }
    QString storedText() const { return m_storedText; }

private:
    QString m_storedText;
};

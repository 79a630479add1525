// Test helper: answers the next modal box the code under test runs, through real key and mouse
// events on the active modal widget, from inside the box's own event loop.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class ModalAnswer
{
public:
    enum class How {
        ClickYes, // a full click on Yes
        EnterKey, // the Enter key (Yes is the default button)
        ClickNo,
        EscapeKey,
        DragOffYes, // pressed on Yes, released outside it, then Escape
        CloseWindow, // the window's close request
    };

    // Arms the answer: it is given once a QMessageBox becomes the active modal widget (within
    // timeoutMs). What the box showed is kept for the test to check.
    explicit ModalAnswer(How how, int timeoutMs = 10000);

    bool answered() const { return m_answered; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QString informativeText() const { return m_informative; }
    QMessageBox::Icon icon() const { return m_icon; }
    int defaultButton() const { return m_default; }
    QMessageBox::StandardButtons buttons() const { return m_buttons; }

    static QString name(How how);

private:
    void poll();
    void answer(QMessageBox* box);

    How m_how;
    int m_remainingMs;
    bool m_answered = false;
    QString m_title;
    QString m_text;
    QString m_informative;
    QMessageBox::Icon m_icon = QMessageBox::NoIcon;
    int m_default = QMessageBox::NoButton;
    QMessageBox::StandardButtons m_buttons;
};

// Test helper: answers the next modal widget of a given class (a message box, a file dialog)
// once it shows, from inside its own event loop, through real key and mouse events, as the
// engineer would. GUI thread only.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalWidgetAnswer
{
public:
    // Arm it, then do what opens the widget. The answer is given again on each look for as long
    // as the widget stays open, so an answer that something in between undid (a completer's list
    // opening over a file dialog) is given once more; it must therefore be safe to repeat. It
    // gives up after boundMs without such a widget.
    ModalWidgetAnswer(
        const char* className, std::function<void(QWidget*)> answer, int boundMs = 60000);

    bool answered() const { return m_answered; }
    QString text; // of the message box answered

private:
    void look();

    const char* m_className;
    std::function<void(QWidget*)> m_answer;
    int m_boundMs;
    QTimer m_poll;
    QElapsedTimer m_since;
    QPointer<QWidget> m_target;
    bool m_answered = false;
};

// A file dialog answered as the engineer would: the name typed into its name line, then Return.
// The name completer's list, when it has opened over the dialog, is closed with Escape first.
std::function<void(QWidget*)> typeFileName(const QString& path);

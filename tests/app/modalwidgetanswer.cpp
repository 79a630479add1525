/*
 * Polls every 50 ms for the application's active modal widget. Once one of the named class is
 * visible, it records that widget and calls the answer on each poll while the widget stays active.
 * Polling stops when another widget or none becomes active, or when the bound passes without a
 * match. typeFileName builds such an answer for file dialogs.
 */
#include "tests/app/modalwidgetanswer.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

ModalWidgetAnswer::ModalWidgetAnswer(
    const char* className, std::function<void(QWidget*)> answer, int boundMs)
    : m_className(className)
    , m_answer(std::move(answer))
    , m_boundMs(boundMs)
{
    m_since.start();
    m_poll.setInterval(50);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
    m_poll.start();
}

void ModalWidgetAnswer::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    // m_target is a QPointer, so a dialog closed and deleted reads as null and differs from any
    // active widget.
    if (m_answered && modal != m_target) {
        m_poll.stop(); // answered and closed
    } else if (modal && modal->isVisible() && modal->inherits(m_className)) {
        if (!m_answered) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                text = box->text();
            m_target = modal;
            m_answered = true;
        }
        m_answer(modal);
    } else if (m_since.elapsed() > m_boundMs) {
        m_poll.stop();
    }
}

std::function<void(QWidget*)> typeFileName(const QString& path)
{
    return [path](QWidget* widget) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        auto* edit = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            static_cast<QDialog*>(widget)->reject();
            return;
        }
        if (edit->text() != path) {
            edit->selectAll();
            QTest::keyClicks(edit, path);
            return;
        }
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

/*
 * Polls for a visible QMessageBox as the active modal widget and answers it. The first check is
 * scheduled with a zero delay, so it runs once an event loop turns, which is the box's own loop
 * when the code under test opens one. Later checks follow every 10 ms. When a box is found,
 * answer() stores what the box shows and then sends the chosen input. If the time budget runs out
 * first, nothing is answered and answered() stays false.
 */
#include "tests/panelui/modalanswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
constexpr int PollMs = 10;
}

ModalAnswer::ModalAnswer(How how, int timeoutMs)
    : m_how(how)
    , m_remainingMs(timeoutMs)
{
    // The timer lambdas hold a raw this, so the object must outlive the polling.
    QTimer::singleShot(0, [this] { poll(); });
}

QString ModalAnswer::name(How how)
{
    switch (how) {
    case How::ClickYes:
        return "click Yes";
    case How::EnterKey:
        return "Enter";
    case How::ClickNo:
        return "click No";
    case How::EscapeKey:
        return "Escape";
    case How::DragOffYes:
        return "press Yes, release off it";
    case How::CloseWindow:
        return "close the box";
    }
    return QString();
}

void ModalAnswer::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->isVisible()) {
        answer(box);
        return;
    }
    // The budget counts poll steps rather than measuring elapsed time: the default 10000 ms allows
    // about 1000 checks.
    m_remainingMs -= PollMs;
    if (m_remainingMs > 0)
        QTimer::singleShot(PollMs, [this] { poll(); });
}

void ModalAnswer::answer(QMessageBox* box)
{
    m_answered = true;
    m_title = box->windowTitle();
    m_text = box->text();
    m_informative = box->informativeText();
    m_icon = box->icon();
    m_buttons = box->standardButtons();
    // Stores the default button as its standard-button value, or NoButton when the box has no
    // default.
    m_default = box->defaultButton() ? int(box->standardButton(box->defaultButton()))
                                     : int(QMessageBox::NoButton);
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    switch (m_how) {
    case How::ClickYes:
        QTest::mouseClick(yes, Qt::LeftButton);
        break;
    case How::EnterKey:
        QTest::keyClick(box, Qt::Key_Enter);
        break;
    case How::ClickNo:
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        break;
    case How::EscapeKey:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case How::DragOffYes:
        QTest::mousePress(yes, Qt::LeftButton);
        // The release at (-30, -30), relative to Yes, lies outside the button, so no click is
        // made; the Escape that follows closes the box.
        QTest::mouseRelease(yes, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -30));
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case How::CloseWindow:
        box->close();
        break;
    }
}

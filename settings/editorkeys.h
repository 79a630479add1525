// The keys that editors committing on leaving hand to the main window. GUI thread only.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

class QFocusEvent;
class QWidget;

namespace EditorKeys {

// Undo, Redo, Return and Enter: gives the keyboard focus to the editor's window, which ends the
// edit (the editor emits editingFinished on losing the focus), and returns true; the key is
// then the window's, not the editor's. Any other key: false, nothing done.
bool handOverToWindow(QWidget* editor, QKeyEvent* event);

// Undo or Redo in an editor that holds no edit of the engineer's (it was focused by an undo
// step, say, or only tabbed into): the key is the window's Undo or Redo, not an end of an edit
// nobody started. True for those keys; the caller leaves the event to the window.
bool belongsToWindow(const QKeyEvent* event, bool engineerEditing);

} // namespace EditorKeys

namespace EditorKeys {

// A spin box or date-time editor (Base) that commits on leaving: Return, Enter, Undo and Redo
// end an edit of the engineer's by handing the focus to the window. Undo and Redo while he has
// none in progress (nothing typed or stepped since the editor took the focus or last ended an
// edit) are the window's keys at once.
template <typename Base> class EndsEditOnKeys : public Base
{
public:
    explicit EndsEditOnKeys(QWidget* parent = nullptr)
        : Base(parent)
    {
        QObject::connect(this, &Base::editingFinished, this, [this] { restart(); });
        QObject::connect(
            this->lineEdit(), &QLineEdit::textEdited, this, [this] { m_changed = true; });
    }

protected:
    bool event(QEvent* event) override
    {
        // Not taken as the editor's own shortcut: the window's Undo or Redo action acts.
        if (event->type() == QEvent::ShortcutOverride
            && belongsToWindow(static_cast<QKeyEvent*>(event), engineerEditing())) {
            event->ignore();
            return true;
        }
        return Base::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (belongsToWindow(event, engineerEditing())) {
            event->ignore(); // on to the window, which has nothing to undo or redo
            return;
        }
        if (handOverToWindow(this, event))
            return;
        Base::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        restart();
        Base::focusInEvent(event);
    }
    void stepBy(int steps) override
    {
        m_changed = true;
        Base::stepBy(steps);
    }

private:
    bool engineerEditing() const { return m_changed; }
    void restart() { m_changed = false; }

    bool m_changed = false; // typed into or stepped since the focus came or the last edit ended
};

} // namespace EditorKeys

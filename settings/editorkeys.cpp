/*
 * Decides, key by key, whether an editor keeps a key press or hands it to its window.
 */
#include "settings/editorkeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace EditorKeys {

bool handOverToWindow(QWidget* editor, QKeyEvent* event)
{
    const bool handOver = event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!handOver)
        return false;
    // Moving the focus off the editor is what ends its edit; the key press stays consumed.
    editor->window()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool belongsToWindow(const QKeyEvent* event, bool engineerEditing)
{
    // Return and Enter are never the window's here, even with no edit in progress.
    return !engineerEditing
        && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo));
}

} // namespace EditorKeys

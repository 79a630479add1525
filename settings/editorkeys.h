// The keys that editors committing on leaving hand to the main window. GUI thread only.
#pragma once

class QKeyEvent;
class QWidget;

namespace EditorKeys {

// Undo, Redo, Return and Enter: gives the keyboard focus to the editor's window, which ends the
// edit (the editor emits editingFinished on losing the focus), and returns true; the key is
// then the window's, not the editor's. Any other key: false, nothing done.
bool handOverToWindow(QWidget* editor, QKeyEvent* event);

} // namespace EditorKeys

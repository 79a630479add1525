#include "views/customlineeditl_devicelabel.h"

#include <QKeyEvent>

customLineEditl_deviceLabel::customLineEditl_deviceLabel(QWidget* parent)
    : QLineEdit(parent)
{
}

void customLineEditl_deviceLabel::keyPressEvent(QKeyEvent* event)
{
    const bool endsEdit = event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!endsEdit) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Moving the focus away finishes the edit; undo and redo stay with the window.
    window()->setFocus(Qt::OtherFocusReason);
}

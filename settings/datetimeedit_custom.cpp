#include "settings/datetimeedit_custom.h"

#include "settings/editorkeys.h"

#include <QKeyEvent>

dateTimeEdit_custom::dateTimeEdit_custom(QWidget* parent)
    : QDateTimeEdit(parent)
{
}

void dateTimeEdit_custom::keyPressEvent(QKeyEvent* event)
{
    if (EditorKeys::handOverToWindow(this, event))
        return;
    QDateTimeEdit::keyPressEvent(event);
}

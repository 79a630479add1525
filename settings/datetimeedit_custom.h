// A date-time editor of the panel options page that ends its edit on Return, Enter, Undo and
// Redo by handing the keyboard focus to its window. Created by forms; GUI thread only.
#pragma once

#include "settings/editorkeys.h"

#include <QDateTimeEdit>

class dateTimeEdit_custom : public EditorKeys::EndsEditOnKeys<QDateTimeEdit>
{
public:
    explicit dateTimeEdit_custom(QWidget* parent = nullptr);
};

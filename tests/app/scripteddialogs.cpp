#include "tests/app/scripteddialogs.h"

#include <QPushButton>

void ScriptedDialogs::execMessageBox(QMessageBox* box)
{
    Asked a;
    a.title = box->windowTitle();
    a.text = box->text();
    a.buttons = box->standardButtons();
    a.defaultButton = box->standardButton(box->defaultButton());
    for (const QAbstractButton* button : box->buttons())
        a.buttonTexts << button->text();
    asked << a;

    QAbstractButton* button = nullptr;
    if (!answers.isEmpty())
        button = box->button(answers.dequeue());
    if (!button)
        button = box->escapeButton();
    // A click runs the box's own handling (clickedButton) first, then the window's slots.
    if (button)
        button->click();
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString&,
    const QString&)
{
    fileDialogs << caption;
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString&,
    const QString&)
{
    fileDialogs << caption;
    return files.isEmpty() ? QString() : files.dequeue();
}

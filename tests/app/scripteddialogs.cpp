/*
 * Every dialog request is recorded first: a box's title, text, buttons and default as an Asked
 * entry, a file dialog's caption in fileDialogs. Only then is it passed to the real
 * MessageBoxDialogs or answered from the test's queues. A box is clicked with the next queued
 * button, falling back to its escape button; a file or picture dialog returns the next queued
 * path, or an empty string once its queue is empty.
 */
#include "tests/app/scripteddialogs.h"

#include "app/messageboxdialogs.h"

#include <QPushButton>

void ScriptedDialogs::execMessageBox(QMessageBox* box)
{
    Asked a;
    a.title = box->windowTitle();
    a.text = box->text();
    a.buttons = box->standardButtons();
    // standardButton maps the default push button back to its enum, giving NoButton when the
    // default is not a standard button.
    a.defaultButton = box->standardButton(box->defaultButton());
    for (const QAbstractButton* button : box->buttons())
        a.buttonTexts << button->text();
    asked << a;
    // The box is recorded before this branch, so real boxes still appear in asked while answers
    // stays untouched.
    if (realMessageBoxes) {
        MessageBoxDialogs().execMessageBox(box);
        return;
    }

    QAbstractButton* button = nullptr;
    // The answer is dequeued even when the box lacks that button; button() then returns null and
    // the escape button is used instead. If neither gives a button, nothing is clicked.
    if (!answers.isEmpty())
        button = box->button(answers.dequeue());
    if (!button)
        button = box->escapeButton();
    // A click runs the box's own handling (clickedButton) first, then the window's slots.
    if (button)
        button->click();
}

QString ScriptedDialogs::openFileName(QWidget* parent, const QString& caption,
    const QString& folder, const QString& filter)
{
    // The caption is recorded even when the real dialog runs.
    fileDialogs << caption;
    if (realFileDialogs)
        return MessageBoxDialogs().openFileName(parent, caption, folder, filter);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget* parent, const QString& caption,
    const QString& folder, const QString& filter)
{
    fileDialogs << caption;
    if (realFileDialogs)
        return MessageBoxDialogs().saveFileName(parent, caption, folder, filter);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedDialogs::pictureFileName(QWidget* parent, const QString& caption,
    const QString& folder, const QStringList& mimeTypes, const QString& selectedMimeType)
{
    fileDialogs << caption;
    if (realFileDialogs)
        return MessageBoxDialogs().pictureFileName(
            parent, caption, folder, mimeTypes, selectedMimeType);
    // Picture paths have their own queue, so an open or save dialog never takes a logo path.
    return pictures.isEmpty() ? QString() : pictures.dequeue();
}

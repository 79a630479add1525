// Everything through which the main window asks the engineer something, tells him something or
// ends the program: its message boxes, its file dialogs and the application's quit. The program
// uses MessageBoxDialogs; tests put in their own, which answer in advance without showing
// anything. Add a function here for each new kind of dialog rather than calling one directly.
// GUI thread only.
#pragma once

#include "settings/pagedialogs.h"

#include <QString>

class QMessageBox;
class QWidget;

// The settings pages' questions (a message box, a picture file) come through here too.
class WindowDialogs : public PageDialogs
{
public:
    // Runs a box that the window has filled (title, text, buttons, default button, connections
    // to its buttons' clicked signals) and returns once a button has closed it: clickedButton()
    // then tells which, and the connected slots have run.
    void execMessageBox(QMessageBox* box) override = 0;

    // The file dialogs; each returns the chosen path, or an empty text when cancelled.
    virtual QString openFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
        = 0;
    virtual QString saveFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
        = 0;

    // Ends the program: the event loop returns (also from inside a modal box).
    virtual void quit() = 0;
};

// Test helper: the main window's dialogs answered by nobody. A question or notice is counted
// and closed unanswered, file dialogs are cancelled, and quitting does nothing.
#pragma once

#include "app/windowdialogs.h"

class SilentDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox*) override { ++boxes; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    void quit() override { }
    int boxes = 0; // questions and notices asked
};

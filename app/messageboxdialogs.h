// The program's own dialogs: message boxes run modally, the toolkit's file dialogs (a name saved
// that does not end in the filter's suffix gets it, and replacing a file of that name is asked
// about first) and the application's quit. GUI thread only.
#pragma once

#include "app/windowdialogs.h"

class MessageBoxDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox* box) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter) override;
    void quit() override;
    QString pictureFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QStringList& mimeTypes, const QString& selectedMimeType) override;
};

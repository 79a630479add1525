// What the settings pages ask through the main window's dialogs: a message box run to its end,
// and the choice of a picture file. The main window's dialogs provide both; tests answer them
// in advance. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

class PageDialogs
{
public:
    virtual ~PageDialogs() = default;

    // Runs a filled box until a button closes it.
    virtual void execMessageBox(QMessageBox* box) = 0;
    // A picture file to open: the dialog titled caption, opened in folder (none: the dialog's
    // own choice), offering the MIME types given with selectedMimeType preselected. Returns the
    // chosen path, or an empty text when cancelled. The base offers nothing and cancels.
    virtual QString pictureFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QStringList& mimeTypes, const QString& selectedMimeType);
};

#include "app/messageboxdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

void MessageBoxDialogs::execMessageBox(QMessageBox* box)
{
    if (box)
        box->exec();
}

QString MessageBoxDialogs::openFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString MessageBoxDialogs::saveFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

void MessageBoxDialogs::quit()
{
    QCoreApplication::quit();
}

QString MessageBoxDialogs::pictureFileName(QWidget* parent, const QString& caption,
    const QString& folder, const QStringList& mimeTypes, const QString& selectedMimeType)
{
    QFileDialog dialog(parent, caption);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setMimeTypeFilters(mimeTypes);
    dialog.selectMimeTypeFilter(selectedMimeType);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

#include "app/messageboxdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {
// The suffix of a filter's first pattern: "vesk" for "Vesk Files (*.vesk) "; empty for none.
QString suffixOfFilter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)*?]+)"));
    return pattern.match(filter).captured(1);
}
} // namespace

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
    // A name typed without a suffix gets the filter's, so the file is one File/Open lists; the
    // dialog adds it before it asks whether to replace a file, so the question is about the
    // file that will really be written.
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffixOfFilter(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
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

#include "app/messageboxdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {
// The suffix of a filter's first pattern: "vesk" for "Vesk Files (*.vesk) "; empty for none.
QString suffixOfFilter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)*?]+)"));
    return pattern.match(filter).captured(1);
}

// name with "." + suffix added unless it already ends in it, case aside; name as it is for an
// empty suffix.
QString withSuffix(const QString& name, const QString& suffix)
{
    if (suffix.isEmpty())
        return name;
    const QString ending = QLatin1Char('.') + suffix;
    return name.endsWith(ending, Qt::CaseInsensitive) ? name : name + ending;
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
    // The suffix is added here, not by the dialog: the dialog adds its default suffix only to a
    // name without any dot, so "St. Mary school" or "Rev.3" would be written without it and
    // File/Open would not list them. For the same reason the dialog does not ask about
    // replacing a file: it would ask about the typed name, not the one written.
    const QString suffix = suffixOfFilter(filter);
    QString proposed;
    for (;;) {
        QFileDialog dialog(parent, caption, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!proposed.isEmpty())
            dialog.selectFile(proposed);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        const QString fileName = withSuffix(dialog.selectedFiles().first(), suffix);
        if (!QFileInfo::exists(fileName))
            return fileName;
        const QMessageBox::StandardButton answer = QMessageBox::warning(parent, caption,
            QCoreApplication::translate(
                "MessageBoxDialogs", "%1 already exists.\nDo you want to replace it?")
                .arg(QFileInfo(fileName).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return fileName;
        // No: the dialog opens again on the same name, as the toolkit's own question does.
        proposed = fileName;
    }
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

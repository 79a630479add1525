#include "projectfile/filesavexml.h"

#include "projectfile/configurationsnapshot.h"
#include "projectfile/projectfileformat.h"
#include "projectfile/projectfilelog.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

filesavexml::filesavexml(QObject* parent)
    : QThread(parent)
{
}

filesavexml::~filesavexml() = default;

void filesavexml::setSaveFileFactory(SaveFileFactory factory)
{
    m_saveFileFactory = std::move(factory);
}

void filesavexml::setBeforeCommit(std::function<void()> hook) { m_beforeCommit = std::move(hook); }

void filesavexml::setfileName(QString fileNamePath)
{
    this->fileNamePath = fileNamePath;
    m_snapshot = ConfigurationSnapshot::capture();
}

void filesavexml::fail(const QString& message)
{
    qCWarning(lcProjectfile).noquote() << "save of" << fileNamePath << "failed:" << message;
    emit saveFailed(message);
}

void filesavexml::run()
{
    if (fileNamePath.isEmpty() || !m_snapshot) {
        fail(ProjectFileFormat::couldNotOpenText(fileNamePath,
            fileNamePath.isEmpty() ? QStringLiteral("no file name")
                                   : QStringLiteral("nothing to write")));
        return;
    }
    // A file without its protocol cannot be opened again: nothing is written, the file at the
    // path stays as it is.
    if (m_snapshot->system.str(SystemAttribute::Protocol).isEmpty()) {
        fail(ProjectFileFormat::couldNotWriteText(
            fileNamePath, QStringLiteral("the configuration has no system type")));
        return;
    }
    std::unique_ptr<QSaveFile> file = m_saveFileFactory ? m_saveFileFactory(fileNamePath)
                                                        : std::make_unique<QSaveFile>(fileNamePath);
    if (!file || !file->open(QIODevice::WriteOnly)) {
        fail(ProjectFileFormat::couldNotOpenText(
            fileNamePath, file ? file->errorString() : QStringLiteral("no file to write")));
        return;
    }

    emit progressUpdate(0, QString());
    xmlWriter.setDevice(file.get());
    xmlWriter.setAutoFormatting(true);
    xmlWriter.setAutoFormattingIndent(4);
    m_snapshot->write(
        xmlWriter, [this](int progress) { emit progressUpdate(progress, fileNamePath); });
    xmlWriter.setDevice(nullptr);

    if (xmlWriter.hasError() || file->error() != QFileDevice::NoError) {
        const QString reason = file->error() != QFileDevice::NoError
            ? file->errorString()
            : QStringLiteral("the document could not be written");
        file->cancelWriting();
        fail(ProjectFileFormat::couldNotWriteText(fileNamePath, reason));
        return;
    }

    // The document is complete. The previous file stays at its path while it is also kept
    // under its backup name; the commit then replaces it in one rename.
    // A project opened through a symbolic link: the commit replaces the file the link points
    // to, so that file is the one kept, beside it; a second link would show the new content.
    const QFileInfo named(fileNamePath);
    const QString kept = named.isSymLink() && !named.canonicalFilePath().isEmpty()
        ? named.canonicalFilePath()
        : fileNamePath;
    const QString backup = ProjectFileFormat::backupPath(kept);
    const bool madeBackup = keepBackup(kept, backup);
    if (m_beforeCommit)
        m_beforeCommit();
    if (!file->commit()) {
        if (madeBackup)
            QFile::remove(backup);
        fail(ProjectFileFormat::couldNotWriteText(fileNamePath, file->errorString()));
        return;
    }
    emit progressUpdate(100, fileNamePath);
    emit fileSaved(fileNamePath);
}

bool filesavexml::keepBackup(const QString& path, const QString& backup)
{
    if (!QFile::exists(path) || QFile::exists(backup))
        return false;
    // A second name for the same file: nothing is written, and the file at the path is never
    // missing, even for a moment.
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(backup);
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    const int linkError = errno;
    if (linkError == EEXIST)
        return false;
    // File systems without hard links: a copy, which QFile::copy writes under a temporary name
    // and renames, so a backup that exists is always whole.
    qCDebug(lcProjectfile).noquote()
        << "no link for the backup of" << path << "(" << std::strerror(linkError) << "), copying";
    const bool copied = QFile::copy(path, backup);
    if (!copied)
        qCWarning(lcProjectfile).noquote() << "no backup of" << path << "could be kept";
    return copied;
}

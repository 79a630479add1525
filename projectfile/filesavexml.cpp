#include "projectfile/filesavexml.h"

#include "projectfile/configurationsnapshot.h"
#include "projectfile/projectfileformat.h"
#include "projectfile/projectfilelog.h"

#include <QFile>

namespace {
const QString CouldNotOpen = QStringLiteral("Couldnt open file");
}

filesavexml::filesavexml(QObject* parent)
    : QThread(parent)
{
}

filesavexml::~filesavexml() = default;

void filesavexml::setSaveFileFactory(SaveFileFactory factory)
{
    m_saveFileFactory = std::move(factory);
}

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
        fail(CouldNotOpen);
        return;
    }
    std::unique_ptr<QSaveFile> file = m_saveFileFactory ? m_saveFileFactory(fileNamePath)
                                                        : std::make_unique<QSaveFile>(fileNamePath);
    if (!file || !file->open(QIODevice::WriteOnly)) {
        if (file)
            qCWarning(lcProjectfile).noquote() << fileNamePath << file->errorString();
        fail(CouldNotOpen);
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
        fail(QStringLiteral("Couldnt write file %1: %2").arg(fileNamePath, reason));
        return;
    }

    // The document is complete. Keep the previous file under its backup name (an existing
    // backup is never replaced), then put the new one in its place.
    const QString backup = ProjectFileFormat::backupPath(fileNamePath);
    const bool keptAsBackup = QFile::exists(fileNamePath) && QFile::rename(fileNamePath, backup);
    if (!file->commit()) {
        if (keptAsBackup && !QFile::exists(fileNamePath))
            QFile::rename(backup, fileNamePath);
        fail(QStringLiteral("Couldnt write file %1: %2").arg(fileNamePath, file->errorString()));
        return;
    }
    emit progressUpdate(100, fileNamePath);
    emit fileSaved(fileNamePath);
}

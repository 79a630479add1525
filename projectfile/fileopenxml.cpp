#include "projectfile/fileopenxml.h"

#include "projectfile/projectdocument.h"
#include "projectfile/projectfileformat.h"
#include "projectfile/projectfilelog.h"

#include <QBitArray>
#include <QFile>

fileopenxml::fileopenxml(QObject* parent)
    : QThread(parent)
{
}

fileopenxml::~fileopenxml() = default;

QBitArray fileopenxml::bitsFromString(const QString& text, int size)
{
    bool ok = false;
    const quint64 number = text.toULongLong(&ok);
    return ProjectFileFormat::bitsFromNumber(ok ? number : 0, size);
}

void fileopenxml::setfileName(QString fileNamePath) { this->fileNamePath = fileNamePath; }

void fileopenxml::run()
{
    QFile file(fileNamePath);
    if (fileNamePath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcProjectfile).noquote()
            << "Couldnt open file" << fileNamePath << file.errorString();
        emit readFailed(ProjectFileFormat::couldNotOpenText(fileNamePath,
            fileNamePath.isEmpty() ? QStringLiteral("no file name") : file.errorString()));
        return;
    }
    if (file.size() > ProjectFileFormat::MaxFileSize) {
        emit readFailed(QStringLiteral("%1 is not a project file: it holds %2 bytes.")
                            .arg(fileNamePath)
                            .arg(file.size()));
        return;
    }

    emit progressUpdate(0, QString());
    auto document = std::make_unique<ProjectDocument>();
    xmlReader.setDevice(&file);
    const bool complete = document->read(
        xmlReader, [this](int progress) { emit progressUpdate(progress, fileNamePath); });
    xmlReader.setDevice(nullptr);
    if (!complete) {
        emit readFailed(QStringLiteral("%1 is damaged and was not opened (%2).")
                            .arg(fileNamePath, document->errorText()));
        return;
    }

    // The configuration belongs to the GUI thread: hand the document over to it. The call is
    // queued before finished() is emitted, so the GUI thread applies the file before it learns
    // that the thread has ended.
    m_staged = std::move(document);
    QMetaObject::invokeMethod(
        this, [this] { applyStaged(); }, Qt::QueuedConnection);
}

void fileopenxml::applyStaged()
{
    if (!m_staged)
        return;
    const std::unique_ptr<ProjectDocument> document = std::move(m_staged);
    document->apply();
    emit progressUpdate(100, fileNamePath);
    emit fileRead(fileNamePath);
}

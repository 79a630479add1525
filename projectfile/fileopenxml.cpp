#include "projectfile/fileopenxml.h"

#include "projectfile/projectdocument.h"
#include "projectfile/projectfileformat.h"
#include "projectfile/projectfilelog.h"
#include "projectfile/starttagscanner.h"

#include <QBitArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Opens the project file for reading, only when it is a regular file: opening a FIFO would wait
// for a writer for good, and a device never ends. On failure *reason holds the system's reason.
bool openRegularFile(QFile& file, QString* reason)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    // Non-blocking, so that a FIFO is not waited on before it can be looked at.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(::strerror(errno));
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        qCWarning(lcProjectfile).noquote() << file.fileName() << "is not a regular file";
        *reason = QStringLiteral("not a regular file");
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

void fileopenxml::run()
{
    QFile file(fileNamePath);
    QString reason = QStringLiteral("no file name");
    if (fileNamePath.isEmpty() || !openRegularFile(file, &reason)) {
        qCWarning(lcProjectfile).noquote() << "Couldnt open file" << fileNamePath << reason;
        emit readFailed(ProjectFileFormat::couldNotOpenText(fileNamePath, reason));
        return;
    }
    if (file.size() > ProjectFileFormat::MaxFileSize) {
        emit readFailed(QStringLiteral("%1 is not a project file: it holds %2 bytes.")
                            .arg(fileNamePath)
                            .arg(file.size()));
        return;
    }
    // The stream reader's cost grows with the square of the attributes in one start tag; a tag
    // with more than any element has is refused before the reader sees it.
    if (const int line = StartTagScanner::firstOverfullTag(file)) {
        emit readFailed(QStringLiteral("%1 is damaged and was not opened (line %2: a start tag "
                                       "holds more than %3 attributes, more than any element of "
                                       "a project file).")
                            .arg(fileNamePath)
                            .arg(line)
                            .arg(StartTagScanner::MaxAttributes));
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

/*
 * Answers where the program folder, the dialogs' start folder and the pictures folder lie. The
 * program folder can be overridden, and any thread may set or read it under a mutex.
 */
#include "core/appfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {
QMutex s_mutex;
QString s_programFolder;
}

QString AppFolders::programFolder()
{
    {
        QMutexLocker lock(&s_mutex);
        // An empty override means none is set, so setProgramFolder with an empty string restores
        // the default.
        if (!s_programFolder.isEmpty())
            return s_programFolder;
    }
    // The lock is already released here, since the fallback reads only Qt's application path.
    return QCoreApplication::applicationDirPath();
}

void AppFolders::setProgramFolder(const QString& folder)
{
    QMutexLocker lock(&s_mutex);
    s_programFolder = folder;
}

QString AppFolders::dialogStartFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c://");
#else
    return QDir::homePath();
#endif
}

QString AppFolders::picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}

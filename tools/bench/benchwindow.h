// What a bench that runs the main window needs around it: a program folder of the run's own holding
// the device catalogues the build made (the window also makes its History.db there), and the
// offscreen platform's notices kept out of the figures. Header only.
#pragma once

#include "core/appfolders.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>

// The catalogues of buildDir copied into folder, which becomes the program folder; false, with
// the catalogue missing on standard error after the bench's name, when one is not there.
inline bool useProgramFolderWithCatalogues(
    const QTemporaryDir& folder, const char* buildDir, const char* bench)
{
    if (!folder.isValid())
        return false;
    for (const char* name : { "ArgusComponents.db", "ApolloComponents.db" }) {
        if (!QFile::copy(QString::fromLocal8Bit(buildDir) + QLatin1Char('/') + QLatin1String(name),
                folder.filePath(QLatin1String(name)))) {
            std::fprintf(stderr, "%s: no %s in %s\n", bench, name, buildDir);
            return false;
        }
    }
    AppFolders::setProgramFolder(folder.path());
    return true;
}

// The offscreen platform's notices of what it cannot do (raise, size hints) would bury the
// timings: dropped from here on; every other message goes to the handler that was there before.
inline void dropPlatformNotices()
{
    static QtMessageHandler earlier = nullptr;
    earlier = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support")))
                return;
            if (earlier)
                earlier(type, context, message);
            else
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
}

// Test helpers: run one save or one reading with the real thread objects and collect what they
// reported. GUI thread; each call returns once the thread has ended and its queued work is done.
#pragma once

#include "projectfile/filesavexml.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ProjectFileOutcome {
    bool done = false; // fileSaved / fileRead arrived
    QStringList failures; // saveFailed / readFailed messages
    QList<int> progress;
    QStringList progressNames;
    bool finished = false; // the thread ended in time
};

ProjectFileOutcome saveProject(const QString& path,
    const filesavexml::SaveFileFactory& factory = {},
    const std::function<void()>& beforeCommit = {});
ProjectFileOutcome readProject(const QString& path);

QByteArray fileBytes(const QString& path);
bool writeBytes(const QString& path, const QByteArray& bytes);

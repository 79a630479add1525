/*
 * Runs one real save or read thread per call and collects what its signals reported. Spies are
 * attached before the file name is set and the thread started, so no signal is missed. `collect`
 * waits for the thread with a timeout, then runs the event loop until the result signal arrives or
 * two seconds pass. That event-loop step delivers the signals and work queued to the GUI thread.
 * The file helpers read or write a whole file at once.
 */
#include "projectfilerunner.h"

#include "projectfile/fileopenxml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

namespace {

constexpr int TimeoutMs = 60000; // sanitizer builds are slow; a run normally takes well under 1 s

template <typename Thread>
ProjectFileOutcome collect(
    Thread* thread, QSignalSpy& progress, QSignalSpy& done, QSignalSpy& failed)
{
    ProjectFileOutcome outcome;
    thread->start();
    // `finished` is false when the thread has not ended within the timeout; the outcome is still
    // collected.
    outcome.finished = thread->wait(TimeoutMs);
    // Work queued to the GUI thread (the reader applies its document there) runs now.
    QElapsedTimer timer;
    timer.start();
    // Queued work and signals reach this thread only while events are processed; the loop stops
    // once a done or failed signal has arrived.
    while (done.isEmpty() && failed.isEmpty() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    outcome.done = !done.isEmpty();
    for (const QList<QVariant>& args : failed)
        outcome.failures << args.at(0).toString();
    // Each progress signal carries a percentage first and a name second; both are kept in order.
    for (const QList<QVariant>& args : progress) {
        outcome.progress << args.at(0).toInt();
        outcome.progressNames << args.at(1).toString();
    }
    return outcome;
}

} // namespace

ProjectFileOutcome saveProject(const QString& path, const filesavexml::SaveFileFactory& factory,
    const std::function<void()>& beforeCommit)
{
    filesavexml writer;
    // Without a factory or hook the writer keeps its own defaults.
    if (factory)
        writer.setSaveFileFactory(factory);
    if (beforeCommit)
        writer.setBeforeCommit(beforeCommit);
    QSignalSpy progress(&writer, &filesavexml::progressUpdate);
    QSignalSpy done(&writer, &filesavexml::fileSaved);
    QSignalSpy failed(&writer, &filesavexml::saveFailed);
    writer.setfileName(path);
    return collect(&writer, progress, done, failed);
}

ProjectFileOutcome readProject(const QString& path)
{
    fileopenxml reader;
    QSignalSpy progress(&reader, &fileopenxml::progressUpdate);
    QSignalSpy done(&reader, &fileopenxml::fileRead);
    QSignalSpy failed(&reader, &fileopenxml::readFailed);
    reader.setfileName(path);
    return collect(&reader, progress, done, failed);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An empty array means either a failed open or an empty file; the two cannot be told apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

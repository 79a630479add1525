// The project-file writer: a thread object that the main window makes on the GUI thread for one
// save, hands the path (setfileName, which also copies the configuration there) and starts. The
// document is written on the object's own thread; progress and the outcome reach the GUI thread
// as queued signals.
#pragma once

#include <QSaveFile>
#include <QString>
#include <QThread>
#include <QXmlStreamWriter>

#include <functional>
#include <memory>

class ConfigurationSnapshot;

// Writes one project file. The previous file is never lost, not even to a crash or a power cut
// half way: the document goes to a temporary file first (QSaveFile); only when it was written
// completely is the existing file kept under its ".backup" name as a second link to the same
// file (a copy where the file system has no links; an existing backup is never replaced), and
// the new file then takes the project's path in one atomic rename. At every moment the path
// holds a complete document, the old one or the new one. Any failure leaves the previous file
// where it was (and no backup that this save made) and is reported by saveFailed, never as a
// finished save.
class filesavexml : public QThread
{
    Q_OBJECT
public:
    explicit filesavexml(QObject* parent = nullptr);
    ~filesavexml() override;

    // Makes the file the document is written to before it replaces the project file. Tests hand
    // in one that fails its writes, as a full disk does.
    using SaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString& path)>;
    void setSaveFileFactory(SaveFileFactory factory);
    // Called on the writer's thread once the backup is kept, just before the new file takes the
    // project's path; the moment a slow disk stretches out. Tests use it to stop a save there.
    void setBeforeCommit(std::function<void()> hook);

public slots:
    // GUI thread, before start(): stores the path and copies the configuration to be written.
    void setfileName(QString fileNamePath);

signals:
    // 0 with an empty name first, then 0..85 once per device with the path, then 100 after the
    // file is safely in place.
    void progressUpdate(int progress, QString filename);
    // The file is written and in place (emitted with the 100 above).
    void fileSaved(QString filename);
    // Nothing was saved; the previous file is unchanged. message is for the engineer:
    // "Couldnt open file" with the path and the reason on the next line when the file could not
    // be opened for writing.
    void saveFailed(QString message);

protected:
    void run() override;

private:
    void fail(const QString& message);
    // Keeps the project file as it is under the backup name; true when a backup was made.
    static bool keepBackup(const QString& path, const QString& backup);

    QString fileNamePath;
    QXmlStreamWriter xmlWriter;
    std::unique_ptr<ConfigurationSnapshot> m_snapshot;
    SaveFileFactory m_saveFileFactory;
    std::function<void()> m_beforeCommit;
};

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

// Writes one project file. The previous file is never lost: the document goes to a temporary
// file first (QSaveFile); only when it was written completely is the existing file renamed to
// its ".backup" name (unless that exists already) and the new one put in its place. Any failure
// leaves the previous file where it was and is reported by saveFailed, never as a finished save.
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
    // "Couldnt open file" when the file could not be opened for writing.
    void saveFailed(QString message);

protected:
    void run() override;

private:
    void fail(const QString& message);

    QString fileNamePath;
    QXmlStreamWriter xmlWriter;
    std::unique_ptr<ConfigurationSnapshot> m_snapshot;
    SaveFileFactory m_saveFileFactory;
};

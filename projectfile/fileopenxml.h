// The project-file reader: a thread object that the main window makes on the GUI thread for one
// File/Open, hands the path (setfileName) and starts. The file is read on the object's own thread
// into a staging copy; only a document read to its end without error is applied to the live
// configuration, back on the GUI thread, where the object lives.
#pragma once

#include <QString>
#include <QThread>
#include <QXmlStreamReader>

#include <memory>

class ProjectDocument;

// Reads one project file. A file that cannot be opened, is not XML, is cut off or damaged
// changes nothing - configuration, system type and catalogue stay as they were - and is reported
// by readFailed with a message naming the file and where it broke.
class fileopenxml : public QThread
{
    Q_OBJECT
public:
    explicit fileopenxml(QObject* parent = nullptr);
    ~fileopenxml() override;

    // A set of `size` bits (64 or 30) from the decimal text of an unsigned 64-bit number; all
    // bits clear when the text is not one.
    static QBitArray bitsFromString(const QString& text, int size);

public slots:
    void setfileName(QString fileNamePath);

signals:
    // 0 with an empty name first, then once per device element with the path (0..85 for a full
    // file, never above 99), then 100 once the configuration has been replaced.
    void progressUpdate(int progress, QString filename);
    // GUI thread: the file's content is now the live configuration (emitted after the 100).
    void fileRead(QString filename);
    // Nothing was read into the configuration. message is for the engineer: "Couldnt open file"
    // with the path and the reason on the next line when the file could not be opened,
    // otherwise the file and where it broke.
    void readFailed(QString message);

protected:
    void run() override;

private:
    void applyStaged(); // GUI thread

    QString fileNamePath;
    QXmlStreamReader xmlReader;
    std::unique_ptr<ProjectDocument> m_staged;
};

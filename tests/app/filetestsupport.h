// What the file-command and new-panel tests of the main window share: an edit that only counts,
// save files that fail as a full disk does or wait at a gate as a slow disk does, and the wait
// for the window's reader or writer to end.
#pragma once

#include <QSaveFile>
#include <QSemaphore>
#include <QString>
#include <QUndoCommand>

#include <atomic>

class MainSpace;

// An edit that only counts, so the undo stack has something to hold.
class CountingCommand : public QUndoCommand
{
public:
    explicit CountingCommand(int* counter)
        : m_counter(counter)
    {
        setText(QStringLiteral("Count"));
    }
    void redo() override { ++*m_counter; }
    void undo() override { --*m_counter; }

private:
    int* m_counter;
};

// A save file on a disk with room for capacity bytes: every write past it fails.
class FullDiskSaveFile : public QSaveFile
{
public:
    FullDiskSaveFile(const QString& path, qint64 capacity)
        : QSaveFile(path)
        , m_capacity(capacity)
    {
    }

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    qint64 m_capacity;
    qint64 m_written = 0;
};

// A save file that, once more than threshold bytes went through it, stops in its writer's thread
// until the test releases gate.
class GatedSaveFile : public QSaveFile
{
public:
    GatedSaveFile(
        const QString& path, qint64 threshold, QSemaphore* gate, std::atomic<bool>* waiting)
        : QSaveFile(path)
        , m_threshold(threshold)
        , m_gate(gate)
        , m_waiting(waiting)
    {
    }

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    qint64 m_threshold;
    QSemaphore* m_gate;
    std::atomic<bool>* m_waiting;
    qint64 m_written = 0;
    bool m_passed = false;
};

// True once the window's project reader or writer has ended (within a generous bound).
bool waitUntilIdle(const MainSpace* window);

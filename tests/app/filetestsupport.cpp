/*
 * Test save files that fail or pause on write, and a wait for the window to stop being busy.
 */
#include "tests/app/filetestsupport.h"

#include "app/mainspace.h"

#include <QtTest>

qint64 FullDiskSaveFile::writeData(const char* data, qint64 len)
{
    // With capacity 10 and 8 written, a write of 3 fails and the 8 stay.
    if (m_written + len > m_capacity) {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    m_written += len;
    return QSaveFile::writeData(data, len);
}

qint64 GatedSaveFile::writeData(const char* data, qint64 len)
{
    // The check uses the bytes written before this call, so the write that crosses the threshold
    // passes, the next one blocks, and only once.
    if (!m_passed && m_written > m_threshold) {
        m_passed = true;
        m_waiting->store(true);
        m_gate->acquire();
        m_waiting->store(false);
    }
    m_written += len;
    return QSaveFile::writeData(data, len);
}

bool waitUntilIdle(const MainSpace* window)
{
    return QTest::qWaitFor([window] { return !window->isBusy(); }, 30000);
}

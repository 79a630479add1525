// Test helpers for the tests that run the window on a real X display (xvfb-run): the X tools
// (xdotool, xprop, xwininfo) run to their end, and a window manager started for the test and
// awaited until it manages the screen. GUI thread only.
#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

namespace XSession {

constexpr int ToolBound = 30000; // ms: the longest an X tool or the window manager's start may take

// Runs an X tool to its end; false when it cannot run or fails. What it prints goes to output.
inline bool runTool(const QString& tool, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(ToolBound) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

inline QString toolOutput(const QString& tool, const QStringList& arguments)
{
    QString output;
    runTool(tool, arguments, &output);
    return output;
}

// A window manager run for the length of a test program, ended with it.
class WindowManager
{
public:
    WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager() { stop(); }

    // The first of the window manager and the tools that is not installed; empty when all are.
    static QString missingTool(const QString& name, const QStringList& tools)
    {
        for (const QString& tool : QStringList { name } + tools) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                return tool;
        }
        return QString();
    }

    // Starts it and waits until it manages the screen (it names its own check window on the root
    // window); why it did not, empty when it does.
    QString start(const QString& name)
    {
        m_process.start(name, {});
        if (!m_process.waitForStarted(ToolBound))
            return m_process.errorString();
        const QDeadlineTimer deadline(ToolBound);
        while (!toolOutput(QStringLiteral("xprop"),
            { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") })
                    .contains(QLatin1String("window id"))) {
            if (deadline.hasExpired())
                return QStringLiteral("%1 does not manage the screen").arg(name);
            QTest::qWait(50);
        }
        return QString();
    }

    bool managed() const { return m_process.state() == QProcess::Running; }

    void stop()
    {
        if (managed()) {
            m_process.terminate();
            m_process.waitForFinished(ToolBound);
        }
    }

private:
    QProcess m_process;
};

} // namespace XSession

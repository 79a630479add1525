#include "app/startupreport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

bool StartupReport::requested() { return qEnvironmentVariableIsSet("PANELCONFIG_STARTUP_REPORT"); }

void StartupReport::watch(QWidget* window)
{
    if (!requested() || !window || !window->windowHandle())
        return;
    auto* report = new StartupReport(window);
    // Some platforms expose a window while showing it, before anyone could watch.
    if (window->windowHandle()->isExposed())
        report->reportExposed();
    else
        window->windowHandle()->installEventFilter(report);
}

void StartupReport::reportExposed()
{
    if (m_reported)
        return;
    m_reported = true;
    std::fputs("exposed\n", stdout);
    std::fflush(stdout);
    // The report can come while the program still processes events before its event loop runs
    // (the splash waits for the window): quit only once that loop is running.
    auto* quitter = new QTimer(this);
    quitter->setInterval(0);
    connect(quitter, &QTimer::timeout, this, [quitter] {
        if (QThread::currentThread()->loopLevel() > 0) {
            quitter->stop();
            QCoreApplication::quit();
        }
    });
    quitter->start();
}

void StartupReport::reportEnd()
{
    if (!requested())
        return;
    std::fputs("ended\n", stdout);
    std::fflush(stdout);
}

bool StartupReport::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_reported && event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isExposed())
            reportExposed();
    }
    return QObject::eventFilter(watched, event);
}

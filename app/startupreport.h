// A hook for the start-up bench: when the environment variable PANELCONFIG_STARTUP_REPORT is set,
// the program writes "exposed" to its standard output as soon as its main window is first shown
// on the screen and then ends its event loop, and writes "ended" once it has torn everything
// down. Without the variable nothing happens. Plain enough for a bare comparison program to
// compile in as well.
#pragma once

#include <QObject>

class QWidget;

class StartupReport : public QObject
{
public:
    static bool requested();
    // Call after the window has been shown. The report object belongs to the window.
    static void watch(QWidget* window);
    static void reportEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void reportExposed(); // once: "exposed", then the event loop ends
    bool m_reported = false;
};

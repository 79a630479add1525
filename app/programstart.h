// The program's start-up and teardown around its event loop, as main() runs them: the splash
// centred on the screen under the cursor while the main window is built, the window shown
// maximised, and afterwards the window, what it scheduled for deletion and the splash freed in
// order. The application object and its event loop belong to the caller, so a test can start the
// program, drive it and end it again in one process. GUI thread only.
#pragma once

#include <memory>

class MainSpace;
class QPixmap;
class QSplashScreen;
class WindowDialogs;

class ProgramStart
{
public:
    // Shows the splash, builds and shows the window (its dialogs through dialogs when given,
    // otherwise the program's own) and lets the splash go once the window shows.
    explicit ProgramStart(WindowDialogs* dialogs = nullptr);
    ~ProgramStart(); // the window, its deferred deletions, then the splash

    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    MainSpace* window() const { return m_window; }

private:
    std::unique_ptr<QPixmap> m_pixmap;
    QSplashScreen* m_splash = nullptr;
    MainSpace* m_window = nullptr;
};

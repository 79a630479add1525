#include "app/programstart.h"

#include "app/frameinsidescreen.h"
#include "app/mainspace.h"
#include "app/splashplacement.h"
#include "app/startupreport.h"
#include "app/windowplacement.h"
#include "core/appfolders.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>

ProgramStart::ProgramStart(WindowDialogs* dialogs)
{
    // A missing or unreadable picture gives an empty splash; start-up goes on.
    m_pixmap
        = std::make_unique<QPixmap>(AppFolders::programFolder() + QStringLiteral("/Splash.png"));
    m_splash = new QSplashScreen(*m_pixmap);
    QScreen* screen = SplashPlacement::screenUnderCursor();
    if (screen)
        m_splash->move(
            SplashPlacement::centredPosition(screen->availableGeometry(), m_splash->rect()));
    m_splash->show();

    m_window = new MainSpace(dialogs);
    // Without a window manager nothing maximises the window: it opens at this size, which is
    // also the size it has once a window manager restores it.
    if (screen)
        m_window->setGeometry(
            WindowPlacement::openingGeometry(screen->availableGeometry(), m_window->size()));
    // A window manager restores that size and only then draws its frame around it: the frame is
    // brought inside the screen once the manager states it.
    new FrameInsideScreen(m_window);
    m_window->showMaximized();
    StartupReport::watch(m_window); // before the splash waits for the window to show
    m_splash->finish(m_window);
}

ProgramStart::~ProgramStart()
{
    delete m_window;
    // What the window scheduled for deletion (the configuration's device handler) goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_splash;
}

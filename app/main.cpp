// Program entry: the splash centred on the screen under the cursor while the main window is
// built, the window shown maximised, the event loop, and the teardown in order.
#include "app/mainspace.h"
#include "app/splashplacement.h"
#include "app/startupreport.h"
#include "core/appfolders.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>

int main(int argc, char* argv[])
{
    auto* app = new QApplication(argc, argv);

    // A missing or unreadable picture gives an empty splash; start-up goes on.
    auto* pixmap = new QPixmap(AppFolders::programFolder() + QStringLiteral("/Splash.png"));
    auto* splash = new QSplashScreen(*pixmap);
    if (QScreen* screen = SplashPlacement::screenUnderCursor())
        splash->move(SplashPlacement::centredPosition(screen->availableGeometry(), splash->rect()));
    splash->show();

    auto* window = new MainSpace;
    window->showMaximized();
    StartupReport::watch(window); // before the splash waits for the window to show
    splash->finish(window);

    const int code = app->exec();
    delete window;
    // What the window scheduled for deletion (the configuration's device handler) goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete splash;
    delete pixmap;
    delete app;
    StartupReport::reportEnd();
    return code;
}

// Program entry: the application, the start-up (splash, main window shown maximised), the event
// loop, and the teardown in order.
#include "app/programstart.h"
#include "app/startupreport.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    auto* app = new QApplication(argc, argv);
    auto* program = new ProgramStart;
    const int code = app->exec();
    delete program;
    delete app;
    StartupReport::reportEnd();
    return code;
}

// The baseline of the start-up bench: a bare QMainWindow shown maximised, with the same report
// hook as the program.
#include "app/startupreport.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    auto* app = new QApplication(argc, argv);
    auto* window = new QMainWindow;
    window->showMaximized();
    StartupReport::watch(window);
    const int code = app->exec();
    delete window;
    delete app;
    StartupReport::reportEnd();
    return code;
}

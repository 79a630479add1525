// Stand-ins for the places the program finds on the desktop it runs on: the program's own folder
// (catalogues, "History.db" and "Splash.png" lie there) and the folder the file dialogs open at.
#pragma once

#include <QString>

class AppFolders
{
public:
    // The program's folder: the application's directory unless a test set another.
    static QString programFolder();
    static void setProgramFolder(const QString& folder); // empty: back to the application's
    // Where the project and CSV dialogs start: "c://" on Windows, the home folder elsewhere.
    static QString dialogStartFolder();
    // Where the logo picture dialog starts: the user's pictures folder.
    static QString picturesFolder();
};

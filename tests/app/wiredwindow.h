// The main window as the program builds it, over the catalogues the build made, with every Qt
// message of its construction caught and a dialogs interface that expects no question.
#pragma once

#include "app/mainspace.h"
#include "app/windowdialogs.h"
#include "core/appfolders.h"
#include "tests/common/messagecatcher.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QQueue>

#include <memory>

class QuietDialogs : public WindowDialogs
{
public:
    void execMessageBox(QMessageBox*) override { ++boxes; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return files.isEmpty() ? QString() : files.dequeue();
    }
    void quit() override { ++quits; }
    int boxes = 0;
    int quits = 0;
    QQueue<QString> files; // what the next file dialogs answer; cancelled when none is left
};

struct WiredWindow {
    WiredWindow()
    {
        AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR));
        window = std::make_unique<MainSpace>(&dialogs);
    }
    ~WiredWindow()
    {
        window.reset();
        AppFolders::setProgramFolder(QString());
    }

    static QString screenshotPath(const QString& name)
    {
        return QCoreApplication::applicationDirPath() + '/' + name + ".png";
    }

    MessageCatcher messages; // from before the window's construction
    QuietDialogs dialogs;
    std::unique_ptr<MainSpace> window;
};

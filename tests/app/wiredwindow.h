// The main window as the program builds it, over the catalogues the build made, with every Qt
// message of its construction caught and a dialogs interface that expects no question; and what
// a window test keeps of it.
#pragma once

#include "app/mainspace.h"
#include "app/windowdialogs.h"
#include "core/appfolders.h"
#include "tests/common/messagecatcher.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QQueue>
#include <QTest>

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

// What a window test keeps of its window: the wired window, the window and its form. A test
// class takes it as a second base after QObject.
struct WindowUnderTest {
    enum class Shown { No, Exposed, Active };

    // A new window (the one before it gone first) at the size the window tests use, 1600 x 1000,
    // shown as asked. False when the window was not exposed, or made active, in time.
    [[nodiscard]] bool openWindow(Shown shown = Shown::Exposed)
    {
        wired.reset();
        wired = std::make_unique<WiredWindow>();
        window = wired->window.get();
        ui = window->form();
        window->resize(1600, 1000);
        if (shown == Shown::No)
            return true;
        window->show();
        if (shown == Shown::Exposed)
            return QTest::qWaitForWindowExposed(window);
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window);
    }

    std::unique_ptr<WiredWindow> wired;
    MainSpace* window = nullptr;
    Ui::MainSpace* ui = nullptr;
};

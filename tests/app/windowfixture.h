// The main window built as the program builds it, in a temporary program folder that holds the
// device catalogues the build made (or nothing), with its dialogs answered by a ScriptedDialogs
// and every Qt message of the construction caught.
#pragma once

#include "core/systemtype.h"
#include "tests/app/scripteddialogs.h"
#include "tests/common/messagecatcher.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class MainSpace;

class WindowFixture
{
public:
    enum class Catalogues { Generated, None };

    explicit WindowFixture(Catalogues catalogues = Catalogues::Generated);
    ~WindowFixture(); // the window first, then the program folder goes back to the default

    MainSpace* window() const { return m_window.get(); }
    // The window's configuration of that system type, its palette built for it; false when the
    // type is not taken.
    bool useSystem(System_t system);
    QString folder() const { return m_folder.path(); }

    // Where a screenshot named name goes: beside the test program, as name.png.
    static QString screenshotPath(const QString& name);

    ScriptedDialogs dialogs;
    MessageCatcher messages; // from before the window's construction

private:
    QTemporaryDir m_folder;
    std::unique_ptr<MainSpace> m_window;
};

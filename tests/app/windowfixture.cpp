/*
 * Sets up and tears down the window a test drives. The constructor fills the temporary program
 * folder, points AppFolders at it, and only then builds the MainSpace; the destructor undoes these
 * steps in reverse.
 */
#include "tests/app/windowfixture.h"

#include "app/mainspace.h"
#include "core/appfolders.h"

#include <QCoreApplication>
#include <QFile>

WindowFixture::WindowFixture(Catalogues catalogues)
{
    if (catalogues == Catalogues::Generated) {
        for (const char* name : {"ArgusComponents.db", "ApolloComponents.db"}) {
            QFile::copy(QStringLiteral(PANELCONFIG_BUILD_DIR "/") + QLatin1String(name),
                m_folder.filePath(QLatin1String(name)));
        }
    }
    // The window is built only after the program folder points at the temporary folder.
    AppFolders::setProgramFolder(m_folder.path());
    m_window = std::make_unique<MainSpace>(&dialogs);
}

WindowFixture::~WindowFixture()
{
    m_window.reset();
    AppFolders::setProgramFolder(QString());
}

bool WindowFixture::useSystem(System_t system)
{
    // The tree view is refreshed only when the setup takes the type; the result then comes from
    // reading the type back.
    if (MainSpace::setup_System_type(system))
        emit m_window->updateDevicesInTreeView();
    return MainSpace::get_System_type() == system;
}

QString WindowFixture::screenshotPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png");
}

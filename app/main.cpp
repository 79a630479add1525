// Program entry. Until the main window is built, the program opens the device catalogues beside
// it, reports what it found and ends.
#include "core/appfolders.h"
#include "core/componentcatalogue.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    loadComponentCatalogues();

    QTextStream out(stdout);
    out << "Program folder: " << AppFolders::programFolder() << '\n';
    out << "ArgusComponents.db: " << argusComponentCatalogue()->rowCount() << " devices\n";
    out << "ApolloComponents.db: " << apolloComponentCatalogue()->rowCount() << " devices\n";
    return argusComponentCatalogue()->rowCount() > 0 && apolloComponentCatalogue()->rowCount() > 0
        ? 0
        : 1;
}

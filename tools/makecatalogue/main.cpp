// makecatalogue argus|apollo <source.txt> <output.db>
// Turns a catalogue source into the SQLite device catalogue the program reads at start-up.
#include "tools/makecatalogue/cataloguesource.h"
#include "tools/makecatalogue/cataloguewriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Four arguments, counting the program name: protocol, source and output; the protocol must be
    // spelt exactly argus or apollo.
    if (args.size() != 4
        || (args.at(1) != QLatin1String("argus") && args.at(1) != QLatin1String("apollo"))) {
        std::fprintf(stderr, "usage: makecatalogue argus|apollo <source.txt> <output.db>\n");
        // The exit status is 2 for wrong use, 1 for a bad source or a failed write, and 0 on
        // success.
        return 2;
    }
    const CatalogueProtocol protocol = args.at(1) == QLatin1String("apollo")
        ? CatalogueProtocol::Apollo
        : CatalogueProtocol::Argus;
    const QString source = args.at(2);
    const QString output = args.at(3);

    CatalogueSource catalogue(protocol);
    const bool read = catalogue.read(source);
    if (!read) {
        // Every collected source error is printed, one per line, each after the source path.
        for (const QString& e : catalogue.errors())
            std::fprintf(stderr, "%s: error: %s\n", qPrintable(source), qPrintable(e));
        return 1;
    }
    QString error;
    // Only reached when the source passed every check, so the writer always receives checked rows.
    if (!CatalogueWriter::write(output, protocol, catalogue.rows(), &error)) {
        std::fprintf(stderr, "%s: error: %s\n", qPrintable(output), qPrintable(error));
        return 1;
    }
    return 0;
}

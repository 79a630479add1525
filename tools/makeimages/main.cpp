// makeimages <source> <output.png>
// Turns one of the drawings kept as text (resources/images/*.xpm) into the PNG file that the
// build compiles into the program. Fails when the drawing does not read or the PNG cannot be
// written, so that a broken drawing stops the build instead of leaving a blank picture.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: makeimages <source> <output.png>\n");
        return 2;
    }
    const QString source = args.at(1);
    const QString output = args.at(2);

    QImageReader reader(source);
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(
            stderr, "%s: error: %s\n", qPrintable(source), qPrintable(reader.errorString()));
        return 1;
    }
    // Written beside the output first, so that a failed run leaves no half-written PNG behind.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "%s: error: %s\n", qPrintable(output), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

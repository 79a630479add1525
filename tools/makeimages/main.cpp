// makeimages <source> <output>
// Turns one of the pictures kept as text into the image file that the build compiles into the
// program or puts beside it. The source is an XPM drawing (*.xpm) or a drawing description
// (*.draw, see drawing.h); the output's suffix gives the format: png, bmp, jpg or ico. Fails
// when the source does not read or the file cannot be written, so that a broken drawing stops
// the build instead of leaving a blank picture.
#include "tools/makeimages/drawing.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// The writer's format for an output suffix; empty for a suffix the build does not make.
QByteArray formatFor(const QString& output)
{
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp")
        || suffix == QLatin1String("ico"))
        return suffix.toLatin1();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    return {};
}

// JPEG and the BMP the program reads carry no transparency: a clear ground becomes white.
QImage flattened(const QImage& image)
{
    QImage ground(image.size(), QImage::Format_RGB32);
    ground.fill(Qt::white);
    QPainter p(&ground);
    p.drawImage(0, 0, image);
    p.end();
    return ground;
}

// The font database asks for the user's runtime folder, which a build machine often lacks; its
// complaint about that would show once per picture in the build log. Everything else is shown.
void quietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawings with text need the font database, so a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietAboutRuntimeFolder);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(
            stderr, "usage: makeimages <source.xpm|source.draw> <output.png|bmp|jpg|ico>\n");
        return 2;
    }
    const QString source = args.at(1);
    const QString output = args.at(2);
    const QByteArray format = formatFor(output);
    if (format.isEmpty()) {
        std::fprintf(stderr, "%s: error: the name must end in .png, .bmp, .jpg or .ico\n",
            qPrintable(output));
        return 2;
    }

    QImage image;
    QString error;
    if (source.endsWith(QLatin1String(".draw"))) {
        image = Drawing::paint(source, &error);
    } else {
        QImageReader reader(source);
        image = reader.read();
        error = QStringLiteral("%1: error: %2").arg(source, reader.errorString());
    }
    if (image.isNull()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (format == "jpeg" || format == "bmp")
        image = flattened(image);

    // Written beside the output first, so that a failed run leaves no half-written file behind.
    QSaveFile file(output);
    QImageWriter writer(&file, format);
    if (format == "jpeg")
        writer.setQuality(92);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: error: %s\n", qPrintable(output), qPrintable(file.errorString()));
        return 1;
    }
    if (!writer.write(image)) {
        std::fprintf(
            stderr, "%s: error: %s\n", qPrintable(output), qPrintable(writer.errorString()));
        return 1;
    }
    if (!file.commit()) {
        std::fprintf(stderr, "%s: error: %s\n", qPrintable(output), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

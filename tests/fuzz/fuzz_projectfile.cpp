// libFuzzer target for the project-file reader: any bytes are read as a project file; a document
// that reads without error is applied to a live configuration, which must then hold device counts
// that agree with its devices. Crashes and sanitizer reports are the findings.
#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "projectfile/projectdocument.h"
#include "projectfile/starttagscanner.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray tinyPng()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

// A few catalogue records, so that type codes find pictures and multi-address devices.
QVector<QVariant> record(int id, int type, int sub, int var, int category, int extra, int linked)
{
    return { id, QStringLiteral("P%1").arg(id), QStringLiteral("D%1").arg(id), tinyPng(), type, sub,
        var, QStringLiteral("Detector"), category, extra, linked, 0, id };
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_projectfile";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv);
    qInstallMessageHandler(quiet);
    installComponentCatalogues(ComponentCatalogue({ record(1, 1, 0, 0, 1, 0, 0),
                                   record(2, 38, 1, 0, 3, 2, 3), record(3, 38, 1, 0, 6, 0, 0) }),
        ComponentCatalogue(
            { record(1, 160 * 32, 2, 0, 1, 0, 0), record(2, 64 * 32 + 1, 3, 1, 3, 0, 0) }));
    createConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    // As the reader does: a start tag with more attributes than any element is refused first.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    if (StartTagScanner::firstOverfullTag(device) != 0)
        return 0;
    QXmlStreamReader xml(&device);
    ProjectDocument document;
    if (document.read(xml)) {
        document.apply();
        if (!recountMatchesCounters())
            std::abort();
    }
    return 0;
}

// Save and load times of a fully populated configuration, each next to a bare streaming pass over
// the same document: QXmlStreamWriter writing the same elements and attributes from strings held
// in memory, and QXmlStreamReader visiting every attribute of the file. Prints the medians and
// their ratios; the goal is at most 1.5 for each.
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "projectfile/fileopenxml.h"
#include "projectfile/filesavexml.h"
#include "projectfile/projectdocument.h"
#include "projectfile/starttagscanner.h"
#include "tests/projectfile/fullconfiguration.h"
#include "tools/bench/benchtiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

int Runs = 15; // 1 in the short mode
constexpr double Goal = 1.5;

double medianMs(const std::function<void()>& run)
{
    run(); // warm up caches and lazily built tables
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i)
        times.push_back(timeMs(run));
    return median(times);
}

// The medians of `run` and of its bare pass, timed in turn, so that whatever else the machine
// is doing at the time weighs on both alike.
std::pair<double, double> pairedMedianMs(
    const std::function<void()>& run, const std::function<void()>& bare)
{
    run();
    bare();
    std::vector<double> runTimes, bareTimes;
    for (int i = 0; i < Runs; ++i) {
        runTimes.push_back(timeMs(run));
        bareTimes.push_back(timeMs(bare));
    }
    return { median(runTimes), median(bareTimes) };
}

// The document as a list of element events with their attributes, for the bare writer.
struct Event {
    enum Kind { Start, Empty, End } kind;
    QString name;
    QXmlStreamAttributes attributes;
};

std::vector<Event> eventsOf(const QString& path)
{
    std::vector<Event> events;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    std::vector<std::size_t> open;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            open.push_back(events.size());
            events.push_back({ Event::Start, xml.name().toString(), xml.attributes() });
        } else if (token == QXmlStreamReader::EndElement) {
            // An element without children is written in its empty form.
            if (events[open.back()].kind == Event::Start && open.back() + 1 == events.size())
                events.back().kind = Event::Empty;
            else
                events.push_back({ Event::End, QString(), {} });
            open.pop_back();
        }
    }
    return events;
}

void bareWrite(const std::vector<Event>& events, const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    for (const Event& e : events) {
        if (e.kind == Event::End) {
            xml.writeEndElement();
            continue;
        }
        if (e.kind == Event::Empty)
            xml.writeEmptyElement(e.name);
        else
            xml.writeStartElement(e.name);
        xml.writeAttributes(e.attributes);
    }
    xml.writeEndDocument();
}

qint64 bareRead(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    qint64 seen = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        for (const QXmlStreamAttribute& a : attributes)
            seen += a.name().size() + a.value().size();
    }
    return seen;
}

void save(const QString& path)
{
    filesavexml writer;
    writer.setfileName(path);
    writer.start();
    writer.wait();
}

// The message of a refused load, empty when the file was read.
QString loadQuietly(const QString& path)
{
    fileopenxml reader;
    bool done = false;
    QString failure;
    QObject::connect(&reader, &fileopenxml::fileRead, [&done] { done = true; });
    QObject::connect(&reader, &fileopenxml::readFailed, [&](const QString& message) {
        failure = message;
        done = true;
    });
    reader.setfileName(path);
    reader.start();
    reader.wait();
    while (!done)
        QCoreApplication::processEvents();
    return failure;
}

void load(const QString& path)
{
    const QString failure = loadQuietly(path);
    if (!failure.isEmpty())
        std::fprintf(stderr, "load failed: %s\n", qPrintable(failure));
}

void report(const char* what, double ms, const char* bareWhat, double bareMs)
{
    const double ratio = ms / bareMs;
    std::printf("%-18s %8.2f ms   %-24s %8.2f ms   ratio %5.2f  (goal <= %.1f: %s)\n", what, ms,
        bareWhat, bareMs, ratio, Goal, ratio <= Goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool quick = shortMode(argc, argv);
    if (quick)
        Runs = 1;
    QLoggingCategory::setFilterRules(QStringLiteral("panelconfig.*=false"));
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.vesk");
    const QString barePath = dir.filePath("bare.xml");

    FullConfiguration::populate(System_Apollo);
    save(path);
    const std::vector<Event> events = eventsOf(path);
    const qint64 bytes = QFile(path).size();

    std::printf("project file of a fully populated Apollo configuration: %lld bytes, %zu elements, "
                "median of %d runs\n",
        bytes, events.size(), Runs);
    const auto [saveMs, bareWriteMs]
        = pairedMedianMs([&] { save(path); }, [&] { bareWrite(events, barePath); });
    report("save", saveMs, "bare QXmlStreamWriter", bareWriteMs);

    qint64 sink = 0;
    const auto [loadMs, bareReadMs]
        = pairedMedianMs([&] { load(path); }, [&] { sink += bareRead(path); });
    report("load", loadMs, "bare QXmlStreamReader", bareReadMs);

    // Where the load goes: reading into the staging document (reader thread) and applying it
    // (GUI thread).
    ProjectDocument staged;
    const double readMs = medianMs([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        staged = ProjectDocument();
        staged.read(xml);
    });
    const double applyMs = medianMs([&] { staged.apply(); });
    std::printf("  of which: reading %.2f ms, applying %.2f ms\n", readMs, applyMs);
    const double scanMs = medianMs([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        sink += StartTagScanner::firstOverfullTag(file) == 0 ? 1 : 0;
    });
    std::printf("  the start-tag check before reading: %.2f ms\n", scanMs);

    // A hostile file: the same project with one start tag of 200,000 attributes, which the XML
    // reader alone takes a minute over. It is refused before the reader sees it. The short mode
    // makes it just over the limit.
    const int Attributes = quick ? StartTagScanner::MaxAttributes + 1 : 200000;
    QFile normal(path);
    normal.open(QIODevice::ReadOnly);
    QByteArray hostile = normal.readAll();
    QByteArray crowded;
    for (int i = 0; i < Attributes; ++i)
        crowded += " a" + QByteArray::number(i) + "=\"1\"";
    hostile.insert(hostile.indexOf("<DEVICE_0 ") + 9, crowded);
    const QString hostilePath = dir.filePath("hostile.vesk");
    QFile out(hostilePath);
    out.open(QIODevice::WriteOnly);
    out.write(hostile);
    out.close();
    QString failure;
    const double refusedMs = medianMs([&] { failure = loadQuietly(hostilePath); });
    std::printf("start tag of %d attributes (%lld bytes): %s in %.2f ms  %s\n", Attributes,
        qint64(hostile.size()), failure.isEmpty() ? "READ" : "refused", refusedMs,
        !failure.isEmpty() && refusedMs < 1000 ? "(goal < 1 s: met)" : "(goal < 1 s: NOT met)");
    return sink > 0 ? 0 : 1;
}

// The build's picture painter, run as the build runs it: a drawing comes out in the format its
// output name asks for, painted in the drawing's own units; a broken drawing stops the build
// with the file and line at fault and leaves no picture behind.
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one run of the image program. exitCode stays -1 when the program did not finish in
// time or did not exit normally, so a check against 0, 1 or 2 fails instead of passing by
// accident.
struct Run {
    int exitCode = -1;
    QString errors;
};

} // namespace

// Runs the image program as a separate process on drawings written into a temporary directory,
// then checks its exit code, its standard error and the picture file it leaves or does not leave.
class TestMakeImages : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. dir is a member, so every test function and every data row
    // shares one directory, and files from earlier runs can still be there.
    void init() { QVERIFY(dir.isValid()); }
    void writesTheFormatOfItsName_data();
    void writesTheFormatOfItsName();
    void paintsInTheDrawingsUnits();
    void includesPiecesBesideTheDrawing();
    void brokenDrawingStopsTheBuild_data();
    void brokenDrawingStopsTheBuild();
    void unknownOutputFormatIsRefused();

private:
    QTemporaryDir dir;

    // Returns the file's full path, or an empty string when the file cannot be opened or is not
    // written in full. Only includesPiecesBesideTheDrawing checks for the empty result; the other
    // tests hand the path straight to the program.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        return path;
    }

    // Starts the program named by the build-time MAKEIMAGES_PROGRAM with the drawing and the
    // output name as its two arguments.
    static Run makeImage(const QString& source, const QString& output)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // When the program is built with AddressSanitizer, a leak found at exit adds a report to
        // standard error and changes the exit code. Both are what the tests compare.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(MAKEIMAGES_PROGRAM), { source, output });
        Run run;
        // Waits at most 60 seconds. A timeout or a crash returns a Run with exitCode -1 and no
        // errors.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process.exitCode();
        // Only standard error is kept, decoded from the local 8-bit encoding. Standard output is
        // ignored.
        run.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
};

// A small square, half red on a clear ground.
static const QByteArray halfRed = "size 20 20\n"
                                  "# the left half\n"
                                  "pen none\n"
                                  "brush #ff0000\n"
                                  "rect 0 0 10 20\n";

// Each row gives the output name, the format QImageReader finds in the file's content, and whether
// the format keeps transparent pixels.
void TestMakeImages::writesTheFormatOfItsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("clear");
    QTest::newRow("PNG") << "out.png" << QByteArray("png") << true;
    QTest::newRow("Windows icon") << "out.ico" << QByteArray("ico") << true;
    QTest::newRow("JPEG") << "out.jpg" << QByteArray("jpeg") << false;
    QTest::newRow("BMP") << "out.bmp" << QByteArray("bmp") << false;
}

// PNG and ICO keep the clear ground; JPEG and BMP, which carry none, get white there.
void TestMakeImages::writesTheFormatOfItsName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(bool, clear);
    const QString source = write("half.draw", halfRed);
    const QString output = dir.filePath(name);
    const Run run = makeImage(source, output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    QImageReader reader(output);
    // The format is read from the bytes rather than the extension, so a PNG written under the name
    // out.jpg fails the format comparison.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    // The picture is converted to ARGB32 so that pixelColor reports alpha the same way for every
    // format, including JPEG and BMP.
    const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(20, 20));
    // x = 4 falls inside the red rect 0..10, and x = 15 falls in the unpainted right half. The
    // wide thresholds leave room for JPEG's lossy colours.
    const QColor left = picture.pixelColor(4, 10);
    QVERIFY(left.red() > 230 && left.green() < 30 && left.blue() < 30);
    const QColor right = picture.pixelColor(15, 10);
    if (clear)
        QCOMPARE(right.alpha(), 0);
    else
        QVERIFY(right.red() > 230 && right.green() > 230 && right.blue() > 230);
}

// "view" gives the drawing its own units; the picture is the pixel size all the same.
void TestMakeImages::paintsInTheDrawingsUnits()
{
    // With size 40 20 and view 4 2, one drawing unit is 10 pixels each way. So rect 3 1 1 1 covers
    // pixels x 30..39 and y 10..19.
    const QString source = write("view.draw",
        "size 40 20\nview 4 2\nbackground white\npen none\nbrush #0000ff\nrect 3 1 1 1\n");
    const QString output = dir.filePath("view.png");
    const Run run = makeImage(source, output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QImage picture(output);
    QCOMPARE(picture.size(), QSize(40, 20));
    // Pixel (35, 15) is inside the blue unit. (25, 15) is one unit to its left and (35, 5) one
    // unit above it, so both show the white background.
    QCOMPARE(picture.pixelColor(35, 15), QColor(Qt::blue));
    QCOMPARE(picture.pixelColor(25, 15), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(35, 5), QColor(Qt::white));
}

// A piece is found beside the drawing that includes it, wherever the build runs from, and
// paints with the colours named before it.
void TestMakeImages::includesPiecesBesideTheDrawing()
{
    // The piece lives in a subfolder of the temporary directory, while the program runs from the
    // test's own working directory. The include is found only if it is resolved against the
    // including drawing's folder.
    QVERIFY(QDir(dir.path()).mkpath("parts"));
    // The piece paints with "ink", which only whole.draw defines, and defines it before the
    // include line.
    QVERIFY(!write("parts/square.draw", "pen none\nbrush ink\nrect 0 0 10 10\n").isEmpty());
    const QString source
        = write("whole.draw", "size 10 10\ncolour ink #00ff00\ninclude parts/square.draw\n");
    const QString output = dir.filePath("whole.png");
    const Run run = makeImage(source, output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(QImage(output).pixelColor(5, 5), QColor(Qt::green));
}

void TestMakeImages::brokenDrawingStopsTheBuild_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");
    QTest::newRow("unknown statement") << QByteArray("size 8 8\n\nsquiggle 1 2\n")
                                       << "broken.draw:3: error: unknown statement \"squiggle\"";
    QTest::newRow("too few numbers") << QByteArray("size 8 8\nline 1 2 3\n")
                                     << "broken.draw:2: error: line takes 4 arguments, not 3";
    QTest::newRow("not a number") << QByteArray("size 8 8\nrect 1 x 2 2\n")
                                  << "broken.draw:2: error: \"x\" is not a number";
    QTest::newRow("not a colour") << QByteArray("size 8 8\nbrush mauvish\n")
                                  << "broken.draw:2: error: \"mauvish\" is not a colour";
    // Five numbers make two whole points and a stray coordinate, and the message expected is the
    // one about the point count.
    QTest::newRow("odd point list") << QByteArray("size 8 8\npolygon 1 1 2 2 3\n")
                                    << "broken.draw:2: error: polygon takes at least 3 points";
    QTest::newRow("bad path step") << QByteArray("size 8 8\npath M 1 1 X 2 2\n")
                                   << "broken.draw:2: error: path steps are M L Q C A Z";
    QTest::newRow("path step cut short") << QByteArray("size 8 8\npath M 1 1 C 2 2\n")
                                         << "broken.draw:2: error: path step C takes 6 numbers";
    QTest::newRow("unclosed quote") << QByteArray("size 8 8\ntext 0 0 8 8 left \"A\n")
                                    << "broken.draw:2: error: unclosed quote";
    QTest::newRow("no size first") << QByteArray("pen none\nsize 8 8\n")
                                   << "broken.draw:1: error: a drawing starts with \"size W H\"";
    QTest::newRow("size out of range")
        << QByteArray("size 0 8\n") << "broken.draw:1: error: size must be 1 to 4096 pixels";
    QTest::newRow("empty view") << QByteArray("size 8 8\nview 0 5\n")
                                << "broken.draw:2: error: view takes a width and a height above 0";
    QTest::newRow("view cut short") << QByteArray("size 8 8\nview 5\n")
                                    << "broken.draw:2: error: view takes a width and a height";
    QTest::newRow("bad ground") << QByteArray("size 8 8\nbackground muddy\n")
                                << "broken.draw:2: error: background takes one colour";
    QTest::newRow("view after painting")
        << QByteArray("size 8 8\npen none\nview 4 4\n")
        << "broken.draw:3: error: view comes right after size, before any painting";
    // Only the missing file's name and "error:" are expected, because the rest of the message
    // carries the temporary directory's path.
    QTest::newRow("missing piece")
        << QByteArray("size 8 8\ninclude parts/nothing.draw\n") << "nothing.draw: error:";
    // A drawing that includes itself would otherwise never end.
    QTest::newRow("endless include") << QByteArray("size 8 8\ninclude broken.draw\n")
                                     << "error: include takes one file and may nest 8 deep";
}

// Exit code 1 marks a broken drawing. A refused output name gives 2 instead, as
// unknownOutputFormatIsRefused checks.
void TestMakeImages::brokenDrawingStopsTheBuild()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    const QString source = write("broken.draw", text);
    const QString output = dir.filePath("broken.png");
    // Removes a picture left by an earlier row or test in the shared directory, so the final check
    // sees only what this run wrote.
    QFile::remove(output);
    const Run run = makeImage(source, output);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(fault), qPrintable(run.errors));
    QVERIFY(!QFile::exists(output));
}

// A .gif output is refused with exit code 2 and no file, even though the drawing itself is valid.
void TestMakeImages::unknownOutputFormatIsRefused()
{
    const QString source = write("half.draw", halfRed);
    const Run run = makeImage(source, dir.filePath("out.gif"));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains("must end in .png, .bmp, .jpg or .ico"), qPrintable(run.errors));
    QVERIFY(!QFile::exists(dir.filePath("out.gif")));
}

// The test only starts processes and reads image files, so a QCoreApplication without a window
// system is enough.
QTEST_GUILESS_MAIN(TestMakeImages)
#include "tst_makeimages.moc"

// The images compiled into the program: each one is there for whatever links the model, under
// the name the code loads it by and in its format; icons still read at tool-bar size; the
// splash picture lies beside the program; the large device picture shows the base under the
// device, and the default panel logo turns into a logo the panel can show.
#include "model/device.h"
#include "model/panel.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <iterator>

#include "basefixture.h"

namespace {

// The pictures compiled into the program, by their path, with the format each is stored in and,
// where a window draws it at exactly its stored size, that size.
struct BuiltinImage {
    const char* path;
    const char* format;
    QSize size;
};

const BuiltinImage builtinImages[] = {
    { ":/ICONS/UP_ARROW_ICON", "png", {} },
    { ":/ICONS/QUESTION_ICON", "png", {} },
    { ":/ICONS/RIGHT_BUTTON_1", "png", { 40, 40 } },
    { ":/ICONS/BUZZER_SILENCE_ICON", "png", {} },
    { ":/ICONS/STAMP_ICON", "png", {} },
    { ":/ICONS/BACK_BUTTON_ICON", "png", {} },
    { ":/ICONS/ZONE_ICON", "png", {} },
    { ":/ICONS/SMALL_PANEL", "png", { 32, 32 } },
    { ":/ICONS/LOOP1_ICON", "png", {} },
    { ":/ICONS/SOUNDPROFILE_ICON", "png", {} },
    { ":/ICONS/LEFT_ARROW_ICON", "png", {} },
    { ":/ICONS/SETTINGS_ICON", "png", {} },
    { ":/ICONS/UPLOAD_ICON", "png", {} },
    { ":/ICONS/BACK_BUTTON_1", "png", { 75, 75 } },
    { ":/ICONS/SAVEAS_ICON", "ico", {} },
    { ":/ICONS/RESOUND_ICON_1", "png", { 75, 75 } },
    { ":/ICONS/RED_LED_IMAGE", "png", { 30, 15 } },
    { ":/ICONS/EXPORT_ICON", "ico", {} },
    { ":/ICONS/DOWNLOAD_ICON", "png", {} },
    { ":/ICONS/DOWN_BUTTON_1", "png", { 40, 40 } },
    { ":/ICONS/TICK_ICON", "png", {} },
    { ":/ICONS/RESOUND_ICON", "png", {} },
    { ":/ICONS/TRANSFER_ICON", "png", {} },
    { ":/ICONS/UNDO_ICON", "ico", {} },
    { ":/ICONS/REDO_ICON", "ico", {} },
    { ":/ICONS/PANEL_ICON", "png", {} },
    { ":/ICONS/UP_BUTTON_1", "png", { 40, 40 } },
    { ":/ICONS/OPEN_ICON", "ico", {} },
    { ":/ICONS/GROUP_ICON", "png", {} },
    { ":/ICONS/RESET_ICON", "png", {} },
    { ":/ICONS/SAVE_ICON", "png", {} },
    { ":/ICONS/NEW_ICON", "png", {} },
    { ":/ICONS/TICK_BUTTON_1", "png", { 40, 40 } },
    { ":/ICONS/LEFT_BUTTON_1", "png", { 40, 40 } },
    { ":/ICONS/DOWN_ARROW_ICON", "png", {} },
    { ":/ICONS/YELLOW_LED_IMAGE", "png", { 30, 15 } },
    { ":/ICONS/LED_OFF_IMAGE", "png", { 25, 12 } },
    { ":/ICONS/BLUE_LED_IMAGE", "png", { 25, 12 } },
    { ":/ICONS/SILENCE_ICON", "png", {} },
    { ":/ICONS/GREEN_LED_IMAGE", "png", { 30, 15 } },
    { ":/ICONS/MIMIC_ICON", "png", {} },
    { ":/ICONS/RESET_BUTTON_1", "png", { 75, 75 } },
    { ":/ICONS/HISTORY_ICON", "png", {} },
    { ":/ICONS/EXIT_ICON", "png", {} },
    { ":/ICONS/SILENCE_BUTTON_1", "png", { 75, 75 } },
    { ":/ICONS/RIGHT_ARROW_ICON", "png", {} },
    { ":/ICONS/MUTE_BUTTON_1", "png", { 75, 75 } },
    { ":/IMAGES/VESK", "png", {} },
    { ":/IMAGES/TICK", "png", {} },
    { ":/IMAGES/BS_01", "png", {} },
    { ":/IMAGES/CROSS", "png", {} },
    { ":/IMAGES/TICK_BLANK", "png", {} },
    { ":/IMAGES/PANEL_IMAGE", "jpeg", {} },
    { ":/IMAGES/PROGRAMMING_IMAGE", "png", {} },
    { ":/IMAGES/APOLLO_BS", "png", {} },
    { ":/IMAGES/NETWORK_IMAGE", "png", {} },
    { ":/IMAGES/ARGUSLOOP_IMAGE_OLD", "png", {} },
    { ":/IMAGES/OUTPUT_IMAGE", "png", {} },
    { ":/IMAGES/VESK_SPLASH_IMAGE", "png", {} },
    { ":/IMAGES/LOOP_IMAGE", "png", {} },
    { ":/IMAGES/GENERAL_IMAGE", "png", {} },
    { ":/IMAGES/VESK_LOGO", "png", {} },
    { ":/IMAGES/ZONE_IMAGE", "png", {} },
    { ":/IMAGES/IMAGE_PANEL", "png", {} },
    { ":/IMAGES/SECURITY_IMAGE", "png", {} },
    { ":/IMAGES/IMAGE_ZONE_BACKGROUND", "png", {} },
    { ":/IMAGES/ADVANCED_IMAGE", "png", {} },
    { ":/IMAGES/VESK_PANEL_LOGO", "bmp", {} },
    { ":/IMAGES/ARGUSLOOP_IMAGE", "png", {} },
    { ":/IMAGES/RELAY_IMAGE", "png", {} },
};

// The icons on the tool bar, the stamp cursor and the navigation tabs are drawn 25 pixels high.
constexpr int toolBarIconSide = 25;

QString resourceName(const char* path) { return QString::fromLatin1(path).section('/', -1); }

// The distinct colours of the opaque pixels of a picture, up to a limit.
int opaqueColours(const QImage& picture, int limit)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < argb.height() && seen.size() < limit; ++y) {
        for (int x = 0; x < argb.width() && seen.size() < limit; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) > 200)
                seen.insert(pixel);
        }
    }
    return seen.size();
}

} // namespace

class TestBuiltinImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installBaseCatalogues(); }
    void decodesInItsFormat_data();
    void decodesInItsFormat();
    void namesAreExactlyTheProgramsOnes();
    void iconsReadAtToolBarSize();
    void splashBesideTheProgram();
    void largePictureStandsOnItsBase_data();
    void largePictureStandsOnItsBase();
    void defaultLogoConverts();
};

void TestBuiltinImages::decodesInItsFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    for (const BuiltinImage& image : builtinImages)
        QTest::newRow(image.path) << QString::fromLatin1(image.path) << QByteArray(image.format)
                                  << image.size;
}

// Nothing here calls into the library that holds the images: they must be registered all the
// same, or the program would draw every icon, base and the default logo as nothing. Each is read
// by its content (the names carry no extension), so the format found is the one stored.
void TestBuiltinImages::decodesInItsFormat()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    if (size.isValid())
        QCOMPARE(picture.size(), size);
    // The views scale these two up to thousands of pixels: what is stored stays small.
    if (path.endsWith("/ARGUSLOOP_IMAGE") || path.endsWith("/ZONE_ICON"))
        QVERIFY(picture.width() <= 128 && picture.height() <= 128);
}

// A misspelt name would leave the code's lookup empty without a word; and no picture is stored
// under ":/IMAGES/BLANK", which the connection bar uses for an indicator that starts empty.
void TestBuiltinImages::namesAreExactlyTheProgramsOnes()
{
    QStringList icons, images;
    for (const BuiltinImage& image : builtinImages)
        (QByteArray(image.path).startsWith(":/ICONS/") ? icons : images)
            << resourceName(image.path);
    icons.sort();
    images.sort();
    QCOMPARE(QDir(":/ICONS").entryList(QDir::Files, QDir::Name), icons);
    QCOMPARE(QDir(":/IMAGES").entryList(QDir::Files, QDir::Name), images);
    QVERIFY(QImage(":/IMAGES/BLANK").isNull());
}

// Every icon, scaled to the tool bar's 25 pixels, still shows a drawing: opaque pixels in
// several colours, not a blank or a single blot. The sheet of them all, at that size and at
// their own, is written beside the test for a look.
void TestBuiltinImages::iconsReadAtToolBarSize()
{
    constexpr int cell = 110;
    constexpr int columns = 8;
    const int count = int(std::size(builtinImages));
    QImage sheet(columns * cell, (count + columns - 1) / columns * cell, QImage::Format_RGB32);
    sheet.fill(QColor(235, 238, 241));
    QPainter painter(&sheet);
    for (int i = 0; i < count; ++i) {
        const QImage picture(builtinImages[i].path);
        QVERIFY2(!picture.isNull(), builtinImages[i].path);
        const QImage small = picture.scaled(
            toolBarIconSide, toolBarIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (QByteArray(builtinImages[i].path).startsWith(":/ICONS/")) {
            QVERIFY2(opaqueColours(small, 3) >= 3, builtinImages[i].path);
        }
        const QPoint at((i % columns) * cell + 4, (i / columns) * cell + 4);
        painter.fillRect(QRect(at, QSize(toolBarIconSide, toolBarIconSide)), Qt::white);
        painter.drawImage(at, small);
        painter.drawImage(at + QPoint(toolBarIconSide + 4, 0),
            picture.scaled(cell - toolBarIconSide - 12, cell - 8, Qt::KeepAspectRatio,
                Qt::SmoothTransformation));
    }
    painter.end();
    QVERIFY(sheet.save(QCoreApplication::applicationDirPath() + "/builtinimages.png"));
}

// The program shows "Splash.png" from its own folder while it starts; the build puts it there.
void TestBuiltinImages::splashBesideTheProgram()
{
    QImageReader reader(QStringLiteral(PANELCONFIG_BUILD_DIR "/Splash.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage splash = reader.read();
    QVERIFY2(!splash.isNull(), qPrintable(reader.errorString()));
    QVERIFY(splash.width() >= 300 && splash.height() >= 200);
    QVERIFY(opaqueColours(splash, 16) >= 16);
}

void TestBuiltinImages::largePictureStandsOnItsBase_data() { addBaseDeviceRows(); }

// The catalogue picture, 200 wide, sits at (40, 0) and is clear: all that shows is the base,
// 100 high from row 120 to the bottom, starting at the left edge.
void TestBuiltinImages::largePictureStandsOnItsBase()
{
    QFETCH(BaseDevice, device);
    StoreScope store(device.system);
    Device detector(0, 0);
    placeWithBase(detector, device);
    const QImage picture = makeDevicePixmap(detector);
    QCOMPARE(picture.size(), QSize(240, 220));
    QVERIFY(baseFills(picture, QRect(0, 120, 240, 100)));
}

// Dark drawing on a light ground: the default logo gives a 128 x 32 logo with lit and unlit
// pixels, and so both set and clear bits in the bytes sent to the panel.
void TestBuiltinImages::defaultLogoConverts()
{
    Panel panel;
    const QImage logo = panel.convertLogo(QImage(":/IMAGES/VESK_PANEL_LOGO"));
    QCOMPARE(logo.size(), QSize(Panel::logoWidth, Panel::logoHeight));
    int lit = 0;
    for (int n = 0; n < Panel::logoBitmapSize; ++n)
        lit += qPopulationCount(panel.logoByte(n));
    // Lettering on a ground, not the other way round.
    QVERIFY2(lit > 0 && lit < Panel::logoWidth * Panel::logoHeight / 2,
        qPrintable(QStringLiteral("%1 lit pixels").arg(lit)));
}

QTEST_GUILESS_MAIN(TestBuiltinImages)
#include "tst_builtinimages.moc"

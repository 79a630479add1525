// The images compiled into the program: each one is there for whatever links the model, the
// large device picture shows the base under the device, and the default panel logo turns into a
// logo the panel can show.
#include "model/device.h"
#include "model/panel.h"

#include <QtTest>

#include "basefixture.h"

class TestBuiltinImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installBaseCatalogues(); }
    void present_data();
    void present();
    void largePictureStandsOnItsBase_data();
    void largePictureStandsOnItsBase();
    void defaultLogoConverts();
};

void TestBuiltinImages::present_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("detector base") << ":/IMAGES/BS_01";
    QTest::newRow("Apollo base") << ":/IMAGES/APOLLO_BS";
    QTest::newRow("panel logo") << ":/IMAGES/VESK_PANEL_LOGO";
}

// Nothing here calls into the library that holds the images: they must be registered all the
// same, or the program would draw every base and the default logo as nothing.
void TestBuiltinImages::present()
{
    QFETCH(QString, path);
    QVERIFY(!QImage(path).isNull());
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

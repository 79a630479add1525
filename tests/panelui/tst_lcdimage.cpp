// The mimic's LCD: unpacking the panel's 1920-byte bitmap into the pixel grid, and the painted
// picture (white 2 x 2 blocks on blue inside a rounded blue frame).

#include "link/lcdbitmap.h"
#include "panelui/lcd_image.h"

#include <QtTest>

namespace {

// The painted background colour; white marks a lit pixel.
const QRgb blue = qRgb(76, 124, 255);
const QRgb white = qRgb(255, 255, 255);

// Renders the widget as it paints itself, converted to RGB32 so pixel() values compare directly
// with qRgb colours.
QImage paint(LCD_IMAGE& lcd) { return lcd.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Sets every byte to 0xFF, so all 240 x 64 pixels are lit.
LcdBitmap allLit()
{
    LcdBitmap bitmap;
    for (int i = 0; i < LcdBitmap::ByteCount; ++i)
        bitmap.setByte(i, 0xFF);
    return bitmap;
}

// The lit pixels of the grid.
QList<QPoint> litPixels(const LCD_IMAGE& lcd)
{
    // Collected row by row, so the list runs in y, then x order, which the expected lists follow:
    // (0, 0) comes before (239, 63).
    QList<QPoint> lit;
    for (int y = 0; y < LCD_IMAGE::Height; ++y) {
        for (int x = 0; x < LCD_IMAGE::Width; ++x) {
            if (lcd.pixel(x, y) != 0)
                lit << QPoint(x, y);
        }
    }
    return lit;
}

} // namespace

class TestLcdImage : public QObject
{
    Q_OBJECT

private slots:
    void placement();
    void unpacking_data();
    void unpacking();
    void unpackingRewritesEveryPixel();
    void pixelsOutsideTheGrid();
    void paintedPicture();
    void fullPicture();
    void screenshot();
};

void TestLcdImage::placement()
{
    QWidget parent;
    parent.resize(1200, 900);
    LCD_IMAGE lcd(&parent);
    // The LCD places itself at (40, 40) with a fixed 490 x 138 size, whatever the parent's size,
    // both before and after showing; a new grid is dark.
    QCOMPARE(lcd.geometry(), QRect(40, 40, 490, 138));
    parent.resize(200, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(lcd.geometry(), QRect(40, 40, 490, 138));
    QVERIFY(litPixels(lcd).isEmpty());
}

void TestLcdImage::unpacking_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<QPoint>>("lit");
    // Byte n covers 8 pixels of row n / 30, starting at x = (n % 30) * 8, with bit 0 leftmost.
    // Byte 29 bit 7 is x = 239 on row 0; byte 1890 is 63 * 30, so bits 1 and 6 light (1, 63) and
    // (6, 63).
    QTest::newRow("byte 0 bit 0") << 0 << 0x01 << QList<QPoint> { { 0, 0 } };
    QTest::newRow("byte 0 bit 7") << 0 << 0x80 << QList<QPoint> { { 7, 0 } };
    QTest::newRow("byte 1 bit 0") << 1 << 0x01 << QList<QPoint> { { 8, 0 } };
    QTest::newRow("byte 29 bit 7") << 29 << 0x80 << QList<QPoint> { { 239, 0 } };
    QTest::newRow("byte 30 bit 0") << 30 << 0x01 << QList<QPoint> { { 0, 1 } };
    QTest::newRow("byte 1919 bit 7") << 1919 << 0x80 << QList<QPoint> { { 239, 63 } };
    QTest::newRow("byte 1890 bits 1 and 6")
        << 1890 << 0x42 << QList<QPoint> { { 1, 63 }, { 6, 63 } };
    QTest::newRow("all dark") << 0 << 0x00 << QList<QPoint> {};
}

void TestLcdImage::unpacking()
{
    QFETCH(int, position);
    QFETCH(int, value);
    QFETCH(QList<QPoint>, lit);
    LcdBitmap bitmap;
    // setByte must accept each of these positions inside the 1920 bytes.
    QVERIFY(bitmap.setByte(position, quint8(value)));
    QWidget parent;
    LCD_IMAGE lcd(&parent);
    unpackLcdBitmap(bitmap, lcd);
    QCOMPARE(litPixels(lcd), lit);
}

void TestLcdImage::unpackingRewritesEveryPixel()
{
    QWidget parent;
    LCD_IMAGE lcd(&parent);
    const LcdBitmap full = allLit();
    unpackLcdBitmap(full, lcd);
    // Unpacking an all-lit bitmap and then a single-bit one leaves only that bit lit, so unpacking
    // also clears pixels for 0 bits.
    QCOMPARE(litPixels(lcd).size(), 240 * 64);
    LcdBitmap one;
    one.setByte(1919, 0x80);
    unpackLcdBitmap(one, lcd);
    QCOMPARE(litPixels(lcd), (QList<QPoint> { { 239, 63 } }));
}

void TestLcdImage::pixelsOutsideTheGrid()
{
    QWidget parent;
    LCD_IMAGE lcd(&parent);
    // Coordinates just outside 0..239 and 0..63 are ignored, leaving the grid dark and the painted
    // interior blue.
    lcd.setPixel(240, 0, 1);
    lcd.setPixel(0, 64, 1);
    lcd.setPixel(-1, 0, 1);
    lcd.setPixel(0, -1, 1);
    QVERIFY(litPixels(lcd).isEmpty());
    QCOMPARE(paint(lcd).pixel(5, 5), blue);
    lcd.setPixel(239, 63, 2); // any value but 0 is lit
    lcd.setPixel(0, 0, 256);
    QCOMPARE(litPixels(lcd), (QList<QPoint> { { 0, 0 }, { 239, 63 } }));
    const QImage image = paint(lcd);
    // Pixel (x, y) paints the 2 x 2 block at (5 + 2x, 5 + 2y): (239, 63) covers (483, 131) to
    // (484, 132).
    QCOMPARE(image.pixel(5 + 478, 5 + 126), white);
    QCOMPARE(image.pixel(5 + 479, 5 + 127), white);
    QCOMPARE(image.pixel(5, 5), white);
}

void TestLcdImage::paintedPicture()
{
    QWidget parent;
    LCD_IMAGE lcd(&parent);
    lcd.setPixel(0, 0, 1);
    const QImage image = paint(lcd);
    QCOMPARE(image.size(), QSize(490, 138));
    // A lit (0, 0) is the 2 x 2 block at (5, 5); its neighbours are blue.
    for (const QPoint& p : { QPoint(5, 5), QPoint(6, 5), QPoint(5, 6), QPoint(6, 6) })
        QCOMPARE(image.pixel(p), white);
    for (const QPoint& p : { QPoint(7, 5), QPoint(5, 7), QPoint(7, 7), QPoint(4, 5) })
        QCOMPARE(image.pixel(p), blue);
    // The frame: blue inside the margin, and nothing blue in the corners outside the rounding.
    QCOMPARE(image.pixel(2, 69), blue);
    QCOMPARE(image.pixel(487, 69), blue);
    QCOMPARE(image.pixel(245, 135), blue);
    for (const QPoint& p : { QPoint(0, 0), QPoint(489, 0), QPoint(0, 137), QPoint(489, 137) })
        QVERIFY2(image.pixel(p) != blue, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestLcdImage::fullPicture()
{
    QWidget parent;
    LCD_IMAGE lcd(&parent);
    const LcdBitmap full = allLit();
    unpackLcdBitmap(full, lcd);
    const QImage image = paint(lcd);
    // A white 480 x 128 rectangle at (5, 5), blue frame around it.
    for (int y = 0; y < 138; ++y) {
        for (int x = 5; x < 485; ++x) {
            // Rows 5 to 132 hold the 64 doubled rows, and columns 5 to 484, the x range scanned,
            // hold the 240 doubled columns.
            const bool inside = y >= 5 && y < 133;
            if (inside && image.pixel(x, y) != white)
                QFAIL(qPrintable(QStringLiteral("not white at %1,%2").arg(x).arg(y)));
            if (!inside && image.pixel(x, y) == white)
                QFAIL(qPrintable(QStringLiteral("white at %1,%2").arg(x).arg(y)));
        }
    }
    // Columns 4 and 485, just outside the white block, belong to the blue margin.
    for (int y = 5; y < 133; ++y) {
        QCOMPARE(image.pixel(4, y), blue);
        QCOMPARE(image.pixel(485, y), blue);
    }
}

void TestLcdImage::screenshot()
{
    // A page as the panel might show it: a border, a diagonal and a checked block.
    LcdBitmap bitmap;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 240; ++x) {
            const bool lit = y == 0 || y == 63 || x == 0 || x == 239 || x == y * 3
                || (x >= 150 && x < 230 && y >= 10 && y < 54 && ((x / 4 + y / 4) % 2 == 0));
            if (lit) {
                // Uses the same packing unpackLcdBitmap reads: 30 bytes per row, bit x % 8 of byte
                // x / 8, e.g. (3, 1) is bit 3 of byte 30.
                const int at = y * 30 + x / 8;
                bitmap.setByte(at, bitmap.byte(at) | quint8(1u << (x % 8)));
            }
        }
    }
    QWidget parent;
    parent.resize(570, 218);
    // The dark parent colour frames the LCD in the saved picture.
    parent.setStyleSheet(QStringLiteral("background-color: rgb(15, 0, 118)"));
    LCD_IMAGE lcd(&parent);
    unpackLcdBitmap(bitmap, lcd);
    // (3, 1) lies on the diagonal x == 3y, so it must be lit after unpacking.
    QVERIFY(lcd.pixel(3, 1));
    QVERIFY(parent.grab().save(QCoreApplication::applicationDirPath() + "/lcdimage.png"));
}

QTEST_MAIN(TestLcdImage)
#include "tst_lcdimage.moc"

// The record of what the panel last reported: start values, LED block decoding, LCD pages.
#include "link/lcdbitmap.h"
#include "link/panelstatus.h"

#include <QtTest>

// Each slot builds its own PanelStatus or LcdBitmap and checks it only through public accessors,
// so no state carries from one test to the next.
class TestPanelStatus : public QObject
{
    Q_OBJECT

private slots:
    void startValues();
    void resetKeepsPanelAddress();
    void lcdPageCycle();
    void decodeLedBlock_data();
    void decodeLedBlock();
    void zoneByteSplitsIntoTwoLeds();
    void shortLedBlockIsNotDecoded();
    void lcdBitmapLayout();
};

void TestPanelStatus::startValues()
{
    const PanelStatus status;
    for (int slot = 0; slot < PanelStatus::LedSlotCount; ++slot)
        QCOMPARE(status.ledSlot(slot), slot == 11 ? 0 : 3);
    for (int zone = 1; zone <= PanelStatus::ZoneLedCount; ++zone)
        QCOMPARE(status.zoneLed(zone), 1);
    QCOMPARE(status.lcd(), LcdBitmap());
    QCOMPARE(status.lcdPage(), quint8(1));
    QCOMPARE(status.reportedPanelType(), quint8(36));
    QCOMPARE(status.appliedPanelType(), quint8(36));
    QCOMPARE(status.boardType(), 0);
    QCOMPARE(status.panelAddress(), quint8(0xFF));
    // Out-of-range reads give 0 instead of touching memory.
    QCOMPARE(status.ledSlot(13), 0);
    QCOMPARE(status.ledSlot(-1), 0);
    // Zones 1 to 18 are valid (zone 18 is read below), so 0 and 19 sit just outside each end.
    QCOMPARE(status.zoneLed(0), 0);
    QCOMPARE(status.zoneLed(19), 0);
}

void TestPanelStatus::resetKeepsPanelAddress()
{
    PanelStatus status;
    status.setPanelAddress(0x21);
    status.setBoardType(4);
    status.setReportedPanelType(18);
    status.setAppliedPanelType(18);
    status.lcd().setByte(100, 0xFF);
    status.nextLcdPage();
    // A 14-byte all-zero block is the shortest block decodeLedBlock accepts; it turns slot 0 and
    // zone 18 to 0, so the checks below show reset putting them back.
    status.decodeLedBlock(QByteArray(14, '\0'));
    // reset restores every start value except the panel address, which keeps 0x21.
    status.reset();
    QCOMPARE(status.panelAddress(), quint8(0x21));
    QCOMPARE(status.boardType(), 0);
    QCOMPARE(status.reportedPanelType(), quint8(36));
    QCOMPARE(status.appliedPanelType(), quint8(36));
    QCOMPARE(status.lcd(), LcdBitmap());
    QCOMPARE(status.lcdPage(), quint8(1));
    QCOMPARE(status.ledSlot(0), 3);
    QCOMPARE(status.zoneLed(18), 1);
}

void TestPanelStatus::lcdPageCycle()
{
    PanelStatus status;
    QList<int> pages;
    for (int i = 0; i < 9; ++i) {
        pages << status.lcdPage();
        status.nextLcdPage();
    }
    // nextLcdPage steps 1 to 8 and wraps from 8 back to 1, so the ninth read repeats page 1.
    QCOMPARE(pages, (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 1 }));
}

void TestPanelStatus::decodeLedBlock_data()
{
    QTest::addColumn<QByteArray>("front");
    QTest::addColumn<QList<int>>("expected"); // slots 0 to 12 after decoding

    // 0xC0 in byte 0 and 0x01 in byte 1 set bits 6, 7 and 8 of the little-endian word, all three
    // bits of slot 2, which therefore reads 7.
    QTest::newRow("slot 2 across bytes 0 and 1") << QByteArray::fromHex(
        "C001000000") << QList<int> { 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("bits 30 to 32 carry nothing") << QByteArray::fromHex(
        "000000C001") << QList<int> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("slot 6 across bytes 1 and 2") << QByteArray::fromHex(
        "0080030000") << QList<int> { 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0 };
    // Fields 0 to 12 of the 40-bit word hold 1, 2, ..., 7, 1, 2, ... in turn.
    QTest::newRow("one value per field") << QByteArray::fromHex("D1583F1A6B")
                                         << QList<int> { 1, 2, 3, 6, 5, 1, 6, 4, 7, 2, 3, 0, 5 };
    QTest::newRow("all bits set") << QByteArray::fromHex("FFFFFFFFFF")
                                  << QList<int> { 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0, 7 };
}

void TestPanelStatus::decodeLedBlock()
{
    QFETCH(QByteArray, front);
    QFETCH(QList<int>, expected);
    PanelStatus status;
    // Nine zero bytes pad the five-byte front to the 14 bytes the decoder needs; the zone bytes
    // are then all zero.
    QVERIFY(status.decodeLedBlock(front + QByteArray(9, '\0')));
    QList<int> actual;
    for (int slot = 0; slot < PanelStatus::LedSlotCount; ++slot)
        actual << status.ledSlot(slot);
    QCOMPARE(actual, expected);
}

void TestPanelStatus::zoneByteSplitsIntoTwoLeds()
{
    PanelStatus status;
    QByteArray block(14, '\0');
    block[5] = 0x2A; // zone byte 0: zone 1 in bits 0-2, zone 10 in bits 3-5
    block[13] = char(0xFF); // zone byte 8: zones 9 and 18, bits 6 and 7 unused
    QVERIFY(status.decodeLedBlock(block));
    // 0x2A is binary 00101010: bits 0-2 give 010 = 2 for zone 1, bits 3-5 give 101 = 5 for zone
    // 10.
    QCOMPARE(status.zoneLed(1), 2);
    QCOMPARE(status.zoneLed(10), 5);
    QCOMPARE(status.zoneLed(9), 7);
    QCOMPARE(status.zoneLed(18), 7);
    for (int zone : { 2, 8, 11, 17 })
        QCOMPARE(status.zoneLed(zone), 0);
    QCOMPARE(status.ledSlot(11), 0);
}

void TestPanelStatus::shortLedBlockIsNotDecoded()
{
    PanelStatus status;
    // Thirteen bytes, one short of 14, make decodeLedBlock return false and leave the start values
    // 3 and 1 untouched.
    QVERIFY(!status.decodeLedBlock(QByteArray(13, char(0xFF))));
    QCOMPARE(status.ledSlot(0), 3);
    QCOMPARE(status.zoneLed(1), 1);
}

void TestPanelStatus::lcdBitmapLayout()
{
    LcdBitmap lcd;
    // Bytes run 30 to a 240-pixel row, lowest bit leftmost: byte 239 is row 239 / 30 = 7, columns
    // 232 to 239, and its bit 7 is column 239; byte 240 starts row 8.
    QVERIFY(lcd.setByte(239, 0x80)); // last byte of row 7: right end of page 1
    QVERIFY(lcd.setByte(240, 0x01)); // first byte of row 8: page 2
    QVERIFY(lcd.pixel(239, 7));
    QVERIFY(lcd.pixel(0, 8));
    QVERIFY(!lcd.pixel(238, 7));
    QVERIFY(!lcd.pixel(1, 8));
    // Byte 1919 is the last of 64 rows of 30 bytes: row 63, columns 232 to 239, and bit 0 is
    // column 232; byte 1920 and column 240 fall outside.
    QVERIFY(lcd.setByte(1919, 0x01));
    QVERIFY(lcd.pixel(232, 63));
    QVERIFY(!lcd.setByte(1920, 0xFF));
    QVERIFY(!lcd.setByte(-1, 0xFF));
    QVERIFY(!lcd.pixel(240, 0));
    lcd.clear();
    QCOMPARE(lcd, LcdBitmap());
}

QTEST_GUILESS_MAIN(TestPanelStatus)
#include "tst_panelstatus.moc"

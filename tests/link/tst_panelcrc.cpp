// The link CRC: published check values and the table-driven form against the bit-by-bit one.
#include "link/panelcrc.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The plain CRC-32/MPEG-2 of a byte stream, one byte at a time into the top of the register.
quint32 mpeg2(const QByteArray& data)
{
    // Register starts at all ones, each byte is XORed into the top eight bits and shifted out MSB
    // first through polynomial 0x04C11DB7, with no reflection and no final XOR; this form gives
    // 0x0376E6E7 for "123456789", as checked below.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint32(quint8(c)) << 24;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Reference result built only from PanelCrc::update, one byte at a time. Empty input returns
// initialValue untouched, so the "empty body" row pins that start value at 0xFFFFFFFF.
quint32 bitByBit(const QByteArray& data)
{
    quint32 crc = PanelCrc::initialValue();
    for (const char c : data)
        crc = PanelCrc::update(crc, quint8(c));
    return crc;
}

} // namespace

class TestPanelCrc : public QObject
{
    Q_OBJECT

private slots:
    void checkValues_data();
    void checkValues();
    void tableMatchesBitByBit();
    void equalsMpeg2OverWordStream();
};

void TestPanelCrc::checkValues_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("crc");
    QTest::newRow("123456789") << QByteArray("123456789") << quint32(0x1556F485);
    QTest::newRow("empty body") << QByteArray() << quint32(0xFFFFFFFF);
    QTest::newRow("identity request body")
        << QByteArray::fromHex("0700F00F00FFF00000010100") << quint32(0x427309DF);
}

void TestPanelCrc::checkValues()
{
    QFETCH(QByteArray, data);
    QFETCH(quint32, crc);
    QCOMPARE(bitByBit(data), crc);
    QCOMPARE(PanelCrc::instance().checksum(data), crc);
}

void TestPanelCrc::tableMatchesBitByBit()
{
    // A fixed seed makes every random register, byte and length repeat on each run, so a failure
    // can be reproduced.
    QRandomGenerator random(20260305);
    const PanelCrc& engine = PanelCrc::instance();
    for (int round = 0; round < 2000; ++round) {
        const quint32 crc = random.generate();
        const quint8 byte = quint8(random.bounded(256));
        QCOMPARE(engine.step(crc, byte), PanelCrc::update(crc, byte));
    }
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 699, so the empty array is also compared.
        QByteArray data(random.bounded(700), '\0');
        for (char& c : data)
            c = char(random.bounded(256));
        QCOMPARE(engine.checksum(data), bitByBit(data));
    }
}

void TestPanelCrc::equalsMpeg2OverWordStream()
{
    QCOMPARE(mpeg2("123456789"), quint32(0x0376E6E7)); // the published MPEG-2 check value
    QByteArray words;
    for (const char c : QByteArray("123456789"))
        words.append(QByteArray(3, '\0')).append(c);
    QCOMPARE(mpeg2(words), PanelCrc::instance().checksum(QByteArray("123456789")));
}

QTEST_GUILESS_MAIN(TestPanelCrc)
#include "tst_panelcrc.moc"

/*
 * Checks the bytes a Device turns itself into: the 35-byte record from recordBytes, the eight-byte
 * response word from responseBytes, the 32-byte name from nameBytes, and the output of
 * BitArrayPacker::pack. Each test either builds a Device directly or takes one with deviceAt from
 * a store made new by init. It sets fields through the setters and compares fixed slices of the
 * result against hex strings. In the record, bytes 0 to 2 are the head, 3 to 7 the codes, 8 to 15
 * the responses, 16 to 23 and 24 to 31 the input and output groups, and 32 the zone, followed by
 * two zero bytes. SystemType::setup switches the system type before the Device is made wherever
 * the code bytes depend on it.
 */
#include "model/bitarraypacker.h"
#include "model/configurationstore.h"
#include "model/device.h"

#include <QtTest>

#include <memory>

#include "storefixture.h"

namespace {
// A record with every response, the profile, enable, depend and option bits cleared.
void clearResponses(Device& d)
{
    // All these setters take the same argument type, which the braced list needs in order to
    // deduce one member-pointer type. Each is called with 0, so a test row starts from an all-zero
    // response word.
    for (auto setter : { &Device::setEvac, &Device::setAlert, &Device::setClass, &Device::setFault,
             &Device::setAlarm, &Device::setDelays, &Device::setMuster, &Device::setStage,
             &Device::setGroup, &Device::setZonal, &Device::setProfile })
        (d.*setter)(0);
    d.setEnable(false);
    d.setDepend(false);
    // A QBitArray of Device::OptionBits bits starts all false, so this one call clears every
    // option bit.
    d.setOthers(QBitArray(Device::OptionBits));
}

// The 28 single bits at the top of the response word, bits 36 to 63, each with the setter that
// alone sets it; 59 and 60 carry nothing.
struct WordBit {
    const char* name;
    void (Device::*set)(bool); // null: depend
    // Position in the 64-bit response word, counted from bit 0 of the first byte; wordBytes turns
    // it into bytes.
    int bit;
};
// Rows run in bit order and skip 59 and 60. responseWordSingleBits_data checks that together they
// cover every other bit from 36 to 63.
const WordBit wordBits[] = {
    { "out2_zonalFire", &Device::setOut2ZonalFire, 36 },
    { "out3_zonalFire", &Device::setOut3ZonalFire, 37 },
    { "out2_fire", &Device::setOut2Fire, 38 },
    { "out3_fire", &Device::setOut3Fire, 39 },
    { "out2_groupFire", &Device::setOut2GroupFire, 40 },
    { "out3_groupFire", &Device::setOut3GroupFire, 41 },
    { "commonFire", &Device::setCommonFire, 42 },
    { "zonalFire", &Device::setZonalFire, 43 },
    { "groupFire", &Device::setGroupFire, 44 },
    { "silenceable", &Device::setSilenceable, 45 },
    { "musterTone", &Device::setMusterTone, 46 },
    { "latching", &Device::setLatching, 47 },
    { "scFire", &Device::setScFire, 48 },
    { "intrinsSafe", &Device::setIntrinsSafe, 49 },
    { "silentMode", &Device::setSilentMode, 50 },
    { "priorityMode", &Device::setPriorityMode, 51 },
    { "detectorRemoval", &Device::setDetectorRemoval, 52 },
    { "sounderDelay", &Device::setSounderDelay, 53 },
    { "noNc", &Device::setNoNc, 54 },
    { "fareAlarm", &Device::setFareAlarm, 55 },
    { "fareFault", &Device::setFareFault, 56 },
    { "isolator", &Device::setIsolator, 57 },
    { "depend", nullptr, 58 },
    { "out2_evac", &Device::setOut2Evac, 61 },
    { "out3_evac", &Device::setOut3Evac, 62 },
    { "monitor_inputs", &Device::setMonitorInputs, 63 },
};

// Lays the word out least significant byte first, the order responseBytes is compared in: byte n
// holds bits 8n to 8n+7. Bit 57 (isolator) therefore becomes 0x02 in the last of the eight bytes,
// matching the isolator row of responseWord_data.
QByteArray wordBytes(quint64 word)
{
    QByteArray bytes;
    for (int shift = 0; shift < 64; shift += 8)
        bytes.append(char((word >> shift) & 0xFF));
    return bytes;
}
} // namespace

class TestDeviceBytes : public QObject
{
    Q_OBJECT

private slots:
    // A new StoreScope built for System_Argus is made before each test function and destroyed
    // after it, so each test starts from its own store.
    void init() { m_store = std::make_unique<StoreScope>(System_Argus); }
    void cleanup() { m_store.reset(); }

    void flatIndex_data();
    void flatIndex();
    void codeBytesBySystem_data();
    void codeBytesBySystem();
    void newRecordCodeBytes_data();
    void newRecordCodeBytes();
    void responseWord_data();
    void responseWord();
    void responseWordSingleBits_data();
    void responseWordSingleBits();
    void groupBytes_data();
    void groupBytes();
    void zoneByteAsStored();
    void wholeRecord();
    void nameBytes_data();
    void nameBytes();
    void packer_data();
    void packer();

private:
    std::unique_ptr<StoreScope> m_store;
};

void TestDeviceBytes::flatIndex_data()
{
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("0,0") << 0 << 0 << QByteArray::fromHex("000000");
    QTest::newRow("1,16") << 1 << 16 << QByteArray::fromHex("000001");
    QTest::newRow("3,239") << 3 << 239 << QByteArray::fromHex("00bf03");
}

void TestDeviceBytes::flatIndex()
{
    QFETCH(int, loop);
    QFETCH(int, address);
    QFETCH(QByteArray, expected);
    // Every record is 35 bytes whatever the loop and address; the loop and address rows differ
    // only in the first three bytes, and the last two are expected to be zero.
    const QByteArray bytes = deviceAt(loop, address)->recordBytes();
    QCOMPARE(bytes.size(), 35);
    QCOMPARE(bytes.left(3), expected);
    QCOMPARE(bytes.right(2), QByteArray(2, '\0'));
}

// Bytes 3 to 7 of one record under each system type: sub 43, var 29, ser 3, day 2, night 3,
// mode 2, base 2, tone 19, volume 3.
void TestDeviceBytes::codeBytesBySystem_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Argus") << int(System_Argus)
                           << QByteArray::fromHex("07"
                                                  "2b"
                                                  "ed"
                                                  "42"
                                                  "d3");
    QTest::newRow("Apollo") << int(System_Apollo)
                            << QByteArray::fromHex("07"
                                                   "eb"
                                                   "69"
                                                   "58"
                                                   "33");
    QTest::newRow("Repeater") << int(System_Repeater)
                              << QByteArray::fromHex("07"
                                                     "eb"
                                                     "69"
                                                     "58"
                                                     "d3");
    QTest::newRow("none") << int(System_None)
                          << QByteArray::fromHex("07"
                                                 "eb"
                                                 "69"
                                                 "58"
                                                 "d3");
}

void TestDeviceBytes::codeBytesBySystem()
{
    QFETCH(int, system);
    QFETCH(QByteArray, expected);
    // The system type is set before the Device is constructed and before recordBytes is called.
    // The same setter values then give different bytes 3 to 7 per system, while byte 3 reads 07,
    // the first setTypeCode argument, in every row.
    SystemType::setup(System_t(system));
    Device device(0, 0);
    device.setTypeCode(7, 43, 29, 3);
    device.setDay(2);
    device.setNight(3);
    device.setMode(2);
    device.setBase(2);
    device.setTone(19);
    device.setVolume(3);
    QCOMPARE(device.recordBytes().mid(3, 5), expected);
}

void TestDeviceBytes::newRecordCodeBytes_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QByteArray>("expected");
    // In a fresh Device's code bytes 4 to 7, Repeater and no system give the same bytes as Argus;
    // only Apollo differs.
    QTest::newRow("Argus") << int(System_Argus) << QByteArray::fromHex("000000c1");
    QTest::newRow("Apollo") << int(System_Apollo) << QByteArray::fromHex("00240071");
    QTest::newRow("Repeater") << int(System_Repeater) << QByteArray::fromHex("000000c1");
    QTest::newRow("none") << int(System_None) << QByteArray::fromHex("000000c1");
}

void TestDeviceBytes::newRecordCodeBytes()
{
    QFETCH(int, system);
    QFETCH(QByteArray, expected);
    SystemType::setup(System_t(system));
    Device device(0, 0);
    QCOMPARE(device.recordBytes().mid(4, 4), expected);
}

void TestDeviceBytes::responseWord_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QByteArray>("expected");
    // Every row except "new record" starts from clearResponses, so its expected word holds only
    // the bits that row sets. For example, commonFire is bit 42, which is byte 5 with value 0x04.
    QTest::newRow("all clear") << "" << QByteArray::fromHex("0000000000000000");
    QTest::newRow("evac 2") << "evac" << QByteArray::fromHex("0200000000000000");
    QTest::newRow("alert 2") << "alert" << QByteArray::fromHex("1000000000000000");
    QTest::newRow("zonal 2 before group") << "zonal" << QByteArray::fromHex("0000400000000000");
    QTest::newRow("stage 2 last response") << "stage" << QByteArray::fromHex("0000001000000000");
    QTest::newRow("commonFire") << "commonFire" << QByteArray::fromHex("0000000000040000");
    QTest::newRow("isolator") << "isolator" << QByteArray::fromHex("0000000000000002");
    QTest::newRow("depend") << "depend" << QByteArray::fromHex("0000000000000004");
    QTest::newRow("out2_zonalFire") << "out2ZonalFire" << QByteArray::fromHex("0000000010000000");
    QTest::newRow("out2_fire") << "out2Fire" << QByteArray::fromHex("0000000040000000");
    QTest::newRow("out3_groupFire") << "out3GroupFire" << QByteArray::fromHex("0000000000020000");
    QTest::newRow("out2_evac") << "out2Evac" << QByteArray::fromHex("0000000000000020");
    QTest::newRow("monitor_inputs") << "monitorInputs" << QByteArray::fromHex("0000000000000080");
    // bits 30..35 read 1, 1, 1, 1, 0, 1
    QTest::newRow("profile 15 enabled") << "profile" << QByteArray::fromHex("000000c00b000000");
    // Option bits 16 to 18, 28 and 29 of the others array are set, yet the whole word stays zero:
    // none of them reaches the response word.
    QTest::newRow("unsent bits 16-18, 28, 29")
        << "unsent" << QByteArray::fromHex("0000000000000000");
    // A Device left as constructed; the same eight bytes appear as the response part of
    // wholeRecord.
    QTest::newRow("new record") << "defaults" << QByteArray::fromHex("51102111f8bf38e0");
}

void TestDeviceBytes::responseWord()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, expected);
    Device device(0, 0);
    // The defaults row keeps the constructor's values. Every other row clears first, so the one
    // setter it calls shows on its own.
    if (setting != "defaults")
        clearResponses(device);
    if (setting == "evac")
        device.setEvac(2);
    else if (setting == "alert")
        device.setAlert(2);
    else if (setting == "zonal")
        device.setZonal(2);
    else if (setting == "stage")
        device.setStage(2);
    else if (setting == "commonFire")
        device.setCommonFire(true);
    else if (setting == "isolator")
        device.setIsolator(true);
    else if (setting == "depend")
        device.setDepend(true);
    else if (setting == "out2ZonalFire")
        device.setOut2ZonalFire(true);
    else if (setting == "out2Fire")
        device.setOut2Fire(true);
    else if (setting == "out3GroupFire")
        device.setOut3GroupFire(true);
    else if (setting == "out2Evac")
        device.setOut2Evac(true);
    else if (setting == "monitorInputs")
        device.setMonitorInputs(true);
    else if (setting == "profile") {
        device.setProfile(15);
        device.setEnable(true);
    } else if (setting == "unsent")
        device.setOthers(bitsOf({ 16, 17, 18, 28, 29 }, Device::OptionBits));
    QCOMPARE(device.responseBytes(), expected);
    // The word is checked both on its own and at bytes 8 to 15 of the record, so the two outputs
    // must agree.
    QCOMPARE(device.recordBytes().mid(8, 8), expected);
}

void TestDeviceBytes::responseWordSingleBits_data()
{
    QTest::addColumn<int>("row"); // in wordBits, -1 for everything at once
    QTest::addColumn<QByteArray>("expected");
    // One row per table entry, named after it, expecting a word with only that entry's bit set.
    for (int row = 0; row < int(std::size(wordBits)); ++row)
        QTest::newRow(wordBits[row].name) << row << wordBytes(quint64(1) << wordBits[row].bit);
    // Every option bit and depend: bits 36 to 58 and 61 to 63, never 59 or 60.
    quint64 all = 0;
    for (const WordBit& w : wordBits)
        all |= quint64(1) << w.bit;
    // Checks the table itself. ~0 << 36 keeps bits 36 to 63, and & ~(3 << 59) removes 59 and 60. A
    // missing row or a wrong bit number therefore fails the data function before any row runs.
    QCOMPARE(all, ~quint64(0) << 36 & ~(quint64(3) << 59));
    QTest::newRow("all at once") << -1 << wordBytes(all);
}

void TestDeviceBytes::responseWordSingleBits()
{
    QFETCH(int, row);
    QFETCH(QByteArray, expected);
    Device device(0, 0);
    clearResponses(device);
    if (row < 0) {
        // Row -1 sets every option bit plus depend and expects exactly the table's bits, so no
        // option may land in bits 0 to 35 or in 59 and 60.
        device.setOthers(QBitArray(Device::OptionBits, true));
        device.setDepend(true);
    } else if (wordBits[row].set) {
        (device.*wordBits[row].set)(true);
    } else {
        // Depend has a null setter in the table, so its row goes through setDepend.
        device.setDepend(true);
    }
    QCOMPARE(device.responseBytes(), expected);
}

void TestDeviceBytes::groupBytes_data()
{
    QTest::addColumn<QBitArray>("inputs");
    QTest::addColumn<QBitArray>("outputs");
    QTest::addColumn<QByteArray>("expected"); // bytes 16 to 31
    // Group bits fill each byte from its low end: input group 9 is bit 1 of the second input byte,
    // giving 02 there.
    QTest::newRow("input group 9") << bitsOf({ 9 }) << QBitArray(64)
                                   << QByteArray::fromHex("0002000000000000"
                                                          "0000000000000000");
    QTest::newRow("output group 63") << QBitArray(64) << bitsOf({ 63 })
                                     << QByteArray::fromHex("0000000000000000"
                                                            "0000000000000080");
    // Inputs 0 and 56 are the low bits of the first and last input bytes. Outputs 7 and 8 straddle
    // a byte boundary, giving 0x80 in byte 24 and 0x01 in byte 25.
    QTest::newRow("input 0 and 56, output 7 and 8") << bitsOf({ 0, 56 }) << bitsOf({ 7, 8 })
                                                    << QByteArray::fromHex("0100000000000001"
                                                                           "8001000000000000");
}

void TestDeviceBytes::groupBytes()
{
    QFETCH(QBitArray, inputs);
    QFETCH(QBitArray, outputs);
    QFETCH(QByteArray, expected);
    Device* device = deviceAt(2, 2);
    device->setInputGroups(inputs);
    device->setOutputGroups(outputs);
    QCOMPARE(device->recordBytes().mid(16, 16), expected);
}

void TestDeviceBytes::zoneByteAsStored()
{
    Device* device = deviceAt(0, 9);
    device->setTypeCode(1, 0, 0, 0);
    device->setZone(40);
    // With type code 1 the getter reports 0, while the record's zone byte at index 32 still
    // carries the 40 that was set.
    QCOMPARE(device->getZone(), 0);
    QCOMPARE(device->recordBytes().at(32), char(40));
    device->releaseZone();
    device->setTypeCode(0, 0, 0, 0);
    device->setZone(12); // empty records still send their stored zone
    QCOMPARE(device->recordBytes().at(32), char(12));
}

void TestDeviceBytes::wholeRecord()
{
    Device* device = deviceAt(1, 16);
    device->setTypeCode(5, 2, 1, 0);
    device->setDay(1);
    device->setNight(2);
    device->setMode(1);
    device->setTone(4);
    device->setVolume(2);
    device->setInputGroups(bitsOf({ 9 }));
    device->setOutputGroups(bitsOf({ 63 }));
    device->setZone(17);
    // The head 00 00 01 matches loop 1, address 16 in flatIndex, and byte 3 is the type code 5.
    // The zone 17 is 0x11 in byte 32, followed by two zero bytes.
    const QByteArray expected = QByteArray::fromHex("00000105"
                                                    "02"
                                                    "91"
                                                    "01"
                                                    "84" // head, codes
                                                    "51102111f8bf38e0" // responses
                                                    "0002000000000000" // input groups
                                                    "0000000000000080" // output groups
                                                    "110000");
    QCOMPARE(device->recordBytes(), expected);
}

void TestDeviceBytes::nameBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("default") << QString()
                             << QByteArray("LOOP 1 DEVICE 1") + '\0' + QByteArray(16, ' ');
    // A name of exactly 32 characters fills the field and gets no 0 byte.
    QTest::newRow("32 characters") << QString(32, 'N') << QByteArray(32, 'N');
    // As the name field holds it once edited: a character beyond Latin-1 is dropped, not sent
    // as a 0 inside the name.
    QTest::newRow("above 255 dropped")
        << QStringLiteral("\u20ac5") << QByteArray("5") + '\0' + QByteArray(30, ' ');
}

void TestDeviceBytes::nameBytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    Device* device = deviceAt(0, 0);
    device->setName(name);
    QCOMPARE(device->nameBytes(), expected);
}

void TestDeviceBytes::packer_data()
{
    QTest::addColumn<QBitArray>("bits");
    QTest::addColumn<QByteArray>("expected");
    // An empty array still packs to one zero byte. Whenever the bit count is a multiple of 8, a
    // zero byte follows the data, so 8 bits give 81 00, while 7 bits fit in one byte with nothing
    // added. Bits fill each byte from its low end, so bit 6 alone is 0x40.
    QTest::newRow("empty set") << QBitArray() << QByteArray(1, '\0');
    QTest::newRow("7 bits") << bitsOf({ 6 }, 7) << QByteArray::fromHex("40");
    QTest::newRow("8 bits") << bitsOf({ 0, 7 }, 8) << QByteArray::fromHex("8100");
    QTest::newRow("64 bits") << bitsOf({ 1, 9, 63 }) << QByteArray::fromHex("020200000000008000");
    QTest::newRow("64 bits all") << QBitArray(64, true)
                                 << QByteArray::fromHex("ffffffffffffffff00");
}

void TestDeviceBytes::packer()
{
    QFETCH(QBitArray, bits);
    QFETCH(QByteArray, expected);
    QCOMPARE(BitArrayPacker::instance().pack(bits), expected);
}

QTEST_GUILESS_MAIN(TestDeviceBytes)
#include "tst_devicebytes.moc"

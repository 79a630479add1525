#include "core/appfolders.h"
#include "core/componentcatalogue.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/zones.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtTest>

#include <memory>

#include "storefixture.h"

namespace {
using namespace CatalogueColumn;

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Argus rows (row: content): 0 type 1/0/1 detector; 1 type 1/0/2; 2 type 1/1/1; 3 type 50
// further address; 4 type 50 module spanning two further addresses; 5 type 12 radio detector;
// 6 type 13 radio module with a 64 x 32 picture; 7 type 14 with a picture that does not decode.
QVector<QVector<QVariant>> smallArgusRows()
{
    return {
        catalogueRow(1, 1, 0, 1, 1),
        catalogueRow(2, 1, 0, 2, 1),
        catalogueRow(3, 1, 1, 1, 1),
        catalogueRow(4, 50, 0, 0, 6),
        catalogueRow(5, 50, 0, 1, 3, 2, 4),
        catalogueRow(6, 12, 3, 0, 11),
        catalogueRow(7, 13, 0, 0, 13, 0, 0, pngOf(64, 32)),
        catalogueRow(8, 14, 0, 0, 4, 0, 0, QByteArray("not a picture")),
    };
}

ComponentCatalogue smallArgus() { return ComponentCatalogue(smallArgusRows()); }

// Apollo rows: 0-2 code 5123 (type 160, sub 3) with ser/var 2/0, 2/1, 3/1; 3 code 5120 as a
// further address; 4 code 2048 (type 64) module.
ComponentCatalogue smallApollo()
{
    return ComponentCatalogue({
        catalogueRow(11, 5123, 2, 0, 1),
        catalogueRow(12, 5123, 2, 1, 1),
        catalogueRow(13, 5123, 3, 1, 1),
        catalogueRow(14, 5120, 0, 0, 6),
        catalogueRow(15, 2048, 1, 0, 3, 0, 0, pngOf(40, 40)),
    });
}

bool realCataloguesPresent()
{
    const QString build = QStringLiteral(PANELCONFIG_BUILD_DIR);
    return QFileInfo::exists(build + "/ArgusComponents.db")
        && QFileInfo::exists(build + "/ApolloComponents.db");
}
} // namespace

class TestCatalogueLookup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        installComponentCatalogues(smallArgus(), smallApollo());
        m_store = std::make_unique<StoreScope>(System_Argus);
    }
    void cleanup() { m_store.reset(); }

    void argusPasses_data();
    void argusPasses();
    void argusCoverage_data();
    void argusCoverage();
    void interruptingDeviceInsideAClaim_data();
    void interruptingDeviceInsideAClaim();
    void firstAddressWhereverItStands_data();
    void firstAddressWhereverItStands();
    void apolloPasses_data();
    void apolloPasses();
    void otherSystemTypes_data();
    void otherSystemTypes();
    void spanEndsWhereTheLinkIsMissing_data();
    void spanEndsWhereTheLinkIsMissing();
    void rowOfIdAndCombinedCodes();
    void setTypeCodeRefreshes();
    void loadDefaults_data();
    void loadDefaults();
    void loadDefaultsOutOfRange_data();
    void loadDefaultsOutOfRange();
    void typeDefaultsMoveGroupCounts();
    void pictures();
    void picturesSharedPerRow();

    void realArgusPasses();
    void realArgusCoverage();
    void realChainReadBack();
    void realApolloChainReadBack();
    void realApolloKeys();
    void realCategoryDefaultsAndPictures();

private:
    bool useRealCatalogues();

    std::unique_ptr<StoreScope> m_store;
};

void TestCatalogueLookup::argusPasses_data()
{
    QTest::addColumn<QVector<int>>("codes"); // type, sub, var, ser
    QTest::addColumn<int>("row");
    QTest::newRow("pass 1 all three") << QVector<int> { 1, 0, 2, 0 } << 1;
    QTest::newRow("pass 2 type and sub") << QVector<int> { 1, 1, 9, 0 } << 2;
    QTest::newRow("pass 2 first of several") << QVector<int> { 1, 0, 9, 0 } << 0;
    QTest::newRow("pass 3 type alone") << QVector<int> { 1, 5, 9, 0 } << 0;
    QTest::newRow("ser ignored") << QVector<int> { 1, 0, 2, 7 } << 1;
    QTest::newRow("uncovered skips further address") << QVector<int> { 50, 0, 0, 0 } << 4;
    QTest::newRow("unknown type") << QVector<int> { 99, 0, 0, 0 } << -1;
}

void TestCatalogueLookup::argusPasses()
{
    QFETCH(QVector<int>, codes);
    QFETCH(int, row);
    QCOMPARE(findCatalogueRecord(0, 100, codes[0], codes[1], codes[2], codes[3]), row);
}

// A module of extra 2 sits at address 10 (or 0) of loop 0: it covers 11 and 12 (1 and 2) only.
// The codes looked up are its further address's (50/0/0), which no first-address record has: on
// a covered address they find the further address, elsewhere the module by type and sub.
void TestCatalogueLookup::argusCoverage_data()
{
    QTest::addColumn<int>("moduleAt");
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("row");
    QTest::newRow("own address") << 10 << 0 << 10 << 4;
    QTest::newRow("first further") << 10 << 0 << 11 << 3;
    QTest::newRow("second further") << 10 << 0 << 12 << 3;
    QTest::newRow("after the span") << 10 << 0 << 13 << 4;
    QTest::newRow("other loop") << 10 << 1 << 11 << 4;
    QTest::newRow("address 0") << 10 << 0 << 0 << 4;
    QTest::newRow("negative address") << 10 << 0 << -3 << 4;
    QTest::newRow("address past the loop") << 10 << 0 << 245 << 4;
    QTest::newRow("loop past the tables") << 10 << 9 << 11 << 4;
    QTest::newRow("negative loop") << 10 << -1 << 11 << 4;
    QTest::newRow("module at 0: own address") << 0 << 0 << 0 << 4;
    QTest::newRow("module at 0: first further") << 0 << 0 << 1 << 3;
    QTest::newRow("module at 0: second further") << 0 << 0 << 2 << 3;
    QTest::newRow("module at 0: after the span") << 0 << 0 << 3 << 4;
    QTest::newRow("module at 0: other loop") << 0 << 1 << 1 << 4;
}

void TestCatalogueLookup::argusCoverage()
{
    QFETCH(int, moduleAt);
    QFETCH(int, loop);
    QFETCH(int, address);
    QFETCH(int, row);
    Device* module = deviceAt(0, unsigned(moduleAt));
    module->setTypeCode(50, 0, 1, 0);
    QCOMPARE(module->getExtraAddressCount(), 2);
    QCOMPARE(module->getLinkedCatalogueId(), 4);
    QCOMPARE(findCatalogueRecord(loop, address, 50, 0, 0, 0), row);
}

// On an address the module at 10 claims, codes that are not a further-address record's whole
// codes are those of a device that interrupts the module's chain (a detector, or a module like
// it, read from a panel there): the look-up finds it among the first-address records; a
// further-address record is taken by type and sub, or type alone, only after both.
void TestCatalogueLookup::interruptingDeviceInsideAClaim_data()
{
    QTest::addColumn<QVector<int>>("codes"); // type, sub, var, ser
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("row");
    QTest::newRow("detector, all three codes") << QVector<int> { 1, 0, 2, 0 } << 11 << 1;
    QTest::newRow("detector, type and sub") << QVector<int> { 1, 1, 9, 0 } << 12 << 2;
    QTest::newRow("detector, type alone") << QVector<int> { 1, 5, 9, 0 } << 11 << 0;
    QTest::newRow("the module's further address by its whole codes")
        << QVector<int> { 50, 0, 0, 0 } << 11 << 3;
    QTest::newRow("a module with the head's codes is itself")
        << QVector<int> { 50, 0, 1, 0 } << 12 << 4;
    QTest::newRow("type and sub: the further address before the module")
        << QVector<int> { 50, 0, 7, 0 } << 11 << 3;
    QTest::newRow("codes no record has") << QVector<int> { 99, 0, 0, 0 } << 11 << -1;
    QTest::newRow("past the claim, as before") << QVector<int> { 1, 0, 2, 0 } << 13 << 1;
}

void TestCatalogueLookup::interruptingDeviceInsideAClaim()
{
    QFETCH(QVector<int>, codes);
    QFETCH(int, address);
    QFETCH(int, row);
    deviceAt(0, 10)->setTypeCode(50, 0, 1, 0);
    QCOMPARE(deviceAt(0, 10)->getExtraAddressCount(), 2);
    QCOMPARE(findCatalogueRecord(0, address, codes[0], codes[1], codes[2], codes[3]), row);
    // A reply's codes set there fill the record from that row, part number and category too.
    Device* device = deviceAt(0, unsigned(address));
    device->setTypeCode(codes[0], codes[1], codes[2], codes[3]);
    QCOMPARE(device->getPart(),
        row < 0 ? QString() : argusComponentCatalogue()->text(row, CatalogueColumn::Part));
}

// A record known as a first address (a project file saved its category) matches only records
// that are not further addresses, also on an address a device below covers; codes alone there
// find the further address with the same codes.
void TestCatalogueLookup::firstAddressWhereverItStands_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("address");
    QTest::addColumn<QVector<int>>("codes"); // type, sub, var, ser
    QTest::addColumn<int>("byAddress");
    QTest::addColumn<int>("firstAddress");
    QTest::newRow("Argus, covered")
        << int(System_Argus) << 11 << QVector<int> { 50, 0, 0, 0 } << 3 << 4;
    QTest::newRow("Argus, end of the span")
        << int(System_Argus) << 12 << QVector<int> { 50, 0, 0, 0 } << 3 << 4;
    QTest::newRow("Argus, not covered")
        << int(System_Argus) << 13 << QVector<int> { 50, 0, 0, 0 } << 4 << 4;
    QTest::newRow("Argus, no first-address record")
        << int(System_Argus) << 11 << QVector<int> { 99, 0, 0, 0 } << -1 << -1;
    QTest::newRow("Apollo, only a further address")
        << int(System_Apollo) << 11 << QVector<int> { 160, 0, 0, 0 } << 3 << -1;
    QTest::newRow("Apollo, a first address")
        << int(System_Apollo) << 11 << QVector<int> { 160, 3, 1, 2 } << 1 << 1;
}

void TestCatalogueLookup::firstAddressWhereverItStands()
{
    QFETCH(int, system);
    QFETCH(int, address);
    QFETCH(QVector<int>, codes);
    QFETCH(int, byAddress);
    QFETCH(int, firstAddress);
    SystemType::setup(System_t(system));
    // Argus: the two-address module of row 4 at 10 covers 11 and 12.
    if (system == System_Argus)
        deviceAt(0, 10)->setTypeCode(50, 0, 1, 0);
    QCOMPARE(findCatalogueRecord(0, address, codes[0], codes[1], codes[2], codes[3]), byAddress);
    QCOMPARE(findCatalogueRecord(
                 0, address, codes[0], codes[1], codes[2], codes[3], AddressRole::FirstAddress),
        firstAddress);
    // setTypeCode with the role takes the record it finds.
    Device* device = deviceAt(0, unsigned(address));
    device->setTypeCode(codes[0], codes[1], codes[2], codes[3], AddressRole::FirstAddress);
    if (firstAddress >= 0)
        QCOMPARE(device->getCategory(),
            currentComponentCatalogue()->intValue(firstAddress, CatalogueColumn::Category));
}

// A head occupies what its linked chain fills: its whole extra count, unless the chain reaches
// an id the catalogue lacks, which ends the span with the last address it filled. Addresses past
// the span are not covered and find ordinary records (type 50: row 3 further address, row 4 the
// module).
void TestCatalogueLookup::spanEndsWhereTheLinkIsMissing_data()
{
    QTest::addColumn<int>("headId");
    QTest::addColumn<int>("span");
    QTest::newRow("chain ending without a link") << 5 << 2;
    QTest::newRow("link the catalogue lacks") << 20 << 0;
    QTest::newRow("chain broken after one address") << 22 << 1;
    QTest::newRow("self-linked further address") << 24 << 3;
}

void TestCatalogueLookup::spanEndsWhereTheLinkIsMissing()
{
    QFETCH(int, headId);
    QFETCH(int, span);
    QVector<QVector<QVariant>> rows = smallArgusRows();
    rows << catalogueRow(20, 60, 0, 1, 3, 1, 99) << catalogueRow(21, 61, 0, 0, 6, 1, 98)
         << catalogueRow(22, 61, 0, 1, 3, 3, 21) << catalogueRow(23, 62, 0, 0, 6, 1, 23)
         << catalogueRow(24, 62, 0, 1, 3, 3, 23);
    installComponentCatalogues(ComponentCatalogue(rows), smallApollo());
    SystemType::setup(System_Argus);
    Device* head = deviceAt(0, 10);
    head->loadDefaults(findCatalogueRow(headId));
    QCOMPARE(occupiedSpan(*head), span);
    for (int a = 11; a <= 14; ++a)
        QCOMPARE(findCatalogueRecord(0, a, 50, 0, 0, 0), a - 10 <= span ? 3 : 4);
    // The device's own record keeps the catalogue's extra count.
    QCOMPARE(head->getExtraAddressCount(), rows.at(findCatalogueRow(headId)).at(9).toInt());
}

void TestCatalogueLookup::apolloPasses_data()
{
    QTest::addColumn<QVector<int>>("codes"); // type, sub, var, ser
    QTest::addColumn<int>("row");
    QTest::newRow("pass 1 ser and var") << QVector<int> { 160, 3, 1, 2 } << 1;
    QTest::newRow("pass 1 other ser") << QVector<int> { 160, 3, 1, 3 } << 2;
    QTest::newRow("pass 2 ser") << QVector<int> { 160, 3, 7, 2 } << 0;
    QTest::newRow("pass 3 var") << QVector<int> { 160, 3, 1, 9 } << 1;
    QTest::newRow("none") << QVector<int> { 160, 3, 9, 9 } << -1;
    QTest::newRow("sub taken to 5 bits") << QVector<int> { 160, 35, 1, 2 } << 1;
    QTest::newRow("type taken to 11 bits") << QVector<int> { 2048 + 160, 3, 1, 2 } << 1;
    QTest::newRow("no category rule") << QVector<int> { 160, 0, 0, 0 } << 3;
    QTest::newRow("module") << QVector<int> { 64, 0, 0, 1 } << 4;
}

void TestCatalogueLookup::apolloPasses()
{
    QFETCH(QVector<int>, codes);
    QFETCH(int, row);
    SystemType::setup(System_Apollo);
    QCOMPARE(findCatalogueRecord(0, 11, codes[0], codes[1], codes[2], codes[3]), row);
}

void TestCatalogueLookup::otherSystemTypes_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("Repeater") << int(System_Repeater);
    QTest::newRow("none") << int(System_None);
}

void TestCatalogueLookup::otherSystemTypes()
{
    QFETCH(int, system);
    SystemType::setup(System_Argus);
    SystemType::setup(System_t(system)); // the Argus catalogue stays current
    QCOMPARE(findCatalogueRecord(0, 0, 1, 0, 1, 0), -1);
    QVERIFY(findCatalogueRow(1) >= 0);

    Device* device = deviceAt(0, 0);
    device->loadDefaults(4);
    QCOMPARE(device->getType(), 0); // no codes set
    QCOMPARE(device->getPart(), QStringLiteral("P5"));
    QVERIFY(!device->isEmpty());
}

void TestCatalogueLookup::rowOfIdAndCombinedCodes()
{
    QCOMPARE(findCatalogueRow(5), 4);
    QCOMPARE(findCatalogueRow(42), -1);
    SystemType::setup(System_Apollo);
    QCOMPARE(findCatalogueRow(13), 2);
    QCOMPARE(typeHigh(5123), 160);
    QCOMPARE(typeLow(5123), 3);
}

void TestCatalogueLookup::setTypeCodeRefreshes()
{
    Device* device = deviceAt(2, 50);
    device->setTypeCode(12, 3, 0, 0);
    QCOMPARE(device->getPart(), QStringLiteral("P6"));
    QCOMPARE(device->getDescription(), QStringLiteral("D6"));
    QCOMPARE(device->getCategory(), 11);
    device->setTypeCode(99, 0, 0, 0); // no record: catalogue fields stay
    QCOMPARE(device->getType(), 99);
    QCOMPARE(device->getPart(), QStringLiteral("P6"));
    QCOMPARE(device->getCategory(), 11);
}

void TestCatalogueLookup::loadDefaults_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVector<int>>("codes"); // type, sub, var, ser
    QTest::addColumn<int>("alert");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("outputsOnFire"); // bits 19 to 26 set
    QTest::newRow("Argus module, category 3")
        << int(System_Argus) << 4 << QVector<int> { 50, 0, 1, 6 } << 0 << false << true;
    QTest::newRow("Argus radio detector, category 11")
        << int(System_Argus) << 5 << QVector<int> { 12, 3, 0, 6 } << 2 << true << false;
    QTest::newRow("Argus further address, category 6")
        << int(System_Argus) << 3 << QVector<int> { 50, 0, 0, 6 } << 0 << false << true;
    QTest::newRow("Argus sounder, category 4")
        << int(System_Argus) << 7 << QVector<int> { 14, 0, 0, 6 } << 2 << true << false;
    QTest::newRow("Apollo module, category 3")
        << int(System_Apollo) << 4 << QVector<int> { 64, 0, 0, 1 } << 0 << false << true;
    QTest::newRow("Apollo detector, category 1")
        << int(System_Apollo) << 2 << QVector<int> { 160, 3, 1, 3 } << 0 << false << true;
}

void TestCatalogueLookup::loadDefaults()
{
    QFETCH(int, system);
    QFETCH(int, row);
    QFETCH(QVector<int>, codes);
    QFETCH(int, alert);
    QFETCH(bool, enable);
    QFETCH(bool, outputsOnFire);
    SystemType::setup(System_t(system));
    Device device(0, 0);
    device.setTypeCode(0, 0, 0, 6);
    device.setOthers(bitsOf({ 4, 6, 16, 28 }, Device::OptionBits));
    device.setMode(2);
    device.setProfile(9);
    device.setDepend(true);
    device.setZone(12);
    device.setName(QStringLiteral("KEEP"));
    device.loadDefaults(row);

    QVERIFY(!device.isEmpty());
    QCOMPARE((QVector<int> { device.getType(), device.getSub(), device.getVar(), device.getSer() }),
        codes);
    const ComponentCatalogue& catalogue = *currentComponentCatalogue();
    QCOMPARE(device.getPart(), catalogue.text(row, Part));
    QCOMPARE(device.getDescription(), catalogue.text(row, Description));
    QCOMPARE(device.getCategory(), catalogue.intValue(row, Category));
    QCOMPARE(device.getAlert(), alert);
    QCOMPARE(device.getEnable(), enable);
    QCOMPARE(device.getMode(), 0);
    QCOMPARE(device.getProfile(), 0);
    QVERIFY(!device.getDepend());
    QCOMPARE(device.getTone(), 1);
    QCOMPARE(device.getVolume(), system == System_Apollo ? 7 : 3);
    QBitArray options = bitsOf({ 0, 1, 2, 3, 5, 9, 10, 11, 27, 16, 28 }, Device::OptionBits);
    if (outputsOnFire) {
        for (int bit = 19; bit <= 26; ++bit)
            options.setBit(bit);
    }
    QCOMPARE(device.getOthers(), options);
    QCOMPARE(device.getStoredZone(), 12);
    QCOMPARE(device.getName(), QStringLiteral("KEEP"));
}

void TestCatalogueLookup::loadDefaultsOutOfRange_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("-1") << -1;
    QTest::newRow("row count") << 8;
    QTest::newRow("far") << 100000;
}

void TestCatalogueLookup::loadDefaultsOutOfRange()
{
    QFETCH(int, row);
    Device* device = deviceAt(0, 3);
    const QByteArray before = device->recordBytes() + device->nameBytes();
    device->loadDefaults(row);
    QVERIFY(device->isEmpty());
    QCOMPARE(device->recordBytes() + device->nameBytes(), before);
    QCOMPARE(device->getDescription(), QStringLiteral("none"));
}

void TestCatalogueLookup::typeDefaultsMoveGroupCounts()
{
    Device* device = deviceAt(1, 1);
    device->setTypeCode(1, 0, 1, 0);
    device->setZone(3);
    device->setInputGroups(bitsOf({ 1 }));
    device->setOutputGroups(bitsOf({ 2 }));
    device->loadTypeDefaults();
    QCOMPARE(groupAt(1)->getInpDevPop(), 0);
    QCOMPARE(groupAt(2)->getOutpDevPop(), 0);
    QCOMPARE(zoneAt(3)->getDevProp(), 1);
    QVERIFY(recountMatchesCounters());
}

void TestCatalogueLookup::pictures()
{
    Device* device = deviceAt(0, 5);
    device->loadDefaults(6); // 64 x 32 picture
    QCOMPARE(device->getPixmap().size(), QSize(32, 16));
    device->loadDefaults(7); // does not decode: picture kept
    QCOMPARE(device->getPixmap().size(), QSize(32, 16));
    device->loadDefaults(0); // no picture bytes at all
    QCOMPARE(device->getPixmap().size(), QSize(32, 16));

    Device large(0, 0);
    large.setTypeCode(13, 0, 0, 0);
    QCOMPARE(makeDevicePixmap(large).size(), QSize(200, 100));
    large.setTypeCode(14, 0, 0, 0);
    QVERIFY(makeDevicePixmap(large).isNull());

    // Argus type 1 can carry a base: the base picture widens and heightens the drawing.
    installComponentCatalogues(
        ComponentCatalogue({ catalogueRow(1, 1, 0, 0, 1, 0, 0, pngOf(100, 100)) }), smallApollo());
    SystemType::setup(System_Argus);
    Device detector(0, 0);
    detector.setTypeCode(1, 0, 0, 0);
    QCOMPARE(makeDevicePixmap(detector).size(), QSize(200, 200));
    detector.setBase(1);
    const QImage withBase = makeDevicePixmap(detector);
    QCOMPARE(withBase.size(), QSize(240, 220));
    QCOMPARE(qAlpha(withBase.pixel(0, 0)), 0); // transparent where nothing is drawn
    QCOMPARE(withBase.pixelColor(100, 50), QColor(Qt::red));

    SystemType::setup(System_Repeater);
    QVERIFY(makeDevicePixmap(detector).isNull());
}

void TestCatalogueLookup::picturesSharedPerRow()
{
    // Every device of one catalogue row, and every copy of one, holds the same decoded picture.
    Device* a = deviceAt(0, 5);
    Device* b = deviceAt(2, 200);
    a->loadDefaults(6);
    b->setTypeCode(13, 0, 0, 0);
    const Device copy(*a);
    QVERIFY(!a->getPixmap().isNull());
    QCOMPARE(b->getPixmap().constBits(), a->getPixmap().constBits());
    QCOMPARE(copy.getPixmap().constBits(), a->getPixmap().constBits());
    a->clear();
    QVERIFY(a->getPixmap().isNull());
    QCOMPARE(b->getPixmap().size(), QSize(32, 16)); // the shared picture stays whole

    // Devices read with a base share their marked picture too.
    const QImage marked = markWithBase(b->getPixmap());
    QCOMPARE(marked.size(), QSize(41, 23));
    QCOMPARE(markWithBase(copy.getPixmap()).constBits(), marked.constBits());
}

bool TestCatalogueLookup::useRealCatalogues()
{
    if (!realCataloguesPresent())
        return false;
    m_store.reset();
    AppFolders::setProgramFolder(QStringLiteral(PANELCONFIG_BUILD_DIR));
    loadComponentCatalogues();
    AppFolders::setProgramFolder(QString());
    m_store = std::make_unique<StoreScope>(System_Argus);
    return argusComponentCatalogue()->rowCount() > 0 && apolloComponentCatalogue()->rowCount() > 0;
}

// Every device record of the Argus catalogue is found by its own codes on a free address, by
// type and sub with an unknown var, and by type alone.
void TestCatalogueLookup::realArgusPasses()
{
    if (!useRealCatalogues())
        QSKIP("generated catalogues not built");
    const ComponentCatalogue& c = *argusComponentCatalogue();
    int checked = 0;
    for (int r = 0; r < c.rowCount(); ++r) {
        if (c.intValue(r, Category) == 6)
            continue;
        const int type = c.intValue(r, TypeCode);
        const int sub = c.intValue(r, SubType);
        const int var = c.intValue(r, Variant);
        const int exact = findCatalogueRecord(0, 100, type, sub, var, 0);
        QVERIFY(exact >= 0);
        QCOMPARE(c.intValue(exact, TypeCode), type);
        QCOMPARE(c.intValue(exact, SubType), sub);
        QCOMPARE(c.intValue(exact, Variant), var);
        QVERIFY(c.intValue(exact, Category) != 6);
        QVERIFY(exact <= r);

        const int bySub = findCatalogueRecord(0, 100, type, sub, -999, 0);
        QCOMPARE(c.intValue(bySub, SubType), sub);
        QVERIFY(c.intValue(bySub, Category) != 6);
        const int byType = findCatalogueRecord(0, 100, type, -999, -999, 0);
        QCOMPARE(c.intValue(byType, TypeCode), type);
        QVERIFY(byType <= bySub && bySub <= exact);
        ++checked;
    }
    QVERIFY(checked > 0);
}

// Each multi-address device placed at address 20 makes the addresses of its span match only
// further-address records, and the address after the span match ordinary records again. The span
// is what the linked chain fills: a head whose link the catalogue lacks (XI-230) spans nothing.
void TestCatalogueLookup::realArgusCoverage()
{
    if (!useRealCatalogues())
        QSKIP("generated catalogues not built");
    const ComponentCatalogue& c = *argusComponentCatalogue();
    int checked = 0;
    for (int r = 0; r < c.rowCount(); ++r) {
        const int extra = c.intValue(r, ExtraAddresses);
        if (c.intValue(r, Category) == 6 || extra < 1 || extra > 7)
            continue;
        Device* device = deviceAt(0, 20);
        device->clear();
        device->loadDefaults(r);
        QCOMPARE(device->getExtraAddressCount(), extra);
        const int linked = c.intValue(r, LinkedId);
        const int span = linked > 0 && findCatalogueRow(linked) < 0 ? 0 : extra;
        QCOMPARE(occupiedSpan(*device), span);
        const int type = c.intValue(r, TypeCode);
        for (int i = 1; i <= span; ++i) {
            const int found = findCatalogueRecord(0, 20 + i, type, c.intValue(r, SubType), 0, 0);
            if (found >= 0)
                QCOMPARE(c.intValue(found, Category), 6);
        }
        const int after = findCatalogueRecord(0, 21 + span, type, c.intValue(r, SubType), 0, 0);
        QVERIFY(after >= 0);
        QVERIFY(c.intValue(after, Category) != 6);
        if (linked > 0) {
            const int linkedRow = findCatalogueRow(linked);
            if (linkedRow >= 0) {
                const int found = findCatalogueRecord(0, 21, c.intValue(linkedRow, TypeCode),
                    c.intValue(linkedRow, SubType), c.intValue(linkedRow, Variant), 0);
                QCOMPARE(c.intValue(found, Category), 6);
            }
        }
        ++checked;
    }
    QVERIFY(checked > 0);
    deviceAt(0, 20)->clear();
}

// A multi-address device read back address by address (as a project file or the panel gives it):
// the span takes the further-address records, and an ordinary device right after the span is
// found as itself, not as a further address of the record before it.
void TestCatalogueLookup::realChainReadBack()
{
    if (!useRealCatalogues())
        QSKIP("generated catalogues not built");
    const ComponentCatalogue& c = *argusComponentCatalogue();
    const int detector = c.rowOfId(c.intValue(0, Id));
    QVERIFY(detector >= 0);
    QVERIFY(c.intValue(detector, Category) != 6);
    QCOMPARE(c.intValue(detector, ExtraAddresses), 0);
    int checked = 0;
    for (int r = 0; r < c.rowCount(); ++r) {
        const int extra = c.intValue(r, ExtraAddresses);
        if (c.intValue(r, Category) == 6 || extra < 1 || extra > 7)
            continue;
        for (int a = 20; a <= 30; ++a)
            deviceAt(0, a)->clear();
        Device* head = deviceAt(0, 20);
        head->setTypeCode(
            c.intValue(r, TypeCode), c.intValue(r, SubType), c.intValue(r, Variant), 0);
        QCOMPARE(head->getExtraAddressCount(), extra);
        int linked = c.intValue(r, LinkedId);
        for (int i = 1; i <= extra; ++i) {
            const int linkedRow = findCatalogueRow(linked);
            if (linkedRow < 0)
                break;
            deviceAt(0, 20 + i)->setTypeCode(c.intValue(linkedRow, TypeCode),
                c.intValue(linkedRow, SubType), c.intValue(linkedRow, Variant), 0);
            QCOMPARE(deviceAt(0, 20 + i)->getCategory(), 6);
            QCOMPARE(deviceAt(0, 20 + i)->getPart(), c.text(linkedRow, Part));
            linked = c.intValue(linkedRow, LinkedId);
        }
        Device* after = deviceAt(0, 21 + extra);
        after->setTypeCode(c.intValue(detector, TypeCode), c.intValue(detector, SubType),
            c.intValue(detector, Variant), 0);
        QVERIFY2(after->getCategory() != 6, qPrintable(QString("after row %1").arg(r)));
        QCOMPARE(after->getPart(), c.text(detector, Part));
        ++checked;
    }
    QVERIFY(checked > 0);
    for (int a = 20; a <= 30; ++a)
        deviceAt(0, a)->clear();
}

// An Apollo unit whose channels share every code (the four-way unit) read back address by
// address: each further address takes its own channel's record, following the chain.
void TestCatalogueLookup::realApolloChainReadBack()
{
    if (!useRealCatalogues())
        QSKIP("generated catalogues not built");
    SystemType::setup(System_Apollo);
    const ComponentCatalogue& c = *apolloComponentCatalogue();
    int checked = 0;
    for (int r = 0; r < c.rowCount(); ++r) {
        const int extra = c.intValue(r, ExtraAddresses);
        if (c.intValue(r, Category) == 6 || extra < 1 || extra > 7)
            continue;
        for (int a = 40; a <= 50; ++a)
            deviceAt(2, a)->clear();
        const auto readBack = [&](int address, int row) {
            const int key = c.intValue(row, TypeCode);
            deviceAt(2, address)
                ->setTypeCode(typeHigh(key), typeLow(key), c.intValue(row, Variant),
                    c.intValue(row, SubType));
        };
        readBack(40, r);
        QCOMPARE(deviceAt(2, 40)->getPart(), c.text(r, Part));
        int linked = c.intValue(r, LinkedId);
        for (int i = 1; i <= extra; ++i) {
            const int linkedRow = findCatalogueRow(linked);
            if (linkedRow < 0)
                break;
            readBack(40 + i, linkedRow);
            QCOMPARE(deviceAt(2, 40 + i)->getPart(), c.text(linkedRow, Part));
            linked = c.intValue(linkedRow, LinkedId);
            ++checked;
        }
    }
    QVERIFY(checked > 0);
    for (int a = 40; a <= 50; ++a)
        deviceAt(2, a)->clear();
}

// Every Apollo record is found by its combined code split into type and sub, with its own ser
// and var; Repeater finds nothing.
void TestCatalogueLookup::realApolloKeys()
{
    if (!useRealCatalogues())
        QSKIP("generated catalogues not built");
    SystemType::setup(System_Apollo);
    const ComponentCatalogue& c = *apolloComponentCatalogue();
    QCOMPARE(currentComponentCatalogue(), &c);
    for (int r = 0; r < c.rowCount(); ++r) {
        const int key = c.intValue(r, TypeCode);
        const int ser = c.intValue(r, SubType);
        const int var = c.intValue(r, Variant);
        const int found = findCatalogueRecord(1, 7, typeHigh(key), typeLow(key), var, ser);
        QVERIFY(found >= 0 && found <= r);
        QCOMPARE(c.intValue(found, TypeCode), key);
        QCOMPARE(c.intValue(found, SubType), ser);
        QCOMPARE(c.intValue(found, Variant), var);
    }
    SystemType::setup(System_Repeater);
    for (int r = 0; r < c.rowCount(); ++r) {
        const int key = c.intValue(r, TypeCode);
        QCOMPARE(findCatalogueRecord(1, 7, typeHigh(key), typeLow(key), 0, 0), -1);
    }
}

void TestCatalogueLookup::realCategoryDefaultsAndPictures()
{
    if (!useRealCatalogues())
        QSKIP("generated catalogues not built");
    for (System_t system : { System_Argus, System_Apollo }) {
        SystemType::setup(system);
        const ComponentCatalogue& c = *currentComponentCatalogue();
        int pictures = 0;
        for (int r = 0; r < c.rowCount(); ++r) {
            Device device(0, 0);
            device.loadDefaults(r);
            const int cat = c.intValue(r, Category);
            const bool outputsOnFire = QVector<int> { 1, 3, 5, 6, 13, 15 }.contains(cat);
            QCOMPARE(device.getAlert(), outputsOnFire ? 0 : 2);
            QCOMPARE(device.getEnable(), !outputsOnFire);
            QVERIFY(!device.isEmpty());
            if (!device.getPixmap().isNull()) {
                QCOMPARE(device.getPixmap().width(), 32);
                ++pictures;
            }
        }
        QVERIFY2(pictures > 0, "the catalogue carries device pictures");
    }

    // An Argus detector of type 1: with a base the large picture grows by the base's margin.
    SystemType::setup(System_Argus);
    Device detector(0, 0);
    detector.setTypeCode(1, 0, 1, 0);
    const QImage plain = makeDevicePixmap(detector);
    QCOMPARE(plain.width(), 200);
    detector.setBase(1);
    const QImage based = makeDevicePixmap(detector);
    QCOMPARE(based.size(), plain.size() + QSize(40, 20));
}

QTEST_GUILESS_MAIN(TestCatalogueLookup)
#include "tst_cataloguelookup.moc"

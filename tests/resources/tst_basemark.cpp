// A device reply for a detector on a base: the small device picture gets the base drawn under
// it, on both loop protocols.
#include "link/panelstatus.h"
#include "link/replyhandler.h"
#include "model/device.h"
#include "tests/link/replypayloads.h"

#include <QtTest>

#include "basefixture.h"

class TestBaseMark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installBaseCatalogues(); }
    void replyDrawsTheBase_data();
    void replyDrawsTheBase();
};

void TestBaseMark::replyDrawsTheBase_data() { addBaseDeviceRows(); }

// The record of a device on a base, read back from the panel for loop 2, address 7. Its picture,
// 32 x 32 and clear, grows by 9 x 7; the base, 20 high, fills rows 18 to 37 from the left edge.
void TestBaseMark::replyDrawsTheBase()
{
    QFETCH(BaseDevice, device);
    StoreScope store(device.system);
    Device source(0, 0);
    placeWithBase(source, device);
    QByteArray record = source.recordBytes();
    const int number = 240 + 7;
    record[1] = char(number & 0xFF);
    record[2] = char(number >> 8);
    PanelStatus status;
    quint8 lcdComplete = 0;
    QCOMPARE(ReplyHandler::handleAndApply(replyPayload(14, record), status, lcdComplete),
        ReplyKind::DeviceConfig);

    const QImage picture = deviceAt(1, 7)->getPixmap();
    QCOMPARE(picture.size(), QSize(32 + 9, 32 + 7));
    QVERIFY(baseFills(picture, QRect(0, 18, 41, 20)));
}

QTEST_GUILESS_MAIN(TestBaseMark)
#include "tst_basemark.moc"

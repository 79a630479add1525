// The mimic joined to a real link and the simulated panel on a pseudo-terminal: the LEDs and the
// LCD follow what the panel reports, and a key button reaches the panel as a key frame.

#include "core/systemtype.h"
#include "link/threadmanagement.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/lcd_image.h"
#include "panelui/led_image.h"
#include "tests/common/ledblock.h"
#include "tests/common/messagecatcher.h"
#include "tests/link/simlinktest.h"
#include "tests/panelui/mimicprobe.h"
#include "tools/panelsim/panelsimserver.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A 1920-byte picture whose every page differs from every other, and from the same page of a
// picture made with another seed.
QByteArray picture(int seed)
{
    QByteArray bytes(LcdBitmap::ByteCount, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i / LcdBitmap::BytesPerPage + 1) * 17 + seed * 5 + i % 7);
    return bytes;
}

} // namespace

class TestMimicLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ledsFollowThePanel();
    void lcdShowsWholePictures();
    void reconnectShowsTheNewPictureWhole();
    void keyReachesThePanelAsOneFrame();
    void keysBeforeAConnectionGoNowhere();

private:
    bool connectLink();
    QList<int> panelKeys();

    std::unique_ptr<MessageCatcher> m_catcher;
    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<Dialoguepanelsimulator> m_mimic;
    std::unique_ptr<ThreadManagement> m_link;
    QString m_path;
};

void TestMimicLink::init()
{
    SystemType::reset();
    m_catcher = std::make_unique<MessageCatcher>();
    m_server = std::make_unique<PanelSimServer>();
    m_path = m_server->start();
    QVERIFY2(!m_path.isEmpty(), qPrintable(m_server->errorString()));
    m_mimic = std::make_unique<Dialoguepanelsimulator>();
}

void TestMimicLink::cleanup()
{
    m_link.reset();
    m_mimic.reset();
    m_server.reset();
    const QStringList warnings = m_catcher->crossThreadWarnings();
    m_catcher.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

bool TestMimicLink::connectLink()
{
    m_link
        = std::make_unique<ThreadManagement>(nullptr, m_path, 33600, 8, 0, 1, 0, fastLinkTimings());
    m_mimic->connectLink(m_link.get());
    QSignalSpy up(m_link.get(), &ThreadManagement::signal_UpdateSerialConnection);
    return up.wait(10000) && up.first().first().toBool();
}

QList<int> TestMimicLink::panelKeys()
{
    QList<int> keys;
    m_server->withSimulator([&keys](PanelSimulator& sim) { keys = sim.keyCodes(); });
    return keys;
}

void TestMimicLink::ledsFollowThePanel()
{
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.memory().ledBlock
            = encodeLedBlock({ { 0, 1 }, { 1, 2 }, { 9, 3 }, { 5, 7 } }, { { 14, 2 }, { 18, 1 } });
    });
    QVERIFY(connectLink());
    QTRY_COMPARE_WITH_TIMEOUT(
        frontLedStates(*m_mimic), (QList<int> { 1, 2, 1, 3, 0, 0, 0, 0, 0 }), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_mimic->zoneLed(13)->state, 2, 10000);
    QCOMPARE(m_mimic->zoneLed(17)->state, 1);
    QCOMPARE(m_mimic->zoneLed(0)->state, 0);
    // A new LED block from the panel shows too.
    m_server->withSimulator([](PanelSimulator& sim) {
        sim.memory().ledBlock = encodeLedBlock({ { 7, 1 } });
    });
    QTRY_COMPARE_WITH_TIMEOUT(
        frontLedStates(*m_mimic), (QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 1 }), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_mimic->frontLed(8)->picture(), LedPicture::Yellow, 5000);
}

void TestMimicLink::lcdShowsWholePictures()
{
    const QByteArray first = picture(1);
    const QByteArray second = picture(2);
    m_server->withSimulator([&first](PanelSimulator& sim) { sim.memory().lcd = first; });
    // Each picture drawn must be one the panel showed as a whole: the first, or, once the panel
    // has changed it, the second (a notice may come while the pages are half renewed only if
    // the link drew from a stale copy).
    bool changed = false;
    int drawn = 0;
    QStringList wrong;
    QVERIFY(connectLink());
    QObject receiver; // ends the counting connections with the test
    connect(m_link.get(), &ThreadManagement::update_panel_LCD, &receiver, [&] {
        ++drawn;
        if (!lcdShows(*m_mimic->lcd(), first) && !(changed && lcdShows(*m_mimic->lcd(), second)))
            wrong << QString::number(drawn);
    });
    QTRY_VERIFY_WITH_TIMEOUT(drawn >= 2, 10000);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(',')));
    QVERIFY(lcdShows(*m_mimic->lcd(), first));

    // The panel changes its picture between two rounds of page requests.
    QSignalSpy pages(m_link.get(), &ThreadManagement::update_panel_LCD);
    QVERIFY(pages.wait(10000));
    m_server->withSimulator([&second](PanelSimulator& sim) { sim.memory().lcd = second; });
    changed = true;
    // The round under way when the panel changed its picture may mix the two, as the panel
    // showed them page by page; every round after it shows the new picture whole.
    QVERIFY(pages.wait(10000));
    wrong.clear();
    const int settled = drawn;
    connect(m_link.get(), &ThreadManagement::update_panel_LCD, &receiver, [&] {
        if (!lcdShows(*m_mimic->lcd(), second))
            wrong << QString::number(drawn);
    });
    QTRY_VERIFY_WITH_TIMEOUT(drawn >= settled + 3, 10000);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(',')));
}

// A new connection reads its first picture from page 1: the pages of the last connection's
// picture are never drawn with it.
void TestMimicLink::reconnectShowsTheNewPictureWhole()
{
    const QByteArray first = picture(3);
    const QByteArray second = picture(4);
    m_server->withSimulator([&first](PanelSimulator& sim) { sim.memory().lcd = first; });
    QVERIFY(connectLink());
    // End the link part-way through a round of pages.
    m_server->withSimulator([](PanelSimulator& sim) { sim.resetCounters(); });
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount(9) >= 12, 10000);
    // The panel has answered a whole round; on a busy machine the window may still be drawing
    // the last pages of it.
    QTRY_VERIFY_WITH_TIMEOUT(lcdShows(*m_mimic->lcd(), first), 10000);
    m_link.reset();
    m_server->withSimulator([&second](PanelSimulator& sim) { sim.memory().lcd = second; });
    QVERIFY(connectLink());
    QSignalSpy pages(m_link.get(), &ThreadManagement::update_panel_LCD);
    QVERIFY(pages.wait(10000));
    QVERIFY(lcdShows(*m_mimic->lcd(), second));
}

void TestMimicLink::keyReachesThePanelAsOneFrame()
{
    QVERIFY(connectLink());
    QPushButton* reset = m_mimic->findChild<QPushButton*>("btn_resetSystem");
    QTest::mouseClick(reset, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(PanelSimulator::keyCommand), 1, 10000);
    QCOMPARE(panelKeys(), QList<int> { 2 });
    const QVector<SimRequest> requests = m_server->requests();
    for (const SimRequest& request : requests) {
        if (request.command == PanelSimulator::keyCommand) {
            QCOMPARE(int(request.frameType), 0x02);
            QCOMPARE(request.data, QByteArray(1, '\x02'));
        }
    }
}

void TestMimicLink::keysBeforeAConnectionGoNowhere()
{
    QSignalSpy keys(m_mimic.get(), &Dialoguepanelsimulator::keysPressed);
    QTest::mouseClick(m_mimic->findChild<QPushButton*>("btn_resetSystem"), Qt::LeftButton);
    QCOMPARE(keys.count(), 1);
    QVERIFY(connectLink());
    // Let the link poll a full round; no key frame is sent for the earlier click.
    QSignalSpy pages(m_link.get(), &ThreadManagement::update_panel_LCD);
    QVERIFY(pages.wait(10000));
    QVERIFY(pages.wait(10000));
    QCOMPARE(m_server->requestCount(PanelSimulator::keyCommand), 0);
    QVERIFY(panelKeys().isEmpty());
}

QTEST_MAIN(TestMimicLink)
#include "tst_mimiclink.moc"

// The mimic in the real main window: the window's one mimic, shown and hidden from the Mimic
// tab, fed by the link the connection bar opens to the simulated panel, and sending its keys
// to that panel. A key held while a modal box opens over the mimic, while it is hidden or left,
// or while the link ends, is let go without another code.

#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "link/threadmanagement.h"
#include "panelui/dialoguepanelsimulator.h"
#include "panelui/lcd_image.h"
#include "panelui/led_flash_timer.h"
#include "panelui/led_image.h"
#include "panelui/serialcommsconnect.h"
#include "panelui/widget_navigation.h"
#include "tests/app/windowfixture.h"
#include "tests/common/ledblock.h"
#include "tests/link/simlinktest.h"
#include "tests/panelui/mimicprobe.h"
#include "tools/panelsim/panelsimserver.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A panel front as an engineer might see it: a frame, a line of text-like blocks and a bar.
QByteArray panelPicture(int variant)
{
    QByteArray bytes(LcdBitmap::ByteCount, '\0');
    const auto light = [&bytes](int x, int y) {
        bytes[y * 30 + x / 8] = char(quint8(bytes.at(y * 30 + x / 8)) | (1u << (x % 8)));
    };
    for (int x = 0; x < 240; ++x) {
        light(x, 0);
        light(x, 63);
    }
    for (int y = 0; y < 64; ++y) {
        light(0, y);
        light(239, y);
    }
    for (int x = 8; x < 232; ++x) {
        for (int y = 8 + variant * 10; y < 15 + variant * 10; ++y) {
            if (x % 8 < 6 && (x / 40) % 2 == variant % 2)
                light(x, y);
        }
        for (int y = 44; y < 54; ++y) {
            if (x < 8 + 56 * (variant + 1))
                light(x, y);
        }
    }
    return bytes;
}

} // namespace

class TestMimicWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theWindowsOneMimic();
    void mimicTabShowsAndHides();
    void mimicFollowsThePanel();
    void resetKeyReachesThePanel();
    void keysBeforeAnyConnectionGoNowhere();
    void heldKeyIsLetGo_data();
    void heldKeyIsLetGo();

private:
    bool connectPanel();
    Widget_navigation* navigation() const;

    std::unique_ptr<PanelSimServer> m_server;
    std::unique_ptr<WindowFixture> m_fixture;
    MainSpace* m_window = nullptr;
    QString m_path;
};

void TestMimicWindow::init()
{
    m_server = std::make_unique<PanelSimServer>();
    m_path = m_server->start();
    QVERIFY2(!m_path.isEmpty(), qPrintable(m_server->errorString()));
    qputenv("PANELCONFIG_PORTS", m_path.toLocal8Bit()); // offered by the connection bar
    m_fixture = std::make_unique<WindowFixture>();
    m_window = m_fixture->window();
    m_window->setLinkTimings(fastLinkTimings());
}

void TestMimicWindow::cleanup()
{
    // The window ends its link before the panel's line goes.
    const QStringList warnings = m_fixture->messages.crossThreadWarnings();
    m_fixture.reset();
    m_window = nullptr;
    m_server.reset();
    qunsetenv("PANELCONFIG_PORTS");
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    QVERIFY(!theThreadManagement);
}

void TestMimicWindow::theWindowsOneMimic()
{
    Dialoguepanelsimulator* mimic = m_window->mimic();
    QVERIFY(mimic);
    QVERIFY(!mimic->parentWidget());
    QVERIFY(mimic->isWindow());
    QVERIFY(!mimic->isVisible());
    QCOMPARE(mimic->windowTitle(), QStringLiteral("Mimic"));
    // Before any connection: all off but Supply Healthy.
    QCOMPARE(frontLedStates(*mimic), (QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 0 }));
    QCOMPARE(m_window->findChildren<Dialoguepanelsimulator*>().size(), 0);
}

Widget_navigation* TestMimicWindow::navigation() const
{
    return m_window->findChild<Widget_navigation*>(QStringLiteral("wig_navigation"));
}

// Chooses the simulated panel's line in the connection bar, presses Connect and waits until the
// link is up.
bool TestMimicWindow::connectPanel()
{
    auto* bar = m_window->findChild<serialCommsConnect*>(QStringLiteral("bar_commsConnect"));
    auto* ports = bar->findChild<QComboBox*>(QStringLiteral("cmb_ports"));
    const int index = ports->findText(m_path);
    if (index < 0)
        return false;
    ports->setCurrentIndex(index);
    QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("btn_connect")), Qt::LeftButton);
    QElapsedTimer timer;
    timer.start();
    while (!bar->isConnected() && timer.elapsed() < 10000)
        QTest::qWait(5);
    return bar->isConnected() && theThreadManagement;
}

void TestMimicWindow::mimicTabShowsAndHides()
{
    Widget_navigation* tabs = navigation();
    QVERIFY(tabs);
    Dialoguepanelsimulator* mimic = m_window->mimic();
    tabs->set_index(11); // a press on the Mimic tab
    QVERIFY(mimic->isVisible());
    QVERIFY(mimic->isWindow());
    QVERIFY(!mimic->isModal());
    tabs->set_index(11);
    QVERIFY(!mimic->isVisible());
    QCOMPARE(tabs->get_index(), 0); // the tab of the page shown, loop 1
    // Its own close button only hides it; the tab shows the same mimic again.
    tabs->set_index(11);
    mimic->close();
    QVERIFY(!mimic->isVisible());
    tabs->set_index(-1);
    tabs->set_index(11);
    QVERIFY(mimic->isVisible());
    QCOMPARE(m_window->mimic(), mimic);
    QCOMPARE(frontLedStates(*mimic), (QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 0 }));
}

void TestMimicWindow::mimicFollowsThePanel()
{
    const QByteArray first = panelPicture(0);
    const QByteArray second = panelPicture(2);
    m_server->withSimulator([&first](PanelSimulator& sim) {
        sim.memory().lcd = first;
        sim.memory().ledBlock = encodeLedBlock({ { 0, 1 }, { 1, 2 }, { 9, 3 }, { 4, 1 }, { 7, 2 } },
            { { 1, 1 }, { 2, 2 }, { 10, 1 }, { 14, 2 }, { 18, 1 } });
    });
    QVERIFY(connectPanel());
    Dialoguepanelsimulator* mimic = m_window->mimic();
    QTRY_COMPARE_WITH_TIMEOUT(
        frontLedStates(*mimic), (QList<int> { 1, 2, 1, 3, 0, 0, 1, 0, 2 }), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(lcdShows(*mimic->lcd(), first), 10000);
    QCOMPARE(mimic->zoneLed(13)->state, 2);
    QCOMPARE(mimic->zoneLed(17)->state, 1);

    // The panel's picture changes: the mimic shows the new one whole.
    m_server->withSimulator([&second](PanelSimulator& sim) { sim.memory().lcd = second; });
    QTRY_VERIFY_WITH_TIMEOUT(lcdShows(*mimic->lcd(), second), 10000);
    QSignalSpy pages(theThreadManagement, &ThreadManagement::update_panel_LCD);
    QVERIFY(pages.wait(10000));
    QVERIFY(lcdShows(*mimic->lcd(), second));

    // A screenshot of the mimic as the window shows it.
    mimic->show();
    QVERIFY(QTest::qWaitForWindowExposed(mimic));
    LED_FLASH_TIMER::instance()->setPhase(true);
    for (LED_IMAGE* led : mimic->findChildren<LED_IMAGE*>())
        led->flash_time();
    QVERIFY(mimic->grab().save(WindowFixture::screenshotPath("mimicwindow")));
}

void TestMimicWindow::resetKeyReachesThePanel()
{
    QVERIFY(connectPanel());
    QTest::mouseClick(
        m_window->mimic()->findChild<QPushButton*>("btn_resetSystem"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(PanelSimulator::keyCommand), 1, 10000);
    QList<int> keys;
    m_server->withSimulator([&keys](PanelSimulator& sim) { keys = sim.keyCodes(); });
    QCOMPARE(keys, QList<int> { 2 });
}

void TestMimicWindow::keysBeforeAnyConnectionGoNowhere()
{
    QTest::mouseClick(
        m_window->mimic()->findChild<QPushButton*>("btn_resetSystem"), Qt::LeftButton);
    QVERIFY(connectPanel());
    QSignalSpy pages(theThreadManagement, &ThreadManagement::update_panel_LCD);
    QVERIFY(pages.wait(10000));
    QVERIFY(pages.wait(10000));
    QCOMPARE(m_server->requestCount(PanelSimulator::keyCommand), 0);
    // The simulated panel, left alone, is quiet: no fire, only Supply Healthy lit.
    QVERIFY(m_server->requestCount(26) >= 1);
    QCOMPARE(frontLedStates(*m_window->mimic()), (QList<int> { 0, 0, 1, 0, 0, 0, 0, 0, 0 }));
}

void TestMimicWindow::heldKeyIsLetGo_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("modal box over the mimic") << "modal";
    QTest::newRow("mimic hidden by its tab") << "hidden";
    QTest::newRow("main window activated") << "focus";
    QTest::newRow("link ended by Disconnect") << "link";
}

// The reset key is held down on the shown mimic; then something takes the release away from its
// button. No long code may follow, into this connection or the next, and the release that
// reaches the button afterwards sends no short code either.
void TestMimicWindow::heldKeyIsLetGo()
{
    QFETCH(QString, what);
    constexpr int repeatMs = 150; // held keys repeat this fast here
    QVERIFY(connectPanel());
    Dialoguepanelsimulator* mimic = m_window->mimic();
    mimic->setRepeatInterval(repeatMs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    navigation()->set_index(11);
    QVERIFY(mimic->isVisible());
    mimic->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mimic));
    auto* reset = mimic->findChild<QPushButton*>("btn_resetSystem");
    QSignalSpy codes(mimic, &Dialoguepanelsimulator::keysPressed);

    QTest::mousePress(reset, Qt::LeftButton);
    QVERIFY(reset->isDown());
    QVERIFY(codes.wait(10000)); // held: the long code comes
    QCOMPARE(codes.at(0).at(0).toInt(), 12);

    if (what == "modal") {
        // A notice the window opens while the key is held: the key is let go while it is open,
        // no repeat left running that could send.
        QMessageBox box(QMessageBox::Warning, "Transfer not completed",
            "The write to the panel did not complete.", QMessageBox::Ok, m_window);
        bool letGoWhileOpen = false;
        QTimer::singleShot(0, &box, [&] {
            letGoWhileOpen = box.isVisible() && !mimic->isKeyHeld() && !mimic->isRepeating();
            box.button(QMessageBox::Ok)->click();
        });
        box.exec();
        QVERIFY(letGoWhileOpen);
    } else if (what == "hidden") {
        navigation()->set_index(11);
        QVERIFY(!mimic->isVisible());
    } else if (what == "focus") {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    } else {
        auto* bar = m_window->findChild<serialCommsConnect*>();
        QTest::mouseClick(bar->findChild<QPushButton*>("btn_connect"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isConnected(), 10000);
    }
    // Let go: no key held and no repeat running, so nothing more can come until a new press.
    const int sent = codes.count();
    QVERIFY(!mimic->isKeyHeld());
    QVERIFY(!mimic->isRepeating());
    QVERIFY(!reset->isDown());
    // The release comes back to the button later: it sends nothing.
    QTest::mouseRelease(reset, Qt::LeftButton);
    QVERIFY(!mimic->isRepeating());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(codes.count(), sent);
    for (const QList<QVariant>& code : qAsConst(codes))
        QCOMPARE(code.at(0).toInt(), 12);

    // Every key frame written so far has reached the panel: with the link up, one for each code
    // the mimic sent; once the link has ended, whatever it wrote, read by the panel before the
    // next connection writes. The panel (on the next connection, after the link ended) gets
    // nothing more of that key; a new click sends its short code once.
    if (what == "link") {
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->hasUnreadInput(), 10000);
        QVERIFY(connectPanel());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(PanelSimulator::keyCommand), sent, 10000);
    }
    const QList<int> before = [this] {
        QList<int> keys;
        m_server->withSimulator([&keys](PanelSimulator& sim) { keys = sim.keyCodes(); });
        return keys;
    }();
    if (!mimic->isVisible())
        navigation()->set_index(11);
    QTest::mouseClick(reset, Qt::LeftButton);
    QVERIFY(!mimic->isKeyHeld() && !mimic->isRepeating()); // the click's short code only
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requestCount(PanelSimulator::keyCommand), before.size() + 1, 10000);
    QList<int> keys;
    m_server->withSimulator([&keys](PanelSimulator& sim) { keys = sim.keyCodes(); });
    QCOMPARE(keys, before + QList<int> { 2 });
}

QTEST_MAIN(TestMimicWindow)
#include "tst_mimicwindow.moc"

// The mimic's LEDs: which picture each tick chooses from the LED's state, colour and the shared
// flash phase, and the one flash timer behind every flashing LED.

#include "panelui/led_flash_timer.h"
#include "panelui/led_image.h"

#include <QtTest>

// Registers LedPicture with the meta-type system so it can serve as a column of the data-driven
// test below.
Q_DECLARE_METATYPE(LedPicture)

class TestMimicLeds : public QObject
{
    Q_OBJECT

private slots:
    void oneFlashTimer();
    void pictureByStateAndPhase_data();
    void pictureByStateAndPhase();
    void flashingLedsBlinkInStep();
    void unknownColourKeepsItsPicture();
    void stateChangeShowsAtTheNextTick();
    void ledsTickOnTheirOwn();
};

void TestMimicLeds::oneFlashTimer()
{
    // instance() hands out one shared timer: the second call must return the same pointer, so
    // every flashing LED reads one phase.
    LED_FLASH_TIMER* first = LED_FLASH_TIMER::instance();
    QVERIFY(first);
    QCOMPARE(LED_FLASH_TIMER::instance(), first);
    // A flashing LED is lit for 500 ms and dark for 500 ms.
    QCOMPARE(first->period(), 500);
    // The phase toggles by itself, without the object's own timer ever running.
    QVERIFY(!first->isActive());
    const bool before = first->phase();
    // Waits up to 5 s for the phase to flip, well beyond one 500 ms period, so a slow machine
    // still passes.
    QTRY_VERIFY_WITH_TIMEOUT(first->phase() != before, 5000);
    // A direct call to flash_time inverts the phase once more, so it lands back on the value read
    // before the wait.
    first->flash_time();
    QCOMPARE(first->phase(), before);
}

void TestMimicLeds::pictureByStateAndPhase_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("phase");
    QTest::addColumn<LedPicture>("picture");
    // State 0 is always Unlit and state 1 is steady whatever the phase. Any other state (2, 7, -4,
    // 3) shows its colour only in the lit phase. In these rows colours 0..3 give Blue, Red, Green
    // and Yellow.
    QTest::newRow("off, phase lit") << 0 << 1 << true << LedPicture::Unlit;
    QTest::newRow("off, phase dark") << 0 << 1 << false << LedPicture::Unlit;
    QTest::newRow("steady, phase lit") << 1 << 1 << true << LedPicture::Red;
    QTest::newRow("steady, phase dark") << 1 << 1 << false << LedPicture::Red;
    QTest::newRow("flashing 2, phase lit") << 2 << 3 << true << LedPicture::Yellow;
    QTest::newRow("flashing 2, phase dark") << 2 << 3 << false << LedPicture::Unlit;
    QTest::newRow("flashing 7, phase lit") << 7 << 2 << true << LedPicture::Green;
    QTest::newRow("flashing 7, phase dark") << 7 << 2 << false << LedPicture::Unlit;
    QTest::newRow("flashing -4, phase lit") << -4 << 0 << true << LedPicture::Blue;
    QTest::newRow("blue steady") << 1 << 0 << false << LedPicture::Blue;
    // Colours outside 0..3 (4, -1) have no lit picture, so a steady or lit tick chooses None,
    // while off or a dark phase still chooses Unlit.
    QTest::newRow("colour 4 off") << 0 << 4 << true << LedPicture::Unlit;
    QTest::newRow("colour 4 steady: nothing yet") << 1 << 4 << true << LedPicture::None;
    QTest::newRow("colour -1 flashing: nothing yet") << 3 << -1 << true << LedPicture::None;
    QTest::newRow("colour 4 flashing dark") << 3 << 4 << false << LedPicture::Unlit;
}

void TestMimicLeds::pictureByStateAndPhase()
{
    QFETCH(int, state);
    QFETCH(int, colour);
    QFETCH(bool, phase);
    QFETCH(LedPicture, picture);
    QWidget parent;
    LED_IMAGE led(&parent, colour);
    // A new LED shows no picture until its first tick.
    QCOMPARE(led.picture(), LedPicture::None);
    led.state = state;
    // The phase is shared, so it is set before the tick that reads it.
    LED_FLASH_TIMER::instance()->setPhase(phase);
    led.flash_time();
    QCOMPARE(led.picture(), picture);
    // The label shows what the tick chose (a picture that is missing shows as no picture).
    const QPixmap expected(LED_IMAGE::picturePath(picture));
    QCOMPARE(led.pixmap(Qt::ReturnByValue).toImage(), expected.toImage());
}

void TestMimicLeds::flashingLedsBlinkInStep()
{
    QWidget parent;
    LED_IMAGE two(&parent, LED_IMAGE::Red);
    LED_IMAGE seven(&parent, LED_IMAGE::Yellow);
    two.state = 2;
    seven.state = 7;
    // The phase alternates lit, dark, lit, dark. A flashing LED is lit exactly when the phase is,
    // whatever its non-steady state value, so 2 and 7 stay in step.
    for (bool phase : { true, false, true, false }) {
        LED_FLASH_TIMER::instance()->setPhase(phase);
        two.flash_time();
        seven.flash_time();
        QCOMPARE(two.picture() != LedPicture::Unlit, phase);
        QCOMPARE(seven.picture() != LedPicture::Unlit, phase);
    }
}

void TestMimicLeds::unknownColourKeepsItsPicture()
{
    QWidget parent;
    LED_IMAGE led(&parent, LED_IMAGE::Green);
    led.state = 1;
    led.flash_time();
    QCOMPARE(led.picture(), LedPicture::Green);
    const QImage shown = led.pixmap(Qt::ReturnByValue).toImage();
    // Colour 4 has no lit picture: with state 1 and a lit phase the tick picks None, which leaves
    // the Green picture and its pixmap in place rather than blanking them.
    led.colour = 4;
    LED_FLASH_TIMER::instance()->setPhase(true);
    led.flash_time();
    QCOMPARE(led.picture(), LedPicture::Green);
    QCOMPARE(led.pixmap(Qt::ReturnByValue).toImage(), shown);
}

void TestMimicLeds::stateChangeShowsAtTheNextTick()
{
    QWidget parent;
    LED_IMAGE led(&parent, LED_IMAGE::Red);
    led.state = 1;
    led.flash_time();
    QCOMPARE(led.picture(), LedPicture::Red);
    // Writing state does not repaint; only the next flash_time reads it.
    led.state = 0;
    QCOMPARE(led.picture(), LedPicture::Red); // nothing repaints at once
    led.flash_time();
    QCOMPARE(led.picture(), LedPicture::Unlit);
}

void TestMimicLeds::ledsTickOnTheirOwn()
{
    QWidget parent;
    LED_IMAGE led(&parent, LED_IMAGE::Yellow);
    // Each LED paints a fixed dark blue background behind its scaled picture.
    QCOMPARE(led.styleSheet(), QStringLiteral("QLabel { background-color : rgb(15, 0, 118) }"));
    QVERIFY(led.hasScaledContents());
    // Each LED looks at its state four times a second.
    QCOMPARE(led.tickInterval(), 250);
    led.state = 1;
    // No manual tick here: the LED's own 250 ms timer must pick up the new state, so QTRY polls
    // for up to 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(led.picture(), LedPicture::Yellow, 5000);
    led.state = 0;
    QTRY_COMPARE_WITH_TIMEOUT(led.picture(), LedPicture::Unlit, 5000);
}

QTEST_MAIN(TestMimicLeds)
#include "tst_mimicleds.moc"

// Where the start-up splash goes: its centre on the centre of the available area of the screen
// under the cursor, in whole pixels, on any screen of the desktop.
#include "app/splashplacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void centredPosition_data();
    void centredPosition();
    void screenUnderCursor();
};

void TestSplash::centredPosition_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("splash");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QSize(600, 400) << QPoint(660, 340);
    QTest::newRow("task bar below, odd sizes")
        << QRect(0, 0, 1366, 728) << QSize(501, 301) << QPoint(432, 213);
    QTest::newRow("second screen on the right")
        << QRect(1920, 0, 2560, 1400) << QSize(600, 400) << QPoint(2900, 500);
    QTest::newRow("second screen on the left")
        << QRect(-1280, 0, 1280, 984) << QSize(600, 400) << QPoint(-939, 292);
    // (-1040 + -1) / 2 is -520: the centre of an odd span rounds towards zero.
    QTest::newRow("second screen above, task bar on top")
        << QRect(0, -1040, 1920, 1040) << QSize(600, 400) << QPoint(660, -719);
    QTest::newRow("missing picture") << QRect(0, 0, 1920, 1080) << QSize(0, 0) << QPoint(959, 539);
    QTest::newRow("splash larger than the screen")
        << QRect(0, 0, 800, 600) << QSize(1000, 700) << QPoint(-100, -50);
}

void TestSplash::centredPosition()
{
    QFETCH(QRect, available);
    QFETCH(QSize, splash);
    QFETCH(QPoint, expected);
    QCOMPARE(SplashPlacement::centredPosition(available, QRect(QPoint(0, 0), splash)), expected);
}

void TestSplash::screenUnderCursor()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    QCursor::setPos(primary->geometry().center());
    QCOMPARE(SplashPlacement::screenUnderCursor(), primary);
    // No screen under the cursor: the primary screen.
    QCursor::setPos(primary->geometry().bottomRight() + QPoint(5000, 5000));
    QCOMPARE(SplashPlacement::screenUnderCursor(), primary);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"

// How the lists shorten names: whole where they fit, otherwise shortened in the middle with the
// name's last characters whole, so that names differing only near their end read apart.
#include "views/nameelision.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

class TestNameElision : public QObject
{
    Q_OBJECT

private slots:
    void shorten_data();
    void shorten();
    void namesReadApart_data();
    void namesReadApart();
};

void TestNameElision::shorten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("characters"); // room, in widths of "M"
    QTest::addColumn<bool>("whole");
    QTest::newRow("fits") << QStringLiteral("GROUP 1") << 10 << true;
    QTest::newRow("32 characters in 12")
        << QStringLiteral("GF EAST CORRIDOR SMOKE DETECT 04") << 12 << false;
    QTest::newRow("32 characters in 20")
        << QStringLiteral("MAIN STAIRWELL WEST WING LVL 003") << 20 << false;
    QTest::newRow("room for the end only")
        << QStringLiteral("CALL POINT EXIT DOOR 07 WEST") << 5 << false;
}

void TestNameElision::shorten()
{
    QFETCH(QString, name);
    QFETCH(int, characters);
    QFETCH(bool, whole);
    const QFontMetrics fm(QApplication::font());
    const int room = characters * fm.horizontalAdvance(QLatin1Char('M'));
    const QString shown = NameElision::shorten(fm, name, room);
    QVERIFY2(fm.horizontalAdvance(shown) <= room, qPrintable(shown));
    QCOMPARE(NameElision::isShortened(fm, name, room), !whole);
    if (whole) {
        QCOMPARE(shown, name);
        return;
    }
    const int dots = shown.indexOf(QChar(0x2026));
    QVERIFY2(dots >= 0, qPrintable(shown));
    QVERIFY(name.startsWith(shown.left(dots)));
    QVERIFY(name.endsWith(shown.mid(dots + 1)));
    // The end that numbers the name is whole where the room holds the ellipsis and it.
    if (fm.horizontalAdvance(QChar(0x2026) + name.right(NameElision::KeptEnd)) <= room)
        QVERIFY2(shown.endsWith(name.right(NameElision::KeptEnd)), qPrintable(shown));
}

// Names differing only in one of their last eight characters, shortened into a room of 14
// average characters, still read apart.
void TestNameElision::namesReadApart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("last character") << QStringLiteral("NORTH STAIRCASE LEVELS 1 TO 5 A")
                                    << QStringLiteral("NORTH STAIRCASE LEVELS 1 TO 5 B");
    QTest::newRow("6th and 7th from the end") << QStringLiteral("CALL POINT EXIT DOOR 07 WEST")
                                              << QStringLiteral("CALL POINT EXIT DOOR 08 WEST");
    QTest::newRow("8th from the end") << QStringLiteral("SOUNDERS EAST WING 1 ALL FL")
                                      << QStringLiteral("SOUNDERS EAST WING 2 ALL FL");
}

void TestNameElision::namesReadApart()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QFontMetrics fm(QApplication::font());
    const int room = 14 * fm.averageCharWidth();
    const QString a = NameElision::shorten(fm, first, room);
    const QString b = NameElision::shorten(fm, second, room);
    QVERIFY(a.contains(QChar(0x2026)));
    QVERIFY2(a != b, qPrintable(a));
}

QTEST_MAIN(TestNameElision)
#include "tst_nameelision.moc"

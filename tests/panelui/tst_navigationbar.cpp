// The navigation bar on its own: which tabs each system type and number of loops shows, the
// selected tab as the window and the commands read and set it, the mouse and the arrow keys, and
// the red Zones tab of the zone warning.
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/panel.h"
#include "panelui/model_nagivation.h"
#include "panelui/table_navigation.h"
#include "panelui/widget_navigation.h"
#include "tests/model/storefixture.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

namespace {

// One character per tab 0..11: '1' shown, '0' hidden.
QString shownTabs(const Widget_navigation& bar)
{
    // Builds the mask column by column from the view's hidden flags, so a '1' at index 4 means the
    // Zones tab is shown.
    QString mask;
    for (int column = 0; column < Model_nagivation::tabCount; ++column)
        mask += bar.view()->isColumnHidden(column) ? '0' : '1';
    return mask;
}

void showBar(System_t type, int loops, Widget_navigation& bar)
{
    // The bar reads the system type and loop count only when update_visibleScreens runs, so both
    // are set first.
    SystemType::setup(type);
    thePanel()->setNumLoops(loops);
    bar.update_visibleScreens();
}

QList<int> emitted(const QSignalSpy& spy)
{
    QList<int> screens;
    // Each spy entry holds one emission's arguments; the first is the screen index.
    for (const QList<QVariant>& call : spy)
        screens << call.at(0).toInt();
    return screens;
}

QPoint tabCentre(const Widget_navigation& bar, int column)
{
    // visualRect is in the viewport's coordinates, matching the widget the mouse tests click on.
    return bar.view()->visualRect(bar.view()->model()->index(0, column)).center();
}

QString screenshotPath(const QString& name)
{
    // Screenshots are written beside the test executable.
    return QCoreApplication::applicationDirPath() + '/' + name + ".png";
}

} // namespace

class tst_NavigationBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void model();
    void construction();
    void visibility_data();
    void visibility();
    void visibilityTransitions();
    void setIndex_data();
    void setIndex();
    void mouse();
    void arrowKeys_data();
    void arrowKeys();
    void zonesWarning();

private:
    std::unique_ptr<StoreScope> store;
};

// Every test starts with an Apollo configuration store; cleanup drops it so no configuration
// carries over to the next test.
void tst_NavigationBar::init() { store = std::make_unique<StoreScope>(System_Apollo); }

void tst_NavigationBar::cleanup() { store.reset(); }

void tst_NavigationBar::model()
{
    Model_nagivation tabs;
    QCOMPARE(tabs.rowCount(), 1);
    // columnCount gives 12 even when it is asked with a tab as the parent.
    QCOMPARE(tabs.columnCount(tabs.index(0, 3)), 12);
    // There are two Profiles tabs: the visibility rows hide column 6 for Apollo and column 7 for
    // Argus.
    const QStringList captions { "Loop 1", "Loop 2", "Loop 3", "Loop 4", "Zones", "Groups",
        "Profiles", "Profiles", "Panel", "Network", "Transfer", "Mimic" };
    for (int column = 0; column < 12; ++column) {
        const QModelIndex tab = tabs.index(0, column);
        QCOMPARE(tab.data().toString(), captions[column]);
        // 132 is Qt::AlignCenter, the horizontal and vertical centre flags together.
        QCOMPARE(tab.data(Qt::TextAlignmentRole).toInt(), 132);
        // Tabs are flagged user-checkable yet carry no check state.
        QVERIFY(!tab.data(Qt::CheckStateRole).isValid());
        QVERIFY(tab.flags() & Qt::ItemIsSelectable);
        QVERIFY(tab.flags() & Qt::ItemIsUserCheckable);
    }
    // The invalid index yields no data and no checkable flag.
    QVERIFY(!tabs.data(QModelIndex()).isValid());
    QVERIFY(!(tabs.flags(QModelIndex()) & Qt::ItemIsUserCheckable));
}

void tst_NavigationBar::construction()
{
    QWidget window;
    auto* bar = new Widget_navigation(&window);
    QSignalSpy spy(bar, &Widget_navigation::screenSelected);
    QCOMPARE(bar->objectName(), QStringLiteral("Widget_navigation"));
    QCOMPARE(bar->get_index(), 0);
    // Before update_visibleScreens every tab shows, whatever the system type.
    QCOMPARE(shownTabs(*bar), QStringLiteral("111111111111"));
    QCOMPARE(bar->view()->size(), QSize(780, 200));
    QCOMPARE(bar->view()->columnWidth(11), 56);
    QCOMPARE(bar->view()->rowHeight(0), 72);
    QCOMPARE(bar->view()->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!bar->view()->horizontalHeader()->isVisible());
    QVERIFY(!bar->view()->verticalHeader()->isVisible());
    QVERIFY(!bar->view()->showGrid());
    // Events are flushed so that a queued emission from construction would also be counted; none
    // may arrive.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
}

void tst_NavigationBar::visibility_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("loops");
    QTest::addColumn<QString>("shown"); // tabs 0..11

    // With 0 loops the loop tabs keep what they showed: all of them on a new bar.
    QTest::newRow("Argus 0") << int(System_Argus) << 0 << "111111101111";
    // N loops shows loop tabs 0..N-1, so 2 loops starts the mask with "1100". Argus hides column 7
    // and Apollo column 6. Zones, Groups and the last four tabs always show.
    QTest::newRow("Argus 1") << int(System_Argus) << 1 << "100011101111";
    QTest::newRow("Argus 2") << int(System_Argus) << 2 << "110011101111";
    QTest::newRow("Argus 3") << int(System_Argus) << 3 << "111011101111";
    QTest::newRow("Argus 4") << int(System_Argus) << 4 << "111111101111";
    QTest::newRow("Apollo 0") << int(System_Apollo) << 0 << "111111011111";
    QTest::newRow("Apollo 1") << int(System_Apollo) << 1 << "100011011111";
    QTest::newRow("Apollo 2") << int(System_Apollo) << 2 << "110011011111";
    QTest::newRow("Apollo 3") << int(System_Apollo) << 3 << "111011011111";
    QTest::newRow("Apollo 4") << int(System_Apollo) << 4 << "111111011111";
    for (int loops = 0; loops <= 4; ++loops)
        QTest::addRow("Repeater %d", loops) << int(System_Repeater) << loops << "000000001111";
    // No system type gives the same tabs as Argus.
    QTest::newRow("none 0") << int(System_None) << 0 << "111111101111";
    QTest::newRow("none 1") << int(System_None) << 1 << "100011101111";
    QTest::newRow("none 2") << int(System_None) << 2 << "110011101111";
    QTest::newRow("none 3") << int(System_None) << 3 << "111011101111";
    QTest::newRow("none 4") << int(System_None) << 4 << "111111101111";
}

void tst_NavigationBar::visibility()
{
    QFETCH(int, type);
    QFETCH(int, loops);
    QFETCH(QString, shown);
    Widget_navigation bar;
    showBar(System_t(type), loops, bar);
    QCOMPARE(shownTabs(bar), shown);
}

void tst_NavigationBar::visibilityTransitions()
{
    Widget_navigation bar;
    showBar(System_Repeater, 4, bar);
    QCOMPARE(shownTabs(bar), QStringLiteral("000000001111"));
    showBar(System_Argus, 1, bar);
    // Going from Repeater to Argus brings Zones and Groups back and sets the loop tabs from the
    // count.
    QCOMPARE(shownTabs(bar), QStringLiteral("100011101111"));

    // Argus with 3 loops, then no loops: the three loop tabs stay, Loop 4 stays hidden.
    showBar(System_Argus, 3, bar);
    showBar(System_Argus, 0, bar);
    QCOMPARE(shownTabs(bar), QStringLiteral("111011101111"));

    // Repeater, then a type with no loops: the loop tabs stay hidden with Zones and Groups back.
    showBar(System_Repeater, 0, bar);
    showBar(System_Apollo, 0, bar);
    QCOMPARE(shownTabs(bar), QStringLiteral("000011011111"));

    // No configuration at all: the loop tabs keep what they showed, nothing breaks.
    store.reset();
    SystemType::setup(System_Argus);
    bar.update_visibleScreens();
    // With the store gone no loop count is read, so the loop tabs keep the hidden state left by
    // the Repeater-then-Apollo step.
    QCOMPARE(shownTabs(bar), QStringLiteral("000011101111"));
}

void tst_NavigationBar::setIndex_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("before"); // set_index calls made before the spy starts
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("selected"); // get_index afterwards

    const int apollo = System_Apollo;
    QTest::newRow("a tab") << apollo << QList<int>() << 9 << QList<int> { 9 } << 9;
    // Negative indices clear the selection to -1 without emitting anything.
    QTest::newRow("-1 clears silently") << apollo << QList<int>() << -1 << QList<int>() << -1;
    QTest::newRow("-7 clears silently") << apollo << QList<int> { 4 } << -7 << QList<int>() << -1;
    QTest::newRow("selected again") << apollo << QList<int> { 5 } << 5 << QList<int> { 5 } << 5;
    QTest::newRow("after a clear") << apollo << QList<int> { -1 } << 11 << QList<int> { 11 } << 11;
    // A hidden tab, or an index past the last one, is still reported, but nothing is selected:
    // get_index returns -1.
    QTest::newRow("hidden tab") << int(System_Repeater) << QList<int>() << 0 << QList<int> { 0 }
                                << -1;
    QTest::newRow("hidden Argus profiles") << apollo << QList<int>() << 6 << QList<int> { 6 } << -1;
    QTest::newRow("past the last tab")
        << apollo << QList<int> { 3 } << 12 << QList<int> { 12 } << -1;
}

void tst_NavigationBar::setIndex()
{
    QFETCH(int, type);
    QFETCH(QList<int>, before);
    QFETCH(int, index);
    QFETCH(QList<int>, reported);
    QFETCH(int, selected);

    Widget_navigation bar;
    // With two loops, columns 2 and 3 are hidden on top of the columns the type itself hides.
    showBar(System_t(type), 2, bar);
    // The earlier calls set up the state the row depends on, for example selecting 5 before
    // selecting 5 again.
    for (int earlier : before)
        bar.set_index(earlier);
    QSignalSpy spy(&bar, &Widget_navigation::screenSelected);
    // The emission is synchronous: the spy must hold it as soon as set_index returns.
    bar.set_index(index);
    QCOMPARE(emitted(spy), reported); // before set_index returned
    QCOMPARE(bar.get_index(), selected);

    // Through the interface the editing commands hold, the same.
    UndoNavigationTarget& target = bar;
    spy.clear();
    // The second call repeats the index on a bar already in that state. The rows give the same
    // result either way, for example a tab already selected is reported again.
    target.set_index(index);
    QCOMPARE(emitted(spy), reported);
    QCOMPARE(target.get_index(), selected);
}

void tst_NavigationBar::mouse()
{
    Widget_navigation bar;
    showBar(System_Apollo, 2, bar); // 9 tabs shown: 504 of the view's 780 pixels
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy spy(&bar, &Widget_navigation::screenSelected);
    QWidget* viewport = bar.view()->viewport();

    // Clicking a shown tab both reports it and selects it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, tabCentre(bar, 9));
    QCOMPARE(emitted(spy), QList<int> { 9 });
    QCOMPARE(bar.get_index(), 9);

    // The tab already selected is reported again.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, tabCentre(bar, 9));
    QCOMPARE(emitted(spy), (QList<int> { 9, 9 }));

    // Beyond the last tab: nothing, and the selection stays.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(700, 30));
    QCOMPARE(emitted(spy), (QList<int> { 9, 9 }));
    QCOMPARE(bar.get_index(), 9);

    // Pressed on one tab, released on another: the tab under the release.
    QTest::mousePress(viewport, Qt::LeftButton, {}, tabCentre(bar, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, tabCentre(bar, 4));
    QCOMPARE(emitted(spy).last(), 4);
    // A press and a release may each report a tab, so the test checks only the last report and a
    // lower bound on the count.
    QVERIFY(spy.count() >= 3);
}

void tst_NavigationBar::arrowKeys_data()
{
    QTest::addColumn<int>("clicked"); // the tab clicked first; negative: -tab set by set_index
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("reported"); // -1: nothing
    QTest::addColumn<int>("selected");

    // Apollo with 2 loops: tabs 0, 1, 4, 5, 7, 8, 9, 10, 11.
    QTest::newRow("right") << 8 << int(Qt::Key_Right) << 9 << 9;
    QTest::newRow("left") << 8 << int(Qt::Key_Left) << 7 << 7;
    QTest::newRow("left over hidden Argus profiles") << 7 << int(Qt::Key_Left) << 5 << 5;
    QTest::newRow("right over hidden loops") << 1 << int(Qt::Key_Right) << 4 << 4;
    // At either end the arrow reports the current tab again instead of wrapping round.
    QTest::newRow("right on the last tab") << 11 << int(Qt::Key_Right) << 11 << 11;
    QTest::newRow("left on the first tab") << 0 << int(Qt::Key_Left) << 0 << 0;
    // Keys other than left and right report nothing and leave the selection as it is.
    QTest::newRow("another key") << 8 << int(Qt::Key_Down) << -1 << 8;
    QTest::newRow("a letter") << 8 << int(Qt::Key_A) << -1 << 8;
    // Selected by set_index (as undo does), not clicked: the arrows start from the selected tab.
    QTest::newRow("right after set_index") << -8 << int(Qt::Key_Right) << 9 << 9;
    QTest::newRow("left after set_index") << -10 << int(Qt::Key_Left) << 9 << 9;
}

void tst_NavigationBar::arrowKeys()
{
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(int, reported);
    QFETCH(int, selected);

    Widget_navigation bar;
    showBar(System_Apollo, 2, bar);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // A clicked value of 0 is a real click on the first tab. Only negative values go through
    // set_index, hence the qAbs below.
    if (clicked >= 0)
        QTest::mouseClick(bar.view()->viewport(), Qt::LeftButton, {}, tabCentre(bar, clicked));
    else
        bar.set_index(-clicked);
    QCOMPARE(bar.get_index(), qAbs(clicked));

    QSignalSpy spy(&bar, &Widget_navigation::screenSelected);
    // The key goes to the view itself, not to the bar.
    QTest::keyClick(bar.view(), Qt::Key(key));
    QCOMPARE(emitted(spy), reported < 0 ? QList<int>() : QList<int> { reported });
    QCOMPARE(bar.get_index(), selected);
}

void tst_NavigationBar::zonesWarning()
{
    Widget_navigation bar;
    showBar(System_Argus, 4, bar);
    // Tab 8 is selected, so Zones starts out unselected.
    bar.set_index(8);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // save returns false if the file can't be written, and that fails the test.
    QVERIFY(bar.grab().save(screenshotPath("navigationbar_plain")));

    // A point inside the rounded tab, left of the icon and above the caption.
    const auto pixel = [&bar](int column) {
        const QRect cell = bar.view()->visualRect(bar.view()->model()->index(0, column));
        // The viewport is grabbed again for every sample, so each read sees the latest painting.
        return bar.view()->viewport()->grab().toImage().pixelColor(
            cell.left() + 5, cell.top() + 30);
    };
    const QColor red(255, 91, 91);
    // Before the warning the Zones tab is not red.
    QVERIFY(pixel(4) != red);

    bar.changeDelegateToWarning(true);
    // The warning paints only Zones red: its neighbours 3 and 5 keep their colour.
    QCOMPARE(pixel(4), red);
    QVERIFY(pixel(5) != red);
    QVERIFY(pixel(3) != red);
    QVERIFY(bar.grab().save(screenshotPath("navigationbar_warning")));

    // Selected, the Zones tab shows the highlight over the red.
    bar.set_index(4);
    const QPalette palette = bar.view()->palette();
    const QColor selectedZones = pixel(4);
    // Either palette group is accepted, since the window may or may not be active when it is
    // grabbed.
    QVERIFY2(selectedZones == palette.color(QPalette::Active, QPalette::Highlight)
            || selectedZones == palette.color(QPalette::Inactive, QPalette::Highlight),
        qPrintable(selectedZones.name()));
    QVERIFY(bar.grab().save(screenshotPath("navigationbar_warning_selected")));

    bar.changeDelegateToWarning(false);
    bar.set_index(8);
    // Once the warning is off and Zones is unselected, Zones paints like Groups again.
    QCOMPARE(pixel(4), pixel(5));
}

QTEST_MAIN(tst_NavigationBar)
#include "tst_navigationbar.moc"

// The room of a stacked column beside a list: the column as narrow as the page it shows (for
// the pages that follow; pages kept together as wide as the widest of them), as wide as its
// widest page on the others, also when a page grows while shown; a scroll area as wide as its form and a scroll bar, so that the form is never
// cut on the right at the area's minimum width.
#include "views/pageroom.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int Bound = 30000; // ms

// A page that asks for `width` pixels.
QWidget* pageOf(int width)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filler = new QWidget(page);
    filler->setMinimumWidth(width);
    layout->addWidget(filler);
    return page;
}

// A window as the main window is: a list that gives way beside a stacked column.
struct Column {
    QWidget window;
    QTableView* list = new QTableView;
    QStackedWidget* stack = new QStackedWidget;
    QWidget* narrow = pageOf(200); // follows
    QWidget* wide = pageOf(400); // does not follow
    QWidget* grows = pageOf(150); // follows; a second part shown later makes it 350 wide
    QWidget* extra = new QWidget;

    Column()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        list->setMinimumWidth(100);
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        stack->setMaximumWidth(450);
        layout->addWidget(list);
        layout->addWidget(stack);
        for (QWidget* page : { narrow, wide, grows })
            stack->addWidget(page);
        extra->setMinimumWidth(350);
        extra->hide();
        grows->layout()->addWidget(extra);
    }

    // The column's width with the window at its narrowest.
    int squeezedWidth()
    {
        window.layout()->activate(); // the window's minimum from the page shown
        window.resize(window.minimumSizeHint().width(), 300);
        window.layout()->activate();
        return stack->width();
    }
};

} // namespace

class TestPageRoom : public QObject
{
    Q_OBJECT

private slots:
    void columnFollowsItsPage_data();
    void columnFollowsItsPage();
    void pageThatGrowsWidensTheColumn();
    void pagesOfAnotherStackIgnored();
    void scrollAreaHoldsItsForm_data();
    void scrollAreaHoldsItsForm();
};

void TestPageRoom::columnFollowsItsPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("minimum"); // the stack's minimum width, 0: its widest page's
    QTest::addColumn<int>("squeezed"); // its width with the window at its narrowest
    QTest::addColumn<bool>("together"); // the narrow and the small page share their width
    QTest::newRow("narrow page followed") << 0 << 200 << 200 << false;
    QTest::newRow("other page: widest page") << 1 << 0 << 400 << false;
    QTest::newRow("small page followed") << 2 << 150 << 150 << false;
    QTest::newRow("together: narrow page") << 0 << 200 << 200 << true;
    QTest::newRow("together: other page, widest page") << 1 << 0 << 400 << true;
    QTest::newRow("together: small page as wide as the narrow") << 2 << 200 << 200 << true;
}

void TestPageRoom::columnFollowsItsPage()
{
    QFETCH(int, page);
    QFETCH(int, minimum);
    QFETCH(int, squeezed);
    QFETCH(bool, together);
    Column column;
    PageRoom::followCurrentPage(column.stack, { column.narrow, column.grows },
        together ? QList<QList<QWidget*>> { { column.narrow, column.grows } }
                 : QList<QList<QWidget*>> {});
    column.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column.window));
    // Reached from another page, so that the change of page is what sets the width.
    column.stack->setCurrentIndex(page == 1 ? 0 : 1);
    column.stack->setCurrentIndex(page);
    QCOMPARE(column.stack->minimumWidth(), minimum);
    QCOMPARE(column.squeezedWidth(), squeezed);
    // The list keeps what the column gives up.
    QCOMPARE(column.list->width(), column.window.width() - squeezed);
}

void TestPageRoom::pageThatGrowsWidensTheColumn()
{
    Column column;
    PageRoom::followCurrentPage(column.stack, { column.narrow, column.grows });
    column.stack->setCurrentWidget(column.grows);
    column.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column.window));
    QCOMPARE(column.squeezedWidth(), 150);
    column.extra->show();
    QTRY_COMPARE_WITH_TIMEOUT(column.stack->minimumWidth(), 350, Bound);
    QCOMPARE(column.squeezedWidth(), 350);
    QVERIFY(column.extra->width() >= 350);
    column.extra->hide();
    QTRY_COMPARE_WITH_TIMEOUT(column.stack->minimumWidth(), 150, Bound);
}

void TestPageRoom::pagesOfAnotherStackIgnored()
{
    Column column;
    QWidget stranger;
    PageRoom::followCurrentPage(column.stack, { &stranger, column.narrow });
    column.stack->setCurrentWidget(column.wide);
    QCOMPARE(column.stack->minimumWidth(), 0);
    column.stack->setCurrentWidget(column.narrow);
    QCOMPARE(column.stack->minimumWidth(), 200);
}

void TestPageRoom::scrollAreaHoldsItsForm_data()
{
    QTest::addColumn<int>("frame"); // QFrame::Shape
    QTest::addColumn<int>("rows"); // enough rows for the vertical scroll bar, or few
    QTest::newRow("no frame, scroll bar") << int(QFrame::NoFrame) << 40;
    QTest::newRow("box, scroll bar") << int(QFrame::Box) << 40;
    QTest::newRow("no frame, few rows") << int(QFrame::NoFrame) << 2;
}

void TestPageRoom::scrollAreaHoldsItsForm()
{
    QFETCH(int, frame);
    QFETCH(int, rows);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::Shape(frame));
    area->setMinimumWidth(50); // narrower than its form, as a form in pixels may leave it
    auto* form = new QWidget;
    auto* rowsLayout = new QFormLayout(form);
    for (int row = 0; row < rows; ++row) {
        auto* field = new QLabel(QStringLiteral("value"));
        field->setMinimumWidth(160);
        rowsLayout->addRow(QStringLiteral("Caption %1 :").arg(row), field);
    }
    area->setWidget(form);
    area->setWidgetResizable(true);
    layout->addWidget(area);

    PageRoom::fitForm(area);
    const int needed = form->minimumSizeHint().width();
    QVERIFY(area->minimumWidth() >= needed + 2 * area->frameWidth());

    window.resize(window.minimumSizeHint().width(), 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(area->width(), area->minimumWidth());
    // The form whole in the viewport, also beside the vertical scroll bar.
    QTRY_VERIFY_WITH_TIMEOUT(area->viewport()->width() >= needed, Bound);
    QCOMPARE(area->verticalScrollBar()->isVisible(), rows > 2);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QCOMPARE(form->width(), area->viewport()->width());
}

QTEST_MAIN(TestPageRoom)
#include "tst_pageroom.moc"

// The loop list's captions over their columns: each caption's left edge on its column's, as wide
// as the column, with the window 1280 and 1920 pixels wide, with the Name column widened by
// dragging its caption's edge, and still so once the list has scrolled sideways.
#include "app/mainspace.h"
#include "tests/app/windowfixture.h"
#include "views/captionrow.h"
#include "views/customlisttableview.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {
constexpr int Bound = 30000; // ms: the longest one wait may take on a loaded machine
} // namespace

class TestListCaptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    // Where each shown caption stands against its column, in the list's viewport; empty when
    // every caption is over its column.
    QString misplaced() const
    {
        Ui::MainSpace* ui = fixture->window()->form();
        customListTableView* list = ui->lst_loop1;
        const QHeaderView* header = list->horizontalHeader();
        const QList<QLabel*> captions { ui->lbl_defaultZone_2, ui->lbl_defaultZone_3,
            ui->lbl_defaultZone_4, ui->lbl_defaultZone_5, ui->lbl_defaultZone_6,
            ui->lbl_listView_Group };
        for (int column = 0; column < captions.size(); ++column) {
            const QLabel* caption = captions.at(column);
            if (!caption->isVisible())
                return QStringLiteral("caption %1 hidden").arg(column);
            const int x = caption->mapToGlobal(QPoint(0, 0)).x()
                - list->viewport()->mapToGlobal(QPoint(0, 0)).x();
            const int expected = header->sectionViewportPosition(column);
            if (x != expected || caption->width() != header->sectionSize(column))
                return QStringLiteral("\"%1\" at %2, %3 px wide; its column at %4, %5 px wide")
                    .arg(caption->text())
                    .arg(x)
                    .arg(caption->width())
                    .arg(expected)
                    .arg(header->sectionSize(column));
            if (caption->fontMetrics().horizontalAdvance(caption->text()) > caption->width())
                return QStringLiteral("\"%1\" cut").arg(caption->text());
        }
        return {};
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void overTheirColumns_data();
    void overTheirColumns();
};

void TestListCaptions::initTestCase()
{
    fixture = std::make_unique<WindowFixture>();
    fixture->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture->window()));
    fixture->window()->form()->tab_tableList->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(fixture->window()->form()->lst_loop1->isVisible(), Bound);
}

void TestListCaptions::cleanupTestCase() { fixture.reset(); }

void TestListCaptions::overTheirColumns_data()
{
    QTest::addColumn<int>("width"); // of the window
    QTest::addColumn<int>("widened"); // pixels the Name caption's edge is dragged to the right
    QTest::addColumn<bool>("scrolls"); // the list's columns wider than the list
    QTest::newRow("1280") << 1280 << 0 << false;
    QTest::newRow("1280, name widened") << 1280 << 200 << true;
    QTest::newRow("1920") << 1920 << 0 << false;
}

void TestListCaptions::overTheirColumns()
{
    QFETCH(int, width);
    QFETCH(int, widened);
    QFETCH(bool, scrolls);
    MainSpace* window = fixture->window();
    window->resize(width, 800);
    QTRY_COMPARE_WITH_TIMEOUT(window->width(), width, Bound);
    constexpr int NameColumn = 2;
    customListTableView* list = window->form()->lst_loop1;
    const int nameWidth = list->columnWidth(NameColumn);
    const auto restore
        = qScopeGuard([list, nameWidth] { list->setColumnWidth(NameColumn, nameWidth); });
    if (widened > 0) {
        // Pressed on the edge at the Name caption's right end, moved, let go.
        const CaptionRow* row = window->form()->tab_listView->findChild<CaptionRow*>();
        QVERIFY(row);
        QWidget* edge = row->edgeOf(NameColumn);
        QTRY_VERIFY_WITH_TIMEOUT(edge->isVisible(), Bound);
        QCOMPARE(edge->cursor().shape(), Qt::SplitHCursor);
        const QPoint at = edge->rect().center();
        QTest::mousePress(edge, Qt::LeftButton, {}, at);
        const QPoint to = at + QPoint(widened, 0);
        QMouseEvent move(QEvent::MouseMove, to, edge->mapToGlobal(to), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edge, &move);
        QTest::mouseRelease(edge, Qt::LeftButton, {}, to);
        QCOMPARE(list->columnWidth(NameColumn), nameWidth + widened);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(misplaced().isEmpty(), qPrintable(misplaced()), Bound);
    const QString name = QStringLiteral("listcaptions_%1%2")
                             .arg(width)
                             .arg(widened > 0 ? QStringLiteral("_widened") : QString());
    QVERIFY(window->grab().save(WindowFixture::screenshotPath(name)));

    QScrollBar* sideways = window->form()->lst_loop1->horizontalScrollBar();
    QTRY_COMPARE_WITH_TIMEOUT(sideways->maximum() > 0, scrolls, Bound);
    if (!scrolls)
        return;
    sideways->setValue(sideways->maximum());
    const QHeaderView* header = window->form()->lst_loop1->horizontalHeader();
    QVERIFY(header->sectionViewportPosition(0) < 0);
    QTRY_VERIFY2_WITH_TIMEOUT(misplaced().isEmpty(), qPrintable(misplaced()), Bound);
    QVERIFY(window->grab().save(WindowFixture::screenshotPath(name + QStringLiteral("_scrolled"))));
    sideways->setValue(0);
}

QTEST_MAIN(TestListCaptions)
#include "tst_listcaptions.moc"

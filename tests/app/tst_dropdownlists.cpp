// The open lists of the window's drop-down lists: each paints its entries as list items with its
// current entry in the program's highlight colours, the first time it opens, whichever way it is
// opened (a click, F4, Alt+Down, the space bar, showPopup()), for a box shown at start and for
// boxes on pages shown later, one of them with a background of its own; a screenshot of each open
// list (dropdown_<box>.png).
#include "tests/app/textroom.h"
#include "tests/app/wiredwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>

#include "ui_mainspace.h"

namespace {

enum class Opening { Click, F4, AltDown, Space, ShowPopup };

void open(QComboBox* box, Opening how)
{
    switch (how) {
    case Opening::Click:
        QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
        break;
    case Opening::F4:
        QTest::keyClick(box, Qt::Key_F4);
        break;
    case Opening::AltDown:
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        break;
    case Opening::Space:
        QTest::keyClick(box, Qt::Key_Space);
        break;
    case Opening::ShowPopup:
        box->showPopup();
        break;
    }
}

// Shows box as the engineer's choices would: the page of every stack and tab above it made
// current, and any hidden row that holds it shown.
void reveal(QWidget* box)
{
    QWidget* child = box;
    for (QWidget* up = box->parentWidget(); up; child = up, up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            if (tabs->indexOf(child) >= 0)
                tabs->setCurrentWidget(child);
        } else if (auto* stack = qobject_cast<QStackedWidget*>(up)) {
            if (stack->indexOf(child) >= 0 && !qobject_cast<QTabWidget*>(stack->parentWidget()))
                stack->setCurrentWidget(child);
        }
        if (child->isHidden())
            child->show();
    }
}

// The style shades its highlight a little (a gradient): near enough is the same colour.
bool near(const QColor& a, const QColor& b)
{
    constexpr int Shade = 16;
    return qAbs(a.red() - b.red()) <= Shade && qAbs(a.green() - b.green()) <= Shade
        && qAbs(a.blue() - b.blue()) <= Shade;
}

} // namespace

Q_DECLARE_METATYPE(Opening)

class TestDropDownLists : public QObject
{
    Q_OBJECT

private slots:
    void firstOpeningShowsTheCurrentEntry_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<Opening>("how");
        const std::pair<const char*, Opening> ways[] = { { "click", Opening::Click },
            { "F4", Opening::F4 }, { "Alt+Down", Opening::AltDown }, { "space", Opening::Space },
            { "showPopup", Opening::ShowPopup } };
        // A box of the loop page shown at start, a device-panel box with a background of its
        // own, and a box of the group panel.
        for (const char* box : { "cmb_filter_deviceLoop", "cmb_info_evac", "cmb_info_grpMode" })
            for (const auto& [name, how] : ways)
                QTest::addRow("%s, %s", box, name) << QString::fromLatin1(box) << how;
    }

    void firstOpeningShowsTheCurrentEntry()
    {
        QFETCH(QString, boxName);
        QFETCH(Opening, how);
        WiredWindow wired;
        MainSpace& window = *wired.window;
        window.resize(1600, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* box = window.findChild<QComboBox*>(boxName);
        QVERIFY(box);
        reveal(box);
        QTRY_VERIFY(box->isVisible());
        if (box->count() < 2)
            box->addItems({ QStringLiteral("first"), QStringLiteral("second") });
        box->setCurrentIndex(1);

        open(box, how);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));

        // Entries painted as list items, the current one in both highlight colours.
        QCOMPARE(box->itemDelegate()->metaObject(), &QStyledItemDelegate::staticMetaObject);
        const QPalette colours = QApplication::palette();
        const QColor highlight = colours.color(QPalette::Highlight);
        QVERIFY(list->styleSheet().contains(highlight.name()));
        QVERIFY(list->styleSheet().contains(colours.color(QPalette::HighlightedText).name()));
        const QModelIndex current = list->currentIndex();
        QCOMPARE(current.row(), 1);
        const QImage shot = list->viewport()->grab().toImage();
        if (how == Opening::ShowPopup)
            QVERIFY(shot.save(WiredWindow::screenshotPath(QStringLiteral("dropdown_") + boxName)));
        const qreal ratio = shot.devicePixelRatio();
        const QRect rect = list->visualRect(current);
        const QRect pixels
            = QRect(rect.topLeft() * ratio, rect.size() * ratio).intersected(shot.rect());
        QVERIFY(!pixels.isEmpty());
        const QColor behind = TextRoom::commonest(shot, pixels.adjusted(1, 1, -1, -1));
        QVERIFY2(near(behind, highlight), qPrintable(behind.name()));
        const QModelIndex other = list->model()->index(0, 0);
        const QRect otherRect = list->visualRect(other);
        QVERIFY(!near(TextRoom::commonest(shot,
                          QRect(otherRect.topLeft() * ratio, otherRect.size() * ratio)
                              .intersected(shot.rect())),
            highlight));
        // The list was sized for its entries as list items: all of them shown, no room left over.
        if (box->count() <= box->maxVisibleItems()) {
            QVERIFY(!list->verticalScrollBar()->isVisible());
            const int rows = box->count() * list->sizeHintForRow(0);
            QVERIFY2(qAbs(list->viewport()->height() - rows) < list->sizeHintForRow(0),
                qPrintable(
                    QStringLiteral("%1 pixels for %2").arg(list->viewport()->height()).arg(rows)));
        }
        box->hidePopup();
        QTRY_VERIFY(!list->isVisible());
    }
};

QTEST_MAIN(TestDropDownLists)
#include "tst_dropdownlists.moc"

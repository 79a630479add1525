// The tool bar's Undo and Redo: each opens the undo history just below the Undo button and then
// steps once; and the standard undo and redo keys that pop-ups pass on step once, other keys not.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "commands/dialogundoredoview.h"
#include "tests/app/windowfixture.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

// Each redo adds one to the shared counter and each undo takes one away. So the counter always
// equals the stack index, and that shows the commands really ran, not just that the index moved.
class CountingCommand : public QUndoCommand
{
public:
    CountingCommand(int* counter, int n)
        : m_counter(counter)
    {
        setText(QStringLiteral("Step %1").arg(n));
    }
    void redo() override { ++*m_counter; }
    void undo() override { --*m_counter; }

private:
    // Not owned. It points at the test's counter, which must outlive every command on the stack.
    int* m_counter;
};

// A key sequence's first element packs the key code and the modifier bits into one int. Masking
// splits them, so Ctrl+Z becomes Qt::Key_Z with ControlModifier. Any second key of the sequence is
// ignored.
QKeyEvent keyEventOf(const QKeySequence& sequence)
{
    const int combined = sequence[0];
    return QKeyEvent(QEvent::KeyPress, combined & ~int(Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
}

} // namespace

// One shown window serves every test. init rebuilds the undo stack before each test function.
class TestUndoPopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void toolBarOpensHistoryUnderUndoThenSteps_data();
    void toolBarOpensHistoryUnderUndoThenSteps();
    void keysFromPopups_data();
    void keysFromPopups();
    void keysInTheHistoryStep();
    void screenshot();

private:
    QPoint belowUndoButton() const;

    std::unique_ptr<WindowFixture> f;
    int counter = 0;
};

void TestUndoPopup::initTestCase()
{
    f = std::make_unique<WindowFixture>();
    f->window()->resize(1600, 1000);
    f->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window()));
}

void TestUndoPopup::cleanupTestCase() { f.reset(); }

void TestUndoPopup::init()
{
    // Hiding the history first means the visibility check afterwards proves the action itself
    // opened it.
    undoHistoryDialog->hide();
    undoStack->clear();
    counter = 0;
    for (int i = 1; i <= 3; ++i)
        undoStack->push(new CountingCommand(&counter, i));
    undoStack->setIndex(2); // one step to redo, two to undo
    QCOMPARE(counter, 2);
}

// Returns the Undo tool button's bottom-left corner in screen coordinates: its top-left mapped to
// global coordinates, moved down by the button's height.
QPoint TestUndoPopup::belowUndoButton() const
{
    QWidget* button
        = f->window()->form()->toolBar->widgetForAction(f->window()->form()->actionUndo);
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    return QPoint(corner.x(), corner.y() + button->height());
}

void TestUndoPopup::toolBarOpensHistoryUnderUndoThenSteps_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("endIndex");
    QTest::newRow("Undo") << "actionUndo" << 2 << 1;
    QTest::newRow("Redo") << "actionRedo" << 2 << 3;
    // With nothing to undo (index 0) or nothing to redo (index 3), the index stays put, but the
    // history still has to open.
    QTest::newRow("Undo with nothing to undo") << "actionUndo" << 0 << 0;
    QTest::newRow("Redo with nothing to redo") << "actionRedo" << 3 << 3;
}

void TestUndoPopup::toolBarOpensHistoryUnderUndoThenSteps()
{
    QFETCH(QString, action);
    QFETCH(int, startIndex);
    QFETCH(int, endIndex);
    undoStack->setIndex(startIndex);
    auto* a = f->window()->findChild<QAction*>(action);
    QVERIFY(a);
    a->trigger();
    QVERIFY(undoHistoryDialog->isVisible());
    QCOMPARE(undoHistoryDialog->lastPosition(), belowUndoButton());
    QCOMPARE(undoStack->index(), endIndex);
    QCOMPARE(counter, endIndex);
}

void TestUndoPopup::keysFromPopups_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("endIndex");
    // One row for each of the platform's undo and redo bindings. From index 2, one undo gives 1
    // and one redo gives 3.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Undo))
        QTest::newRow(qPrintable(QStringLiteral("undo ") + k.toString())) << k << 1;
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        QTest::newRow(qPrintable(QStringLiteral("redo ") + k.toString())) << k << 3;
    // Keys that are neither undo nor redo must leave the index at 2.
    QTest::newRow("Z alone") << QKeySequence(Qt::Key_Z) << 2;
    QTest::newRow("Ctrl+X") << QKeySequence(Qt::CTRL | Qt::Key_X) << 2;
    QTest::newRow("Return") << QKeySequence(Qt::Key_Return) << 2;
}

void TestUndoPopup::keysFromPopups()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, endIndex);
    QKeyEvent event = keyEventOf(keys);
    f->window()->mainWindowUndoRedoShortcut(&event);
    QCOMPARE(undoStack->index(), endIndex);
    QCOMPARE(counter, endIndex);
    f->window()->mainWindowUndoRedoShortcut(nullptr); // nothing, no crash
    QCOMPARE(undoStack->index(), endIndex);
}

void TestUndoPopup::keysInTheHistoryStep()
{
    // The history pop-up hands the undo key on to the window, which steps once.
    undoHistoryDialog->appear(10, 10);
    // sendEvent delivers the key synchronously, so the index can be checked straight after it
    // without waiting.
    QVERIFY(QTest::qWaitForWindowExposed(undoHistoryDialog));
    QKeyEvent event = keyEventOf(QKeySequence::keyBindings(QKeySequence::Undo).first());
    QCoreApplication::sendEvent(undoHistoryDialog, &event);
    QCOMPARE(undoStack->index(), 1);
}

void TestUndoPopup::screenshot()
{
    f->window()->form()->actionUndo->trigger();
    // Waits for the opening animation to stop, so the screenshot shows the pop-up at its final
    // geometry rather than part-way through.
    QTRY_COMPARE(undoHistoryDialog->geometryAnimation()->state(), QAbstractAnimation::Stopped);
    QVERIFY(undoHistoryDialog->grab().save(
        WindowFixture::screenshotPath(QStringLiteral("undohistory"))));
}

QTEST_MAIN(TestUndoPopup)
#include "tst_undopopup.moc"
